#pragma once

#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The display functions of the match enumerations. Each is pure (it reads the current scene where
// it says so) and answers its default for a value it does not list, never raising. Those that read
// the text table or the item and skill tables are in data/lookups/MatchEnumLookups.h.

struct WeaponTypeExtension
{
    static StrategyType GetStrategyType(QeE_WEAPON_TYPE type);
    // Match icons in a match-type scene, lobby icons elsewhere.
    static std::string GetIconName(QeE_WEAPON_TYPE type);
    static bool IsProjectileWeapon(QeE_WEAPON_TYPE type);
    // The weapon type at a display position 1 to 7.
    static QeE_WEAPON_TYPE GetSortingMastery(int32_t index);
    // The sound-effect number of a weapon's hit.
    static int32_t GetSoundFXType(QeE_WEAPON_TYPE type, bool useSilencer);
    static int32_t EquipmentOrder(ItemType itemType);
};

struct StrategyTypeExtension
{
    static std::string GetSpriteName(StrategyType type);
    static bool IsWeaponStrategy(StrategyType type);
    static bool CompareWithWeaponType(StrategyType strategy, QeE_WEAPON_TYPE weaponType);
};

struct VeteranGradeExtension
{
    static std::string GetName(VeteranGrade grade);
    static std::string GetColor(VeteranGrade grade);
    static std::string GetColorName(VeteranGrade grade);
    static std::string GetMainRankSprName(VeteranGrade grade);
    static std::string GetSubRankSprName(VeteranGrade grade);
};

struct WoundTypeExtension
{
    static int32_t GetIndex(WoundType type);
    static std::string GetIconSprite(WoundType type);
};

struct ItemTypeExtension
{
    static int32_t GetEquipSlotNumber(ItemType type);
    static bool IsEquipable(ItemType type);
    static std::string GetNavigatorObejctName(ItemType itemType, QeE_WEAPON_TYPE weaponType);
    static int32_t GetNavigatorCategoryIndex(ItemType type);
    static bool IsCheckItemPopupButton(ItemType type);
};

struct ItemOptionExtension
{
    static engine::Color GetColor(ItemOption option);
};

struct CastingTypeExtension
{
    static std::string GetIconSprite(CastingType type);
    static MessageBoxBarColor GetBarColor(CastingType type);
};

// The stance's own icon (CharacterStanceLookups tells the texts of the other stance).
struct CharacterStanceExtension
{
    static std::string GetSpriteName(CharacterStance stance);
};

struct TeamNumberExtension
{
    static engine::Rgba32 GetColorMark(TeamNumber team);
    static engine::Rgba32 GetColoScore(TeamNumber team);
    static std::string GetColorCode(TeamNumber team);
    static std::string GetColorActionLog(TeamNumber team);
};

struct BattleSearchResultTypeExtension
{
    // The member named by the text, ignoring case; NONE when none is.
    static BattleSearchResultType FindType(std::string_view text);
    static bool Encounter(BattleSearchResultType type);
    // An unlocalised text key with {0} for the thing found.
    static std::string GetObserverLog(BattleSearchResultType type);
};

struct PhaseExtension
{
    static int32_t GetNumber(PhaseType phase);
};

struct SpecialItemExtension
{
    static bool IsSpecialItem(QeE_Item item);
    static bool IsUsableWaterSide(QeE_Item item);
};
