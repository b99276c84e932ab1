/*
 * Finds listed words in a text and masks them. The public checks fetch the cached list, lower-case
 * a UTF-16 copy of the text and search it for each word in turn; masking then applies the found
 * index ranges to the text as typed. This works because lower-casing keeps the number of units, so
 * an index means the same place in both copies.
 */
#include "data/text/SwearWordManager.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/text/Utf.h"
#include "resources/QeResourceManager.h"

#include <exception>

namespace
{
// Lower-casing that maps one UTF-16 unit to one unit: the capitals of ASCII, Latin-1, Greek and
// Cyrillic. Other units stay as they are, so the length and every index are kept.
char16_t LowerUnit(char16_t unit)
{
    // In these ranges the small letter lies 32 above its capital: 'A' (65) becomes 'a' (97). The
    // multiplication sign 0x00D7 and the unassigned 0x03A2 sit inside the ranges but are no
    // capitals, so they are left out.
    if (unit >= u'A' && unit <= u'Z')
        return static_cast<char16_t>(unit + 32);
    if ((unit >= 0x00C0 && unit <= 0x00DE && unit != 0x00D7) || (unit >= 0x0391 && unit <= 0x03AB && unit != 0x03A2) ||
        (unit >= 0x0410 && unit <= 0x042F))
        return static_cast<char16_t>(unit + 32);
    // This Cyrillic block has its small letters 80 above instead: 0x0401 becomes 0x0451.
    if (unit >= 0x0400 && unit <= 0x040F)
        return static_cast<char16_t>(unit + 80);
    return unit;
}
} // namespace

// The returned pointer belongs to this object and is valid while the manager holds the list;
// callers must not delete it.
const SwearWordData* SwearWordManager::swearWordData()
{
    if (_swearWordData != nullptr)
        return _swearWordData.get();
    const std::shared_ptr<engine::ObjectTemplate> objectTemplate =
        QeResourceManager::Instance().LoadPrefab(std::string(kDataTemplate), QeE_PRELOAD_TYPE::None);
    if (objectTemplate == nullptr)
        return nullptr;
    // A template without the component stores nothing, so the next call tries again.
    _swearWordData = SwearWordData::ReadFromTemplate(*objectTemplate);
    return _swearWordData.get();
}

std::string SwearWordManager::CheckAndReplaceNcikName(std::string_view text)
{
    const SwearWordData* data = swearWordData();
    // The count acts as an on/off switch here; it does not limit how many words are searched.
    if (data == nullptr || data->count < 1)
    {
        QeLogger::LogError("[SwearWordManager.CheckAndReplaceNcikName] nickNameData is null");
        return std::string(text);
    }
    return ReplaceSwearWord(GetDetectedSwearWords(text, data->swearWords), text, replaceChar);
}

bool SwearWordManager::IsSwearWordNickName(std::string_view text)
{
    const SwearWordData* data = swearWordData();
    if (data == nullptr)
    {
        QeLogger::LogError("[SwearWordManager.IsSwearWodNickName] nickNameData is null");
        return false;
    }
    const std::optional<std::vector<detectedSwearWord>> detected = GetDetectedSwearWords(text, data->swearWords);
    return detected && !detected->empty();
}

std::u16string SwearWordManager::LowerUnits(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& unit : lowered)
        unit = LowerUnit(unit);
    return lowered;
}

