/*
 * Checks what focus script lines do to three characters: who has the focus, their tints, the time
 * taken and the text logged. The lines of a row run in order on one stage, so a later line meets
 * the focus and tints left by the earlier ones. Behind many of the expected tints is one rule: a
 * character out of focus refuses a new tint until the focus is back.
 */
#include "StageFixture.h"
#include "story/ui/SpriteActor.h"

namespace
{

// Arden and Ludo on stage, the hound put there hidden.
constexpr const char* kThree = "@char Arden.default time:0\n@char Ludo.default time:0\n"
                               "@char Hound.idle visible:false time:0\n";

class FocusCommands : public StageFixture
{
protected:
    // The focus is read through the sprite type. The cast gives null for an actor of another type.
    static Quillmere::SpriteCharacter* Sprite(const std::string& id)
    {
        return dynamic_cast<Quillmere::SpriteCharacter*>(Character(id));
    }
    // Whether each of Arden, Ludo and the hound has the focus, and their tints.
    struct Look
    {
        bool arden;
        bool ludo;
        bool hound;
        const char* ardenTint;
        const char* ludoTint;
        const char* houndTint;
    };
    void ExpectLook(const Look& look)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_NE(Sprite("Arden"), nullptr);
        EXPECT_EQ(Sprite("Arden")->IsFocus(), look.arden);
        EXPECT_EQ(Sprite("Ludo")->IsFocus(), look.ludo);
        EXPECT_EQ(Sprite("Hound")->IsFocus(), look.hound);
        EXPECT_EQ(TintOf(Character("Arden")), look.ardenTint);
        EXPECT_EQ(TintOf(Character("Ludo")), look.ludoTint);
        EXPECT_EQ(TintOf(Character("Hound")), look.houndTint);
    }
};

