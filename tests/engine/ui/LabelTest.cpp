/*
 * Tests label text from markup to finished label. The first tests call the parsing, measuring and
 * wrapping functions directly with fixed character widths, so the expected sizes can be worked out
 * by hand. The fixture then puts real labels under a panel and checks how the overflow modes use
 * those sizes, and what a label looks up when it is enabled.
 */
#include "engine/ui/TextLayout.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using ::testing::ElementsAre;

namespace
{

// Both have an alpha of 1, which is also what a six-digit colour tag gives.
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

TEST(LabelMarkup, RunsFollowTheTagStack)
{
    struct Case
    {
        const char* text;
        std::vector<TextRun> runs;
    };
    // The fields of a run are its text, its colour if a tag set one, bold and strike-through. In
    // the third case the first [-] ends only the inner green, so \"c\" is red again, and the
    // second ends the red.
    const Case cases[] = {
        {"plain", {{"plain", std::nullopt, false, false}}},
        {"[FF0000]red[-] back", {{"red", kRed, false, false}, {" back", std::nullopt, false, false}}},
        {"[ff0000ff]a[00FF00]b[-]c[-]d",
         {{"a", kRed, false, false},
          {"b", kGreen, false, false},
          {"c", kRed, false, false},
          {"d", {}, false, false}}},
        {"[b]bold[/b] [s]gone[/s]",
         {{"bold", {}, true, false}, {" ", {}, false, false}, {"gone", {}, false, true}}},
        // "[-]" also ends a strike-through opened after a colour.
        {"[FF0000][s]x[-]y", {{"x", kRed, false, true}, {"y", kRed, false, false}}},
        // Unclosed tags end with the text; stray closers and unknown brackets are harmless.
        {"[FF0000]open", {{"open", kRed, false, false}}},
        {"[-][/s][/b]x", {{"x", {}, false, false}}},
        {"[xyz] [12345] [GG0000]", {{"[xyz] [12345] [GG0000]", {}, false, false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMarkup(c.text), c.runs) << c.text;
    EXPECT_EQ(StripMarkup("[FF0000]a[-][b]b[/b][s]c"), "abc");
}

TEST(LabelMarkup, BackslashNBecomesALineBreak)
{
    // In the text itself two backslashes stand before the second n. The first is kept as it is,
    // and the second joins the n to form the break, so a doubled backslash does not escape
    // anything.
    EXPECT_EQ(ExpandLineBreaks("a\\nb\\\\nc"), "a\nb\\\nc");
    EXPECT_EQ(ExpandLineBreaks("end\\"), "end\\");
}

TEST(TextLayout, FixedMetricsPerCharacterClass)
{
    TextSettings settings;
    settings.fontSize = 20;
    // Five letters and digits at 10 and one space at 5 make 55; Hangul and ideographs take the
    // full 20.
    EXPECT_EQ(MeasureText("Abc 12", settings), (Vector2{55, 20}));
    EXPECT_EQ(MeasureText("가나", settings), (Vector2{40, 20}));
    EXPECT_EQ(MeasureText("漢字かな", settings), (Vector2{80, 20}));
    EXPECT_EQ(MeasureText("[FF0000]ab[-]", settings), (Vector2{20, 20})) << "markup takes no room";
    settings.markup = false;
    EXPECT_EQ(MeasureText("[-]", settings).x, 30);
    settings.markup = true;
    settings.spacingX = 2;
    settings.spacingY = 4;
    // Spacing goes between neighbours only: 10 + 2 + 10 wide and 20 + 4 + 20 high.
    EXPECT_EQ(MeasureText("ab\ncd", settings), (Vector2{22, 44}));
}

TEST(TextLayout, WrapsAtSpacesIdeographsAndInsideLongWords)
{
    TextSettings settings;
    settings.fontSize = 20; // Latin 10, space 5, wide 20
    // "aaa bbb" is 65 wide; at 50 it wraps at the space, which is dropped.
    EXPECT_THAT(LayoutText("aaa bbb", settings, 50).lines, ElementsAre("aaa", "bbb"));
    // A word longer than the line breaks where it must.
    EXPECT_THAT(LayoutText("abcdefgh", settings, 35).lines, ElementsAre("abc", "def", "gh"));
    // Ideographs break anywhere; Hangul keeps its words together.
    EXPECT_THAT(LayoutText("漢字漢字", settings, 45).lines, ElementsAre("漢字", "漢字"));
    EXPECT_THAT(LayoutText("가나 다라", settings, 50).lines, ElementsAre("가나", "다라"));
    // A colour opened before the break goes on in the next line; tags stay with their words.
    EXPECT_THAT(LayoutText("[FF0000]aaa bbb[-]", settings, 50).lines, ElementsAre("[FF0000]aaa", "bbb[-]"));
    // Line limits leave lines out and say so.
    TextLayoutResult clamped = LayoutText("aaa bbb ccc", settings, 50, 45);
    // Two lines of 20 fit into the height of 45, while a third would need 60.
    EXPECT_THAT(clamped.lines, ElementsAre("aaa", "bbb"));
    EXPECT_FALSE(clamped.complete);
    // A height of 10 holds no line of 20, yet empty text is complete because nothing is left out.
    EXPECT_TRUE(LayoutText("", settings, 50, 10).complete);
}

class Labels : public EngineFixture
{
protected:
    // Both callbacks are static, and the tests' lambdas capture local variables by reference. Left
    // set, they would let a later label reach variables that no longer exist.
    void TearDown() override
    {
        UILabel::SetTextKeyLookup(nullptr);
        UILabel::SetLanguageFontProvider(nullptr);
        EngineFixture::TearDown();
    }

    // The object's active state is set before the label is added, so with active false a test can
    // finish the setup before the label is first enabled.
    UILabel* MakeLabel(const std::string& text, Overflow overflow, int width, int height, bool active = true)
    {
        SceneObject* object = SceneObject::Create("Label", root);
        object->SetActive(active);
        auto* label = object->AddComponent<UILabel>();
        label->SetFontSize(20);
        label->SetOverflow(overflow);
        label->SetDimensions(width, height);
        label->SetText(text);
        return label;
    }

    SceneObject* root = SceneObject::Create("Root");
    UIPanel* panel = root->AddComponent<UIPanel>();
};

TEST_F(Labels, OverflowRules)
{
    // On one line, size 14 takes 59.5 of the 60 units and size 15 would take 63.75. Two lines
    // would have to share the height of 20, which allows size 10 at most.
    UILabel* shrink = MakeLabel("aaaa bbbb", Overflow::ShrinkContent, 60, 20);
    // 4.25 em wide on one line: 20 high and 60 wide hold one line at size 14 at most.
    EXPECT_EQ(shrink->FinalFontSize(), 14);
    EXPECT_EQ(shrink->PrintedLines().size(), 1u);
    EXPECT_TRUE(shrink->FitsCompletely());

    UILabel* clamp = MakeLabel("aaa bbb ccc", Overflow::ClampContent, 50, 45);
    EXPECT_EQ(clamp->ProcessedText(), "aaa\nbbb");
    EXPECT_FALSE(clamp->FitsCompletely());
    EXPECT_EQ(clamp->Height(), 45) << "clamp keeps the rectangle";

    UILabel* freely = MakeLabel("ab\\ncdef", Overflow::ResizeFreely, 500, 500);
    // The widest line, \"cdef\", is 40 wide, and two lines are 40 high; the 500 x 500 given at
    // first is dropped.
    EXPECT_EQ(freely->Width(), 40);
    EXPECT_EQ(freely->Height(), 40);
    freely->SetOverflowWidth(25);
    EXPECT_EQ(freely->ProcessedText(), "ab\ncd\nef");
    // The limit of 25 holds two letters a line, and the width follows the widest line, 20, not the
    // limit.
    EXPECT_EQ(freely->Width(), 20);

    UILabel* height = MakeLabel("aaa bbb ccc", Overflow::ResizeHeight, 50, 5);
    // At 50 wide each word gets its own line, since two need 65. At 200 the whole text, 100 wide,
    // fits on one.
    EXPECT_EQ(height->Height(), 60);
    EXPECT_EQ(height->Width(), 50);
    height->SetWidth(200);
    EXPECT_EQ(height->Height(), 20) << "a new width lays the text out again";
}

TEST_F(Labels, TextKeyIsLookedUpOnEnableOnce)
{
    std::vector<std::string> asked;
    UILabel::SetTextKeyLookup(
        [&](std::string_view key)
        {
            asked.emplace_back(key);
            return key == "HELLO" ? std::string("Hi\\nthere") : std::string(key);
        });
    UILabel* keyed = MakeLabel("#HELLO", Overflow::ResizeFreely, 10, 10, false);
    UILabel* plain = MakeLabel("a#HELLO", Overflow::ResizeFreely, 10, 10, false);
    EXPECT_EQ(keyed->Text(), "#HELLO") << "nothing happens before the label is enabled";
    keyed->Owner()->SetActive(true);
    plain->Owner()->SetActive(true);
    // The key is passed on without its #, and the \\n in the answer becomes a real line break. In
    // the other label the # is not the first character, so its text stays and nothing is asked.
    EXPECT_EQ(keyed->Text(), "Hi\nthere");
    EXPECT_EQ(keyed->PrintedLines().size(), 2u);
    EXPECT_EQ(plain->Text(), "a#HELLO");
    keyed->Owner()->SetActive(false);
    keyed->Owner()->SetActive(true);
    // Enabling the label a second time must not ask again.
    EXPECT_THAT(asked, ElementsAre("HELLO"));

    UILabel::SetTextKeyLookup(nullptr);
    UILabel* missing = MakeLabel("#NO_KEY", Overflow::ResizeFreely, 10, 10, false);
    missing->Owner()->SetActive(true);
    EXPECT_EQ(missing->Text(), "NO_KEY") << "the default lookup gives the key";
}

TEST_F(Labels, LanguageFontUnlessForced)
{
    std::string font = "Korean";
    // The provider reads font by reference, so assigning it later changes the answer; the labels
    // pick it up when they are enabled again.
    UILabel::SetLanguageFontProvider([&] { return font; });
    UILabel* normal = MakeLabel("x", Overflow::ResizeFreely, 10, 10);
    // Made inactive so that the forced font is in place before the first enabling.
    UILabel* forced = MakeLabel("x", Overflow::ResizeFreely, 10, 10, false);
    forced->SetFontForce("Fixed");
    forced->Owner()->SetActive(true);
    EXPECT_EQ(normal->Font(), "Korean");
    EXPECT_EQ(forced->Font(), "Fixed");
    font = "Japanese";
    for (UILabel* label : {normal, forced})
    {
        label->Owner()->SetActive(false);
        label->Owner()->SetActive(true);
    }
    EXPECT_EQ(normal->Font(), "Japanese");
    EXPECT_EQ(forced->Font(), "Fixed");
}

} // namespace