// Positions are inclusive UTF-16 indexes into the text. With "bad" in the list, "so BAD" gives
// start 3 and end 5. An empty list entry is logged and skipped, yet still uses up its index, so
// dbIndex keeps pointing into `words`.
std::optional<std::vector<SwearWordManager::detectedSwearWord>>
SwearWordManager::GetDetectedSwearWords(std::string_view text, const std::vector<std::string>& words)
{
    if (text.empty())
    {
        QeLogger::Log("[SwearWordManager] text is null");
        return std::nullopt;
    }
    std::vector<detectedSwearWord> detected;
    try
    {
        const std::u16string lowered = LowerUnits(engine::Utf8ToUtf16(text));
        for (size_t i = 0; i < words.size(); ++i)
        {
            if (words[i].empty())
            {
                QeLogger::Log("[SwearWordManager] data is null / index = {0}", static_cast<int32_t>(i));
                continue;
            }
            const std::u16string word = engine::Utf8ToUtf16(words[i]);
            const auto length = static_cast<int32_t>(word.size());
            for (int32_t start : GetSwearWordStartingIndexes(lowered, word))
                detected.push_back({words[i], start, start + length - 1, static_cast<int32_t>(i)});
        }
    }
    catch (const std::exception& failure)
    {
        // Occurrences collected before the failure are dropped; both callers treat the empty
        // optional like a text without hits.
        QeLogger::LogError("[SwearWordManager.GetDetectedSwearWords] error = {0}", failure.what());
        return std::nullopt;
    }
    if (!detected.empty())
    {
        QeLogger::Log("[SwearWordManager] detected swear word!!");
        for (const detectedSwearWord& found : detected)
            QeLogger::Log("[SwearWordManager] startingIndex = {0}, endIndex = {3}, swearWord = {1}, dbIndex = {2}",
                          found.startIndex, found.swearWord, found.dbIndex, found.endIndex);
    }
    QeLogger::Log("[SwearWordManager] completed");
    return detected;
}

// table[q] is the length of the longest proper prefix of the word that also ends at q. For "abab"
// the table is 0, 0, 1, 2. On a mismatch the search falls back to a shorter prefix instead of
// starting over.
std::vector<int32_t> SwearWordManager::GetPi(std::u16string_view word)
{
    const size_t m = word.size();
    std::vector<int32_t> table(m, 0);
    size_t k = 0;
    for (size_t q = 1; q < m; ++q)
    {
        while (k > 0 && word[q] != word[k])
            k = static_cast<size_t>(table[k - 1]);
        if (word[q] == word[k])
        {
            ++k;
            table[q] = static_cast<int32_t>(k);
        }
    }
    return table;
}

std::vector<int32_t> SwearWordManager::GetSwearWordStartingIndexes(std::u16string_view text, std::u16string_view word)
{
    std::vector<int32_t> starts;
    const size_t n = text.size();
    const size_t m = word.size();
    if (n == 0 || m == 0)
        return starts;
    const std::vector<int32_t> table = GetPi(word);
    size_t k = 0;
    for (size_t i = 0; i < n; ++i)
    {
        while (k > 0 && text[i] != word[k])
            k = static_cast<size_t>(table[k - 1]);
        if (text[i] == word[k])
        {
            if (k + 1 == m)
            {
                starts.push_back(static_cast<int32_t>(i + 1 - m));
                // Continuing from the longest prefix that is also a suffix finds overlapping hits
                // and keeps k below m. For "aa" in "aaa" the table is 0, 1, so after the hit at 0
                // k becomes 1 and the next unit completes a hit at 1.
                k = static_cast<size_t>(table[m - 1]);
            }
            else
                ++k;
        }
    }
    return starts;
}

std::string SwearWordManager::ReplaceSwearWord(const std::optional<std::vector<detectedSwearWord>>& detected,
                                               std::string_view text, char16_t mask)
{
    if (!detected || detected->empty())
        return std::string(text);
    try
    {
        // `detected` must come from this same text, since its indexes are applied to a fresh
        // conversion of it.
        std::u16string units = engine::Utf8ToUtf16(text);
        for (size_t p = 0; p < units.size(); ++p)
        {
            const auto index = static_cast<int32_t>(p);
            for (const detectedSwearWord& found : *detected)
            {
                // One covering occurrence is enough, so overlapping hits mask a unit once. A
                // character stored as a surrogate pair counts as two units and gives two mask
                // characters.
                if (found.IsIncludedIndex(index))
                {
                    units[p] = mask;
                    break;
                }
            }
        }
        return engine::Utf16ToUtf8(units);
    }
    catch (const std::exception& failure)
    {
        QeLogger::LogError("[SwearWordManager.ReplaceSwearWord] error = {0}", failure.what());
        return std::string(text);
    }
}