TEST_F(FocusCommands, BothFamiliesLightTheNamedAndDarkenTheOthers)
{
    struct Case
    {
        const char* name;
        // Run one after another without staging again in between.
        std::vector<const char*> lines;
        Look look;
    };
    // Each Look gives three flags and then three tints, in the order Arden, Ludo, hound. Untouched
    // characters have the focus and are white. In "kept tint" the first line turns Arden red and
    // out of focus; the second then fails to turn Arden blue, but Ludo, still in focus, turns blue
    // and loses it. The hound is hidden, so @focus leaves its flag and tint alone, whereas
    // @focusNone acts on it, and naming it twice is the same as once.
    const Case cases[] = {
        {"one named", {"@focus Ludo"}, {false, true, true, kGrey, kWhite, kWhite}},
        {"older twin, name in other case", {"@_focus ludo"}, {false, true, true, kGrey, kWhite, kWhite}},
        {"red by code", {"@focus Ludo tint:#FF0000"}, {false, true, true, kRed, kWhite, kWhite}},
        {"red by name", {"@_focus Ludo tint:red"}, {false, true, true, kRed, kWhite, kWhite}},
        {"unreadable", {"@focus Ludo tint:reddish"}, {false, true, true, kGrey, kWhite, kWhite}},
        // A hidden or absent character is neither lit nor darkened, and nobody is lit.
        {"hidden named", {"@focus Hound"}, {false, false, true, kGrey, kGrey, kWhite}},
        {"absent named", {"@_focus Nobody"}, {false, false, true, kGrey, kGrey, kWhite}},
        // Darkened once, out of focus: a later darkening with another colour is refused.
        {"kept tint",
         {"@focus Ludo tint:red", "@focus Hound tint:#0000FF"},
         {false, false, true, kRed, "#0000FFFF", kWhite}},
        {"focus back", {"@focus Ludo tint:red", "@focus Arden"}, {true, false, true, kWhite, kGrey, kWhite}},
        {"no ids", {"@focus Ludo tint:red", "@focus"}, {true, true, true, kWhite, kWhite, kWhite}},
        {"no ids, older", {"@_focus Nobody", "@_focus"}, {true, true, true, kWhite, kWhite, kWhite}},
        // Out of focus already: the colour stays, the focus stays away.
        {"focusNone on darkened",
         {"@focus Ludo tint:red", "@focusNone Arden tint:#00FF00"},
         {false, true, true, kRed, kWhite, kWhite}},
        {"focusNone on hidden", {"@focusNone Hound,Hound"}, {true, true, false, kWhite, kWhite, kGrey}},
        {"_focusNone on two", {"@_focusNone Arden,Ludo tint:red"}, {false, false, true, kRed, kRed, kWhite}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stage(kThree);
        for (const char* line : c.lines)
            EXPECT_EQ(SecondsToEnd(line), 0.0) << line << ": without time the tints change at once";
        ExpectLook(c.look);
        Host().EndStory(false);
        Step();
    }
}

TEST_F(FocusCommands, AHiddenCharacterDarkenedByFocusNoneStaysDarkWhenShown)
{
    Stage(kThree);
    // Unlike @focus, this reaches a hidden character, so the hound is dark before anyone sees it.
    EXPECT_EQ(SecondsToEnd("@focusNone Hound"), 0.0);
    EXPECT_EQ(SecondsToEnd("@showCharacters targetCharacters:Hound time:0"), 0.0);
    EXPECT_TRUE(Character("Hound")->IsVisible());
    EXPECT_EQ(TintOf(Character("Hound")), kGrey);
    EXPECT_EQ(SecondsToEnd("@monologue false"), 0.0) << "a white tint is refused while out of focus";
    EXPECT_EQ(TintOf(Character("Hound")), kGrey);
    // Now that the hound is visible, @focus can light it. It gives back the focus, and with that
    // the white tint is accepted.
    EXPECT_EQ(SecondsToEnd("@focus Hound"), 0.0);
    EXPECT_EQ(TintOf(Character("Hound")), kWhite);
}

TEST_F(FocusCommands, TintsTakeTheirTimeAndOnlyFocusWaitsWholeSeconds)
{
    Stage(kThree);
    struct Case
    {
        const char* line;
        double seconds;
    };
    // A delay on @focus is cut to whole seconds, 1.9 to 1 and 0.5 to 0, while time keeps its
    // fraction. @focusNone does not wait for its delay, and a negative time counts as zero. The
    // rows share one stage, so their order matters: both rows with a positive time move the focus
    // to the other character and therefore have tints to change.
    const Case cases[] = {
        {"@focus Ludo delay:1.9", 1.0},  {"@focus Arden delay:0.5", 0.0}, {"@focus Ludo time:1", 1.0},
        {"@_focus Arden time:0.5", 0.5}, {"@focus delay:2.5", 2.0},       {"@focusNone Ludo delay:3", 0.0},
        {"@focus Ludo time:-1", 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_NEAR(SecondsToEnd(c.line), c.seconds, c.seconds == 0.0 ? 0.0 : kSlack);
    }
}

TEST_F(FocusCommands, MissingIdsAndUnreadableTintsAreLoggedByFamily)
{
    Stage(kThree);
    struct Case
    {
        const char* line;
        const char* log;
    };
    // The twins word an unreadable tint differently, but @focusNone and its twin log the same text
    // for missing ids.
    const Case cases[] = {
        {"@focus Ludo tint:reddish", "[QeIlvenneActorCommand.GetTintColor] Color Miss || RGBA = reddish"},
        {"@_focus Ludo tint:reddish", "[IlvenneCustomCommand.IlvenneFadeEffect] Color Miss"},
        {"@focus", "[IlvenneCustomCommand.focus] id is Null or Empty"},
        {"@focusNone", "[IlvenneCustomCommand.focusNone] actorId is Null or Zero Length"},
        {"@_focusNone", "[IlvenneCustomCommand.focusNone] actorId is Null or Zero Length"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        // Without this, the message of the @focusNone row would also satisfy the row of its twin.
        logs->Clear();
        EXPECT_EQ(SecondsToEnd(c.line), 0.0);
        EXPECT_TRUE(logs->Contains(c.log));
    }
    // The older family's miss does not name the text.
    logs->Clear();
    SecondsToEnd("@_focus Ludo tint:reddish");
    EXPECT_FALSE(logs->Contains("RGBA = reddish"));
}

} // namespace
