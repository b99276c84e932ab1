#include "story/ui/RevealableUIText.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui::canvas;
using Quillmere::UI::RevealableUIText;

namespace
{

// The fixed measurer at size 20: "A" is 10 wide and a line 20 high. The boxes are centred on a
// canvas at the origin, so a 200 x 100 box spans x -100..100 and y -50..50 of the canvas.
class RevealableUITextTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        RectOf(canvasObject)->SetSize({1280, 720});
    }

    RevealableUIText* Make(const std::string& string, Vector2 size = {200, 100})
    {
        SceneObject* object = SceneObject::Create("Text", canvasObject);
        RectOf(object)->SetSize(size);
        text = object->AddComponent<Text>();
        text->SetFontSize(20);
        text->SetText(string);
        auto* reveal = object->AddComponent<RevealableUIText>();
        Step(); // the layout, and the material copy at the start
        return reveal;
    }

    Vector4 CharClip() const { return text->GetMaterial()->GetVector("_CharClipRect"); }
    float FadeWidth() const { return text->GetMaterial()->GetFloat("_CharFadeWidth"); }

    // 100 units of letters, wrapped at 20 a line in a 200-wide box: line starts 0, 20, 40, 60, 80.
    static std::string Letters(int count)
    {
        std::string letters;
        for (int i = 0; i < count; ++i)
            letters += static_cast<char>('A' + i % 26);
        return letters;
    }

    SceneObject* canvasObject = nullptr;
    Text* text = nullptr;
};

TEST_F(RevealableUITextTest, AnEmptyStringHasNothingToReveal)
{
    RevealableUIText* reveal = Make("");
    EXPECT_EQ(reveal->LastVisibleCharIndex, -1);
    EXPECT_FLOAT_EQ(reveal->GetRevealProgress(), 1.0f);
    reveal->HideAll();
    EXPECT_FLOAT_EQ(reveal->GetRevealProgress(), 0.0f);
    EXPECT_FALSE(reveal->RevealNextChar(0.1f));
    EXPECT_EQ(reveal->GetLastRevealedChar(), 0);
}

TEST_F(RevealableUITextTest, ANewStringWaitsForItsLayout)
{
    RevealableUIText* reveal = Make("AB");
    reveal->HideAll();
    reveal->SetText("XYZ");
    EXPECT_TRUE(reveal->RevealNextChar(0.1f)) << "more to come, but nothing moves before the rebuild";
    EXPECT_EQ(reveal->LastRevealedVisibleCharIndex, -1);
    EXPECT_FALSE(reveal->IsFullyRevealed());
    reveal->RevealAll();
    EXPECT_EQ(reveal->LastRevealedVisibleCharIndex, -1);
    Step();
    EXPECT_EQ(reveal->LastVisibleCharIndex, 2);
    EXPECT_EQ(reveal->LastRevealedVisibleCharIndex, 2);
    EXPECT_TRUE(reveal->IsFullyRevealed());
    EXPECT_EQ(text->ShownText(), "XYZ");

    // The same string again brings no rebuild, so nothing waits for one.
    reveal->SetText("XYZ");
    EXPECT_FALSE(reveal->RebuildPending());
}

TEST_F(RevealableUITextTest, TwoCharactersInOneFrameSlideOnlyAcrossTheSecond)
{
    RevealableUIText* reveal = Make("ABC");
    reveal->HideAll();
    const float delay = 1.0f;
    reveal->RevealNextChar(delay);
    reveal->RevealNextChar(delay);
    EXPECT_EQ(reveal->LastRevealedVisibleCharIndex, 1);
    EXPECT_EQ(text->ShownText(), "AB");
    Step();
    // One frame into the slide: the edge starts at A's right edge (A shows at once) and heads for
    // B's.
    EXPECT_NEAR(CharClip().x, -90.0f + 10.0f * static_cast<float>(kFrame), 0.01f);
    EXPECT_FLOAT_EQ(reveal->CurrentCharClipRect()[0], -80.0f);
    RunFor(delay);
    EXPECT_NEAR(CharClip().x, -80.0f, 0.01f);
    // The rest of the line above the reveal stays clipped: y from the line's bottom to its top.
    EXPECT_FLOAT_EQ(CharClip().y, 30.0f);
    EXPECT_FLOAT_EQ(CharClip().w, 50.0f);
    EXPECT_EQ(text->GetMaterial()->GetVector("_LineClipRect"), (Vector4{-100, -50, 100, 30}));
    EXPECT_FLOAT_EQ(text->GetMaterial()->GetFloat("_CharSlantAngle"), 10.0f);
}

TEST_F(RevealableUITextTest, TheSoftEdgeIsNoWiderThanWhatIsRevealedOrWhatIsLeftOfTheLine)
{
    struct Case
    {
        const char* name;
        std::string string;
        int revealed;
        float width;
    };
    const Case cases[] = {
        // A to F revealed (50 since the start), G and H left (the last character starts 20 further)
        {"the line's end is nearer", "ABCDEFGH", 6, 20.0f},
        // A and B revealed (10 since the start)
        {"the revealed part is narrower", "ABCDEFGH", 2, 10.0f},
        // C revealed, and what is left of its line ends where the next line's E starts (-100, 20
        // from C), not at the last character F (10 from C)
        {"the next line's first character", "ABCD\nEF", 3, 20.0f},
    };
    for (const Case& c : cases)
    {
        RevealableUIText* reveal = Make(c.string);
        reveal->HideAll();
        for (int i = 0; i < c.revealed; ++i)
            reveal->RevealNextChar(0.5f);
        RunFor(0.5);
        EXPECT_FLOAT_EQ(reveal->CurrentCharFadeWidth(), c.width) << c.name;
        EXPECT_NEAR(FadeWidth(), c.width, 0.01f) << c.name;
        Destroy(reveal->Owner());
        Step();
    }
}

