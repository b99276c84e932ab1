/*
 * Checks the text layout by its numbers: where characters and lines are placed, where lines break,
 * and what rich text tags do. Each test fills a TextGenerator with Populate and reads the
 * characters, lines and colours it leaves behind. The expected values rest on the fixed widths
 * noted at Box, with positions measured from the pivot and y growing upwards. A new Populate
 * replaces the former result, so one generator can be used several times.
 */
#include "engine/ui/canvas/TextGenerator.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui::canvas;

namespace
{

// The fixed measurer at size 20: Latin 10 wide, a space 5, Hangul 20, a line 20 high.
TextGenerationSettings Box(float width, float height, Vector2 pivot = {0.5f, 0.5f})
{
    // Only the size, extents and pivot are set here; tests that need another scale, overflow or
    // tag handling change the returned settings before using them.
    TextGenerationSettings settings;
    settings.fontSize = 20;
    settings.generationExtents = {width, height};
    settings.pivot = pivot;
    return settings;
}

TEST(TextGenerator, PlacesEachUnitFromTheLeftTopEdgeRelativeToThePivot)
{
    TextGenerator generator;
    generator.Populate("Ab 가", Box(200, 100));
    // The count is asserted because the lines below index the characters.
    ASSERT_EQ(generator.CharacterCount(), 4);
    const auto& c = generator.Characters();
    // With the pivot in the middle, the left edge of a 200 wide box is at -100 and the top of a
    // 100 high one at 50. The advances are 10, 10 and 5, which gives -100, -90, -80 and -75.
    EXPECT_FLOAT_EQ(c[0].cursorPos.x, -100.0f);
    EXPECT_FLOAT_EQ(c[1].cursorPos.x, -90.0f);
    EXPECT_FLOAT_EQ(c[2].cursorPos.x, -80.0f);
    EXPECT_FLOAT_EQ(c[2].charWidth, 5.0f);
    EXPECT_FLOAT_EQ(c[3].cursorPos.x, -75.0f);
    EXPECT_FLOAT_EQ(c[3].charWidth, 20.0f);
    ASSERT_EQ(generator.LineCount(), 1);
    EXPECT_EQ(generator.Lines()[0].startCharIdx, 0);
    EXPECT_EQ(generator.Lines()[0].height, 20);
    EXPECT_FLOAT_EQ(generator.Lines()[0].topY, 50.0f);
    EXPECT_FLOAT_EQ(generator.RectExtents().xMin, -100.0f);
    EXPECT_FLOAT_EQ(generator.RectExtents().Width(), 200.0f);

    // A pivot at the left top moves the origin to that corner, so the first character and the
    // first line both start at 0.
    generator.Populate("A", Box(200, 100, {0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(generator.Characters()[0].cursorPos.x, 0.0f);
    EXPECT_FLOAT_EQ(generator.Lines()[0].topY, 0.0f);
}

TEST(TextGenerator, BreaksLines)
{
    struct Case
    {
        const char* text;
        float width;
        // The index of each line's first character, counted in the source text with its spaces and
        // line breaks.
        std::vector<int> starts;
    };
    // An empty text still has one line, and a line break at the very end opens another, empty one.
    // In the wrapping case "AAAA BBBB " takes 90 and the next word would reach 130, so the line
    // starts at 10. In the last case the long word first moves to its own line at 4, and is then
    // cut after ten letters, at 14.
    const Case cases[] = {
        {"", 100, {0}},
        {"AAAA\nBB", 100, {0, 5}},
        {"AAAA\n", 100, {0, 5}},
        // wraps after the last space before the word that runs over
        {"AAAA BBBB CCCC", 100, {0, 10}},
        // a word longer than the line breaks inside it
        {"AAAAAAAAAAAAAAA", 100, {0, 10}},
        {"AAA BBBBBBBBBBBBB", 100, {0, 4, 14}},
    };
    for (const Case& c : cases)
    {
        TextGenerator generator;
        generator.Populate(c.text, Box(c.width, 100));
        std::vector<int> starts;
        for (const UILineInfo& line : generator.Lines())
            starts.push_back(line.startCharIdx);
        EXPECT_EQ(starts, c.starts) << c.text;
        // Spaces and line breaks keep their place in the character list. Comparing with the byte
        // length works because the cases are plain ASCII.
        EXPECT_EQ(generator.CharacterCount(), static_cast<int>(std::string_view(c.text).size())) << c.text;
    }

    TextGenerator generator;
    // Lines are 20 high and start from the top at 50, so the next two tops are 30 and 10.
    // Character 2 is the "B", since the line break is character 1.
    generator.Populate("A\nB\nC", Box(100, 100));
    EXPECT_FLOAT_EQ(generator.Lines()[1].topY, 30.0f);
    EXPECT_FLOAT_EQ(generator.Lines()[2].topY, 10.0f);
    EXPECT_FLOAT_EQ(generator.Characters()[2].cursorPos.x, -50.0f) << "a new line starts at the left edge";
}

TEST(TextGenerator, RichTextTagsTakeNoRoomAndColourWhatTheyHold)
{
    TextGenerator generator;
    generator.Populate("<color=#5bb8ff>N</color> L", Box(200, 100));
    const auto& c = generator.Characters();
    ASSERT_EQ(generator.CharacterCount(), 25);
    // The opening tag is fifteen units long. Its characters stay in the list with no width, so
    // indices still match the source string and the "N" is character 15.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(c[i].charWidth, 0.0f) << i;
    EXPECT_FLOAT_EQ(c[15].cursorPos.x, -100.0f);
    EXPECT_FLOAT_EQ(c[15].charWidth, 10.0f);
    EXPECT_FLOAT_EQ(c[24].cursorPos.x, -85.0f);
    ASSERT_TRUE(generator.CharacterColors()[15].has_value());
    // The tag gives six hex digits; the alpha is filled in as full.
    EXPECT_EQ(generator.CharacterColors()[15]->ToRgba32(), (Rgba32{0x5b, 0xb8, 0xff, 0xff}));
    EXPECT_FALSE(generator.CharacterColors()[24].has_value());

    // Unknown tags and a closing tag with nothing open are printed; without rich text all is.
    generator.Populate("<u>A</b>", Box(200, 100));
    EXPECT_FLOAT_EQ(generator.Characters()[0].charWidth, 10.0f);
    EXPECT_FLOAT_EQ(generator.Characters()[4].charWidth, 10.0f);
    TextGenerationSettings plain = Box(200, 100);
    plain.richText = false;
    generator.Populate("<b>A</b>", plain);
    EXPECT_FLOAT_EQ(generator.Characters()[0].charWidth, 10.0f);
    EXPECT_EQ(StripRichText("<b>A</b><size=30>B</size><color=red>C</color>"), "ABC");
}

TEST(TextGenerator, CountsInUtf16UnitsAndScalesWithThePixelsPerUnit)
{
    TextGenerator generator;
    // The literal is split before the "B" because a hex escape takes in every hex digit that
    // follows, and B is one.
    generator.Populate("A\xF0\x9F\x98\x80" "B", Box(200, 100)); // an emoji is two units
    ASSERT_EQ(generator.CharacterCount(), 4);
    // The first unit of the pair carries the whole width and the second none. The "B" then starts
    // at -100 + 10 + 20 = -70.
    EXPECT_FLOAT_EQ(generator.Characters()[1].charWidth, 20.0f);
    EXPECT_FLOAT_EQ(generator.Characters()[2].charWidth, 0.0f);
    EXPECT_FLOAT_EQ(generator.Characters()[3].cursorPos.x, -70.0f);

    // The scale multiplies the measured sizes: a letter of 10 becomes 20 and a line of 20 becomes
    // 40.
    TextGenerationSettings doubled = Box(400, 200);
    doubled.scaleFactor = 2.0f;
    generator.Populate("A", doubled);
    EXPECT_FLOAT_EQ(generator.Characters()[0].charWidth, 20.0f);
    EXPECT_EQ(generator.Lines()[0].height, 40);
}

TEST(TextGenerator, TruncatesLinesBelowTheBoxOnlyWhenAsked)
{
    TextGenerationSettings settings = Box(100, 45);
    settings.verticalOverflow = VerticalWrap::Truncate;
    TextGenerator generator;
    // Two lines need 40 of the 45 and a third would need 60, so it is dropped along with its
    // character. The four left are both letters and both line breaks.
    generator.Populate("A\nB\nC", settings);
    EXPECT_EQ(generator.LineCount(), 2);
    EXPECT_EQ(generator.CharacterCount(), 4);
    settings.verticalOverflow = VerticalWrap::Overflow;
    generator.Populate("A\nB\nC", settings);
    EXPECT_EQ(generator.LineCount(), 3);
}

} // namespace
