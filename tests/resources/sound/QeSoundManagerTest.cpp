/*
 * Checks the manager's own duties against a recording sound engine: passing calls to its channels,
 * setting volumes, running the priority queue, and stopping or clearing everything. The fixture
 * hands over a manager that is already initialised, so tests of the first Init reset it before
 * they begin. Expectations are read from the engine's ordered log, from its list of starts and
 * from the record of an instance. Records are mostly copied before the action under test, so that
 * their tags still name the right instance in the log afterwards.
 */
#include "SoundFixture.h"
#include "core/QeUserConfig.h"
#include "resources/sound/QeSoundAnnounce.h"
#include "resources/sound/QeSoundBgm.h"
#include "resources/sound/QeSoundFx.h"
#include "resources/sound/QeSoundStory.h"
#include "resources/sound/QeSoundVoice.h"

#include <cmath>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using Fx = QeE_SOUND_FX_TYPE;
using testing::ElementsAre;

class QeSoundManagerTest : public SoundFixture
{
protected:
    // A sound made for the queue, of an event of its own.
    QeSoundInstance Queued(const std::string& path)
    {
        // The event is registered before the instance is made, so that CreateInstance has
        // something to find.
        Sound().AddEvent(path);
        return rig->Manager().p_soundFx()->CreateInstance(path);
    }
    void Queue(const std::string& path, int32_t priority, float duration, int32_t position = 0)
    {
        // The fixed volume of 0.5 differs from full volume, so a test can tell that the queue
        // applied the entry's own value. Position is in seconds and duration is how long the queue
        // waits before it plays the next entry.
        Manager().AddQueue(SoundQueueInfo{Queued(path), priority, duration, position, 0.5f});
    }
};

TEST_F(QeSoundManagerTest, BeforeTheFirstInitEveryOperationOnlyLogsThatItsChannelIsNull)
{
    // Throws away the manager the fixture initialised; the next access yields one without
    // channels.
    QeSoundManager::ResetInstanceForTests();
    QeSoundManager& manager = Manager();
    // Pairs a call with the text it has to log. The text is matched as a part of the message and
    // does not always carry the name of the called method: the three PlayBgm overloads log as
    // StartBgm.
    const std::pair<std::function<void()>, const char*> calls[] = {
        {[&] { manager.PlayFx(Fx::UI_BTN); }, "[QeSoundManager.PlayFx] soundFx is Null"},
        {[&] { manager.StopFx(); }, "[QeSoundManager.StopFx] soundFx is Null"},
        {[&] { manager.StopHeartBeatFx(); }, "[QeSoundManager.StopHeartBeatFx] soundFx is Null"},
        {[&] { manager.PlayBgm("Lobby_Bgm"); }, "[QeSoundManager.StartBgm] soundBgm is Null"},
        {[&] { manager.PlayBgm(QeE_LobbyBgmType::RANK); }, "[QeSoundManager.StartBgm] soundBgm is Null"},
        {[&] { manager.PlayBgm(1); }, "[QeSoundManager.StartBgm] soundBgm is Null"},
        {[&] { manager.StopBgm(); }, "[QeSoundManager.StopBgm] soundBgm is Null"},
        {[&] { manager.PauseBgm(); }, "[QeSoundManager.PauseBgm] soundBgm is Null"},
        {[&] { manager.ResumeBgm(); }, "[QeSoundManager.ResumeBgm] soundBgm is Null"},
        {[&] { manager.PlayVoice(QeE_VOICE_TYPE::SKILL, 101, QeE_CHARACTER_SITUATION::HIT, "", false); },
         "[QeSoundManager.PlayVoice] soundVoice is Null"},
        {[&] { manager.StopVoice(); }, "[QeSoundManager.StopVoice] soundVoice is Null"},
        {[&] { manager.StopSkillSound(); }, "[QeSoundManager.StopSkillSound] soundVoice is Null"},
        {[&] { manager.PlayMonsterSound(1, QeE_CHARACTER_SITUATION::HIT, false); },
         "[QeSoundManager.PlayMonsterSound] soundMonster is Null"},
        {[&] { manager.SetAnnounce(std::nullopt, std::nullopt); },
         "[QeSoundManager.SetAnnounce] soundAnnounce is Null"},
        {[&] { manager.PlayLobbyAnnounce(QeAnnounceVoice::Pack("A", "a"), QeE_ANNOUNCE_VOICE_TYPE::NONE); },
         "[QeSoundManager.PlayAnnounce] soundAnnounce is Null"},
        {[&] { manager.PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_kill, 0); },
         "[QeSoundManager.PlayAnnounce] soundAnnounce is Null"},
        {[&] { manager.StopAnnounce(); }, "[QeSoundManager.StopAnnounce] soundAnnounce is Null"},
        {[&] { manager.PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::DAMAGE, 1, 0); },
         "[QeSoundManager.PlaySkillEffect] soundSkillEffect is Null"},
        {[&] { manager.StopSkillEffect(); }, "[QeSoundManager.StopSkillEffect] soundSkillEffect is Null"},
        {[&] { manager.StopSkillEffect(QeE_SKILL_EFFECT_TYPE::DAMAGE, true); },
         "[QeSoundManager.StopSkillEffect] soundSkillEffect is Null"},
        {[&] { manager.PlayStorySound("S", std::string("1"), QeE_StorySoundType::TALK, false); },
         "[QeSoundManager.PlayStorySound] soundStory is Null"},
        {[&] { manager.StopStorySound(); }, "[QeSoundManager.PlayStorySound] soundStory is Null"},
        {[&] { manager.StopStorySound(QeE_StorySoundType::TALK); }, "soundStory is Null"},
    };
    for (const auto& [call, message] : calls)
    {
        logs->Clear();
        call();
        EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, message)) << message;
        // The count catches a call that logs its message and then carries on into a second one.
        EXPECT_EQ(logs->Count(), 1u) << message;
    }
    logs->Clear();
    // Without a channel the length is NaN, not a default number of seconds, so callers have to
    // test with isnan: NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(
        manager.GetStorySoundDuration("S", std::string("1"), QeE_StorySoundType::TALK, false, true)));
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[QeSoundManager.PlayStorySound] soundStory is Null"));

    // The volume and stop operations have no channel to reach and say nothing.
    logs->Clear();
    manager.SetVolume(0.5f);
    manager.SetVolumeBgm(0.5f);
    manager.StopAllSound(false);
    manager.EndBattle(1);
    manager.Clear();
    EXPECT_EQ(logs->Count(), 0u);
    EXPECT_FALSE(manager.IsInit());
    EXPECT_TRUE(Log().empty());
}

