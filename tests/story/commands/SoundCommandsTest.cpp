/*
 * Runs sound commands, each from a single script line, on a story that waits at its line, and
 * checks what reaches the sound engine and how long a command takes to end. Start launches a
 * command without stepping a frame, and UntilDone then steps frames and measures on the unscaled
 * clock. Commands come in twins, a plain name and one with a leading underscore, and the tables
 * pin where the two agree and where they differ. Counts from the sound log cover what happened
 * since the last ClearLog, so clearing has to come before the command under test.
 */
#include "StageFixture.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "story/AdTutorialStoryInfo.h"
#include "story/QeTutorialStoryManager.h"

#include <algorithm>

namespace
{

using Fx = QeE_SOUND_FX_TYPE;

class SoundCommands : public StageFixture
{
protected:
    // Counts log lines, not matches: a line that holds the part twice still adds one. The search
    // is case-sensitive.
    size_t LoggedWith(const std::string& part) const
    {
        const auto& log = sound->Engine().Log();
        return static_cast<size_t>(std::count_if(log.begin(), log.end(),
                                                 [&part](const std::string& line)
                                                 { return line.find(part) != std::string::npos; }));
    }
};

TEST_F(SoundCommands, EffectsStartTogetherAndTheTwinsCloseAsTheirTableSays)
{
    Stage("");
    struct Case
    {
        const char* line;
        double seconds; // 0: ends in the frame it started
    };
    const Case cases[] = {
        {"@playSound HIT_CRITICAL,EFFECT_GUN,UI_BTN delay:0.5", 0.5},
        {"@_playSound HIT_CRITICAL,EFFECT_GUN,UI_BTN delay:0.5", 0.5},
        {"@_playSound HIT_CRITICAL,EFFECT_GUN,UI_BTN", kFrame},
        // A delay of 0 still waits for the frame's end; a negative one waits nothing more.
        {"@playSound HIT_CRITICAL,EFFECT_GUN,UI_BTN delay:0", kFrame},
        {"@playSound HIT_CRITICAL,EFFECT_GUN,UI_BTN delay:-3", kFrame},
        // Unknown names are skipped: the others play and the wait is the same.
        {"@playSound NOT_AN_EFFECT,HIT_CRITICAL,EFFECT_GUN,hit_miss,UI_BTN delay:0.5", 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Without this the effects of earlier rows would still be listed, and the second row would
        // see six instead of three.
        sound->ClearLog();
        Running running = Start(c.line);
        // Checked before a single frame is stepped, so the effects must have started inside Start
        // itself and not one after another during the delay.
        EXPECT_EQ(sound->StartedEffects(), (std::vector<Fx>{Fx::HIT_CRITICAL, Fx::EFFECT_GUN, Fx::UI_BTN}))
            << "all three start with the command";
        EXPECT_NEAR(UntilDone(running), c.seconds, kSlack);
        EXPECT_EQ(sound->StartedEffects().size(), 3u) << "and nothing more while it waits";
    }
}

TEST_F(SoundCommands, MusicStartsAndStopsThroughTheSoundManager)
{
    Stage("");
    sound->Engine().AddEvent("event:/AMB/Story_Lighthouse");
    struct Case
    {
        const char* line;
        double seconds;
        bool playing;
    };
    // The rows build on each other: a stop row proves something only because the row before it
    // left the music playing.
    const Case cases[] = {
        {"@playBgmSound Story_Lighthouse delay:1.5", 1.5, true}, {"@stopBgmSound", 0.0, false},
        {"@_playBgmSound Story_Lighthouse", kFrame, true},       {"@_stopBgmSound", 0.0, false},
        {"@playBgmSound Lobby_Bgm delay:0", kFrame, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // A row of 0 gets no tolerance, so a stop must end in the very frame it started; the timed
        // rows may be off by two frames.
        EXPECT_NEAR(SecondsToEnd(c.line), c.seconds, c.seconds == 0.0 ? 0.0 : kSlack);
        const auto playing = sound->Engine().Playing();
        EXPECT_EQ(std::any_of(playing.begin(), playing.end(),
                              [](const auto& i) { return i.path == "event:/AMB/Story_Lighthouse"; }),
                  c.playing);
    }
    // Relies on the last row of the table, whose music has another path than the lighthouse event
    // and so counted as not playing there.
    EXPECT_TRUE(LobbyMusicPlays()) << "Lobby_Bgm names the lobby's music";

    // An empty name ends at once and plays nothing, in both families.
    sound->ClearLog();
    // Exactly 0 shows that the delay of 2 is skipped along with the music.
    EXPECT_EQ(SecondsToEnd("@playBgmSound \"\" delay:2"), 0.0);
    EXPECT_EQ(SecondsToEnd("@_playBgmSound \"\" delay:2"), 0.0);
    EXPECT_EQ(LoggedWith("create"), 0u);
}

TEST_F(SoundCommands, StopSoundStopsEveryPlayingEffectOncePerKnownName)
{
    Stage("");
    struct Case
    {
        const char* line;
        size_t stopped;
        double seconds;
    };
    // Each round has two effects playing, so a row stops both or none. EFFECT_SIREN is not among
    // them: one known name is enough to stop whatever plays, while unknown names stop nothing but
    // leave the wait as it is. The underscore form ignores its delay, so delay:3 still ends after
    // about a frame.
    const Case cases[] = {
        {"@stopSound EFFECT_SIREN delay:1", 2, 1.0},
        // Only the first known name finds anything to stop; the second has nothing left.
        {"@stopSound UI_BTN,EFFECT_SIREN", 2, kFrame},
        {"@stopSound not_known,ALSO_NOT delay:1", 0, 1.0},
        {"@_stopSound EFFECT_SIREN delay:3", 2, kFrame},
        {"@_stopSound nothing", 0, kFrame},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Without a delay the command lasts one frame, and the effects outlive it.
        EXPECT_NEAR(SecondsToEnd("@playSound HIT_CRITICAL,EFFECT_GUN"), kFrame, 1e-9);
        ASSERT_EQ(sound->Engine().Playing().size(), 2u);
        // Drops the lines of the setup, so that the "stop #" count belongs to the row's command
        // alone.
        sound->ClearLog();
        EXPECT_NEAR(SecondsToEnd(c.line), c.seconds, kSlack);
        EXPECT_EQ(LoggedWith("stop #"), c.stopped);
        EXPECT_EQ(sound->Engine().Playing().size(), 2u - c.stopped);
        // Clears the stage for the next round. After a row with unknown names two effects still
        // play, and the next playSound would make four and fail the assertion of two.
        SecondsToEnd("@stopSound UI_BTN");
    }
}

TEST_F(SoundCommands, VoicesAreTutorialTalksOrAnimalsAndOnlyTheOlderTwinWaits)
{
    // A lobby tutorial's story, played by its manager, waiting at its only line.
    AddScript("TalkStage", "ready\n");
    AddTexts({{"TalkStage", "ready"}});
    QeTutorialStoryManager::Instance().StartStory(AdTutorialStoryInfo("TalkStage"), nullptr, true, {});
    UntilPlaying("TalkStage");
    // Gives the printer up to eight frames to appear and show the line; the null check comes first
    // because there may be no printer yet.
    for (int i = 0; i < 8 && (Printer() == nullptr || Printer()->Text() != "ready"); ++i)
        Step();
    ASSERT_EQ(Host().p_currentStoryType(), QeE_StoryType::LOBBY_TUTORIAL_STORY);
    // The path holds the script's name and the voice's number, so 0002 in TalkStage becomes
    // Talk_0002 under TalkStage.
    sound->Engine().AddEvent("event:/Story/TalkStage/Talk/Talk_0002");
    sound->ClearLog();
    EXPECT_EQ(SecondsToEnd("@playVoiceSound 0002 delay:2"), 0.0) << "its delay is not waited";
    EXPECT_EQ(LoggedWith("create event:/Story/TalkStage/Talk/Talk_0002"), 1u);
    sound->ClearLog();
    EXPECT_NEAR(SecondsToEnd("@_playVoiceSound 0002 delay:2"), 2.0, kSlack);
    EXPECT_EQ(LoggedWith("create event:/Story/TalkStage/Talk/Talk_0002"), 1u);

    // In a pass episode the same name has no dot: logged, nothing plays, the wait stays.
    Host().p_currentStoryType(QeE_StoryType::ILVENNE_STORY);
    sound->ClearLog();
    logs->Clear();
    EXPECT_NEAR(SecondsToEnd("@_playVoiceSound 0002 delay:1"), 1.0, kSlack);
    EXPECT_TRUE(logs->Contains("[IlvenneSoundConverter.PlayVoice] splitVoice Length is Wrong"));
    EXPECT_EQ(LoggedWith("create"), 0u);
    EXPECT_EQ(SecondsToEnd("@playVoiceSound crow.ATTACK,Hound.HIT"), 0.0);
    // The script wrote "crow" in lower case; finding "Crow" shows that the name's case does not
    // matter.
    EXPECT_EQ(LoggedWith("Crow"), 1u) << ::testing::PrintToString(sound->Engine().Log());
    EXPECT_EQ(LoggedWith("Hound"), 1u);
}

TEST_F(SoundCommands, AMissingListEndsAtOnceWithoutItsWait)
{
    Stage("");
    for (const char* line : {"@playSound delay:2", "@_playSound delay:2", "@stopSound delay:2", "@_stopSound",
                             "@playVoiceSound delay:2", "@_playVoiceSound delay:2"})
    {
        SCOPED_TRACE(line);
        // Both messages must come from this line, not from the one before it.
        logs->Clear();
        EXPECT_EQ(SecondsToEnd(line), 0.0);
        EXPECT_TRUE(logs->Contains("is missing `` parameter."));
        EXPECT_TRUE(logs->Contains(
            "[IlvenneSoundCommand.CheckSoundList] Missing soundList or soundList Length is Zero"));
    }
}

TEST_F(SoundCommands, FastForwardShortensTheGameTimeWaits)
{
    Stage("");
    // The waits run on game time but are measured on the unscaled clock, so a delay of 2 takes 2 /
    // scale seconds: with a scale of 4, half a second.
    const double scale = engine::vn::Engine::Configuration().fastForwardTimeScale;
    Player()->SetFastForward(true);
    // The plain playVoiceSound is left out because it has no wait to shorten.
    for (const char* line : {"@playSound UI_BTN delay:2", "@_playSound UI_BTN delay:2",
                             "@_playVoiceSound Crow.HIT delay:2", "@playBgmSound Lobby_Bgm delay:2"})
    {
        SCOPED_TRACE(line);
        EXPECT_NEAR(SecondsToEnd(line), 2.0 / scale, kSlack);
    }
    Player()->SetFastForward(false);
}

TEST_F(SoundCommands, TheBasesAreReachableByClassNameAndDoNothing)
{
    Stage("");
    sound->ClearLog();
    // Even a given delay is not waited.
    EXPECT_EQ(SecondsToEnd("@QeSoundCommand delay:3"), 0.0);
    EXPECT_EQ(SecondsToEnd("@IlvenneSoundCommand"), 0.0);
    EXPECT_TRUE(sound->Engine().Log().empty());
}

} // namespace
