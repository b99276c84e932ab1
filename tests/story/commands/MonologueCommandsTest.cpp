/*
 * Runs monologue lines and checks which actors turn grey or white, which fade out or return, and
 * how long it takes. The argument true greys the visible characters and the picture, false turns
 * them white, and hideCharacters adds a fade of the listed characters to either. Every test starts
 * from kStage, whose hidden hound shows that listing a character changes how it is treated.
 */
#include "StageFixture.h"

namespace
{

// The picture background, Arden and Ludo on stage, the hound there hidden.
constexpr const char* kStage = "@back B3 time:0\n@char Arden.default time:0\n@char Ludo.default time:0\n"
                               "@char Hound.idle visible:false time:0\n";

using MonologueCommands = StageFixture;

TEST_F(MonologueCommands, TheTwinsGreyTheVisibleStageWithTheirOwnDefaults)
{
    struct Case
    {
        const char* line;
        double seconds;
        const char* tint; // of the visible actors afterwards
    };
    // Without time the underscore twin takes 0.5 seconds and the other none. A delay is cut to
    // whole seconds and added, so time:1 delay:2.7 gives 1 + 2 = 3.0. A negative time counts as
    // zero, which leaves 2.0 of delay:2.7.
    const Case cases[] = {
        {"@_monologue true", 0.5, kGrey},
        {"@monologue true", 0.0, kGrey},
        {"@monologue true delay:1", 1.0, kGrey},
        {"@monologue true delay:0.9", 0.0, kGrey},
        {"@_monologue true time:-1", 0.0, kGrey},
        {"@monologue true time:-1 delay:2.7", 2.0, kGrey},
        {"@_monologue false time:1 delay:2.7", 3.0, kWhite},
        // The colour parameters are accepted and read by neither.
        {"@_monologue true returnTint:#FF0000 time:0", 0.0, kGrey},
        {"@monologue true tint:#FF0000", 0.0, kGrey},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Stage(kStage);
        logs->Clear();
        EXPECT_NEAR(SecondsToEnd(c.line), c.seconds, c.seconds == 0.0 ? 0.0 : kSlack);
        for (const char* id : {"Arden", "Ludo"})
            EXPECT_EQ(TintOf(Character(id)), c.tint) << id;
        EXPECT_EQ(TintOf(Background("MainBackground")), c.tint);
        EXPECT_EQ(TintOf(Character("Hound")), kWhite) << "a hidden character is not tinted";
        Host().EndStory(false);
        Step();
    }
    logs->Clear();
    Stage(kStage);
    SecondsToEnd("@monologue true time:-1");
    EXPECT_TRUE(logs->Contains("time is negative"));
}

TEST_F(MonologueCommands, TheListedCharactersFadeOutAndBackIn)
{
    Stage(kStage);
    // An entry that names nobody is passed over; a listed character already hidden stays hidden.
    Running out = Start("@monologue true hideCharacters:Ludo,Nobody,hound time:0.5");
    // Half of the 0.5 seconds, so Ludo is half transparent.
    RunFor(0.25);
    EXPECT_NEAR(Character("Ludo")->Opacity(), 0.5f, 0.05f);
    EXPECT_NEAR(UntilDone(out), 0.5, kSlack);
    EXPECT_FALSE(Character("Ludo")->IsVisible());
    EXPECT_FALSE(Character("Hound")->IsVisible());
    // The list makes the difference: in the table test the hound is hidden but not listed, and
    // stays white.
    EXPECT_EQ(TintOf(Character("Hound")), kGrey) << "re-tinted, still hidden";
    EXPECT_FLOAT_EQ(Character("Hound")->Opacity(), 0.0f);
    EXPECT_TRUE(Character("Arden")->IsVisible());

    // No time is given, so the twin's default of 0.5 applies. The hound was hidden before the
    // first line ran, yet being listed is enough to have it shown.
    Running back = Start("@_monologue false hideCharacters:Ludo,Hound");
    EXPECT_NEAR(UntilDone(back), 0.5, kSlack);
    for (const char* id : {"Arden", "Ludo", "Hound"})
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(Character(id)->IsVisible());
        EXPECT_FLOAT_EQ(Character(id)->Opacity(), 1.0f);
        EXPECT_EQ(TintOf(Character(id)), kWhite);
    }
}

TEST_F(MonologueCommands, ACharacterOutOfFocusKeepsItsTintBothWays)
{
    Stage(kStage);
    // Takes the focus from Ludo and leaves it red, the tint that both lines below must fail to
    // change.
    ASSERT_EQ(SecondsToEnd("@focus Arden tint:red"), 0.0);
    for (const char* line : {"@monologue true", "@_monologue false time:0"})
    {
        SCOPED_TRACE(line);
        SecondsToEnd(line);
        EXPECT_EQ(TintOf(Character("Ludo")), kRed);
    }
    // Arden kept the focus, so it accepted the change to white.
    EXPECT_EQ(TintOf(Character("Arden")), kWhite);
}

} // namespace
