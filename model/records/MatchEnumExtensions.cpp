/*
 * Translates the match enumerations into what the screens need: sprite names, colours, sound
 * numbers, slot numbers and short texts. The functions keep no state, and apart from the weapon
 * icons, which ask the scene switcher whether the battle scene is loaded, the results depend on
 * the arguments alone. Several functions test the number behind a member instead of its name, so
 * renumbering an enumeration changes their answers without a compile error. A value without a case
 * gets a fallback that differs per function, such as an empty string, 0, -1, NONE or white.
 */
#include "model/records/MatchEnumExtensions.h"

#include "core/QeSceneSwitcher.h"
#include "engine/text/Format.h"

#include <cctype>

namespace
{
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Besides being a quick exit, this keeps b[i] in range below, since the loop runs over the
    // length of a alone.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        // std::tolower is undefined for negative values other than EOF, and char may be signed,
        // hence the casts to unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
} // namespace

// ---- Weapon types ----

StrategyType WeaponTypeExtension::GetStrategyType(QeE_WEAPON_TYPE type)
{
    const int32_t n = static_cast<int32_t>(type);
    // The cast relies on weapon types 1 to 8 having the same numbers as their strategies; 0, 9 and
    // above give NONE.
    return n >= 1 && n <= 8 ? static_cast<StrategyType>(n) : StrategyType::NONE;
}

std::string WeaponTypeExtension::GetIconName(QeE_WEAPON_TYPE type)
{
    // The two scenes use different sprite sets, and the names do not differ by prefix alone: STAB
    // is "Pierce" in battle and "Stab" elsewhere. The fallback differs too, being empty in battle
    // and "Icon_All" outside it.
    if (QeSceneSwitcher::Instance().IsLoadedBattleScene())
    {
        switch (type)
        {
        case QeE_WEAPON_TYPE::BLADE: return "Ingame_Battle_Icon_Blade";
        case QeE_WEAPON_TYPE::BOW: return "Ingame_Battle_Icon_Bow";
        case QeE_WEAPON_TYPE::BLUNT: return "Ingame_Battle_Icon_Blunt";
        case QeE_WEAPON_TYPE::GUN: return "Ingame_Battle_Icon_Gun";
        case QeE_WEAPON_TYPE::STAB: return "Ingame_Battle_Icon_Pierce";
        case QeE_WEAPON_TYPE::PUNCH: return "Ingame_Battle_Icon_Punch";
        case QeE_WEAPON_TYPE::THROW: return "Ingame_Battle_Icon_Throw";
        default: return std::string();
        }
    }
    switch (type)
    {
    case QeE_WEAPON_TYPE::BLADE: return "Icon_Blade";
    case QeE_WEAPON_TYPE::BOW: return "Icon_Bow";
    case QeE_WEAPON_TYPE::BLUNT: return "Icon_Blunt";
    case QeE_WEAPON_TYPE::GUN: return "Icon_Gun";
    case QeE_WEAPON_TYPE::STAB: return "Icon_Stab";
    case QeE_WEAPON_TYPE::PUNCH: return "Icon_Punch";
    case QeE_WEAPON_TYPE::THROW: return "Icon_Throw";
    default: return "Icon_All";
    }
}

bool WeaponTypeExtension::IsProjectileWeapon(QeE_WEAPON_TYPE type)
{
    return type == QeE_WEAPON_TYPE::BOW || type == QeE_WEAPON_TYPE::GUN || type == QeE_WEAPON_TYPE::THROW;
}

QeE_WEAPON_TYPE WeaponTypeExtension::GetSortingMastery(int32_t index)
{
    // This is the display order, not the enumeration's order; a type missing here, such as
    // BLADE_STAB, is never returned.
    static constexpr QeE_WEAPON_TYPE order[] = {QeE_WEAPON_TYPE::PUNCH, QeE_WEAPON_TYPE::BLUNT, QeE_WEAPON_TYPE::BLADE,
                                                QeE_WEAPON_TYPE::STAB,  QeE_WEAPON_TYPE::THROW, QeE_WEAPON_TYPE::GUN,
                                                QeE_WEAPON_TYPE::BOW};
    // The index counts from 1: 1 gives PUNCH, 7 gives BOW, while 0 and 8 give NONE.
    return index >= 1 && index <= 7 ? order[index - 1] : QeE_WEAPON_TYPE::NONE;
}