TEST_F(QeSoundManagerTest, TheFirstInitReadsTheVolumesAndASecondKeepsWhatWasSetSince)
{
    QeSoundManager::ResetInstanceForTests();
    // Saved before Init and with two different values, so that a channel reading the wrong setting
    // shows up. The music channel sits at index 1 and takes 0.6, the other six take 0.4.
    QeUserConfig::Instance().SaveVolumeFX(0.4f);
    QeUserConfig::Instance().SaveVolumeBGM(0.6f);
    Manager().Init();
    ASSERT_EQ(Manager().SoundBaseList().size(), 7u);
    EXPECT_EQ(Manager().SoundBaseList()[1], Manager().p_soundBgm());
    for (const QeSoundBase* channel : Manager().SoundBaseList())
        EXPECT_FLOAT_EQ(channel->p_soundVolume(), channel == Manager().p_soundBgm() ? 0.6f : 0.4f);

    Manager().SetVolume(0.5f);
    Manager().SetVolumeBgm(0.25f);
    // The saved settings now differ from the volumes in use. If the second Init read them again,
    // the channels would show 0.9 instead of 0.25 and 0.5; the unchanged pointer shows that the
    // channels themselves are kept too.
    QeUserConfig::Instance().SaveVolumeFX(0.9f);
    QeUserConfig::Instance().SaveVolumeBGM(0.9f);
    QeSoundFx* fx = Manager().p_soundFx();
    Manager().Init();
    EXPECT_EQ(Manager().p_soundFx(), fx);
    ASSERT_EQ(Manager().SoundBaseList().size(), 7u);
    for (const QeSoundBase* channel : Manager().SoundBaseList())
        EXPECT_FLOAT_EQ(channel->p_soundVolume(), channel == Manager().p_soundBgm() ? 0.25f : 0.5f);

    // The voice volume is written to the user settings as well as to its channel, while the
    // announcer keeps the general 0.5.
    Manager().SetVolumeVoice(0.3f);
    EXPECT_FLOAT_EQ(QeUserConfig::Instance().GetVolumeVoice(), 0.3f);
    EXPECT_FLOAT_EQ(Manager().p_soundVoice()->p_soundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Manager().p_soundAnnounce()->p_soundVolume(), 0.5f);

    // The selection by channel kind finds no tagged channel class, so it changes nothing.
    Manager().SetVolume(0.1f, QeE_SoundManagerType::BGM);
    EXPECT_FLOAT_EQ(Manager().p_soundBgm()->p_soundVolume(), 0.25f);
}

