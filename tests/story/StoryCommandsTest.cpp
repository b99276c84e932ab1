/*
 * Plays short scripts on the story host and checks what the story commands do to the clock, stage,
 * music, log and host. A test hands its text to PlayOnHost, which steps frames until the script
 * plays, then steps further and reads the actors, the printer or the recorded services. Times are
 * measured in stepped frames, so the bounds leave a frame or two of room. The marketing services
 * and the player info are shared state, which the fixture resets before and after a test.
 */
#include "StoryFixture.h"
#include "core/MarketingServices.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Time.h"
#include "model/state/QePlayerInfo.h"
#include "story/commands/QeCommandWaits.h"

#include <gtest/gtest.h>

namespace
{

class StoryCommands : public StoryFixture
{
protected:
    void SetUp() override
    {
        StoryFixture::SetUp();
        MarketingServices::Reset();
        QePlayerInfo::ResetInstanceForTests();
    }
    // The base destroys the story engine first, so the services its commands report to are reset
    // only once it is gone.
    void TearDown() override
    {
        StoryFixture::TearDown();
        MarketingServices::Reset();
        QePlayerInfo::ResetInstanceForTests();
    }
    // Seconds from now until the routine is done, stepping frames (at most `limit`).
    double SecondsUntilDone(engine::Routine routine, double limit = 5.0)
    {
        // Start runs the routine up to its first wait, so one that never waits measures exactly 0.
        // A routine that outlasts the limit returns at least the limit, which is above the upper
        // bound of the cases below.
        const double start = engine::Time::UnscaledTime();
        engine::Routine running = engine::vn::Engine::Start(std::move(routine));
        while (!running.IsDone() && engine::Time::UnscaledTime() - start < limit)
            Step();
        return engine::Time::UnscaledTime() - start;
    }
};

TEST_F(StoryCommands, TheThreeWaitingStylesWithAndWithoutFastForward)
{
    PlayOnHost("Waits", "; nothing\n");
    using namespace Quillmere::Commands;
    struct Case
    {
        const char* name;
        bool fastForward;
        engine::Routine (*make)(double);
        double seconds;
        double low;
        double high;
    };
    // Read from the configuration so that the fast-forward bounds follow the setting instead of
    // repeating its value.
    const double scale = engine::vn::Engine::Configuration().fastForwardTimeScale;
    // Game time is divided by the fast-forward scale, while whole seconds drop the fraction and
    // ignore fast-forward: 1.5 waits 1 second, 0.5 ends inside Start, and 2 stays 2 even when
    // fast.
    const Case cases[] = {
        {"game 0.5", false, WaitGameTime, 0.5, 0.5, 0.5 + 2 * kFrame},
        {"game 0 still passes a frame end", false, WaitGameTime, 0.0, 0.0, kFrame},
        {"game 2 fast", true, WaitGameTime, 2.0, 2.0 / scale - kFrame, 2.0 / scale + 2 * kFrame},
        {"whole 0.5", false, WaitWholeSeconds, 0.5, 0.0, 0.0},
        {"whole 1.5", false, WaitWholeSeconds, 1.5, 1.0, 1.0 + 2 * kFrame},
        {"whole 2 fast", true, WaitWholeSeconds, 2.0, 2.0, 2.0 + 2 * kFrame},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Player()->SetFastForward(c.fastForward);
        const double took = SecondsUntilDone(c.make(c.seconds));
        EXPECT_GE(took, c.low);
        EXPECT_LE(took, c.high);
        Player()->SetFastForward(false);
    }
    engine::Routine atOnce = engine::vn::Engine::Start(WaitAtOnce());
    EXPECT_TRUE(atOnce.IsDone());
    // The fraction is cut before the change to milliseconds: 2.99 becomes 2 and then 2000, not
    // 2990.
    EXPECT_EQ(GetMilSecondsDelay(2.99), 2000);
    EXPECT_EQ(GetMilSecondsDelay(0.9), 0);
}

TEST_F(StoryCommands, EndStoryHidesTheStageOverOneAndAHalfSecondsThenEnds)
{
    for (bool stopBgm : {true, false})
    {
        SCOPED_TRACE(stopBgm);
        // "Bye." holds the script until Continue. Arden comes after @endStory and must not appear,
        // which shows that the command does not let the script run on. In the first round stopBgm
        // is left out, so its default has to stop the music.
        PlayOnHost("End", std::string("@back A1 time:0\n@char Ludo.default time:0\nBye.\n@endStory") +
                              (stopBgm ? "" : " stopBgm:false") + "\n@char Arden.default\n");
        QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::LOBBY);
        Step();
        ASSERT_TRUE(LobbyMusicPlays());
        Player()->Continue();
        Step();
        // One frame has passed since Continue, so this stops about a frame short of 1.5 seconds,
        // and the three frames further down carry the story past its end.
        RunFor(1.5 - 2 * kFrame);
        EXPECT_TRUE(Host().p_isInitialized()) << "the printer still fades";
        ASSERT_NE(Character("Ludo"), nullptr);
        EXPECT_FALSE(Character("Ludo")->IsVisible());
        EXPECT_FLOAT_EQ(Background("MainBackground")->Opacity(), 0.0f) << "the background took one second";
        EXPECT_EQ(Character("Arden"), nullptr);
        RunFor(3 * kFrame);
        EXPECT_FALSE(Host().p_isInitialized());
        EXPECT_EQ(LobbyMusicPlays(), !stopBgm);
        Step();
    }
}

