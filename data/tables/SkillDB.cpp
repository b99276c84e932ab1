/*
 * Turns skill rows into what a screen shows: texts, icon sprites, atlases and frame colours. A
 * SkillData row holds mostly numbers; its methods use `skillId` to fetch texts from LocalizationDB
 * and to pick a sprite name through the three icon maps below. SkillDB finds a row by its `id` and
 * then calls that row's own method, so the two numbers must not be swapped. A lookup that finds no
 * row ends in an empty text, NONE or null, which callers have to expect.
 */
#include "data/tables/SkillDB.h"

#include "engine/json/Record.h"
#include "data/tables/GameTable.h"
#include "data/tables/SkillColorExtension.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "resources/QeResourceManager.h"

#include <unordered_map>

namespace
{
// Skills that show another skill's icon.
const std::unordered_map<int32_t, int32_t>& IconNumbers()
{
    // The result is not looked up again: 12808 gives 12508 and stops there. A new entry must
    // therefore name the final icon number, not another skill that borrows its icon.
    static const std::unordered_map<int32_t, int32_t> map = {
        {1501, 1001},  {12001, 1001}, {12301, 1001}, {1502, 1002},  {1505, 1005},   {1506, 1006},
        {1511, 1011},  {1520, 1020},  {1523, 1023},  {12013, 1023}, {12313, 1023},  {1528, 1028},
        {2501, 2001},  {13501, 2001}, {2504, 2004},  {2513, 2013},  {2515, 2015},   {2519, 2019},
        {2520, 2020},  {3504, 3004},  {3507, 3007},  {3508, 3008},  {12504, 3008},  {3511, 3011},
        {3517, 3017},  {3521, 3021},  {3523, 3023},  {11001, 5001}, {11002, 5004},  {11003, 5029},
        {11501, 5027}, {11502, 3010}, {11504, 5055}, {12002, 1013}, {12003, 1016},  {12004, 1017},
        {12005, 1018}, {12007, 2007}, {12008, 2008}, {12009, 2009}, {12010, 2010},  {12315, 11505},
        {12501, 1009}, {12502, 3005}, {12503, 3006}, {12808, 12508}, {13001, 5028}, {13502, 2002},
        {13517, 2028}, {13813, 13513}, {13814, 13514}, {14001, 6002}, {14002, 6004}, {14003, 6005},
        {14004, 6003}, {14005, 6301}, {14006, 6302}, {14007, 6304}, {14008, 6305},
    };
    return map;
}

// Skills whose icon is a sprite of its own name.
const std::unordered_map<int32_t, std::string_view>& IconNames()
{
    // The views point at string literals, which live as long as the program, so keeping them in a
    // static map is sound.
    static const std::unordered_map<int32_t, std::string_view> map = {
        {10001, "S300030"}, {10002, "S300040"}, {10003, "S300050"}, {10004, "S300060"},
        {10008, "S300020"}, {10009, "S300010"}, {10010, "S300070"}, {12011, "StatusEffect_Icon_9"},
        {12012, "StatusEffect_Icon_8"}, {12505, "StatusEffect_Icon_8"},
    };
    return map;
}

// Skills drawn with a fixed icon number, taken as it stands.
const std::unordered_map<int32_t, int32_t>& FixedIconNumbers()
{
    // Read by GetIconSprite only. UISkillId does not consult this map, so for skill 1510 it
    // returns 1510 while the sprite is "SkillIcon_1010".
    static const std::unordered_map<int32_t, int32_t> map = {
        {1510, 1010}, {13818, 1010}, {2503, 2003}, {2505, 2005}, {2509, 2009}, {11508, 11503}, {13528, 2023},
    };
    return map;
}

constexpr int32_t kPotentialAtlasSkill = 14009;
} // namespace

std::string SkillData::GetName() const
{
    return LocalizationDB::SkillName(skillId);
}

std::string SkillData::GetColorName() const
{
    return SkillHolderExtionsion::GetColor(holder, GetName());
}

std::string SkillData::GetName_EnableEmpty() const
{
    return LocalizationDB::SkillIgnoreName(skillId);
}

std::string SkillData::GetCaseByCaseName() const
{
    return LocalizationDB::CaseByCaseSkillName(skillId);
}

std::string SkillData::GetDesc() const
{
    return LocalizationDB::SkillDesc(skillId);
}

std::string SkillData::GetDescAdd() const
{
    return LocalizationDB::SkillDescAdd(skillId);
}

std::string SkillData::GetActionLog() const
{
    return LocalizationDB::SkillActionLog(skillId);
}

std::string SkillData::GetDescCondition() const
{
    // The key is built from the skill number: skill 1001 asks for "Skill_Cooldown/1001".
    return LocalizationDB::IgnoreDynamic("Skill_Cooldown/" + std::to_string(skillId));
}

std::string SkillData::GetSkillTypeDesc() const
{
    const char* type = nullptr;
    switch (skillType)
    {
    case SkillType::PASSIVE: type = "패시브"; break;
    case SkillType::FIELD: type = "필드"; break;
    case SkillType::COMBAT: type = "컴뱃"; break;
    default: return std::string();
    }
    // The Korean words are lookup keys, so both halves go through LocalizationDB; changing a word
    // here changes the key that is asked for.
    return LocalizationDB::Dynamic("타입") + ": " + LocalizationDB::Dynamic(type);
}

std::string SkillData::getCooltimeDesc() const
{
    if (coolTime < 1)
        return std::string();
    // The arguments are numbered, not in reading order: {1} is the label and {0} the time, so the
    // label comes first, then a colon and the seconds.
    return engine::Format("{1}: {0}", LocalizationDB::StringFormat("{0}초", coolTime), LocalizationDB::Dynamic("쿨타임"));
}

