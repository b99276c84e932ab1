#pragma once

#include "core/Skill.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ItemData;
class SkillData;

// The display functions of the match enumerations that read the text table or the item and skill
// tables. Each answers its default for a value it does not list, never raising. "Localised" texts
// are LocalizationDB::Dynamic of the key.

struct WeaponTypeLookups
{
    static std::string GetName(QeE_WEAPON_TYPE type);
};

struct StrategyTypeLookups
{
    static std::string GetName(StrategyType type);
};

struct WoundTypeLookups
{
    static std::string GetName(WoundType type);
    static std::string GetDesc(WoundType type);
    static std::string GetPartName(WoundType type);
};

struct ItemTypeLookups
{
    // The debuff skill ids a food removes; none for other kinds.
    static std::optional<std::vector<int32_t>> GetRecoveryDebuff(ItemType type, const ::ItemData& itemData);
};

struct ItemOptionLookups
{
    static std::string GetDesc(ItemOption option);
};

struct ItemUseTypeExtension
{
    static std::string GetButtonName(ItemUseType type);
};

struct ItmeGradeExtension
{
    static std::string GetName(ItemGrade grade);
};

struct CastingTypeLookups
{
    static std::string GetTitle(CastingType type);
};

// The texts of the other stance.
struct CharacterStanceLookups
{
    static std::string GetName(CharacterStance stance);
    static std::string GetLog(CharacterStance stance);
};

struct TeamNumberLookups
{
    static std::string GetTeamName(TeamNumber team);
};

struct ActTypeExtension
{
    static std::string GetName(ActType type);
    static std::string GetTitle(ActType type);
    static std::string GetDesc(ActType type);
    static std::string GetSubTitle(ActType type, std::string_view text);
};

struct SkillExtension
{
    // The skill row of the id in the current skill table; null for NONE and unknown ids.
    static const SkillData* data(Skill skill);
};
