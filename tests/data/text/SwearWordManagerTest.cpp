/*
 * Drives the word filter from its search core up to its loaded list. The static calls take a text
 * and a word list directly: detection yields ranges, and masking takes those same ranges back with
 * the text. The instance calls work on a list read from a SwearWordData template, so those tests
 * put the template in place and register it before asking the filter for anything. The last test
 * leaves the filter's lookup aside and holds the content files to the form that the search relies
 * on.
 */
#include "data/text/SwearWordManager.h"

#include "engine/runtime/ObjectTemplate.h"
#include "engine/text/Utf.h"
#include "support/ResourceFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Detected = SwearWordManager::detectedSwearWord;

class SwearWordManagerTest : public ResourceFixture
{
protected:
    // The word list the filter will load, as the data author writes it.
    void ShipList(const std::vector<std::string>& words, int count)
    {
        // The count is a field of its own beside the words, so a test can make the two disagree.
        // The one-argument overload keeps them equal.
        AddTemplate("Assets/Filter/SwearWordData.prefab",
                    {{"components", {{{"type", "SwearWordData"}, {"count", count}, {"swearWords", words}}}}});
        Register();
    }
    void ShipList(const std::vector<std::string>& words) { ShipList(words, static_cast<int>(words.size())); }

    static SwearWordManager& Filter() { return *SwearWordManager::Instance(); }
};

// Both ends are inclusive: "abc" found in "xABCx" is 1 to 3, not 1 to 4. The word itself is left
// out here and is checked through dbIndex instead.
struct Range
{
    int32_t start;
    int32_t end;
    int32_t dbIndex;
    bool operator==(const Range&) const = default;
};

// An absent result and a result without hits both come out as an empty list, so a caller that
// cares about the difference has to test the optional first.
std::vector<Range> RangesOf(const std::optional<std::vector<Detected>>& detected)
{
    std::vector<Range> ranges;
    for (const Detected& found : detected.value_or(std::vector<Detected>{}))
        ranges.push_back({found.startIndex, found.endIndex, found.dbIndex});
    return ranges;
}

TEST_F(SwearWordManagerTest, DetectionAndMaskingOverUtf16Units)
{
    // Positions count UTF-16 units although texts and words are written in UTF-8. In "너 바보야" the
    // units are 너 0, space 1, 바 2 and 보 3, hence {2, 3}. The literal with "bad!" is split in two
    // because a hex escape takes in every hex digit after it, and b, a and d are hex digits.
    const struct Case
    {
        const char* label;
        std::vector<std::string> words;
        std::string text;
        std::vector<Range> ranges;
        std::string masked;
    } cases[] = {
        // The text is lower-cased for the search; the mask keeps the rest as typed.
        {"case folded", {"abc"}, "xABCx", {{1, 3, 0}}, "x***x"},
        // Only the text is folded: a listed capital never matches.
        {"capital in the list", {"aBc"}, "xabcx aBc", {}, "xabcx aBc"},
        // Overlaps of different words are all reported, by word first.
        {"two words overlap", {"ab", "bc"}, "abc", {{0, 1, 0}, {1, 2, 1}}, "***"},
        {"one word overlaps itself", {"aa"}, "aaaa", {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}}, "****"},
        // The empty word is skipped; the index of the next is its own.
        {"empty word skipped", {"", "bad"}, "so bad", {{3, 5, 1}}, "so ***"},
        {"by word then by start", {"ba", "ab"}, "abab", {{1, 2, 0}, {0, 1, 1}, {2, 3, 1}}, "****"},
        // A Hangul syllable is one unit; a character beyond U+FFFF is two.
        {"hangul", {"바보"}, "너 바보야", {{2, 3, 0}}, "너 **야"},
        {"after a surrogate pair", {"bad"}, "\xF0\x9F\x98\x80" "bad!", {{2, 4, 0}}, "\xF0\x9F\x98\x80" "***!"},
        {"a pair listed", {"\xF0\x9F\x92\xA9"}, "a\xF0\x9F\x92\xA9", {{1, 2, 0}}, "a**"},
        // Latin capitals beyond ASCII fold too, one unit to one unit.
        {"latin-1 capital", {"\xC3\xA9t\xC3\xA9"}, "\xC3\x89T\xC3\x89!", {{0, 2, 0}}, "***!"},
        {"nothing found", {"abc"}, "ab c", {}, "ab c"},
        // A partial match restarts from the prefix table without missing the real start.
        {"restart inside a partial match", {"aab"}, "aaab", {{1, 3, 0}}, "a***"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const auto detected = SwearWordManager::GetDetectedSwearWords(c.text, c.words);
        // Holds for the rows without a hit too: finding nothing gives an empty list, not an absent
        // one.
        ASSERT_TRUE(detected.has_value());
        EXPECT_EQ(RangesOf(detected), c.ranges);
        // Each masked unit gives one mask character however many ranges cover it: 0 to 1 and 1 to
        // 2 over "abc" give three stars, not four.
        EXPECT_EQ(SwearWordManager::ReplaceSwearWord(detected, c.text, u'*'), c.masked);
        for (const Detected& found : *detected)
            EXPECT_EQ(found.swearWord, c.words[static_cast<size_t>(found.dbIndex)]);
    }
}