std::string SkillData::GetCooltimeTooltipLabel() const
{
    if (coolTime < 1)
        return std::string();
    return engine::Format("({0})", LocalizationDB::StringFormat("쿨타임 {0}초", coolTime));
}

SkillActivateType SkillData::skillActivateType() const
{
    switch (skillType)
    {
    case SkillType::PASSIVE: return SkillActivateType::Passive;
    // The holder matters for field skills only: a passive potential skill is still Passive, and a
    // combat one is still Combat.
    case SkillType::FIELD: return holder == SkillHolder::POTENTIAL ? SkillActivateType::Potential : SkillActivateType::Field;
    case SkillType::COMBAT: return SkillActivateType::Combat;
    default: return SkillActivateType::None;
    }
}

int32_t SkillData::UISkillId() const
{
    auto it = IconNumbers().find(skillId);
    // A skill without an entry stands for itself: 1501 gives 1001, while 1001 gives 1001 as well.
    return it == IconNumbers().end() ? skillId : it->second;
}

std::string SkillData::GetIconSprite(int32_t iconSkillId)
{
    return engine::Format(kIconFormat, iconSkillId);
}

std::string SkillData::GetIconSprite() const
{
    // Whole sprite names come first, then fixed numbers, then borrowed or own numbers. Skill 10001
    // gives "S300030", 2503 gives "SkillIcon_2003" and 1501 gives "SkillIcon_1001". No skill is in
    // two of the maps, so a new entry belongs in just one; otherwise the earlier map hides the
    // later.
    if (auto named = IconNames().find(skillId); named != IconNames().end())
        return std::string(named->second);
    if (auto fixed = FixedIconNumbers().find(skillId); fixed != FixedIconNumbers().end())
        return GetIconSprite(fixed->second);
    return GetIconSprite(UISkillId());
}

QeE_ATLAS_TYPE SkillData::GetTessSpriteAtlas() const
{
    return holder == SkillHolder::POTENTIAL || skillId == kPotentialAtlasSkill ? QeE_ATLAS_TYPE::PotentialIcons
                                                                              : QeE_ATLAS_TYPE::StatusIcons;
}

QeE_ATLAS_TYPE SkillData::GetAtlas() const
{
    // The test for 14009 decides before the holder does, so that skill gets the status icons even
    // when its holder is POTENTIAL.
    return skillId == kPotentialAtlasSkill || holder != SkillHolder::POTENTIAL ? QeE_ATLAS_TYPE::StatusIcons
                                                                              : QeE_ATLAS_TYPE::PotentialIcons;
}

std::string SkillData::GetFieldEffectIcon() const
{
    // Matches `skillId` itself and not UISkillId, so a skill that borrows an icon needs its own
    // case label here, as 13501 has beside 2001.
    switch (skillId)
    {
    case 2001: case 13501: return "Ingame_Char_Abil_Icon_004";
    case 2002: case 13502: return "Ingame_Char_Abil_Icon_005";
    case 2018: case 13503: return "Ingame_Char_Abil_Icon_006";
    case 13528: return "Ingame_Char_Abil_Icon_012";
    default: return std::string();
    }
}

TessSprite SkillData::GetTessSprite() const
{
    // Atlas and sprite name have to belong together, which is why this takes GetTessSpriteAtlas
    // and not GetAtlas.
    return TessSprite(QeResourceManager::Instance().LoadAtlas(GetTessSpriteAtlas()), GetIconSprite());
}

engine::Color SkillData::GetFrameColor() const
{
    return SkillColorExtension::GetColor(skillColor);
}

bool SkillData::IsDefenceSkill(bool containBoth) const
{
    switch (skillLogNotiType)
    {
    case SkillLogNotiType::Defence:
    case SkillLogNotiType::Both:
        return true;
    case SkillLogNotiType::DefenceOnlyMe:
        return containBoth;
    default:
        return false;
    }
}

const SkillData* SkillDB::Find(int32_t id) const
{
    // The table keeps ownership of the row, so the pointer is good only while `skillData` is
    // neither changed nor destroyed.
    return GameTable::FindFirst(skillData, [id](const SkillData& row) { return row.id == id; });
}

std::string SkillDB::GetName(int32_t id) const
{
    const SkillData* row = Find(id);
    return row ? row->GetName() : std::string();
}

std::string SkillDB::GetColorName(int32_t id) const
{
    const SkillData* row = Find(id);
    return row ? row->GetColorName() : std::string();
}

std::string SkillDB::GetTooltipName(int32_t id) const
{
    const SkillData* row = Find(id);
    // Tooltips use the case-by-case name, which is a different LocalizationDB lookup from the one
    // behind GetName.
    return row ? row->GetCaseByCaseName() : std::string();
}

std::string SkillDB::GetDesc(int32_t id) const
{
    const SkillData* row = Find(id);
    return row ? row->GetDesc() : std::string();
}

std::string SkillDB::GetIconSprite(int32_t id) const
{
    const SkillData* row = Find(id);
    return row ? row->GetIconSprite() : std::string();
}

SkillHolder SkillDB::GetHolder(int32_t id) const
{
    const SkillData* row = Find(id);
    // NONE can mean a missing row or a row whose holder is NONE; a caller that must tell them
    // apart has to use Find.
    return row ? row->holder : SkillHolder::NONE;
}

const SkillData* SkillDB::GetRandom() const
{
    if (skillData.empty())
        return nullptr;
    // The index must stay below the row count, so this relies on Range leaving out its upper
    // bound. The empty table is handled first because it has no valid index.
    return &skillData[static_cast<size_t>(engine::Services::Random()->Range(0, static_cast<int32_t>(skillData.size())))];
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(SkillData)
VH_JSON_RECORD_INSTANTIATE(SkillDB::Model)
