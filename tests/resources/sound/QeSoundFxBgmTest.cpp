/*
 * Checks which event each effect, lobby music and area ambience starts, and how and when it is
 * stopped. Effects share long events and pick their clip by a start offset, and a listed effect is
 * cut once its release time has passed. Sirens go through the manager's queue, and music is one
 * channel that replaces whatever it was playing. The tests read the recording engine's log and
 * instances while RunFor moves the time, so records are fetched before the call that ends them.
 */
#include "SoundFixture.h"
#include "core/QeEnum.h"
#include "engine/runtime/SceneManager.h"
#include "resources/sound/QeSoundBgm.h"
#include "resources/sound/QeSoundFx.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using Fx = QeE_SOUND_FX_TYPE;
using testing::ElementsAre;

class QeSoundFxBgmTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        // The base sets up the engine that Sound() gives out, so it runs before any event is
        // added.
        SoundFixture::SetUp();
        for (const char* path : {"event:/AMB/Lobby", "event:/AMB/Avatar", "event:/AMB/Rank",
                                 "event:/AMB/Bgm_Summer", "event:/AMB/AMB_SEA", "event:/AMB/AMB_Water"})
            Sound().AddEvent(path);
    }
    QeSoundBgm& Bgm() const { return *Manager().p_soundBgm(); }
};

TEST_F(QeSoundFxBgmTest, EachEffectPlaysItsClipAtItsVolumeAndIsStoppedAfterItsReleaseTime)
{
    const struct
    {
        Fx type;
        const char* path;
        // Where in the shared event the clip begins: UI_BTN and UI_POPUP_CLOSE both play
        // "event:/SFX/UI", one from 0 and the other from 3000 ms.
        int32_t timelineMs;
        // Seconds until the effect is stopped. WIN and WIN_SCENARIO start the same clip at the
        // same place and differ only here, 10 against 5.
        double releaseTime;
        // Some effects scale the set volume: the stamp plays at 0.8 * 0.7 = 0.56, and EFFECT_HP at
        // half, 0.4.
        float volume; // at an effect volume of 0.8
    } cases[] = {
        {Fx::UI_BTN, "event:/SFX/UI", 0, 5, 0.8f},
        {Fx::UI_POPUP_CLOSE, "event:/SFX/UI", 3000, 5, 0.8f},
        {Fx::EFFECT_RELOAD, "event:/SFX/UI", 24000, 5, 0.8f},
        {Fx::WAITROOM_READY, "event:/SFX/Upgrade", 10000, 10, 0.8f},
        {Fx::WIN, "event:/SFX/Upgrade", 26000, 10, 0.8f},
        {Fx::WIN_SCENARIO, "event:/SFX/Upgrade", 26000, 5, 0.8f},
        {Fx::WAITROOM_STAMP, "event:/SFX/Ready", 0, 3, 0.8f * 0.7f},
        {Fx::MATCHING_ICON, "event:/SFX/Ready", 28000, 5, 0.8f},
        {Fx::SEARCH_WALK, "event:/SFX/Search", 22000, 5, 0.8f},
        {Fx::WEAPON_GUN, "event:/SFX/Hit", 9000, 5, 0.8f},
        {Fx::USE_OPG, "event:/SFX/Item", 46000, 5, 0.8f},
        {Fx::EFFECT_HP, "event:/SFX/EffectStatus", 4000, 1, 0.4f},
        {Fx::EFFECT_STAMINA, "event:/SFX/EffectStatus", 8000, 2, 0.4f},
        {Fx::ROULETTE_REWARD_OPEN, "event:/SFX/GorrinPoint", 5000, 5, 0.8f},
        {Fx::GACHA_PIKA, "event:/SFX/Gacha", 11000, 5, 0.8f},
        {Fx::PICK_UP_RESULT, "event:/SFX/PickUp/Result", 0, 5, 0.8f},
    };
    // Set before the loop because an effect takes the volume at its start and keeps it.
    Manager().SetVolume(0.8f);
    for (const auto& c : cases)
    {
        Sound().ClearLog();
        Manager().PlayFx(c.type);
        ASSERT_EQ(Sound().Starts().size(), 1u) << c.path;
        const auto& start = Sound().Starts()[0];
        EXPECT_EQ(start.path, c.path);
        EXPECT_EQ(start.timelineMs, c.timelineMs) << c.path;
        EXPECT_FLOAT_EQ(start.volume, c.volume) << c.path;
        ASSERT_EQ(Manager().p_soundFx()->EventList().size(), 1u);
        const Record started = *Sound().Find(start.id);
        // Looks just before and just after the release time: with 5 s the effect still plays at
        // 4.95 s and is gone by 5.05 s. The margin keeps frame rounding from deciding the result.
        RunFor(c.releaseTime - 0.05);
        EXPECT_TRUE(Sound().Find(start.id)->playing) << c.path << " at " << c.timelineMs;
        RunFor(0.1);
        EXPECT_TRUE(Logged("stop " + Tag(started) + " now")) << c.path << " at " << c.timelineMs;
        EXPECT_FALSE(Sound().Find(start.id)->valid);
        EXPECT_TRUE(Manager().p_soundFx()->EventList().empty());
    }
    // Every member with a clip has its row, and the rows name no member twice.
    EXPECT_EQ(QeSoundFx::Rows().size(), engine::Enum<Fx>::Count() - 6);
}

