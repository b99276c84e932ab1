/*
 * Turns typed identifiers such as skill codes, item codes and menu numbers into keys of the text
 * tables and returns the text found under them. Some results are reworked after the lookup: the
 * reference mark is removed or becomes a line break, or Korean particles are fitted to the
 * finished sentence. The list getters probe numbered keys from 0 upward and stop at the first
 * empty text, so a gap in the numbering hides whatever follows it. How the marks are treated
 * depends on the current language.
 */
#include "data/text/LocalizationDB.h"

#include "engine/text/KoreanParticles.h"

namespace
{
// The mark takes several bytes in UTF-8, so it is held and searched as a string, not as a single
// char.
constexpr std::string_view kReferenceMark = "※";
// Bounds the probing of numbered keys to indexes 0 to 10; an entry numbered 11 is not read even
// when the data holds one.
constexpr size_t kListLimit = 11;

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// matched again. `from` must not be empty, since an empty one matches at every position and the
// loop would not finish.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

std::string Digits(int64_t number)
{
    return std::to_string(number);
}
} // namespace

std::string LocalizationDB::DeadReason(std::string_view path, std::string_view key)
{
    return FindProgressiveData("dead_reason", path, key);
}

// The number is padded to three digits to form the key: 7 is looked up as "007", while 1234 keeps
// its four digits.
std::string LocalizationDB::Character(std::string_view path, int64_t number)
{
    return FindProgressiveDataList("Character", path, engine::Format("{0:D3}", number), {});
}

// Splits the character's text at each underscore. Empty pieces are kept, so "a__b" gives "a", ""
// and "b", and an empty text gives one empty line; the result therefore has at least one element.
std::vector<std::string> LocalizationDB::CharacterLongText(std::string_view path, int64_t number)
{
    const std::string text = Character(path, number);
    std::vector<std::string> lines;
    size_t start = 0;
    while (true)
    {
        const size_t cut = text.find('_', start);
        lines.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos)
            return lines;
        start = cut + 1;
    }
}

std::string LocalizationDB::CharacterTitle(int64_t number)
{
    return Character("Title", number);
}

// The mark is removed just when NeedConvertLanguage() holds; otherwise the text is returned with
// its marks. CaseByCaseSkillName reads the same key but breaks the line at each mark.
std::string LocalizationDB::SkillName(int32_t skillCode)
{
    std::string text = Dynamic("Skill_Name/" + Digits(skillCode));
    return NeedConvertLanguage() ? ReplaceAll(std::move(text), kReferenceMark, "") : text;
}

std::string LocalizationDB::SkillIgnoreName(int32_t skillCode)
{
    std::string text = IgnoreDynamic("Skill_Name/" + Digits(skillCode));
    return NeedConvertLanguage() ? ReplaceAll(std::move(text), kReferenceMark, "") : text;
}

std::string LocalizationDB::CaseByCaseSkillName(int32_t skillCode)
{
    std::string text = Dynamic("Skill_Name/" + Digits(skillCode));
    return NeedConvertLanguage() ? ReplaceAll(std::move(text), kReferenceMark, "\n") : text;
}

std::string LocalizationDB::SkillDesc(int32_t skillCode)
{
    return IgnoreDynamic("Skill_Desc/" + Digits(skillCode));
}

std::string LocalizationDB::SkillDescAdd(int32_t skillCode)
{
    return IgnoreDynamic("Skill_Desc_Add/" + Digits(skillCode));
}

std::string LocalizationDB::SkillActionLog(int32_t skillCode)
{
    return IgnoreDynamic("Skill/ActionLog/" + Digits(skillCode));
}

// Skin keys are padded to five digits, so skin 12 is looked up as "00012". The slot and matching
// names use the same padding, each in its own table path.
std::string LocalizationDB::CharacterSkinName(int32_t skin)
{
    return FindProgressiveDataList("Concept", "Skin_Name", engine::Format("{0:00000}", skin), {});
}

std::string LocalizationDB::CharacterSkinSlotName(int32_t skin)
{
    return FindProgressiveDataList("Concept", "Skin_SlotName", engine::Format("{0:00000}", skin), {});
}

std::string LocalizationDB::CharacterMatchingName(int32_t skin)
{
    return FindProgressiveDataList("Concept", "Skin_Matching_Name", engine::Format("{0:00000}", skin), {});
}

std::string LocalizationDB::BattleActionLogger(int32_t seq, std::string_view key,
                                               std::span<const engine::FormatArg> prm)
{
    // 4 is the passive-skill sequence of the match's skill notifications.
    const std::string text =
        FindProgressiveDataList("actionlog", seq == 4 ? "skill_passive" : "skill_field", key, prm);
    // An empty result goes back as it is. Otherwise the particles are fitted after the arguments
    // are in place, because the right Korean particle depends on the sound that ends the word
    // before it.
    if (text.empty())
        return text;
    return engine::FixKoreanParticles(text);
}

// Code 0 stands for no item and gives an empty text without a lookup. The mark is removed for
// Japanese alone, a narrower test than the NeedConvertLanguage() used for skill names.
std::string LocalizationDB::ItemName(int32_t itemCode)
{
    if (itemCode == 0)
        return std::string();
    std::string text = Dynamic("Item/Name/" + Digits(itemCode));
    return language == SupportLanguage::Japanese ? ReplaceAll(std::move(text), kReferenceMark, "") : text;
}