TEST_F(SwearWordManagerTest, PrefixTables)
{
    EXPECT_EQ(SwearWordManager::GetPi(u"a"), (std::vector<int32_t>{0}));
    EXPECT_EQ(SwearWordManager::GetPi(u"abab"), (std::vector<int32_t>{0, 0, 1, 2}));
    // Entry i is the length of the longest proper prefix that also ends at unit i. At index 5 the
    // matched "aa" wants a b but meets an a, so the length falls back to 1 and grows to 2 again;
    // the b at index 6 then makes it 3.
    EXPECT_EQ(SwearWordManager::GetPi(u"aabaaab"), (std::vector<int32_t>{0, 1, 0, 1, 2, 2, 3}));
    EXPECT_TRUE(SwearWordManager::GetSwearWordStartingIndexes(u"", u"a").empty());
    // The second hit starts at 7, right after the b that ends the first one at 6.
    EXPECT_EQ(SwearWordManager::GetSwearWordStartingIndexes(u"aabaaabaaab", u"aaab"),
              (std::vector<int32_t>{3, 7}));
}

TEST_F(SwearWordManagerTest, EntryPointsOverTheShippedList)
{
    // The empty word sits in the middle on purpose: it is logged as index 1 and skipped, and the
    // word after it must still be found.
    ShipList({"abc", "", "멍청이"});
    EXPECT_TRUE(Filter().IsSwearWordChat("xABCx"));
    EXPECT_TRUE(Filter().IsSwearWordNickName("넌 멍청이"));
    EXPECT_FALSE(Filter().IsSwearWordChat("ab c"));
    EXPECT_EQ(Filter().CheckAndReplaceChat("xABCx"), "x***x");
    EXPECT_EQ(Filter().CheckAndReplaceNcikName("넌 멍청이!"), "넌 ***!");
    EXPECT_TRUE(logs->Contains("[SwearWordManager] data is null / index = 1"));
    EXPECT_TRUE(logs->Contains("[SwearWordManager] detected swear word!!"));
    EXPECT_TRUE(logs->Contains("[SwearWordManager] startingIndex = 1, endIndex = 3, swearWord = abc, dbIndex = 0"));

    // An empty text is no hit and is handed back as it is.
    logs->Clear();
    EXPECT_FALSE(Filter().IsSwearWordChat(""));
    EXPECT_EQ(Filter().CheckAndReplaceChat(""), "");
    EXPECT_TRUE(logs->Contains("[SwearWordManager] text is null"));
}

TEST_F(SwearWordManagerTest, ACountBelowOneTurnsMaskingOffButNotTheTest)
{
    // One word with a count of 0: masking goes by the count and hands the text back, while the
    // yes-or-no test still finds the word.
    ShipList({"abc"}, 0);
    EXPECT_EQ(Filter().CheckAndReplaceChat("xabcx"), "xabcx");
    // Masking a chat text logs under this nickname tag as well, so the expected text is the same
    // for both masking calls.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[SwearWordManager.CheckAndReplaceNcikName] nickNameData is null"));
    EXPECT_TRUE(Filter().IsSwearWordChat("xabcx"));
}

TEST_F(SwearWordManagerTest, AMissingListPassesTextsAndIsTriedAgainLater)
{
    // Registered without any SwearWordData template, so each call below has to cope with no list.
    Register();
    EXPECT_EQ(Filter().CheckAndReplaceChat("xabcx"), "xabcx");
    EXPECT_FALSE(Filter().IsSwearWordNickName("xabcx"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[SwearWordManager.CheckAndReplaceNcikName] nickNameData is null"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[SwearWordManager.IsSwearWodNickName] nickNameData is null"));
    EXPECT_EQ(Filter().swearWordData(), nullptr);

    // The list downloaded later is found by the next call and kept.
    auto later = std::make_shared<engine::MemoryAssetSource>("later");
    // The folder differs from the Assets/Filter used by ShipList, so this passes only if the
    // lookup does not hang on that folder.
    later->AddAsset("Assets/Other/SwearWordData.prefab",
                    engine::ObjectTemplateFromJson(
                        "SwearWordData.prefab",
                        {{"name", "SwearWordData"},
                         {"components", {{{"type", "SwearWordData"}, {"count", 1}, {"swearWords", {"abc"}}}}}}));
    Resources().AddBundle(later);
    EXPECT_EQ(Filter().CheckAndReplaceChat("xabcx"), "x***x");
    const SwearWordData* held = Filter().swearWordData();
    // The same address twice shows that the list is held and not read anew for each call.
    EXPECT_EQ(Filter().swearWordData(), held);
}

TEST_F(SwearWordManagerTest, ATemplateWithoutTheListIsNoList)
{
    // The template is found by its name but carries another component, which must count the same
    // as finding no template.
    AddTemplate("Assets/Filter/SwearWordData.prefab", {{"components", {{{"type", "SwearWordDataLoader"}}}}});
    Register();
    EXPECT_EQ(Filter().swearWordData(), nullptr);
    EXPECT_EQ(Filter().CheckAndReplaceChat("xabcx"), "xabcx");
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so callers have to check what they got.
std::string ReadSource(const std::string& path)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SwearWordContentTest, TheShippedListIsItsTextLowerCasedWithItsCount)
{
    const std::string bytes = ReadSource("content/common/Filter/SwearWordData.prefab");
    const auto objectTemplate = engine::ParseObjectTemplate("SwearWordData.prefab", bytes);
    ASSERT_NE(objectTemplate, nullptr);
    const auto data = SwearWordData::ReadFromTemplate(*objectTemplate);
    ASSERT_NE(data, nullptr);

    std::vector<std::string> lines;
    std::istringstream text(ReadSource("content/common/Filter/SwearWordList.txt"));
    for (std::string line; std::getline(text, line);)
        if (!line.empty())
            lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(data->swearWords, lines);
    EXPECT_EQ(data->count, static_cast<int>(lines.size()));
    // The search folds only the text, so a listed word with a capital could never match. Folding
    // each word must therefore leave it unchanged.
    for (const std::string& word : data->swearWords)
    {
        const std::u16string units = engine::Utf8ToUtf16(word);
        EXPECT_EQ(SwearWordManager::LowerUnits(units), units) << word;
    }
}

} // namespace