int32_t WeaponTypeExtension::GetSoundFXType(QeE_WEAPON_TYPE type, bool useSilencer)
{
    switch (type)
    {
    case QeE_WEAPON_TYPE::BLADE: return 304;
    case QeE_WEAPON_TYPE::BOW: return 302;
    case QeE_WEAPON_TYPE::BLUNT: return 307;
    // The silencer matters for guns only; the flag is ignored for the other types.
    case QeE_WEAPON_TYPE::GUN: return useSilencer ? 62 : 301;
    case QeE_WEAPON_TYPE::STAB: return 305;
    case QeE_WEAPON_TYPE::THROW: return 303;
    // PUNCH has no case of its own and shares this number with NONE and the remaining types.
    default: return 306;
    }
}

// Each rank is one higher than the slot from GetEquipSlotNumber: a weapon has rank 1 and slot 0, a
// trinket rank 6 and slot 5. Other items get 0 here but -1 there, so the two results must not be
// mixed.
int32_t WeaponTypeExtension::EquipmentOrder(ItemType itemType)
{
    switch (itemType)
    {
    case ItemType::WEAPON: return 1;
    case ItemType::HEAD_PROTECTOR: return 2;
    case ItemType::CHEST_PROTECTOR: return 3;
    case ItemType::ARM_PROTECTOR: return 4;
    case ItemType::LEG_PROTECTOR: return 5;
    case ItemType::TRINKET: return 6;
    default: return 0;
    }
}

// ---- Strategy types ----

std::string StrategyTypeExtension::GetSpriteName(StrategyType type)
{
    // NONE has a picture of its own, the defence icon, so an empty result means a strategy without
    // a sprite and not the absence of a strategy.
    if (type == StrategyType::NONE)
        return "Ingame_Navi_Recently_Icon_Defense";
    if (IsWeaponStrategy(type))
        return "Ingame_Navi_Recently_Icon_Attack";
    if (type == StrategyType::HACK)
        return "Ingame_Navi_Recently_Icon_Hacking";
    if (type == StrategyType::TRAP)
        return "Ingame_Navi_Recently_Icon_Trap";
    return std::string();
}

bool StrategyTypeExtension::IsWeaponStrategy(StrategyType type)
{
    // The same range as in GetStrategyType, so a result of that function other than NONE is a
    // weapon strategy here. The two ranges have to change together.
    const int32_t n = static_cast<int32_t>(type);
    return n >= 1 && n <= 8;
}

bool StrategyTypeExtension::CompareWithWeaponType(StrategyType strategy, QeE_WEAPON_TYPE weaponType)
{
    switch (strategy)
    {
    // Not a plain equality test: a BLADE strategy accepts BLADE_STAB weapons as well, and so does
    // STAB, while BOW and the single-kind strategies below it accept just their own type.
    case StrategyType::BLADE: return weaponType == QeE_WEAPON_TYPE::BLADE || weaponType == QeE_WEAPON_TYPE::BLADE_STAB;
    case StrategyType::BLADE_STAB: return weaponType == QeE_WEAPON_TYPE::BLADE || weaponType == QeE_WEAPON_TYPE::STAB;
    case StrategyType::STAB: return weaponType == QeE_WEAPON_TYPE::BLADE_STAB || weaponType == QeE_WEAPON_TYPE::STAB;
    case StrategyType::BOW: return weaponType == QeE_WEAPON_TYPE::BOW;
    case StrategyType::BLUNT: return weaponType == QeE_WEAPON_TYPE::BLUNT;
    case StrategyType::GUN: return weaponType == QeE_WEAPON_TYPE::GUN;
    case StrategyType::PUNCH: return weaponType == QeE_WEAPON_TYPE::PUNCH;
    case StrategyType::THROW: return weaponType == QeE_WEAPON_TYPE::THROW;
    default: return false;
    }
}

// ---- Mastery grades ----

std::string VeteranGradeExtension::GetName(VeteranGrade grade)
{
    std::string name(engine::Enum<VeteranGrade>::Name(grade));
    const size_t plus = name.find("_PLUS");
    // Five is the length of "_PLUS": B_PLUS becomes "B+", while names without the suffix, such as
    // SS, pass through unchanged.
    if (plus != std::string::npos)
        name.replace(plus, 5, "+");
    return name;
}

