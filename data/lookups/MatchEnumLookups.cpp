/*
 * Maps match enumerations to display texts, mostly through a switch from member to a Korean
 * localisation key that Localised looks up. Most getters answer the empty string for an unlisted
 * value, but the casting title and team name have a visible default. Wound texts build their keys
 * from an index or member name instead. Two functions return data rather than text: the debuff
 * list for a food type and the table row of a skill.
 */
#include "data/lookups/MatchEnumLookups.h"

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "model/records/MatchEnumExtensions.h"

namespace
{
// The Korean literals passed in are lookup keys, not final output, so editing one changes which
// table entry is found.
std::string Localised(const char* key)
{
    return LocalizationDB::Dynamic(key);
}
} // namespace

std::string WeaponTypeLookups::GetName(QeE_WEAPON_TYPE type)
{
    switch (type)
    {
    case QeE_WEAPON_TYPE::BLADE:
        return Localised("베기");
    case QeE_WEAPON_TYPE::BOW:
        return Localised("활");
    case QeE_WEAPON_TYPE::BLADE_STAB:
        return Localised("베기/찌르기");
    case QeE_WEAPON_TYPE::BLUNT:
        return Localised("둔기");
    case QeE_WEAPON_TYPE::GUN:
        return Localised("총");
    case QeE_WEAPON_TYPE::STAB:
        return Localised("찌르기");
    case QeE_WEAPON_TYPE::PUNCH:
        return Localised("권법");
    case QeE_WEAPON_TYPE::THROW:
        return Localised("던지기");
    default:
        return std::string();
    }
}

// The eight weapon kinds use the same keys as WeaponTypeLookups::GetName, so their wording stays
// shared. NONE has a text of its own here, so it does not fall through to the empty default.
std::string StrategyTypeLookups::GetName(StrategyType type)
{
    switch (type)
    {
    case StrategyType::NONE:
        return Localised("방어구");
    case StrategyType::BLADE:
        return Localised("베기");
    case StrategyType::BOW:
        return Localised("활");
    case StrategyType::BLADE_STAB:
        return Localised("베기/찌르기");
    case StrategyType::BLUNT:
        return Localised("둔기");
    case StrategyType::GUN:
        return Localised("총");
    case StrategyType::STAB:
        return Localised("찌르기");
    case StrategyType::PUNCH:
        return Localised("권법");
    case StrategyType::THROW:
        return Localised("던지기");
    case StrategyType::HACK:
        return Localised("해킹");
    case StrategyType::TRAP:
        return Localised("트랩");
    case StrategyType::RANDOM:
        return Localised("랜덤");
    default:
        return std::string();
    }
}

// The key is the decimal form of the index from WoundTypeExtension, as in GetDesc, so name and
// description share one numbering across two text groups.
std::string WoundTypeLookups::GetName(WoundType type)
{
    return LocalizationControl::GetTextData(eTextPath_01::Concept, eTextPath_02::Status_Name,
                                            std::to_string(WoundTypeExtension::GetIndex(type)));
}

std::string WoundTypeLookups::GetDesc(WoundType type)
{
    return LocalizationControl::GetTextData(eTextPath_01::Concept, eTextPath_02::Status_Desc,
                                            std::to_string(WoundTypeExtension::GetIndex(type)));
}

// Keyed by member name, unlike the two getters above, so renaming an enumeration member changes
// the key. A value without a name uses its number, which keeps the key non-empty.
std::string WoundTypeLookups::GetPartName(WoundType type)
{
    const std::string_view member = engine::Enum<WoundType>::Name(type);
    return LocalizationControl::GetTextData(eTextPath_01::Game_LUI, eTextPath_02::Status_Window,
                                            member.empty() ? std::to_string(static_cast<int32_t>(type))
                                                           : std::string(member));
}

// Lists the debuff codes tied to a food type. Alcohol among stamina food gives {10010, 10009},
// with the extra code first, and other stamina food gives {10009}. Item types other than the two
// foods give no list at all, not an empty one, so callers must test the optional before reading
// it.
std::optional<std::vector<int32_t>> ItemTypeLookups::GetRecoveryDebuff(ItemType type,
                                                                       const ::ItemData& itemData)
{
    if (type == ItemType::STAMINA_FOOD)
        return itemData.IsAlcoholItem() ? std::vector<int32_t>{10010, 10009} : std::vector<int32_t>{10009};
    if (type == ItemType::HEALTH_FOOD)
        return std::vector<int32_t>{10008};
    return std::nullopt;
}

std::string ItemOptionLookups::GetDesc(ItemOption option)
{
    // The bracketed colour tags, and the quotation marks in the last case, are part of the lookup
    // keys and have to match the table character for character.
    switch (option)
    {
    case ItemOption::HAVE:
        return Localised("[DC6700]보유중");
    case ItemOption::RECOMMAND:
        return Localised("[29F0E4]추천");
    case ItemOption::TRASH:
        return Localised("[8A8A8A]쓸모없음");
    case ItemOption::BROKEN:
        return Localised("[ff0003]파괴위험");
    case ItemOption::NAVI_MATERIAL:
        return Localised("[72E26EFF]목표 재료");
    case ItemOption::LOW_VETERAN_GRADE:
        return Localised("태그_\"[B70000]타숙련도\"");
    default:
        return std::string();
    }
}