// Same key as ItemName, but in Japanese each mark becomes a line break, so a name with one mark
// spans two lines.
std::string LocalizationDB::DicItemName(int32_t itemCode)
{
    if (itemCode == 0)
        return std::string();
    std::string text = Dynamic("Item/Name/" + Digits(itemCode));
    return language == SupportLanguage::Japanese ? ReplaceAll(std::move(text), kReferenceMark, "\n") : text;
}

std::string LocalizationDB::ItemDesc(int32_t itemCode)
{
    return itemCode == 0 ? std::string() : Dynamic("Item/Desc/" + Digits(itemCode));
}

std::string LocalizationDB::ItemConditionDesc(int32_t itemCode)
{
    return itemCode == 0 ? std::string() : Dynamic("Item_EvolutionCondition/" + Digits(itemCode));
}

std::string LocalizationDB::MailCreateTime(std::string_view key)
{
    return Dynamic("Lobby_LUI/Mail/Arrived_" + std::string(key));
}

std::string LocalizationDB::MailExpireTime(std::string_view key)
{
    return Dynamic("Lobby_LUI/Mail/Expired_" + std::string(key));
}

std::string LocalizationDB::RecordTitle(int32_t type, std::span<const engine::FormatArg> args)
{
    return engine::FixKoreanParticles(FindProgressiveDataList("character_record", "type", Digits(type), args));
}

std::string LocalizationDB::GetGuideText(std::string_view select_key)
{
    return FindProgressiveData("scenario_beginner", "select_" + std::string(select_key), "page");
}

// Groups the digits and shows no decimals, for example 1234567 as "1,234,567".
std::string LocalizationDB::GetNumberComma(int64_t number)
{
    return engine::Format("{0:n0}", number);
}

// Returns what follows the first start marker, up to and including the next end marker. For
// "x[abc]y" with "[" and "]", from is 2 and end is 5, so four characters are taken: "abc]". An
// empty text means that either marker was not found.
std::string LocalizationDB::ParsingString(std::string_view orgString, std::string_view startString,
                                          std::string_view endString)
{
    const size_t start = orgString.find(startString);
    if (start == std::string_view::npos)
        return std::string();
    const size_t from = start + startString.size();
    // Searching from behind the start marker lets both markers be the same string and ignores an
    // end marker that comes earlier.
    const size_t end = orgString.find(endString, from);
    if (end == std::string_view::npos)
        return std::string();
    return std::string(orgString.substr(from, end + endString.size() - from));
}

std::vector<std::string> LocalizationDB::GetScenerioSelect(std::string_view select_menu)
{
    std::vector<std::string> list;
    if (select_menu.empty())
        return list;
    for (size_t i = 0; i < kListLimit; ++i)
    {
        std::string text = FindProgressiveData("lobby_scenario", select_menu, "select_" + Digits(int64_t(i)));
        if (text.empty())
            break;
        list.push_back(std::move(text));
    }
    return list;
}

// Collects "set_0_{key}", "set_1_{key}" and so on under one "select_{n}" entry. Titles and pages
// are separate calls that each stop at their own first empty text, so the two lists can differ in
// length.
std::vector<std::string> LocalizationDB::GetRuleBookText(std::string_view key, int32_t selectNumber)
{
    std::vector<std::string> list;
    const std::string select = "select_" + Digits(selectNumber);
    for (size_t i = 0; i < kListLimit; ++i)
    {
        std::string text =
            FindProgressiveData("scenario_faq", select, "set_" + Digits(int64_t(i)) + "_" + std::string(key));
        if (text.empty())
            break;
        list.push_back(std::move(text));
    }
    return list;
}

std::vector<std::string> LocalizationDB::GetRuleBookTitles(int32_t selectNumber)
{
    return GetRuleBookText("title", selectNumber);
}

std::vector<std::string> LocalizationDB::GetRuleBookPages(int32_t selectNumber)
{
    return GetRuleBookText("page", selectNumber);
}

std::vector<std::string> LocalizationDB::GetBackGroundStoryText(int32_t selectNumber)
{
    std::vector<std::string> list;
    const std::string select = "select_" + Digits(selectNumber);
    for (size_t i = 0; i < kListLimit; ++i)
    {
        std::string text = FindProgressiveData("scenario_background", select, "page_" + Digits(int64_t(i)));
        if (text.empty())
            break;
        list.push_back(std::move(text));
    }
    return list;
}

// The titles decide how many images are looked up. Each result is added even if it is empty, so
// images[i] keeps belonging to titles[i].
std::vector<std::string> LocalizationDB::GetRuleBookImages(int32_t selectNumber)
{
    std::vector<std::string> images;
    const std::vector<std::string> titles = GetRuleBookTitles(selectNumber);
    for (size_t i = 0; i < titles.size(); ++i)
        images.push_back(IgnoreDynamic("scenario_faq/select_" + Digits(selectNumber) + "/set_" +
                                       Digits(int64_t(i)) + "_image"));
    return images;
}
