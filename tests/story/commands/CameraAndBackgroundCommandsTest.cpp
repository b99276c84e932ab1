/*
 * Checks the camera, cutscene, show-or-hide and eye-blink commands by their timing and by where
 * the backgrounds end up. A test sets up named backgrounds with Stage, starts a command line,
 * steps to chosen moments and compares opacity, scale and position. Positions are written in
 * percent of the view and compared in world units with the centre at 0, so 25 percent across is
 * (0.25 - 0.5) * 19.2 = -4.8. Commands find their backgrounds by id, so the ids in the stage
 * scripts must match the ones the commands look for.
 */
#include "StageFixture.h"
#include "engine/text/AsciiText.h"
#include "story/commands/BackgroundMoveCommand.h"

#include <algorithm>
#include <cmath>

namespace
{

using Quillmere::Commands::QeBackgroundMoveEffectCommand;

// B3 is given no id and so becomes MainBackground. The other two start hidden so that their
// fade-in begins at opacity 0.
constexpr const char* kCameraStage = "@back B3 time:0\n@back Frame id:CameraFrame visible:false time:0\n"
                                     "@back Lens id:CameraBackground visible:false time:0\n";
constexpr const char* kCutsceneStage = "@back Room id:CutsceneBackground visible:false time:0\n"
                                       "@back Candle id:CutsceneCandle visible:false time:0\n";

class CameraAndBackgroundCommands : public StageFixture
{
protected:
    // A failed ASSERT leaves only this helper, not the test that called it; it is here to keep a
    // missing actor from being read.
    static void ExpectScale(const engine::vn::Actor* actor, engine::Vector3 scale)
    {
        ASSERT_NE(actor, nullptr);
        EXPECT_NEAR(actor->Scale().x, scale.x, 1e-4f) << actor->Id();
        EXPECT_NEAR(actor->Scale().y, scale.y, 1e-4f) << actor->Id();
        EXPECT_NEAR(actor->Scale().z, scale.z, 1e-4f) << actor->Id();
    }
    // Compares x and y only. Tests that care about z check it themselves, because some commands
    // keep it and others set it to 0.
    static void ExpectAt(const engine::vn::Actor* actor, float x, float y)
    {
        ASSERT_NE(actor, nullptr);
        EXPECT_NEAR(actor->Position().x, x, 1e-3f) << actor->Id();
        EXPECT_NEAR(actor->Position().y, y, 1e-3f) << actor->Id();
    }
    // The world size the story camera shows (1920 x 1080 at 100 pixels a unit).
    static constexpr float kWidth = 19.2f;
    static constexpr float kHeight = 10.8f;
};

TEST_F(CameraAndBackgroundCommands, TheCameraComesOnInFivePointOneSecondsAndGoesOffInSix)
{
    Stage(kCameraStage);
    // Hidden first, so that seeing it later proves that the command showed it.
    Background("MainBackground")->SetVisible(false);
    Running on = Start("@cameraEffect");
    // Half opacity after one second means a fade of two seconds.
    RunFor(1.0);
    EXPECT_NEAR(Background("CameraFrame")->Opacity(), 0.5f, 0.05f);
    EXPECT_NEAR(Background("CameraBackground")->Opacity(), 0.5f, 0.05f);
    EXPECT_FALSE(Background("MainBackground")->IsVisible());
    RunFor(1.2);
    EXPECT_TRUE(Background("MainBackground")->IsVisible())
        << "shown over a tenth of a second after the fades";
    ExpectScale(Background("CameraFrame"), {1, 1, 1});
    // This is 4.6 seconds in. Two seconds of fading, a tenth for the main picture and a two-second
    // pause put the shrinking between 4.1 and 5.1, so half-way from 1 to 0.5 is 0.75.
    RunFor(2.4);
    EXPECT_NEAR(Background("CameraFrame")->Scale().x, 0.75f, 0.05f) << "half-way through its shrinking";
    // UntilDone counts from the start of the command, not from this call, so the frames already
    // run are part of the 5.1.
    EXPECT_NEAR(UntilDone(on), 5.1, kSlack);
    ExpectScale(Background("CameraFrame"), {0.5f, 0.5f, 0.0f});
    ExpectScale(Background("CameraBackground"), {0.5f, 0.25f, 0.0f});

    Running off = Start("@cameraEffect isActive:false");
    // The scaling takes the first two seconds. The pause of two seconds, which an empty stage
    // takes as well, and the fade make up the rest of the 6.0.
    RunFor(2.0 + kSlack);
    ExpectScale(Background("CameraFrame"), {1.25f, 1.45f, 0.0f});
    ExpectScale(Background("CameraBackground"), {1.3f, 0.75f, 0.0f});
    EXPECT_TRUE(Background("CameraFrame")->IsVisible()) << "the pause comes before the fade";
    EXPECT_NEAR(UntilDone(off), 6.0, kSlack);
    EXPECT_FALSE(Background("CameraFrame")->IsVisible());
    EXPECT_FALSE(Background("CameraBackground")->IsVisible());
    EXPECT_TRUE(Background("MainBackground")->IsVisible()) << "switching off leaves the picture";
    // The last scale stays.
    ExpectScale(Background("CameraFrame"), {1.25f, 1.45f, 0.0f});
}

TEST_F(CameraAndBackgroundCommands, AnEmptyStageStillTakesTheCamerasPauses)
{
    // With a character but no background there is nothing to fade or scale, so what remains of the
    // command's time is its pauses.
    Stage("@char Arden.default time:0\n");
    struct Case
    {
        const char* line;
        double seconds;
    };
    // A delay of 1.5 brings switching on to 3.0 seconds, while a delay of 0.5 leaves switching off
    // at 2.0.
    const Case cases[] = {{"@cameraEffect", 2.0},
                          {"@cameraEffect isActive:false", 2.0},
                          {"@cameraEffect delay:1.5", 3.0},
                          {"@cameraEffect isActive:false delay:0.5", 2.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_NEAR(SecondsToEnd(c.line), c.seconds, kSlack);
    }
}

TEST_F(CameraAndBackgroundCommands, TheCutSceneEndsInItsFrameAndItsChangesRunOn)
{
    Stage(kCutsceneStage);
    // An unusual depth, so that the check on z further down can tell a kept value from a reset
    // one.
    Background("CutsceneCandle")->SetPosition({3.0f, 2.0f, 1.5f});
    // The time of 0.0 means that the command is done inside its start, while the moves and fades
    // it began go on in later frames.
    EXPECT_EQ(SecondsToEnd("@cutsceneEffect backgroundPos:50,50 candlePos:25"), 0.0);
    RunFor(0.35 + kSlack);
    ExpectAt(Background("CutsceneBackground"), 0.0f, 0.0f);
    // A quarter of the width from the left edge; the y left out is world 0, not the scene's edge.
    ExpectAt(Background("CutsceneCandle"), -kWidth / 4.0f, 0.0f);
    EXPECT_FLOAT_EQ(Background("CutsceneCandle")->Position().z, 1.5f) << "z stays the actor's";
    // Together with the frames above this is about 1.5 seconds, and half opacity there means a
    // fade of three seconds. The move was over after 0.35, so the two have separate lengths.
    RunFor(1.5 - 0.35);
    EXPECT_NEAR(Background("CutsceneBackground")->Opacity(), 0.5f, 0.05f) << "the fade-in runs on";
    RunFor(1.5 + kSlack);
    EXPECT_FLOAT_EQ(Background("CutsceneBackground")->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(Background("CutsceneCandle")->Opacity(), 1.0f);

    // The moves take the engine's "time"; the corners of the view.
    EXPECT_EQ(SecondsToEnd("@cutsceneEffect backgroundPos:0,0 candlePos:100,100 time:1"), 0.0);
    // Half of the one-second move from the centre to the lower left corner at (-9.6, -5.4), which
    // gives (-4.8, -2.7).
    RunFor(0.5);
    ExpectAt(Background("CutsceneBackground"), -kWidth / 4.0f, -kHeight / 4.0f);
    RunFor(0.5 + kSlack);
    ExpectAt(Background("CutsceneBackground"), -kWidth / 2.0f, -kHeight / 2.0f);
    ExpectAt(Background("CutsceneCandle"), kWidth / 2.0f, kHeight / 2.0f);

    // A list left out reads as empty values: the centre.
    logs->Clear();
    EXPECT_EQ(SecondsToEnd("@cutsceneEffect backgroundPos:,75 time:0"), 0.0);
    EXPECT_TRUE(logs->Contains("is missing `candlePos` parameter."));
    RunFor(kSlack);
    // The empty x reads as the centre, 0, and 75 percent of the height is (0.75 - 0.5) * 10.8 =
    // 2.7.
    ExpectAt(Background("CutsceneBackground"), 0.0f, kHeight / 4.0f);
    ExpectAt(Background("CutsceneCandle"), 0.0f, 0.0f);
}

TEST_F(CameraAndBackgroundCommands, TheCutSceneNeedsBothItsBackgrounds)
{
    // The candle is left out. The command must give up before it touches the room, so the room
    // stays hidden and the shortage is logged.
    Stage("@back Room id:CutsceneBackground visible:false time:0\n");
    logs->Clear();
    EXPECT_EQ(SecondsToEnd("@cutsceneEffect backgroundPos:50,50 candlePos:25,25"), 0.0);
    RunFor(0.5);
    EXPECT_TRUE(logs->Contains("background or candle Count is Zero"));
    EXPECT_FALSE(Background("CutsceneBackground")->IsVisible());
    ExpectAt(Background("CutsceneBackground"), 0.0f, 0.0f);
}

TEST_F(CameraAndBackgroundCommands, SceneAndWorldPositionsConvertBothWays)
{
    Stage("");
    struct Case
    {
        engine::Vector2 scene; // percent
        engine::Vector2 world;
    };
    // The last case lies outside the view and must not be clamped: -10 percent gives -11.52 and
    // 130 percent gives 8.64.
    const Case cases[] = {{{0, 0}, {-kWidth / 2, -kHeight / 2}},
                          {{50, 50}, {0, 0}},
                          {{100, 100}, {kWidth / 2, kHeight / 2}},
                          {{25, 80}, {-kWidth / 4, kHeight * 0.3f}},
                          {{-10, 130}, {-kWidth * 0.6f, kHeight * 0.8f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.scene.x) + "," + std::to_string(c.scene.y));
        // The units differ between the helpers: SceneToWorldSpace takes fractions, so 25 percent
        // goes in as 0.25, while WorldSpaceToScene gives percent back and GetPosition takes
        // percent.
        const engine::Vector2 world =
            QeBackgroundMoveEffectCommand::SceneToWorldSpace({c.scene.x / 100.0f, c.scene.y / 100.0f});
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        const engine::Vector2 back = QeBackgroundMoveEffectCommand::WorldSpaceToScene(world);
        EXPECT_NEAR(back.x, c.scene.x, 1e-3f);
        EXPECT_NEAR(back.y, c.scene.y, 1e-3f);
        const engine::Vector3 position = QeBackgroundMoveEffectCommand::GetPosition(c.scene.x, c.scene.y);
        EXPECT_NEAR(position.x, c.world.x, 1e-4f);
        EXPECT_FLOAT_EQ(position.z, 0.0f);
    }
    EXPECT_EQ(SecondsToEnd("@QeBackgroundMoveEffectCommand delay:3"), 0.0) << "the base only waits zero";
}

TEST_F(CameraAndBackgroundCommands, ActiveBackShowsOrHidesTheNamedBackgroundsThenWaitsWholeSeconds)
{
    Stage(kCutsceneStage + std::string("@back B3 time:0\n"));
    // "cutscenecandle" is in lower case because ids are matched without regard to case.
    Running hide =
        Start("@activeBack backgrounds:MainBackground,cutscenecandle isVisible:false time:1 delay:1.5");
    RunFor(0.5);
    EXPECT_NEAR(Background("MainBackground")->Opacity(), 0.5f, 0.05f);
    // One second of fading plus the delay of 1.5 cut to one whole second makes 2.0, not 2.5.
    EXPECT_NEAR(UntilDone(hide), 2.0, kSlack);
    EXPECT_FALSE(Background("MainBackground")->IsVisible());
    EXPECT_FALSE(Background("CutsceneCandle")->IsVisible());

    // An id that no background has is passed over, and the one that exists is still shown.
    EXPECT_EQ(SecondsToEnd("@activeBack backgrounds:CutsceneBackground,Nowhere"), 0.0)
        << "at once by default";
    EXPECT_TRUE(Background("CutsceneBackground")->IsVisible());
    logs->Clear();
    EXPECT_NEAR(SecondsToEnd("@activeBack delay:1"), 1.0, kSlack) << "without ids it only waits";
    EXPECT_TRUE(logs->Contains("searchList is Null"));
    EXPECT_TRUE(Background("CutsceneBackground")->IsVisible());
}

TEST_F(CameraAndBackgroundCommands, TheEyeBlinkClosesTheLidsByAFifthOfTheHeightAndOpensThem)
{
    Stage(
        "@back Lid id:TopEyeBlink visible:false time:0\n@back Lid id:BottomEyeBlink visible:false time:0\n");
    // In world units the top lid rests at 3.24 and closes at 1.08, and the bottom lid mirrors it
    // from -3.24 to -1.08. The way is 2.16, a fifth of 10.8.
    const engine::Vector3 top = QeBackgroundMoveEffectCommand::GetPosition(50, 80);
    const engine::Vector3 bottom = QeBackgroundMoveEffectCommand::GetPosition(50, 20);
    const float topClosed = QeBackgroundMoveEffectCommand::GetPosition(50, 60).y;
    const float bottomClosed = QeBackgroundMoveEffectCommand::GetPosition(50, 40).y;
    struct Case
    {
        const char* line;
        double closed; // seconds the lids stay closed
        double seconds;
    };
    // The length is the closing time, the wait cut to whole seconds and the opening time. A wait
    // of 1.2 adds 1 to the default 0.8, and 0.5 + 0 + 1 gives 1.5 because a wait of 0.9 counts as
    // nothing.
    const Case cases[] = {{"@eyeBlink", 0.0, 0.8},
                          {"@eyeBlink waitTime:1.2", 1.0, 1.8},
                          {"@eyeBlink inTime:0.5 waitTime:0.9 outTime:1", 0.0, 1.5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // The lids are set back for each case, since the one before leaves the top lid shown and
        // at depth 0. The depth of 2 makes the later check for 0 mean something.
        Background("TopEyeBlink")->SetPosition({top.x, top.y, 2.0f});
        Background("BottomEyeBlink")->SetPosition(bottom);
        Background("TopEyeBlink")->SetVisible(false);
        Running blink = Start(c.line);
        float lowestTop = top.y;
        float highestBottom = bottom.y;
        double closedFor = 0.0;
        // The lids are sampled after each frame, because the closed position lies in the middle of
        // the blink and cannot be read at the end. The five-second bound stops a blink that never
        // finishes.
        while (!blink.IsDone() && engine::Time::UnscaledTime() - blink.start < 5.0)
        {
            Step();
            const float topY = Background("TopEyeBlink")->Position().y;
            lowestTop = std::min(lowestTop, topY);
            highestBottom = std::max(highestBottom, Background("BottomEyeBlink")->Position().y);
            // Counts whole frames with the lid at its closed height. Even a blink without a wait
            // may touch it for a frame, which the slack in the later check allows.
            if (std::abs(topY - topClosed) < 1e-3f)
                closedFor += kFrame;
        }
        EXPECT_NEAR(engine::Time::UnscaledTime() - blink.start, c.seconds, kSlack);
        EXPECT_NEAR(lowestTop, topClosed, 1e-3f) << "the top lid comes down a fifth of the height";
        EXPECT_NEAR(highestBottom, bottomClosed, 1e-3f);
        EXPECT_NEAR(closedFor, c.closed, kSlack);
        ExpectAt(Background("TopEyeBlink"), top.x, top.y);
        ExpectAt(Background("BottomEyeBlink"), bottom.x, bottom.y);
        EXPECT_FLOAT_EQ(Background("TopEyeBlink")->Position().z, 0.0f) << "the lids end at world z 0";
        EXPECT_TRUE(Background("TopEyeBlink")->IsVisible()) << "and stay shown";
        EXPECT_TRUE(Background("BottomEyeBlink")->IsVisible());
    }
}

TEST_F(CameraAndBackgroundCommands, TheEyeBlinkNeedsBothLidsAndFollowsTheFirstOfEach)
{
    Stage("@back Lid id:TopEyeBlink visible:false time:0\n");
    logs->Clear();
    EXPECT_EQ(SecondsToEnd("@eyeBlink"), 0.0);
    EXPECT_TRUE(logs->Contains("topEye or bottomEye Count is Zero || topEye = 1 || bottomEye 0"));
    EXPECT_FALSE(Background("TopEyeBlink")->IsVisible());

    // The two top ids differ only in the case of one letter: they are separate actors on the
    // stage, yet the command takes both as top lids.
    Stage("@back Lid id:TopEyeBlink visible:false time:0\n@back Lid id:topEyeBlink visible:false time:0\n"
          "@back Lid id:BottomEyeBlink visible:false time:0\n");
    // The background manager's order decides which top lid leads.
    std::vector<engine::vn::Actor*> tops;
    // Collected in the manager's own order with the same comparison that ignores case, so that
    // tops[0] is the lid the command follows.
    for (engine::vn::Actor* actor :
         engine::vn::Engine::GetService<engine::vn::BackgroundManager>()->GetAllActors())
        if (engine::EqualsIgnoreAsciiCase(actor->Id(), "TopEyeBlink"))
            tops.push_back(actor);
    ASSERT_EQ(tops.size(), 2u);
    // The two lids start at different places, so a shared end position can come only from one
    // following the other.
    tops[0]->SetPosition(QeBackgroundMoveEffectCommand::GetPosition(50, 80));
    tops[1]->SetPosition(QeBackgroundMoveEffectCommand::GetPosition(30, 95));
    Background("BottomEyeBlink")->SetPosition(QeBackgroundMoveEffectCommand::GetPosition(50, 10));
    // A whole second of waiting keeps the lids closed while they are checked just after the
    // closing time of 0.3.
    Running blink = Start("@eyeBlink waitTime:1");
    RunFor(0.3 + kSlack);
    // Both stand at 60 percent, the first lid's 80 less a fifth, and in its column at x 0.
    for (engine::vn::Actor* lid : tops)
        ExpectAt(lid, 0.0f, QeBackgroundMoveEffectCommand::GetPosition(50, 60).y);
    UntilDone(blink);
    // Both open to the first lid's place at 80 percent; the second does not go back to its own 30,
    // 95.
    for (engine::vn::Actor* lid : tops)
        ExpectAt(lid, 0.0f, QeBackgroundMoveEffectCommand::GetPosition(50, 80).y);
}

} // namespace