// Abandon, Drop and DropSupplyItem share one caption, so the button text cannot tell these actions
// apart.
std::string ItemUseTypeExtension::GetButtonName(ItemUseType type)
{
    switch (type)
    {
    case ItemUseType::Get:
        return Localised("획득");
    case ItemUseType::Mix:
        return Localised("제작");
    case ItemUseType::Abandon:
    case ItemUseType::Drop:
    case ItemUseType::DropSupplyItem:
        return Localised("버림");
    case ItemUseType::Use:
        return Localised("사용");
    case ItemUseType::UnEquip:
        return Localised("해제");
    case ItemUseType::Equip:
        return Localised("장착");
    case ItemUseType::Install:
        return Localised("설치");
    case ItemUseType::CastingToGet:
        return Localised("줍기 시전");
    case ItemUseType::Upload:
        return Localised("공유");
    case ItemUseType::Download:
        return Localised("가지기");
    default:
        return std::string();
    }
}

std::string ItmeGradeExtension::GetName(ItemGrade grade)
{
    switch (grade)
    {
    case ItemGrade::COMMON:
        return Localised("일반");
    case ItemGrade::UNCOMMON:
        return Localised("고급");
    case ItemGrade::RARE:
        return Localised("희귀");
    case ItemGrade::EPIC:
        return Localised("영웅");
    case ItemGrade::LEGEND:
        return Localised("전설");
    default:
        return std::string();
    }
}

// Both loading casts share a text. The default is a real title rather than the empty string, so a
// casting type added without a case shows that title.
std::string CastingTypeLookups::GetTitle(CastingType type)
{
    switch (type)
    {
    case CastingType::DURATION_POTENTIAL:
        return Localised("지속중");
    case CastingType::BANDAGE:
        return Localised("응급처치중");
    case CastingType::HP_CURE:
        return Localised("치료중");
    case CastingType::ST_CURE:
        return Localised("수면중");
    case CastingType::BULLET_LOAD:
    case CastingType::ARROW_LOAD:
        return Localised("장전중");
    case CastingType::TRAP:
        return Localised("설치중");
    case CastingType::USE_ITEM_SKILL:
        return Localised("준비중");
    default:
        return Localised("움식먹는중");
    }
}

std::string CharacterStanceLookups::GetName(CharacterStance stance)
{
    switch (stance)
    {
    case CharacterStance::BATTLE:
        return Localised("회피");
    case CharacterStance::AVOID:
        return Localised("전투");
    default:
        return std::string();
    }
}

std::string CharacterStanceLookups::GetLog(CharacterStance stance)
{
    switch (stance)
    {
    case CharacterStance::BATTLE:
        return Localised("회피태세로 변경!");
    case CharacterStance::AVOID:
        return Localised("공격태세로 변경!");
    default:
        return std::string();
    }
}

std::string TeamNumberLookups::GetTeamName(TeamNumber team)
{
    switch (team)
    {
    case TeamNumber::RED:
        return engine::Format("[{1}]{0}[-]", Localised("레드"), "E83333");
    case TeamNumber::BLUE:
        return engine::Format("[{1}]{0}[-]", Localised("블루"), "3380E8");
    default:
        return engine::Format("[{1}]{0}[-]", "???", "FFFFFF");
    }
}

std::string ActTypeExtension::GetName(ActType type)
{
    switch (type)
    {
    case ActType::TUTORIAL:
        return Localised("튜토리얼");
    case ActType::PRACTICE:
        return Localised("상급훈련");
    default:
        return std::string();
    }
}

std::string ActTypeExtension::GetTitle(ActType type)
{
    switch (type)
    {
    case ActType::TUTORIAL:
        return Localised("튜토리얼을 해볼까?");
    case ActType::PRACTICE:
        return Localised("상급훈련을 해볼까?");
    default:
        return std::string();
    }
}

// The double backslash puts a literal backslash and the letter n into the key, not a line break. A
// real newline would make a different key.
std::string ActTypeExtension::GetDesc(ActType type)
{
    switch (type)
    {
    case ActType::TUTORIAL:
        return Localised("기초적인 게임\\n플레이 방법에 대해\\n설명 드려요.");
    case ActType::PRACTICE:
        return Localised("먼저 PvP대전을\\n충분히 경험하고\\n더 어려운 특수\\n훈련을 진행해보세요.");
    default:
        return std::string();
    }
}

// The key itself carries the placeholder: the table text is looked up first and then filled, so
// "3" takes the place of {0}. The text is inserted as given, with no numeric check.
std::string ActTypeExtension::GetSubTitle(ActType type, std::string_view text)
{
    switch (type)
    {
    case ActType::TUTORIAL:
        return LocalizationDB::StringFormat("튜토리얼\\n{0}장", text);
    case ActType::PRACTICE:
        return LocalizationDB::StringFormat("상급훈련\\n{0}장", text);
    default:
        return std::string();
    }
}

// The enumeration value doubles as the skill id in the table, so members must keep the numbers the
// table uses. NONE returns null without a lookup, and callers must handle null.
const SkillData* SkillExtension::data(Skill skill)
{
    if (skill == Skill::NONE)
        return nullptr;
    return GameDB::TableOf(GameDB::skill).Find(static_cast<int32_t>(skill));
}