TEST_F(RevealableUITextTest, AJumpStartsAtTheNewCharacterWithoutSoftEdge)
{
    struct Case
    {
        const char* name;
        std::string string;
        bool toTheEnd;
        float edgeFrom;
    };
    const Case cases[] = {
        // revealing everything: the slide starts at C's left edge, so A and B appear at once
        {"to the end", "ABC", true, -80.0f},
        // the next character on another line: the slide starts at its left edge on that line
        {"to the next line", "AB\nCD", false, -100.0f},
    };
    for (const Case& c : cases)
    {
        RevealableUIText* reveal = Make(c.string);
        reveal->HideAll();
        reveal->RevealNextChar(1000.0f); // A, and a long slide for what comes next
        reveal->RevealNextChar(1000.0f); // B
        if (c.toTheEnd)
            reveal->RevealAll();
        else
            reveal->RevealNextChar(1000.0f); // C, on line 1
        Step();
        EXPECT_NEAR(CharClip().x, c.edgeFrom, 0.01f) << c.name;
        EXPECT_NEAR(FadeWidth(), 0.0f, 0.01f) << c.name;
        Destroy(reveal->Owner());
        Step();
    }
}

TEST_F(RevealableUITextTest, TheLastRevealedCharacterSitsAtTheBottomOfTheEdge)
{
    RevealableUIText* reveal = Make("ABC");
    reveal->RevealAll();
    // C's right edge, at the bottom of line 0, in world units: the canvas moved by (100, 5).
    canvasObject->SetLocalPosition({100, 5, 0});
    const Vector3 at = reveal->GetLastRevealedCharPosition();
    EXPECT_FLOAT_EQ(at.x, 30.0f);
    EXPECT_FLOAT_EQ(at.y, 35.0f);
    EXPECT_EQ(reveal->GetLastRevealedChar(), u'C');
}

TEST_F(RevealableUITextTest, ARevealAllKeepsTheLastLinesOfALongText)
{
    struct Case
    {
        const char* name;
        int maxLines;
        int length;
        size_t kept;
    };
    const Case cases[] = {
        // 100, 80 and 60 are longer than 3 x 19: three cuts of 20 leave the last 40
        {"framed, five lines", 3, 100, 40},
        // 60 and 40 are longer than 2 x 19: two cuts of 20 leave the last 20
        {"frameless, three lines", 2, 60, 20},
        {"framed, within the box", 3, 57, 57},
    };
    for (const Case& c : cases)
    {
        const std::string letters = Letters(c.length);
        RevealableUIText* reveal = Make(letters);
        reveal->MAX_VISIBLE_LINE = c.maxLines;
        reveal->RevealAll();
        Step();
        EXPECT_EQ(reveal->GetText(), letters.substr(letters.size() - c.kept)) << c.name;
        EXPECT_TRUE(reveal->IsFullyRevealed()) << c.name;
        EXPECT_EQ(reveal->LastRevealedVisibleCharIndex, static_cast<int>(c.kept) - 1) << c.name;
        Destroy(reveal->Owner());
        Step();
    }
    EXPECT_FALSE(logs->Contains(LogLevel::Error, "Exception Loop Escape"));
}

TEST_F(RevealableUITextTest, TheTrimmingGivesUpAfterThirtyTwoPasses)
{
    // Line 1 starts at index 1: each pass cuts one unit and the text is always "too long".
    RevealableUIText* reveal = Make("\n\n" + std::string(50, 'A'), {1000, 100});
    reveal->RevealAll();
    EXPECT_EQ(reveal->GetText().size(), 20u);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[RevealableUIText.UpdateClipRects] Exception Loop Escape"));
}

TEST_F(RevealableUITextTest, ReachingTheEndOneByOneCutsWhatStandsBefore)
{
    struct Case
    {
        const char* name;
        std::string string;
        std::string left;
    };
    const std::string letters = Letters(80); // four lines
    const Case cases[] = {
        // the last character (visible 79) is on line 3: the first 78 units go
        {"four lines", letters, letters.substr(78)},
        // only empty lines stand before the one character: nothing to cut, the box stays
        {"empty lines first", "\n\n\nA", "\n\n\nA"},
    };
    for (const Case& c : cases)
    {
        RevealableUIText* reveal = Make(c.string);
        reveal->HideAll();
        while (reveal->RevealNextChar(0.0f) && !reveal->RebuildPending())
        {
        }
        EXPECT_EQ(reveal->GetText(), c.left) << c.name;
        Step();
        EXPECT_EQ(reveal->GetText(), c.left) << c.name;
        Destroy(reveal->Owner());
        Step();
    }
}

} // namespace
