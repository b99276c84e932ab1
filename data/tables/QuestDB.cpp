/*
 * Turns quest rows into display text and answers lookups by quest id. A QuestDB call finds the row
 * with Find, then the row builds a text key from its type number and its arguments from param1,
 * param2 or count, and LocalizationDB joins the two. Names of areas, items, monsters, perks and
 * skills are read from the other GameDB tables at each call and nothing is cached, so a label
 * reflects what those tables hold at that moment.
 */
#include "data/tables/QuestDB.h"

#include "data/GameDB.h"
#include "data/lookups/CharacterClassLookups.h"
#include "data/lookups/GoodsLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/lookups/QuestEnumsLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "engine/text/Format.h"
#include "model/records/CharacterClass.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/QuestProgress.h"

using namespace Varnholt::Model;

namespace
{

std::string Decimal(int32_t value)
{
    return std::to_string(value);
}

std::string AreaName(int32_t code)
{
    return GameDB::TableOf(GameDB::fieldType).GetFieldName(code);
}

std::string ColorItemName(int32_t code)
{
    return GameDB::TableOf(GameDB::item).GetColorItemName(code);
}

// Types whose sentence takes the goal as its sole argument. 11004 is not among them, so it keeps
// its two parameters.
bool CountsAmountAlone(int32_t type)
{
    switch (type)
    {
    case 11001:
    case 11002:
    case 11003:
    case 11005:
    case 11006:
        return true;
    default:
        return false;
    }
}

} // namespace

std::string QuestData::getQuestTypeTitle() const
{
    return LocalizationDB::Dynamic("QuestTitle_" + Decimal(engine::Enum<QuestType>::ToUnderlying(type)));
}

// Type 302 with param1 1 gives "Quest_302_1", and with param1 2 plain "Quest_302". Type 1701 has
// its variant on param2 instead: 6 gives "Quest_1701_6".
std::string QuestData::LabelKey() const
{
    const int32_t number = engine::Enum<QuestType>::ToUnderlying(type);
    const std::string key = "Quest_" + Decimal(number);
    if (number >= 301 && number <= 303)
        return param1 == 1 ? key + "_1" : key;
    if (number == 1701 && param2 == 6)
        return key + "_6";
    return key;
}

std::string QuestData::getQuestProgressLabel() const
{
    const int32_t number = engine::Enum<QuestType>::ToUnderlying(type);
    std::string a;
    std::string b;
    switch (number)
    {
    case 101:
        a = AreaName(param1);
        break;
    case 207:
        a = CharacterClassLookups::GetName(static_cast<QeE_CharacterClass>(param1));
        break;
    case 208:
        a = GameDB::TableOf(GameDB::perk).GetPerkTitleMain(param1);
        break;
    case 301:
    case 1801:
        a = Decimal(param1);
        break;
    // param1 packs two values: the hundreds are the weapon type and the last two digits the grade.
    // 203 splits into 203 / 100 * 100 = 200 and 203 % 100 = 3.
    case 601:
        a = engine::Format("{0} {1}",
                           QuestWeaponTypeExtension::GetName(static_cast<QuestWeaponType>(param1 / 100 * 100)),
                           VeteranGradeExtension::GetColorName(static_cast<VeteranGrade>(param1 % 100)));
        break;
    case 804:
    case 813:
        a = GameDB::TableOf(GameDB::monster).GetName(param1);
        break;
    case 1201:
    case 1211:
        a = "[EE82EE]" + GameDB::TableOf(GameDB::skill).GetName(param1) + "[-]";
        break;
    case 1301:
        a = VeteranGradeExtension::GetColorName(static_cast<VeteranGrade>(param1));
        break;
    case 1401:
    case 1403:
    case 1405:
    case 1601:
    case 1701:
        a = ItmeGradeExtension::GetName(static_cast<ItemGrade>(param1));
        b = Decimal(param2);
        break;
    case 1402:
        a = ColorItemName(param1);
        break;
    case 1404:
        a = ColorItemName(param1);
        b = ColorItemName(param2);
        break;
    // The order is swapped here: param2, the area, fills {0} and param1, the item, fills {1}.
    case 1501:
        a = AreaName(param2);
        b = ColorItemName(param1);
        break;
    // This argument shows only when count is 0; otherwise the goal replaces it below.
    case 11002:
    case 11005:
        a = Decimal(param2);
        break;
    default:
        a = Decimal(param1);
        b = Decimal(param2);
        break;
    }
    const std::string key = LabelKey();
    // A type 11001 quest with count 5 passes 5 as {0} and drops a and b. With count 0 the same
    // type falls through to the parameters.
    if (count != 0 && CountsAmountAlone(number))
        return LocalizationDB::StringFormat(key, count);
    return LocalizationDB::StringFormat(key, a, b);
}

// The progress is not clamped: 12 against a goal of 10 reads "(12/10)". A goal of 0 or less gives
// the bare sentence.
std::string QuestData::getQuestProgressLabel(int32_t curCount) const
{
    std::string label = getQuestProgressLabel();
    if (count >= 1)
        return engine::Format("{0} ({1}/{2})", label, curCount, count);
    return label;
}

// Scans the rows from the front, so the earlier of two rows with one id wins. The result points
// into questData and holds only while that vector is left unchanged.
const QuestData* QuestDB::Find(int32_t questId) const
{
    return GameTable::FindFirst(questData, [questId](const QuestData& row) { return row.questId == questId; });
}

std::string QuestDB::getQuestProgressLabel(const QuestProgress& progress, bool isIncludeCount) const
{
    const QuestData* row = Find(progress.questId);
    if (row == nullptr)
        return std::string(kNotFound);
    // Asking for the count still gives no suffix when the row has no goal, because the overload
    // checks that itself.
    return isIncludeCount ? row->getQuestProgressLabel(progress.progress) : row->getQuestProgressLabel();
}

std::string QuestDB::GetQuestTypeTitle(const QuestProgress& progress) const
{
    const QuestData* row = Find(progress.questId);
    if (row == nullptr)
        return std::string(kNotFound);
    // Fetched ahead of the log call because the title is printed as its Group value. An unknown id
    // has already returned, so it logs nothing.
    const std::string title = row->getQuestTypeTitle();
    QeLogger::Log("[QUEST] Qid: {0} Renew: {1} Diff: {2} Group: {3} GroupId: {4}", row->questId,
                  engine::Enum<QuestRenewalType>::Name(row->questRenewalType), 
                  engine::Enum<QuestDifficulty>::Name(row->questDifficulty), title, row->groupId);
    return title;
}

// NONE can also be the value stored in a row, so it does not prove that the id is unknown.
QuestRenewalType QuestDB::GetQuestRenewalType(int32_t questId) const
{
    const QuestData* row = Find(questId);
    return row != nullptr ? row->questRenewalType : QuestRenewalType::NONE;
}

std::string QuestDB::GetQuestRewardBoxSprite(int32_t questId) const
{
    const QuestData* row = Find(questId);
    // The row is tested before its optional reward, and both before the dereference below.
    // bonusGoods plays no part here.
    if (row == nullptr || !row->rewardGoods)
        return std::string();
    return GoodsLookups::GetSpriteName(*row->rewardGoods);
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(QuestData)
VH_JSON_RECORD_INSTANTIATE(QuestDB::Model)