TEST_F(QeSoundFxBgmTest, NothingPlaysInTheStartSceneOrForAMemberWithoutClip)
{
    (void)engine::SceneManager::RegisterScene(0, "StartScene", [] {});
    engine::SceneManager::LoadScene(0);
    // Frames are run so that the scene change has taken effect before the effect is asked for.
    RunFrames(2);
    Manager().PlayFx(Fx::UI_BTN);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Debug, "Is Loaded Scene."));
    EXPECT_TRUE(Log().empty());
    (void)engine::SceneManager::RegisterScene(1, "LobbyScene", [] {});
    // Leaves the start scene again. Otherwise the silence checked below could come from the scene
    // and not from the missing clip.
    engine::SceneManager::LoadScene(1);
    RunFrames(2);

    for (Fx member : {Fx::INTRO_TEXT, Fx::NONE, Fx::REST_CURE})
    {
        logs->Clear();
        Manager().PlayFx(member);
        EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning,
                                   "[PlaySoundFX] " + std::string(engine::Enum<Fx>::Name(member)) +
                                       " does not exsit"));
    }
    // 999 is outside the enum and has no name, so the warning shows the number instead.
    Manager().PlayFx(static_cast<Fx>(999));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[PlaySoundFX] 999 does not exsit"));
    EXPECT_TRUE(Log().empty());

    // An event missing from the banks is silence, without a word.
    logs->Clear();
    // Goes straight to the channel with a path, since each table row used above names an event
    // that exists.
    Manager().p_soundFx()->PlayFx("event:/SFX/Missing", 0, 5, 1, false, false);
    EXPECT_EQ(logs->Count(), 0u);
    EXPECT_TRUE(Sound().Starts().empty());
}

TEST_F(QeSoundFxBgmTest, SirensQueueFiveSecondsApart)
{
    Manager().PlayFx(Fx::EFFECT_SIREN);
    Manager().PlayFx(Fx::EFFECT_SIREN);
    ASSERT_EQ(Sound().Starts().size(), 1u);
    EXPECT_EQ(Sound().Starts()[0].path, "event:/SFX/EffectEvent");
    EXPECT_EQ(Sound().Starts()[0].timelineMs, 11000);
    // The first siren started at once, so only the second is still waiting.
    EXPECT_EQ(Manager().SoundQueue().size(), 1u);
    EXPECT_EQ(Manager().SoundQueue()[0].priority, 100);
    // At 4.95 s the second siren still waits, and by 5.05 s it has started.
    RunFor(4.95);
    EXPECT_EQ(Sound().Starts().size(), 1u);
    RunFor(0.1);
    EXPECT_EQ(Sound().Starts().size(), 2u);
    // Not listed by the effect channel, so StopFx does not reach a siren that has started.
    EXPECT_TRUE(Manager().p_soundFx()->EventList().empty());
    Manager().StopFx();
    EXPECT_TRUE(Sound().Instances()[1].playing);
}

