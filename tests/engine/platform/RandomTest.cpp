/*
 * Checks the random sources: SeededRandom for repeatable sequences, Guid for unique identifiers
 * and StrongRandom for raw bytes. The seeded tests use fixed seeds, so their draws are the same on
 * each run and checks on the spread of values do not fail by chance. Guid and StrongRandom take no
 * seed here, so their tests look at form, size and repeats instead of exact values.
 */
#include "engine/platform/Random.h"

#include "engine/platform/StrongRandom.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <numeric>
#include <set>

namespace engine
{
namespace
{

TEST(SeededRandomTest, TheSameSeedGivesTheSameSequenceEverywhere)
{
    SeededRandom a(12345), b(12345), other(12346);
    bool differs = false;
    for (int i = 0; i < 1000; ++i)
    {
        uint32_t value = a.NextUInt32();
        EXPECT_EQ(value, b.NextUInt32());
        // Two seeds may agree on a single draw, so one difference anywhere in the 1000 draws is
        // enough.
        differs |= value != other.NextUInt32();
    }
    EXPECT_TRUE(differs);

    // Pinned values: a change of generator or seeding would silently change every seeded
    // sequence the game relies on.
    SeededRandom pinned(1);
    // A braced list is evaluated from left to right, so first[0] is sure to hold the first draw.
    const uint32_t first[] = {pinned.NextUInt32(), pinned.NextUInt32(), pinned.NextUInt32()};
    SeededRandom again(1);
    // This draw moves the generator on, so the checks below pass just when Reseed really goes back
    // to the start of the sequence.
    again.NextUInt32();
    again.Reseed(1);
    for (uint32_t expected : first)
        EXPECT_EQ(again.NextUInt32(), expected);
    EXPECT_EQ(first[0], 0x650941BAu);
    EXPECT_EQ(first[1], 0x54D30301u);
    EXPECT_EQ(first[2], 0x25D2F321u);
}

TEST(SeededRandomTest, IntegerRangesKeepTheirBounds)
{
    // With 2000 draws from 8 and 5 possible values, each value should turn up. Comparing whole
    // sets catches both a value out of range and a bound that is never reached.
    SeededRandom random(7);
    std::set<int> exclusive, inclusive;
    for (int i = 0; i < 2000; ++i)
    {
        exclusive.insert(random.Range(1, 9)); // tips 1 to 8
        inclusive.insert(random.RangeInclusive(-2, 2));
    }
    EXPECT_EQ(exclusive, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(inclusive, (std::set<int>{-2, -1, 0, 1, 2}));

    // An empty or reversed range gives back its first argument, so Range(5, 2) is 5.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.RangeInclusive(3, 3), 3);
    EXPECT_EQ(random.RangeInclusive(3, 1), 3);
    for (int i = 0; i < 100; ++i)
    {
        // The width of this range, 4294967295, does not fit in an int, and the inclusive call
        // below has one value more, which overflows 32 bits even unsigned. Both calls must cope
        // with that.
        int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
        (void)random.RangeInclusive(INT_MIN, INT_MAX);
    }
}

TEST(SeededRandomTest, FloatsAndDiscPointsStayInside)
{
    SeededRandom random(3);
    // Each starts at the opposite end of the range, so that the draws have to pull it to where the
    // checks after the loop expect it.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i)
    {
        float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        float ranged = random.Range(-3.0f, -1.0f);
        ASSERT_GE(ranged, -3.0f);
        ASSERT_LE(ranged, -1.0f);
        Point2 point = random.InsideUnitCircle();
        ASSERT_LE(point.x * point.x + point.y * point.y, 1.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(SeededRandomTest, ShufflesArePermutationsAndDeterministic)
{
    std::vector<int> a(50), b(50);
    std::iota(a.begin(), a.end(), 0);
    b = a;
    SeededRandom first(99), second(99);
    first.Shuffle(a);
    second.Shuffle(b);
    EXPECT_EQ(a, b);
    // Sorting a copy and comparing it with 0 to 49 shows that the shuffle neither lost nor
    // repeated an element.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(a, expected);

    std::vector<int> empty;
    first.Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

// The "D" form of a version-4 GUID: 8-4-4-4-12 lower-case hex digits, "4" opening the third
// group and one of "89ab" the fourth.
bool IsVersionFourText(const std::string& text)
{
    // The length test has to come first, as it guards the reads at 14 and 19. Those are the starts
    // of the third and fourth groups: 8 + 1 + 4 + 1 = 14, then 14 + 4 + 1 = 19.
    if (text.size() != 36 || text[14] != '4' ||
        std::string_view("89ab").find(text[19]) == std::string_view::npos)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        bool hex = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f');
        if (dash ? text[i] != '-' : !hex)
            return false;
    }
    return true;
}

TEST(GuidTest, NewGuidsAreVersionFourWithTheStandardVariantAndForm)
{
    // The helper itself is tried on a bad text first: this one has a group too few and is 35
    // characters long, so the length test refuses it.
    EXPECT_FALSE(IsVersionFourText("0123456789ab-cdef-0123-456789abcdef"));
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i)
    {
        Guid guid = Guid::NewGuid();
        std::string text = guid.ToString();
        ASSERT_TRUE(IsVersionFourText(text)) << text;
        EXPECT_EQ(guid.Version(), 4);
        // The mask keeps the top two bits, which must be 10. That leaves 8, 9, a or b as the first
        // digit of the byte, the same set the helper accepts.
        EXPECT_EQ(guid.Bytes()[8] & 0xc0, 0x80);
        EXPECT_TRUE(seen.insert(text).second) << "repeated " << text;
        std::string compact = text;
        std::erase(compact, '-');
        EXPECT_EQ(guid.ToString("N"), compact);
    }
}

TEST(GuidTest, ParsesItsFormsAndRejectsOthers)
{
    Guid guid = Guid::NewGuid();
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    EXPECT_EQ(Guid::Parse(guid.ToString("N")), guid);
    std::string upper = guid.ToString();
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // Braces and upper-case digits are accepted on input, although ToString writes neither.
    EXPECT_EQ(Guid::Parse("{" + upper + "}"), guid);

    // Beyond the plainly wrong texts, these have a "g" as the last digit, one digit too few, and a
    // "+" in place of a dash.
    for (const char* bad : {"", "not a guid", "0123456789abcdef0123456789abcdeg",
                            "01234567-89ab-cdef-0123-456789abcde", "01234567+89ab-cdef-0123-456789abcdef"})
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
}

TEST(StrongRandomTest, FillsWhatItIsAskedFor)
{
    auto bytes = StrongRandom::Bytes(64);
    ASSERT_EQ(bytes.size(), 64u);
    // A count of 64 zeros would mean the buffer was never filled; a few zero bytes are normal in
    // random data.
    EXPECT_NE(std::count(bytes.begin(), bytes.end(), 0), 64);
    EXPECT_TRUE(StrongRandom::Bytes(0).empty());
}

} // namespace
} // namespace engine