std::string VeteranGradeExtension::GetColor(VeteranGrade grade)
{
    switch (grade)
    {
    case VeteranGrade::B: case VeteranGrade::B_PLUS: return "b8886f";
    case VeteranGrade::A: case VeteranGrade::A_PLUS: return "829fb6";
    case VeteranGrade::S: case VeteranGrade::SS: return "d0a258";
    // Covers the C grades and everything below them, plus NONE.
    default: return "afaba4";
    }
}

std::string VeteranGradeExtension::GetColorName(VeteranGrade grade)
{
    // Puts the colour code in brackets before the name and closes with "[-]": A_PLUS gives
    // "[829fb6]A+[-]".
    return engine::Format("[{0}]{1}[-]", GetColor(grade), GetName(grade));
}

// The grade icon is built from two sprites, this letter and the addition from GetSubRankSprName.
// A_PLUS is the A sprite with the plus, and SS is the S sprite with a second S.
std::string VeteranGradeExtension::GetMainRankSprName(VeteranGrade grade)
{
    switch (grade)
    {
    case VeteranGrade::F: return "Common_Battle_Icon_F";
    case VeteranGrade::E: case VeteranGrade::E_PLUS: return "Common_Battle_Icon_E";
    case VeteranGrade::D: case VeteranGrade::D_PLUS: return "Common_Battle_Icon_D";
    case VeteranGrade::C: case VeteranGrade::C_PLUS: return "Common_Battle_Icon_C";
    case VeteranGrade::B: case VeteranGrade::B_PLUS: return "Common_Battle_Icon_B";
    case VeteranGrade::A: case VeteranGrade::A_PLUS: return "Common_Battle_Icon_A";
    case VeteranGrade::S: case VeteranGrade::SS: return "Common_Battle_Icon_S";
    default: return std::string();
    }
}

std::string VeteranGradeExtension::GetSubRankSprName(VeteranGrade grade)
{
    switch (grade)
    {
    case VeteranGrade::E_PLUS: case VeteranGrade::D_PLUS: case VeteranGrade::C_PLUS:
    case VeteranGrade::B_PLUS: case VeteranGrade::A_PLUS:
        return "Common_Battle_Icon_plus";
    case VeteranGrade::SS: return "Common_Battle_Icon_S";
    // Empty means that the letter stands alone, as for S, F or a grade without a plus.
    default: return std::string();
    }
}

// ---- Wounds ----

int32_t WoundTypeExtension::GetIndex(WoundType type)
{
    switch (type)
    {
    case WoundType::HEAD: return 300030;
    case WoundType::ARM: return 300050;
    case WoundType::CHEST: return 300040;
    case WoundType::LEG: return 300060;
    default: return 0;
    }
}

std::string WoundTypeExtension::GetIconSprite(WoundType type)
{
    // HEAD gives "S300030". A type without an index gives "S0" and not an empty string, so testing
    // the result for emptiness does not detect it.
    return "S" + std::to_string(GetIndex(type));
}

// ---- Item kinds ----

int32_t ItemTypeExtension::GetEquipSlotNumber(ItemType type)
{
    switch (type)
    {
    case ItemType::WEAPON: return 0;
    case ItemType::HEAD_PROTECTOR: return 1;
    case ItemType::CHEST_PROTECTOR: return 2;
    case ItemType::ARM_PROTECTOR: return 3;
    case ItemType::LEG_PROTECTOR: return 4;
    case ItemType::TRINKET: return 5;
    // -1 because 0 is a real slot, the weapon's.
    default: return -1;
    }
}

bool ItemTypeExtension::IsEquipable(ItemType type)
{
    // Numbers 1 to 5 are also the range that the two navigator functions below treat as armour;
    // WEAPON lies outside it and is tested by name.
    const int32_t n = static_cast<int32_t>(type);
    return (n >= 1 && n <= 5) || type == ItemType::WEAPON;
}