TEST_F(QeSoundFxBgmTest, StopFxCutsTheLoopAndTheListedEffectsAndFadesTheHeartbeat)
{
    Manager().PlayFx(Fx::GORRIN_POINT_LOOP);
    Manager().PlayFx(Fx::EFFECT_HEARTBEAT);
    // Fetched before the next heartbeat starts, because Last() would then give the newer one.
    const Record firstBeat = Last("event:/SFX/EffectStatus");
    EXPECT_EQ(Sound().Starts().back().timelineMs, 12000);
    Manager().PlayFx(Fx::EFFECT_HEARTBEAT);
    EXPECT_TRUE(Logged("stop " + Tag(firstBeat) + " now")) << "the next heartbeat replaces it";
    Manager().PlayFx(Fx::UI_BTN);
    const Record loop = Last("event:/SFX/Gorrinpoint/Loop");
    const Record beat = Last("event:/SFX/EffectStatus");
    const Record click = Last("event:/SFX/UI");

    // The loop is never released on its own.
    RunFor(30);
    // Thirty seconds is well past the click's release time of 5 s, while loop and heartbeat have
    // no release time and need StopFx to end.
    EXPECT_TRUE(Sound().Find(loop.id)->playing);
    EXPECT_TRUE(Sound().Find(beat.id)->playing);
    EXPECT_FALSE(Sound().Find(click.id)->valid);

    Sound().ClearLog();
    Manager().StopFx();
    // The loop is cut at once and the heartbeat fades out, in this order. The click adds no line
    // because it was released long before.
    EXPECT_THAT(Log(), ElementsAre("stop " + Tag(loop) + " now", "release " + Tag(loop),
                                   "stop " + Tag(beat) + " fade", "release " + Tag(beat)));
    Manager().PlayFx(Fx::EFFECT_HEARTBEAT);
    Manager().StopHeartBeatFx();
    // The last log line is the release, so the stop is the one before it.
    EXPECT_EQ(Log().end()[-2], "stop " + Tag(Last("event:/SFX/EffectStatus")) + " fade");
}

TEST_F(QeSoundFxBgmTest, TheEffectVolumeReachesOnlyEffectsStartedAfterwardsTheMusicVolumeThePlayingMusic)
{
    Manager().PlayBgm(QeE_LobbyBgmType::LOBBY);
    Manager().PlayFx(Fx::UI_BTN);
    const Record music = Last("event:/AMB/Lobby");
    const Record click = Last("event:/SFX/UI");
    Sound().ClearLog();
    Manager().SetVolume(0.5f);
    // An empty log shows that the click already playing was not touched. It keeps its 1.0, and
    // only the click started further down gets 0.5.
    EXPECT_TRUE(Log().empty());
    Manager().SetVolumeBgm(0.5f);
    EXPECT_THAT(Log(), ElementsAre("volume " + Tag(music) + " 0.5"));
    EXPECT_EQ(Sound().Find(click.id)->volume, 1.0f);
    Manager().PlayFx(Fx::UI_BTN);
    EXPECT_EQ(Sound().Starts().back().volume, 0.5f);
}

