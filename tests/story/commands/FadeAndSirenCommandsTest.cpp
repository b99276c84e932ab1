/*
 * Runs fade and siren script lines on a small stage and checks opacity, visibility, tint, log text
 * and elapsed seconds. The table tests stage the scene again for each row, run the line, then end
 * the story and step once before the next. Start, RunFor and UntilDone let a test look at a
 * command midway, while SecondsToEnd runs a line straight to its end. Both commands come as twins,
 * with and without a leading underscore, and the tables record where the two differ.
 */
#include "StageFixture.h"

namespace
{

// The picture background, the colour background (hidden), Arden, and the hound there hidden.
constexpr const char* kStage = "@back B3 time:0\n@back Fade id:EffectBackground visible:false time:0\n"
                               "@char Arden.default time:0\n@char Hound.idle visible:false time:0\n";

class FadeAndSirenCommands : public StageFixture
{
protected:
    // Depends on the id that kStage gives the Fade picture. A stage set up without that line has
    // no such background, so the tests that use one do not call this.
    static engine::vn::Actor* Cover() { return Background("EffectBackground"); }
    // Whether the stage shows the colour background in place of the picture and Arden.
    void ExpectCovered(bool covered)
    {
        // The opacities are compared with 0 and 1 almost exactly, so this fits only moments when
        // no fade is in progress. Halfway through a fade both checks would fail.
        EXPECT_EQ(Cover()->IsVisible(), covered);
        EXPECT_FLOAT_EQ(Cover()->Opacity(), covered ? 1.0f : 0.0f);
        EXPECT_EQ(Background("MainBackground")->IsVisible(), !covered);
        EXPECT_FLOAT_EQ(Background("MainBackground")->Opacity(), covered ? 0.0f : 1.0f);
        EXPECT_EQ(Character("Arden")->IsVisible(), !covered);
        EXPECT_FALSE(Character("Hound")->IsVisible()) << "a hidden character takes no part";
    }
};

TEST_F(FadeAndSirenCommands, AFadeCoversTheStagePausesInWholeSecondsAndReturns)
{
    struct Case
    {
        const char* line;
        double covered; // seconds after the start at which the cover is complete
        // Total length of the command, counted from its start.
        double seconds;
        // Whether the cover is still up once the command has ended.
        bool keep;
    };
    // Fade times keep their fractions but the pause is cut to whole seconds: waitTime:0.8 gives
    // 0.5 + 0 + 0.5 = 1.0. Negative fade times count as zero, which leaves just the pause of 1.
    // With keep:true the command ends as soon as the stage is covered, at 0.5, without pause or
    // fade out.
    const Case cases[] = {
        {"@_fadeEffect tint:#000000 inTime:0.5 waitTime:1 outTime:0.5", 0.5, 2.0, false},
        {"@fadeEffect tint:#000000 inTime:0.5 waitTime:1 outTime:0.5", 0.5, 2.0, false},
        {"@fadeEffect tint:#000000 inTime:0.5 waitTime:0.8 outTime:0.5", 0.5, 1.0, false},
        {"@_fadeEffect tint:#000000 inTime:0.5 waitTime:1 outTime:0.5 keep:true", 0.5, 0.5, true},
        {"@fadeEffect tint:#000000 inTime:-1 waitTime:1 outTime:-1", 0.0, 1.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Stage(kStage);
        Running fade = Start(c.line);
        EXPECT_EQ(TintOf(Cover()), "#000000FF") << "tinted at once";
        // The row with negative times is covered from the start and has no midpoint to sample.
        if (c.covered > 0.0)
        {
            // Halfway through the fade in, cover and picture cross at 0.5. The tolerance allows
            // for time moving in frames.
            RunFor(c.covered / 2.0);
            EXPECT_NEAR(Cover()->Opacity(), 0.5f, 0.05f);
            EXPECT_NEAR(Background("MainBackground")->Opacity(), 0.5f, 0.05f);
        }
        // Covered for the pause, when there is one.
        if (c.seconds - c.covered > 2 * c.covered + kFrame)
        {
            // Reached when the time left after covering is more than twice the fade in plus a
            // frame. The first row leaves 1.5 against 1.0 and gets here; the 0.8 row leaves 0.5
            // and the keep row 0, so both skip it. The run finishes the second half of the fade
            // in, and kSlack carries it into the pause.
            RunFor(c.covered / 2.0 + kSlack);
            ExpectCovered(true);
        }
        // UntilDone counts from Start, not from this call, so the time already run is included.
        EXPECT_NEAR(UntilDone(fade), c.seconds, kSlack);
        ExpectCovered(c.keep);
        Host().EndStory(false);
        Step();
    }
}

TEST_F(FadeAndSirenCommands, TheColourFallsBackToGreyOrToWhiteByTwin)
{
    struct Case
    {
        const char* line;
        const char* tint;
        // Null leaves the log unchecked for that row.
        const char* log;
    };
    // No row gives a time, so every fade is over at once. An eight-digit colour keeps its own
    // alpha, as #FF000080 shows.
    const Case cases[] = {
        {"@fadeEffect", kGrey, nullptr},
        {"@fadeEffect tint:noColour", kGrey,
         "[QeIlvenneActorCommand.GetTintColor] Color Miss || RGBA = noColour"},
        {"@fadeEffect tint:red", kRed, nullptr},
        {"@_fadeEffect", kWhite, "is missing `tint` parameter."},
        {"@_fadeEffect tint:noColour", kWhite, "[IlvenneCustomCommand.IlvenneFadeEffect] Color Miss"},
        {"@_fadeEffect tint:#FF000080", "#FF000080", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Stage(kStage);
        // Cleared after staging, so that only the tested line can supply the expected message.
        logs->Clear();
        EXPECT_NEAR(SecondsToEnd(c.line), 0.0, kSlack);
        // Read after the fade has ended: the cover keeps its colour.
        EXPECT_EQ(TintOf(Cover()), c.tint);
        if (c.log != nullptr)
        {
            EXPECT_TRUE(logs->Contains(c.log));
        }
        Host().EndStory(false);
        Step();
    }
}

TEST_F(FadeAndSirenCommands, WhatChangesOnStageDuringAFadeKeepsItsState)
{
    // Sky is hidden when the fade starts, which keeps it out of the set that the fade hides and
    // brings back.
    Stage(kStage + std::string("@back Sky id:Other visible:false time:0\n"));
    Running fade = Start("@fadeEffect inTime:0.5 waitTime:1 outTime:0.5");
    // Covering takes 0.5 and the pause lasts until 1.5, so 0.75 is well inside it.
    RunFor(0.75);
    // Shown while the stage is covered: not one of the faded backgrounds, so the fade out leaves it.
    EXPECT_EQ(SecondsToEnd("@activeBack backgrounds:Other"), 0.0);
    UntilDone(fade);
    EXPECT_TRUE(Background("Other")->IsVisible());
    EXPECT_FALSE(Cover()->IsVisible());
    EXPECT_TRUE(Background("MainBackground")->IsVisible());
}

TEST_F(FadeAndSirenCommands, AVisibleColourBackgroundTakesOnlyItsOwnChanges)
{
    for (const char* line : {"@fadeEffect tint:red inTime:0.5 waitTime:1 outTime:0.5",
                             "@_fadeEffect tint:red inTime:0.5 waitTime:1 outTime:0.5"})
    {
        SCOPED_TRACE(line);
        // This second @back line makes the cover visible before the fade starts, the case that the
        // log message reports.
        Stage(kStage + std::string("@back Fade id:EffectBackground time:0\n"));
        ASSERT_TRUE(Cover()->IsVisible());
        logs->Clear();
        Running fade = Start(line);
        RunFor(0.75);
        ExpectCovered(true);
        EXPECT_NEAR(UntilDone(fade), 2.0, kSlack);
        // The cover was visible before the command and is hidden after it, so the fade does not
        // bring back the cover's earlier state.
        ExpectCovered(false);
        EXPECT_TRUE(logs->Contains("EffectBackground is already visible"));
        Host().EndStory(false);
        Step();
    }
}

TEST_F(FadeAndSirenCommands, AFadeWithoutItsBackgroundsEndsWithoutChange)
{
    struct Case
    {
        const char* setup;
        const char* line;
        const char* log; // null: the fade runs
    };
    // The first two stages lack EffectBackground. The last two have it hidden and no picture, so
    // the twins part ways: one is refused, the other waits out its second.
    const Case cases[] = {
        {"@char Arden.default time:0\n@char Hound.idle visible:false time:0\n@back B3 time:0\n",
         "@fadeEffect waitTime:1", "[IlvenneCustomCommand.fadeEffect] effect catch Failed."},
        {"@char Arden.default time:0\n@char Hound.idle visible:false time:0\n@back B3 time:0\n",
         "@_fadeEffect tint:#000000 waitTime:1",
         "[IlvenneCustomCommand.fadeEffect] background catch Failed."},
        // No visible background: only the older twin needs one.
        {"@char Arden.default time:0\n@char Hound.idle visible:false time:0\n"
         "@back Fade id:EffectBackground visible:false time:0\n",
         "@_fadeEffect tint:#000000 waitTime:1",
         "[IlvenneCustomCommand.fadeEffect] background catch Failed."},
        {"@char Arden.default time:0\n@char Hound.idle visible:false time:0\n"
         "@back Fade id:EffectBackground visible:false time:0\n",
         "@fadeEffect waitTime:1", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Stage(c.setup);
        logs->Clear();
        const double seconds = SecondsToEnd(c.line);
        if (c.log != nullptr)
        {
            // Exactly zero although the line asks for waitTime:1, because the refusal comes before
            // the pause.
            EXPECT_EQ(seconds, 0.0);
            EXPECT_TRUE(logs->Contains(c.log));
            EXPECT_TRUE(logs->Contains("IlvenneStory_Fade_Box")) << "the hint names the picture";
            EXPECT_TRUE(Character("Arden")->IsVisible());
        }
        else
        {
            EXPECT_NEAR(seconds, 1.0, kSlack);
            EXPECT_TRUE(Character("Arden")->IsVisible());
        }
        Host().EndStory(false);
        Step();
    }
}

TEST_F(FadeAndSirenCommands, ASirenFlashesTheVisibleBackgroundsAndEndsThemWhite)
{
    // The duration is half a flash, red and then white, so three flashes take 3 * 2 * 0.5 = 3
    // seconds.
    for (const char* line : {"@_siren 3 duration:0.5", "@siren 3 duration:0.5"})
    {
        SCOPED_TRACE(line);
        Stage(kStage + std::string("@back Sky id:Other time:0\n"));
        // Greys the stage first. The white left on the picture afterwards is then the siren's
        // work, and Arden's grey shows that characters are passed over.
        ASSERT_EQ(SecondsToEnd("@_monologue true time:0"), 0.0);
        Running siren = Start(line);
        // Samples fall in the middle of each half, at 0.25, 0.75 and so on to 2.75, away from the
        // moments of change. Even halves are red, odd ones white.
        for (int half = 0; half < 6; ++half)
        {
            SCOPED_TRACE(half);
            RunFor(half == 0 ? 0.25 : 0.5);
            const char* expected = half % 2 == 0 ? kRed : kWhite;
            EXPECT_EQ(TintOf(Background("MainBackground")), expected);
            EXPECT_EQ(TintOf(Background("Other")), expected);
            EXPECT_EQ(TintOf(Cover()), kWhite) << "a hidden background is not flashed";
        }
        EXPECT_NEAR(UntilDone(siren), 3.0, kSlack);
        EXPECT_EQ(TintOf(Background("MainBackground")), kWhite) << "its grey is lost";
        EXPECT_EQ(TintOf(Character("Arden")), kGrey) << "characters are not flashed";
        Host().EndStory(false);
        Step();
    }
}

TEST_F(FadeAndSirenCommands, SirenCountsDelaysAndRefusals)
{
    struct Case
    {
        const char* setup;
        const char* line;
        double seconds;
        const char* log;
    };
    // A delay is cut to whole seconds and added: 1 + 2 * 0.5 = 2.0 in the first row, 0 + 2 * 0.25
    // = 0.5 in the second. A refused line does not wait for its delay, and a negative count is
    // refused like zero.
    const Case cases[] = {
        {kStage, "@siren 1 duration:0.5 delay:1.5", 2.0, nullptr},
        {kStage, "@_siren 1 duration:0.25 delay:0.9", 0.5, nullptr},
        {kStage, "@siren 0 delay:2", 0.0, "[IlvenneCustomCommand.siren] count is Zero"},
        {kStage, "@_siren -2", 0.0, "[IlvenneCustomCommand.siren] count is Zero"},
        {"@char Arden.default time:0\n", "@siren 2 delay:2", 0.0,
         "[IlvenneCustomCommand.siren] backgrounds is Null or Count is Zero"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Stage(c.setup);
        logs->Clear();
        // Rows of 0 seconds get no tolerance, so a refusal must take no time at all.
        EXPECT_NEAR(SecondsToEnd(c.line), c.seconds, c.seconds == 0.0 ? 0.0 : kSlack);
        if (c.log != nullptr)
        {
            EXPECT_TRUE(logs->Contains(c.log));
            // The last row has no background to look at.
            if (Background("MainBackground") != nullptr)
            {
                EXPECT_EQ(TintOf(Background("MainBackground")), kWhite);
            }
        }
        Host().EndStory(false);
        Step();
    }
}

} // namespace