std::string ItemTypeExtension::GetNavigatorObejctName(ItemType itemType, QeE_WEAPON_TYPE weaponType)
{
    const int32_t n = static_cast<int32_t>(itemType);
    // Armour is settled by number before the switch, so item type 3 gives "Check_Armor_3".
    if (n >= 1 && n <= 5)
        return engine::Format("Check_Armor_{0}", n);
    switch (itemType)
    {
    case ItemType::HEALTH_FOOD:
    case ItemType::STAMINA_FOOD: return engine::Format("Check_Food_{0}", n);
    // The number comes from the weapon type here, not from the item type as in the other formatted
    // names; weaponType has no effect on other items.
    case ItemType::WEAPON: return engine::Format("Check_Weapon_{0}", static_cast<int32_t>(weaponType));
    case ItemType::ENHANCEMENT:
    case ItemType::MATERIAL:
    case ItemType::SPECIAL: return engine::Format("Check_Miscellany_{0}", n);
    // Traps borrow the weapon prefix with a fixed number, in line with GetNavigatorCategoryIndex,
    // which puts them in the weapon category.
    case ItemType::TRAP: return "Check_Weapon_12";
    default: return std::string();
    }
}

int32_t ItemTypeExtension::GetNavigatorCategoryIndex(ItemType type)
{
    const int32_t n = static_cast<int32_t>(type);
    if (n >= 1 && n <= 5)
        return 1;
    if (type == ItemType::HEALTH_FOOD || type == ItemType::STAMINA_FOOD)
        return 2;
    if (type == ItemType::WEAPON || type == ItemType::TRAP)
        return 0;
    // Catches everything left over, including types for which GetNavigatorObejctName returns an
    // empty name, so a 3 does not prove that such a name exists.
    return 3;
}

bool ItemTypeExtension::IsCheckItemPopupButton(ItemType type)
{
    return type == ItemType::MATERIAL || type == ItemType::SPECIAL;
}

// ---- Item tags ----

engine::Color ItemOptionExtension::GetColor(ItemOption option)
{
    switch (option)
    {
    case ItemOption::HAVE: return {0.7f, 0.37f, 0.2f, 1.0f};
    case ItemOption::RECOMMAND: return {0.1f, 0.6f, 0.57f, 1.0f};
    case ItemOption::TRASH: return {0.45f, 0.45f, 0.45f, 1.0f};
    case ItemOption::BROKEN: return {1.0f, 0.0f, 0.01f, 1.0f};
    // These two are given as bytes from 0 to 255, unlike the fractions from 0 to 1 above;
    // FromRgba32 does the conversion.
    case ItemOption::NAVI_MATERIAL: return engine::Color::FromRgba32({114, 227, 110, 255});
    case ItemOption::LOW_VETERAN_GRADE: return engine::Color::FromRgba32({183, 0, 0, 255});
    default: return engine::Color::White();
    }
}

// ---- Casting ----

std::string CastingTypeExtension::GetIconSprite(CastingType type)
{
    switch (type)
    {
    case CastingType::BANDAGE: return "Ingame_Rest_Emergency";
    case CastingType::HP_CURE: return "Ingame_Rest_Cure";
    case CastingType::ST_CURE: return "Ingame_Rest_Sleep";
    case CastingType::BULLET_LOAD: return "Ingame_Rest_Load_Gun";
    case CastingType::ARROW_LOAD: return "Ingame_Rest_Load_Bow";
    default: return std::string();
    }
}

MessageBoxBarColor CastingTypeExtension::GetBarColor(CastingType type)
{
    switch (type)
    {
    case CastingType::BANDAGE:
    case CastingType::HP_CURE: return MessageBoxBarColor::GREEN;
    case CastingType::ST_CURE: return MessageBoxBarColor::BLUE;
    // Both loading casts end up here, as does any unlisted type, for which GetIconSprite returns
    // no sprite.
    default: return MessageBoxBarColor::ORANGE;
    }
}

// ---- Stances ----

std::string CharacterStanceExtension::GetSpriteName(CharacterStance stance)
{
    switch (stance)
    {
    case CharacterStance::BATTLE: return "Ingame_Main_Icon_Stance_Attack";
    case CharacterStance::AVOID: return "Ingame_Main_Icon_Stance_Evasion";
    default: return std::string();
    }
}

// ---- Teams ----

engine::Rgba32 TeamNumberExtension::GetColorMark(TeamNumber team)
{
    switch (team)
    {
    case TeamNumber::RED: return {178, 65, 66, 255};
    case TeamNumber::BLUE: return {13, 122, 143, 255};
    default: return {255, 255, 255, 255};
    }
}