TEST_F(QeSoundManagerTest, TheQueueKeepsTheFourMostImportantAndPlaysThemOneAfterAnother)
{
    Queue("event:/Q/first", 0, 2.0f, 3);
    // Started inside the call; the queue waits its two seconds.
    EXPECT_THAT(StartedPaths(), ElementsAre("event:/Q/first"));
    // The position of 3 seconds reaches the engine as 3000 milliseconds.
    EXPECT_EQ(Sound().Starts()[0].timelineMs, 3000);
    EXPECT_EQ(Sound().Starts()[0].volume, 0.5f);
    EXPECT_TRUE(Logged("release " + Tag(Last("event:/Q/first")))) << "heard to its end, then freed";
    EXPECT_TRUE(Last("event:/Q/first").playing);

    // The first sound has left the queue, so these five compete for four places. With priorities
    // 5, 3, 1 and 9 waiting the queue is full; the second 5 pushes out the 1, and 9, 5, 5, 3
    // remain.
    Queue("event:/Q/p5", 5, 1.0f);
    Queue("event:/Q/p3", 3, 1.0f);
    Queue("event:/Q/low", 1, 1.0f);
    Queue("event:/Q/p9", 9, 1.0f);
    Queue("event:/Q/p5b", 5, 1.0f);
    ASSERT_EQ(Manager().SoundQueue().size(), 4u);
    // A dropped entry's instance has to be freed by the queue, since no start will ever hand it
    // on.
    EXPECT_FALSE(Last("event:/Q/low").valid) << "dropped, never to be heard";
    EXPECT_EQ(Last("event:/Q/low").starts, 0);

    RunFor(1.9);
    EXPECT_EQ(Sound().Starts().size(), 1u);
    RunFor(0.2);
    EXPECT_THAT(StartedPaths(), ElementsAre("event:/Q/first", "event:/Q/p9"));
    // The clock now stands at 5.6 seconds. The first sound held the queue for two seconds and the
    // others for one each, so the starts fell at about 2, 3, 4 and 5.
    RunFor(3.5);
    // Equal priorities in their order of arrival.
    EXPECT_THAT(StartedPaths(),
                ElementsAre("event:/Q/first", "event:/Q/p9", "event:/Q/p5", "event:/Q/p5b", "event:/Q/p3"));
    // At 6.6 seconds the last sound's own second is over too, which lets the routine end before
    // the next part queues again.
    RunFor(1.0);
    EXPECT_TRUE(Manager().SoundQueue().empty());

    // With nothing waiting the routine has ended, and a new sound starts at once; a duration of 0
    // lets the next one follow a frame later.
    Queue("event:/Q/again", 0, 0.0f);
    Queue("event:/Q/next", 0, 0.0f);
    EXPECT_EQ(StartedPaths().back(), "event:/Q/again");
    Step();
    EXPECT_EQ(StartedPaths().back(), "event:/Q/next");
}

TEST_F(QeSoundManagerTest, StoppingTheQueueDropsWhatWaitsAndLaterSoundsPlayNormally)
{
    Queue("event:/Q/playing", 0, 5.0f);
    Queue("event:/Q/waiting", 0, 1.0f);
    const Record waiting = Last("event:/Q/waiting");
    Manager().StopQueueSound();
    EXPECT_TRUE(Manager().SoundQueue().empty());
    // A waiting instance has never started, yet it is stopped and released like a playing one, so
    // that nothing is left behind in the engine.
    EXPECT_TRUE(Logged("stop " + Tag(waiting) + " now"));
    EXPECT_TRUE(Logged("release " + Tag(waiting)));
    EXPECT_TRUE(Last("event:/Q/playing").playing) << "a sound started plays on";

    // The stop also ended the wait for the five-second sound; otherwise this one would have to
    // stay in line until that time was up.
    Queue("event:/Q/later", 0, 1.0f);
    EXPECT_EQ(StartedPaths().back(), "event:/Q/later");
    // Long enough to outlast the durations of all three sounds, so a waiting entry that had
    // survived would have started by now.
    RunFor(6.0);
    EXPECT_EQ(Last("event:/Q/waiting").starts, 0);

    // With nothing waiting, stopping leaves the routine and the sound it started alone.
    Queue("event:/Q/alone", 0, 1.0f);
    Manager().StopQueueSound();
    Queue("event:/Q/behind", 0, 1.0f);
    // The second sound waits out the one second of the first and has started by 1.1.
    RunFor(1.1);
    EXPECT_EQ(StartedPaths().back(), "event:/Q/behind");
}

