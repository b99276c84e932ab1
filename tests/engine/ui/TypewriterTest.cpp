/*
 * Checks how a text is cut into letters and how the typewriter feeds them to a label over time.
 * ResetToBeginning takes the whole text and empties the label, then frames write growing
 * beginnings of it back. The label's text is thus both source and output, so the tests look
 * closely at restarts, outside changes and calls after the end.
 */
#include "engine/ui/Typewriter.h"

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{

using engine::ui::Typewriter;

struct RevealCase
{
    const char* what;
    const char* text;
    size_t letters;
    // Whether bracketed tags are read as markup, which takes no letters, or as plain characters
    // that count.
    bool markup;
    const char* revealed;
};

TEST(TypewriterRevealTest, RevealedTextsCutOnlyBetweenLetters)
{
    // Tags right after the last revealed letter come with it: two letters of "[ff0000]ab[-]c"
    // include the closing tag. The doubled backslash in the source puts a backslash and an n into
    // the text, and that pair counts as one letter.
    const RevealCase cases[] = {
        {"nothing yet", "abc", 0, true, ""},
        {"a tag before the first letter comes at once", "[ff0000]ab[-]c", 0, true, "[ff0000]"},
        {"one letter inside a colour", "[ff0000]ab[-]c", 1, true, "[ff0000]a"},
        {"the closing tag comes with the letter before it", "[ff0000]ab[-]c", 2, true, "[ff0000]ab[-]"},
        {"every letter: the whole text", "[ff0000]ab[-]c", 3, true, "[ff0000]ab[-]c"},
        {"more letters than there are", "ab", 9, true, "ab"},
        {"an eight-digit colour and bold", "[11223344][b]x[/b]y", 1, true, "[11223344][b]x[/b]"},
        {"the printed line break is one letter", "a\\nb", 2, true, "a\\n"},
        {"a wide letter is never split", "가나다", 2, true, "가나"},
        {"brackets that are no tag are letters", "[x]y", 2, true, "[x"},
        {"without markup a colour is letters", "[ff0000]a", 3, false, "[ff"},
    };
    for (const RevealCase& c : cases)
        EXPECT_EQ(Typewriter::RevealedText(c.text, c.letters, c.markup), c.revealed) << c.what;
    // The letters are a, b, c, the printed line break, d and the wide one, six in all. Without
    // markup the eight characters of the colour tag count too, which makes ten on the next line.
    EXPECT_EQ(Typewriter::CountLetters("[ff0000]ab[-]c\\nd가", true), 6u);
    EXPECT_EQ(Typewriter::CountLetters("[ff0000]ab", false), 10u);
    EXPECT_EQ(Typewriter::CountLetters("", true), 0u);
}

class TypewriterTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        object = engine::SceneObject::Create("Label_Text");
        label = object->AddComponent<engine::ui::UILabel>();
        label->SetText("abcdefgh");
        typewriter = object->AddComponent<Typewriter>();
        // Eight letters a second is one per 0.125 s, a fraction that binary floating point holds
        // exactly, so the waits in the tests fall on whole letters.
        typewriter->SetLettersPerSecond(8.0f);
    }

    engine::SceneObject* object = nullptr;
    engine::ui::UILabel* label = nullptr;
    Typewriter* typewriter = nullptr;
};

TEST_F(TypewriterTest, LettersComeOnTheFrameClockAndALongFrameBringsSeveral)
{
    typewriter->SetLettersPerSecond(16.0f);
    typewriter->ResetToBeginning();
    EXPECT_EQ(label->Text(), "");
    EXPECT_TRUE(typewriter->IsRevealing());
    RunFor(0.0625);
    EXPECT_EQ(label->Text(), "a");
    RunFor(0.0625);
    EXPECT_EQ(label->Text(), "ab");
    // One slow frame of 20/64 s: five letters at once.
    Step(0.3125);
    EXPECT_EQ(label->Text(), "abcdefg");
    EXPECT_EQ(typewriter->RevealedLetters(), 7u);
    RunFor(0.0625);
    EXPECT_EQ(label->Text(), "abcdefgh");
    EXPECT_TRUE(typewriter->IsFinished());
    EXPECT_FALSE(typewriter->IsRevealing());
    EXPECT_EQ(typewriter->FullText(), "abcdefgh");
}

TEST_F(TypewriterTest, ARestartBeginsAgainAtTheFirstLetterOfTheWholeText)
{
    typewriter->ResetToBeginning();
    RunFor(0.375);
    ASSERT_EQ(label->Text(), "abc");
    // The label holds just "abc" at this moment. Taking that as the text would lose the other five
    // letters, so a restart in mid-reveal must go back to the whole text.
    typewriter->ResetToBeginning();
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(typewriter->LetterCount(), 8u) << "the text is the whole one, not the part revealed";
    RunFor(0.125);
    EXPECT_EQ(label->Text(), "a");
    // After the end a restart takes the label's text, whatever it is now.
    typewriter->Finish();
    label->SetText("xy");
    typewriter->ResetToBeginning();
    RunFor(0.125);
    EXPECT_EQ(label->Text(), "x");
}

TEST_F(TypewriterTest, RevealAllShowsEverythingAndAFinishedRevealLeavesTheLabelAlone)
{
    label->SetText("[ff0000]abc[-]def");
    typewriter->ResetToBeginning();
    Step();
    typewriter->Finish();
    EXPECT_EQ(label->Text(), "[ff0000]abc[-]def");
    EXPECT_TRUE(typewriter->IsFinished());
    // The label is changed behind the finished typewriter so that a second Finish writing its old
    // text would be seen.
    label->SetText("");
    typewriter->Finish();
    EXPECT_EQ(label->Text(), "") << "a second reveal-all writes nothing";
}

TEST_F(TypewriterTest, ADisabledTypewriterWaitsAndAnOutsideTextStartsAfresh)
{
    typewriter->ResetToBeginning();
    RunFor(0.25);
    ASSERT_EQ(label->Text(), "ab");
    typewriter->SetEnabled(false);
    // A second would be enough for all eight letters. The time spent disabled is not made up
    // afterwards: the next 0.125 s brings c alone.
    RunFor(1.0);
    EXPECT_EQ(label->Text(), "ab");
    typewriter->SetEnabled(true);
    RunFor(0.125);
    EXPECT_EQ(label->Text(), "abc");
    label->SetText("pqrs");
    // The text no longer matches what the typewriter wrote, and this frame picks that up: it takes
    // the new text as the whole one and empties the label.
    Step();
    EXPECT_EQ(label->Text(), "") << "a text set from outside is revealed from its first letter";
    EXPECT_EQ(typewriter->FullText(), "pqrs");
    RunFor(0.25);
    EXPECT_EQ(label->Text(), "pq");
}

TEST_F(TypewriterTest, GameTimeScalesTheRevealAndNoSpeedRevealsAtOnce)
{
    engine::Time::SetTimeScale(0.5);
    typewriter->ResetToBeginning();
    // Half speed turns 0.25 s into 0.125 s of game time, which is one letter at eight a second.
    RunFor(0.25);
    EXPECT_EQ(label->Text(), "a");
    engine::Time::SetTimeScale(1.0);
    // Zero means no waiting, not a standstill: set in mid-reveal, it brings the seven letters left
    // in the next frame.
    typewriter->SetLettersPerSecond(0.0f);
    Step();
    EXPECT_EQ(label->Text(), "abcdefgh");
    EXPECT_TRUE(typewriter->IsFinished());
}

} // namespace