// Kept apart from GetColorMark because the blues differ slightly: 13, 123, 144 here against 13,
// 122, 143 there. Red and the white fallback are the same.
engine::Rgba32 TeamNumberExtension::GetColoScore(TeamNumber team)
{
    switch (team)
    {
    case TeamNumber::RED: return {178, 65, 66, 255};
    case TeamNumber::BLUE: return {13, 123, 144, 255};
    default: return {255, 255, 255, 255};
    }
}

// Eight hexadecimal digits, while GetColorActionLog gives six and other shades, so the two strings
// cannot be swapped.
std::string TeamNumberExtension::GetColorCode(TeamNumber team)
{
    switch (team)
    {
    case TeamNumber::RED: return "FF0000FF";
    case TeamNumber::BLUE: return "2800FFFF";
    default: return "FFFFFFFF";
    }
}

std::string TeamNumberExtension::GetColorActionLog(TeamNumber team)
{
    switch (team)
    {
    case TeamNumber::RED: return "E83333";
    case TeamNumber::BLUE: return "3380E8";
    default: return "FFFFFF";
    }
}

// ---- Search results ----

BattleSearchResultType BattleSearchResultTypeExtension::FindType(std::string_view text)
{
    // Walks the reflected entries and takes the first whose name matches in any letter case, so
    // "encounter_enemy" finds ENCOUNTER_ENEMY. Unknown or empty text falls through to NONE, which
    // a caller cannot tell from the text "NONE".
    for (const auto& entry : engine::Enum<BattleSearchResultType>::Entries())
    {
        if (EqualsIgnoringCase(entry.name, text))
            return entry.value;
    }
    return BattleSearchResultType::NONE;
}

bool BattleSearchResultTypeExtension::Encounter(BattleSearchResultType type)
{
    return type == BattleSearchResultType::ENCOUNTER_ENEMY || type == BattleSearchResultType::ENCOUNTER_MONSTER;
}

std::string BattleSearchResultTypeExtension::GetObserverLog(BattleSearchResultType type)
{
    // The texts holding {0} are patterns that still need a name filled in; the experience, clue
    // and fallback texts are complete as they stand. BURNOUT yields a slash-separated key instead
    // of a sentence.
    switch (type)
    {
    case BattleSearchResultType::BURNOUT: return "dead_reason/gameover/burnout";
    case BattleSearchResultType::TRAP: return "트랩({0}) 밟음";
    case BattleSearchResultType::ENCOUNTER_ENEMY: return "실험체 {0} 조우!";
    case BattleSearchResultType::ENCOUNTER_MONSTER: return "몬스터 {0} 조우!";
    case BattleSearchResultType::FIND_DEAD_ENEMY: return "실험체 {0} 시체 발견";
    case BattleSearchResultType::FIND_DEAD_MONSTER: return "몬스터 {0} 시체 발견";
    case BattleSearchResultType::FIND_FIELD_ITEM: return "아이템 발견 ({0})";
    case BattleSearchResultType::EXP_ACQUISITION: return "경험치 획득";
    case BattleSearchResultType::FIND_CLUE: return "시스템 암호 코드 슬롯 발견";
    default: return "발견한 것이 없음";
    }
}

int32_t PhaseExtension::GetNumber(PhaseType phase)
{
    const int32_t n = static_cast<int32_t>(phase);
    // Phase 101 gives 1 and 110 gives 10; since no phase maps to 0, that value marks a number
    // outside the range.
    return n >= 101 && n <= 110 ? n - 100 : 0;
}

bool SpecialItemExtension::IsSpecialItem(QeE_Item item)
{
    switch (item)
    {
    case QeE_Item::SILENCER: case QeE_Item::STIMULANT: case QeE_Item::SMOKE_SHELL: case QeE_Item::JEOMHYEOLBUB:
    case QeE_Item::NETWORK_PC: case QeE_Item::CLANG_CLATTER: case QeE_Item::WIZARD_FISHING_POLE:
    case QeE_Item::COARSE_SILENCER:
        return true;
    default:
        return false;
    }
}

bool SpecialItemExtension::IsUsableWaterSide(QeE_Item item)
{
    // The fishing pole is also in the IsSpecialItem list, so an item accepted here is accepted
    // there too.
    return item == QeE_Item::WIZARD_FISHING_POLE;
}