TEST_F(QeSoundManagerTest, InitDropsTheWaitingSoundsAndStopsTheQueue)
{
    Queue("event:/Q/playing", 0, 5.0f);
    Queue("event:/Q/waiting", 0, 1.0f);
    Manager().Init();
    EXPECT_TRUE(Manager().SoundQueue().empty());
    EXPECT_FALSE(Last("event:/Q/waiting").valid);
    // The earlier sound still had five seconds to run, so an immediate start means that Init ended
    // the old wait along with the old entries.
    Queue("event:/Q/fresh", 0, 1.0f);
    EXPECT_EQ(StartedPaths().back(), "event:/Q/fresh") << "a new routine starts at once";
    RunFor(7.0);
    EXPECT_EQ(Last("event:/Q/waiting").starts, 0);
}

TEST_F(QeSoundManagerTest, StoppingEverythingSparesTheMusicOnlyWhenAsked)
{
    Sound().AddEvent("event:/AMB/Lobby");
    Manager().PlayBgm("Lobby_Bgm");
    Manager().PlayFx(Fx::UI_BTN);
    const Record music = Last("event:/AMB/Lobby");
    const Record click = Last("event:/SFX/UI");

    // The flag spares the music. Without it the music is stopped as well, but with a fade, while
    // the effect was cut at once.
    Manager().StopAllSound(true);
    EXPECT_TRUE(Logged("stop " + Tag(click) + " now"));
    EXPECT_TRUE(Last("event:/AMB/Lobby").playing);

    Manager().StopAllSound(false);
    EXPECT_TRUE(Logged("stop " + Tag(music) + " fade"));
    EXPECT_FALSE(Last("event:/AMB/Lobby").valid);
}

TEST_F(QeSoundManagerTest, TheMatchEndForgetsTheVoicesCutsTheSkillLineFadesTheHeartbeatAndPlaysTheArea)
{
    Sound().AddEvent("event:/Character/001.Arden/Arden");
    Sound().AddEvent("event:/AMB/AMB_SEA");
    QeSoundVoice* voice = Manager().p_soundVoice();
    // Goes straight to the voice channel to fill its character cache and leave a skill line
    // playing, the two things EndBattle has to clean up there.
    voice->PlaySkillVoice("Arden", 1, QeE_CHARACTER_SITUATION::SKILL_COMBAT);
    Manager().PlayFx(Fx::EFFECT_HEARTBEAT);
    const Record skill = Last("event:/Character/001.Arden/Arden");
    const Record heart = Last("event:/SFX/EffectStatus");

    // The argument picks the area: 1 leads to the sea ambience and to HARBOR as the current field.
    // The skill line is cut while the heartbeat may fade.
    Manager().EndBattle(1);
    EXPECT_EQ(voice->CachedCharacterCount(), 0u);
    EXPECT_TRUE(Logged("stop " + Tag(skill) + " now"));
    EXPECT_TRUE(Logged("stop " + Tag(heart) + " fade"));
    EXPECT_TRUE(Last("event:/AMB/AMB_SEA").playing);
    EXPECT_EQ(Manager().p_soundBgm()->p_currentFieldType(), FieldType::HARBOR);
}

TEST_F(QeSoundManagerTest, AfterClearTheChannelsSayTheBanksAreNotLoadedUntilTheNextInit)
{
    Manager().Clear();
    EXPECT_FALSE(Manager().IsInit());
    // Drops what the first Clear logged, so that the empty log further down proves the second
    // Clear made no engine call.
    Sound().ClearLog();
    Manager().PlayFx(Fx::UI_BTN);
    Manager().PlayBgm(QeE_LobbyBgmType::LOBBY);
    // The messages come from the channels, not from the manager's null checks: Clear unloads the
    // banks but keeps the channel objects, unlike the state before the first Init.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeSoundFx] soundManager init Faield"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeSoundBgm.PlayBgm] soundManager Init Failed"));
    EXPECT_TRUE(Sound().Starts().empty());
    // Clearing twice unloads nothing more.
    Manager().Clear();
    EXPECT_TRUE(Log().empty());

    Manager().Init();
    Manager().PlayFx(Fx::UI_BTN);
    EXPECT_EQ(rig->StartedEffects(), std::vector<Fx>{Fx::UI_BTN});
}

} // namespace
