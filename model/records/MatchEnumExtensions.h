#pragma once

#include "core/Skill.h"
#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ItemData;
class SkillData;

// The display functions of the match enumerations. Each is pure (it reads the text table, the
// item and skill tables or the current scene where it says so) and answers its default for a
// value it does not list, never raising. "Localised" texts are LocalizationDB::Dynamic of the key.

struct WeaponTypeExtension
{
    static std::string GetName(QeE_WEAPON_TYPE type);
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
    static std::string GetName(StrategyType type);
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
    static std::string GetName(WoundType type);
    static std::string GetDesc(WoundType type);
    static std::string GetPartName(WoundType type);
};

struct ItemTypeExtension
{
    static int32_t GetEquipSlotNumber(ItemType type);
    static bool IsEquipable(ItemType type);
    static std::string GetNavigatorObejctName(ItemType itemType, QeE_WEAPON_TYPE weaponType);
    static int32_t GetNavigatorCategoryIndex(ItemType type);
    // The debuff skill ids a food removes; none for other kinds.
    static std::optional<std::vector<int32_t>> GetRecoveryDebuff(ItemType type, const ItemData& itemData);
    static bool IsCheckItemPopupButton(ItemType type);
};

struct ItemOptionExtension
{
    static std::string GetDesc(ItemOption option);
    static engine::Color GetColor(ItemOption option);
};

struct ItemUseTypeExtension
{
    static std::string GetButtonName(ItemUseType type);
};

struct ItmeGradeExtension
{
    static std::string GetName(ItemGrade grade);
};

struct CastingTypeExtension
{
    static std::string GetTitle(CastingType type);
    static std::string GetIconSprite(CastingType type);
    static MessageBoxBarColor GetBarColor(CastingType type);
};

// GetName and GetLog answer the texts of the other stance; GetSpriteName the stance's own icon.
struct CharacterStanceExtension
{
    static std::string GetName(CharacterStance stance);
    static std::string GetLog(CharacterStance stance);
    static std::string GetSpriteName(CharacterStance stance);
};

struct TeamNumberExtension
{
    static engine::Rgba32 GetColorMark(TeamNumber team);
    static engine::Rgba32 GetColoScore(TeamNumber team);
    static std::string GetColorCode(TeamNumber team);
    static std::string GetColorActionLog(TeamNumber team);
    static std::string GetTeamName(TeamNumber team);
};

struct ActTypeExtension
{
    static std::string GetName(ActType type);
    static std::string GetTitle(ActType type);
    static std::string GetDesc(ActType type);
    static std::string GetSubTitle(ActType type, std::string_view text);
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

struct SkillExtension
{
    // The skill row of the id in the current skill table; null for NONE and unknown ids.
    static const SkillData* data(Skill skill);
};

struct SpecialItemExtension
{
    static bool IsSpecialItem(QeE_Item item);
    static bool IsUsableWaterSide(QeE_Item item);
};
