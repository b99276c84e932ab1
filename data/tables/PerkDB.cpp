/*
 * Builds the text keys, icon names and colours of a perk from two numbers of its row, the group
 * taken from the category and the skill_id, and finds and sorts perk rows for the perk screens.
 * The row's text methods all go through Text, and the colour methods through ByGroup. The table's
 * list methods collect pointers and sort those, so the rows themselves keep their payload order.
 */
#include "data/tables/PerkDB.h"

#include "core/QeSceneSwitcher.h"
#include "data/tables/GameTable.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace
{
// One colour per group 1 to 4.
std::string ByGroup(int32_t group, const std::string_view (&colours)[4])
{
    // Must come before the array read, since the group is used as index group - 1: group 3 reads
    // entry 2.
    if (group < 1 || group > 4)
        return "ffffffff";
    return std::string(colours[group - 1]);
}
} // namespace

std::string PerkData::GetCategoryNum(std::string_view format) const
{
    // An empty format would make the placeholder "{0:}", so the plain number is written directly.
    // Otherwise "00" becomes "{0:00}", which turns group 3 into "03".
    if (format.empty())
        return std::to_string(Group());
    return engine::Format("{0:" + std::string(format) + "}", Group());
}

std::string PerkData::Text(std::string_view format) const
{
    // Both numbers are passed for every key, though the main and specialty keys use only {0}. For
    // category 30000 and skill_id 3010 the normal title key is Research_Perk_3_Normal_3010_Title.
    return LocalizationDB::Dynamic(engine::Format(format, Group(), skill_id));
}

std::string PerkData::GetPerkTitle_Main() const
{
    return Text("Research_Perk_{0}_Head_Title");
}
std::string PerkData::GetPerkFeaturedText_Main() const
{
    return Text("Research_Perk_{0}_Head_Ftrtxt");
}
std::string PerkData::GetPerkFlavorText_Main() const
{
    return Text("Research_Perk_{0}_Head_Flvrtxt");
}
std::string PerkData::GetPerkTitle_Special() const
{
    return Text("Research_Perk_{0}_Specialty_Title");
}
std::string PerkData::GetPerkFlavorText_Special() const
{
    return Text("Research_Perk_{0}_Specialty_Flvrtxt");
}
std::string PerkData::GetPerkDesc_Special() const
{
    return Text("Research_Perk_{0}_Specialty_Desc");
}
std::string PerkData::GetPerkTitle_Normal() const
{
    return Text("Research_Perk_{0}_Normal_{1}_Title");
}
std::string PerkData::GetPerkFlavorText_Normal() const
{
    return Text("Research_Perk_{0}_Normal_{1}_Flvrtxt");
}
std::string PerkData::GetPerkDesc_Normal() const
{
    return Text("Research_Perk_{0}_Normal_{1}_Desc");
}

std::string PerkData::GetPerkIconName_Main() const
{
    // The scene is checked on every call, so a name kept from the lobby is not the one to use in a
    // match.
    const bool lobby = QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene);
    return (lobby ? "PerkIcon_" : "PerkIcon_InGame_") + GetCategoryNum("00");
}

std::string PerkData::GetPerkIconName_Speical() const
{
    // In this pattern only the 0 is a digit place; the 1 is copied as it stands. The result is the
    // group followed by 1, not a number padded to two digits.
    return "SkillIcon_70" + GetCategoryNum("01");
}

std::string PerkData::GetPerkIconName_Normal() const
{
    return "SkillIcon_" + std::to_string(skill_id);
}

std::string PerkData::GetPerkTitleColor() const
{
    static const std::string_view colours[4] = {"7ee1a8ff", "64e6fcff", "ff8c80ff", "cdc3ffff"};
    return ByGroup(Group(), colours);
}
std::string PerkData::GetPerkTilteOutLine8Color() const
{
    // The last two digits are the alpha: b3 is 179 of 255, about 70 percent.
    static const std::string_view colours[4] = {"1d6327b3", "2c659fb3", "793323b3", "6a2f8cb3"};
    return ByGroup(Group(), colours);
}
std::string PerkData::GetLobbyExperimentPerkItemEffectColor() const
{
    // Alpha 33 is 51 of 255, 20 percent, so whatever lies behind shows through strongly.
    static const std::string_view colours[4] = {"52c78033", "51b4c533", "8e402e33", "6852c933"};
    return ByGroup(Group(), colours);
}
std::string PerkData::GetSelectViewPerkItemEffectColor() const
{
    // Alpha 66 is 102 of 255, 40 percent, twice that of the lobby effect.
    static const std::string_view colours[4] = {"439f7966", "4298a066", "96554e66", "81559566"};
    return ByGroup(Group(), colours);
}

const PerkData* PerkDB::GetPerkData(int32_t id) const
{
    return GameTable::FindFirst(data_list, [id](const PerkData& row) { return row.id == id; });
}

std::vector<const PerkData*> PerkDB::GetPerkDatas() const
{
    std::vector<const PerkData*> list = GameTable::FindAll(data_list, [](const PerkData& row) { return row.level == 1; });
    std::stable_sort(list.begin(), list.end(),
                     [](const PerkData* a, const PerkData* b) { return a->category < b->category; });
    return list;
}

std::vector<const PerkData*> PerkDB::GetPerkNormalDatas(int32_t category, QeE_PERK_TYPE type) const
{
    // The enum's numbers are the level values of the rows: Normal_1 selects level 100 and Normal_2
    // level 200.
    const int32_t level = static_cast<int32_t>(type);
    std::vector<const PerkData*> list = GameTable::FindAll(
        data_list, [category, level](const PerkData& row) { return row.category == category && row.level == level; });
    std::stable_sort(list.begin(), list.end(),
                     [](const PerkData* a, const PerkData* b) { return a->skill_id < b->skill_id; });
    return list;
}

PerkDB::QeE_PERK_TYPE PerkDB::GetPerkType(int32_t level)
{
    // Only the range is checked, so a level such as 150 comes back as a value without a named
    // member; a switch over the result needs a default branch.
    return level >= 0 && level <= 200 ? static_cast<QeE_PERK_TYPE>(level) : QeE_PERK_TYPE::None;
}

bool PerkDB::isPerkSkill(int32_t skillId) const
{
    // Rows of every level count, so the skill of a main perk also gives true.
    return GameTable::Any(data_list, [skillId](const PerkData& row) { return row.skill_id == skillId; });
}

std::string PerkDB::GetPerkTitleMain(int32_t category) const
{
    // The category is passed as an id, which finds the main perk because the two numbers are equal
    // there. An unknown category gives empty text without a log entry.
    const PerkData* row = GetPerkData(category);
    return row ? row->GetPerkTitle_Main() : std::string();
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(PerkData)
VH_JSON_RECORD_INSTANTIATE(PerkDB::Model)