TEST_F(StoryCommands, ReturnPassGoesOnWhenTheEngineStaysUp)
{
    // The last argument, isEndDestroy, is false: the host closes its story but the engine and its
    // player stay, so the lines after @returnPass still play.
    PlayOnHost("Pass", "@returnPass\n@char Ludo.default time:0\nafter\n", false);
    RunFor(kFrame);
    EXPECT_FALSE(Host().p_isInitialized());
    ASSERT_NE(Player(), nullptr) << "the engine keeps running";
    EXPECT_EQ(Printer()->Text(), "after");
    ASSERT_NE(Character("Ludo"), nullptr);
}

TEST_F(StoryCommands, TheEndScriptBaseOnlyHidesTheStage)
{
    PlayOnHost("Base", "@char Ludo.default time:0\n@QeIlvenneEndScript\nstill here\n");
    // The same 1.5 seconds as @endStory, but the host stays initialized and the script reaches its
    // next line.
    RunFor(1.5 + kFrame);
    EXPECT_TRUE(Host().p_isInitialized());
    EXPECT_EQ(Printer()->Text(), "still here");
    EXPECT_FALSE(Character("Ludo")->IsVisible());
}

TEST_F(StoryCommands, EventLogSendsAnEventNamedInAnyCaseAndOnlyKnownOnes)
{
    auto& sdk = *MarketingServices::RecordingAttribution();
    // Three outcomes in one script: a known event in lower case is recorded under its proper name
    // "Purchase", an unknown one is logged and not sent, and a missing parameter is logged.
    PlayOnHost("Events", "@eventLog purchase\n@eventLog nothingLikeIt\n@eventLog\n");
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].name, "Purchase");
    EXPECT_TRUE(logs->Contains("trackEvent is Missing || parameter = nothingLikeIt"));
    EXPECT_TRUE(logs->Contains("is missing `` parameter."));
}

TEST_F(StoryCommands, ActiveAutoSwitchesThePlayersAutoPlay)
{
    // Both directions are checked because a command that set one fixed state would fail one of
    // them.
    PlayOnHost("Auto", "@activeAuto isActive:true\n");
    EXPECT_TRUE(Player()->IsAutoPlayActive());
    PlayOnHost("Auto", "@activeAuto isActive:false\n@activeSkipButton false\n");
    EXPECT_FALSE(Player()->IsAutoPlayActive());
}

TEST_F(StoryCommands, RescalingShrinksActorsOnSmallScreensOnly)
{
    struct Case
    {
        int width;
        int height;
        float orthographic;
        engine::Vector3 scale;
    };
    // The z value tells whether the command wrote a scale: it is 0 after a rescale, even one to
    // full size, and stays 1 when the larger camera size leaves the actors alone.
    const Case cases[] = {
        {1920, 1080, 3.6f, {1, 1, 0}}, {960, 540, 3.6f, {0.75f, 0.75f, 0}}, {960, 540, 5.0f, {1, 1, 1}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.orthographic));
        services.Device().SetScreenSize(c.width, c.height);
        // The "wait" line holds the script so that the camera size can be set before @rescaling
        // reads it. The id "ludo" is in lower case on purpose, as it must still find Ludo.
        PlayOnHost("Scale", "@char Ludo.default time:0\n@back A1 time:0\nwait\n"
                            "@rescaling characters:ludo backgrounds:MainBackground\n");
        engine::vn::Engine::GetService<engine::vn::CameraManager>()->MainCamera()->SetOrthographicSize(
            c.orthographic);
        Player()->Continue();
        Step();
        for (engine::vn::Actor* actor : {Character("Ludo"), Background("MainBackground")})
        {
            ASSERT_NE(actor, nullptr);
            EXPECT_FLOAT_EQ(actor->Scale().x, c.scale.x) << actor->Id();
            EXPECT_FLOAT_EQ(actor->Scale().y, c.scale.y) << actor->Id();
            EXPECT_FLOAT_EQ(actor->Scale().z, c.scale.z) << actor->Id();
        }
        // The script has no end command, so the story is closed by hand. The third case expects
        // scale 1 after the second left 0.75, so nothing may carry over.
        Host().EndStory(false);
        Step();
    }
}

TEST_F(StoryCommands, RotationAddsToTheAngleReachedAndShowCharactersPicksByName)
{
    PlayOnHost("Turns", "@char Ludo.default time:0\n@char Arden.default time:0\n"
                        "@rotationMove character:Ludo rotation:90 time:1 delay:0.5\n"
                        "@rotationMove rotation:30\n"
                        "@showCharacters targetCharacters:nobody\n"
                        "@showCharacters targetCharacters:ARDEN isVisible:false time:0.5\n");
    // The second @rotationMove names no target and "nobody" matches no character. Both log and let
    // the script go on, and their messages are there within the few frames PlayOnHost steps, so
    // the first turn does not hold them back.
    EXPECT_TRUE(logs->Contains("searchList is Null")) << "no background list";
    EXPECT_TRUE(logs->Contains("Change List Null"));
    EXPECT_TRUE(logs->Contains("showCharacters Count is Zero"));
    // Half of the one-second turn gives 45 of the 90 degrees; the tolerance covers frames already
    // stepped. At 1.1 seconds the turn is over and the angle is exact.
    RunFor(0.5);
    EXPECT_NEAR(Character("Ludo")->Rotation().z, 45.0f, 2.0f) << "the turn runs on after the command";
    EXPECT_FALSE(Character("Arden")->IsVisible());
    RunFor(0.6);
    EXPECT_FLOAT_EQ(Character("Ludo")->Rotation().z, 90.0f);
}

} // namespace