TEST_F(QeSoundFxBgmTest, LobbyMusicByNameAndByTypeRestartsWhenAskedAgain)
{
    // "Lobby_Bgm" stands for the event "Lobby", while other names such as "Bgm_Summer" are used as
    // the event name unchanged.
    Manager().PlayBgm("Lobby_Bgm");
    EXPECT_EQ(StartedPaths().back(), "event:/AMB/Lobby");
    Manager().PlayBgm("Bgm_Summer");
    EXPECT_EQ(StartedPaths().back(), "event:/AMB/Bgm_Summer");
    EXPECT_EQ(Bgm().p_currentLobbyBgm(), "Bgm_Summer");
    // Music asked for by name still counts as the LOBBY type.
    EXPECT_EQ(Bgm().p_currentBgmType(), QeE_LobbyBgmType::LOBBY);
    EXPECT_FALSE(Last("event:/AMB/Lobby").valid) << "cut at once";

    Manager().PlayBgm(QeE_LobbyBgmType::AVATAR);
    const Record first = Last("event:/AMB/Avatar");
    Manager().PlayBgm(QeE_LobbyBgmType::AVATAR);
    // The same music asked for again is cut and begun anew, which the differing ids below confirm.
    // StopBgm, in contrast, lets it fade.
    EXPECT_TRUE(Logged("stop " + Tag(first) + " now"));
    EXPECT_NE(Last("event:/AMB/Avatar").id, first.id);
    Manager().StopBgm();
    EXPECT_TRUE(Logged("stop " + Tag(Last("event:/AMB/Avatar")) + " fade"));
    EXPECT_FALSE(Bgm().IsPlayingBgm());
    EXPECT_EQ(Bgm().p_currentBgmType(), QeE_LobbyBgmType::AVATAR) << "what was asked for is remembered";
    Manager().PlayBgm(QeE_LobbyBgmType::AVATAR);
    EXPECT_TRUE(Last("event:/AMB/Avatar").playing);

    // The owned music is played again by name; a type without music stops what plays.
    Bgm().PlayBgm();
    // The type AVATAR did not overwrite the remembered name, so PlayBgm() without arguments goes
    // back to "Bgm_Summer".
    EXPECT_EQ(StartedPaths().back(), "event:/AMB/Bgm_Summer");
    Manager().PlayBgm(QeE_LobbyBgmType::NONE);
    EXPECT_FALSE(Bgm().IsPlayingBgm());

    logs->Clear();
    Manager().PlayBgm(std::string());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[QeSoundBgm.PlayBgm] bgmName is Null or Empty"));

    // Pause and resume reach the music only.
    Manager().PlayBgm(QeE_LobbyBgmType::RANK);
    const Record rank = Last("event:/AMB/Rank");
    Sound().ClearLog();
    // Nothing is paused yet, so this first resume must leave no line. Only the pause and the
    // resume after it show in the log.
    Manager().ResumeBgm();
    Manager().PauseBgm();
    Manager().ResumeBgm();
    EXPECT_THAT(Log(), ElementsAre("pause " + Tag(rank) + " on", "pause " + Tag(rank) + " off"));
}

TEST_F(QeSoundFxBgmTest, EachAreaPlaysItsAmbienceAndAnAreaWithoutOneLeavesTheMusicStopped)
{
    // Several areas can share one ambience, as 1 and 22 do. A null path marks an area that has
    // none.
    const std::pair<int32_t, const char*> areas[] = {
        {1, "event:/AMB/AMB_SEA"},
        {22, "event:/AMB/AMB_SEA"},
        {2, "event:/AMB/AMB_Inner"},
        {13, "event:/AMB/AMB_Outside_2(town)"},
        {20, "event:/AMB/AMB_Forest"},
        {17, "event:/AMB/AMB_Outside_1"},
        {23, "event:/AMB/AMB_Laboratory"},
        {111, "event:/AMB/AMB_Boulevard"},
        {112, "event:/AMB/AMB_Complex"},
        {106, "event:/AMB/AMB_Forest_S"},
        {104, "event:/AMB/AMB_Water"},
        {0, nullptr},
        {24, nullptr},
        {114, nullptr},
        {113, nullptr},
    };
    for (const auto& [area, path] : areas)
    {
        // Only the path is asked for and nothing is played, so areas such as 2 can be checked
        // without their events being in the fixture.
        const auto ambience = QeSoundBgm::GetIngameFieldBgm(QeEnum::ConvertInt<FieldType>(area));
        if (path == nullptr)
            EXPECT_FALSE(ambience) << area;
        else
            EXPECT_EQ(ambience, path) << area;
    }

    Manager().PlayBgm(QeE_LobbyBgmType::LOBBY);
    // A plain number picks the overload for areas. It replaces the lobby music and sets the
    // remembered lobby type to NONE.
    Manager().PlayBgm(1);
    EXPECT_EQ(StartedPaths().back(), "event:/AMB/AMB_SEA");
    EXPECT_EQ(Bgm().p_currentFieldType(), FieldType::HARBOR);
    EXPECT_EQ(Bgm().p_currentBgmType(), QeE_LobbyBgmType::NONE);
    Manager().PlayBgm(1);
    // Three starts in all: the lobby music once and the harbour ambience twice.
    EXPECT_EQ(Sound().Starts().size(), 3u) << "the same area restarts its ambience";

    // The ambience is stopped and the area is remembered even though it has none of its own, and
    // the number of starts stays at 3.
    Manager().PlayBgm(24);
    EXPECT_FALSE(Bgm().IsPlayingBgm());
    EXPECT_EQ(Bgm().p_currentFieldType(), FieldType::RANDOM_TARSK);
    EXPECT_EQ(Sound().Starts().size(), 3u);
}

} // namespace
