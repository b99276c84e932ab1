#pragma once

#include "model/records/PlayerInformation.h"

#include <cstdint>
#include <string>

class PerkData;

// A watched player as the observer files it: the record of the observer's start data, with the
// client's own weaponType and veteranGrade set when the player is filed.
using PlayerInformation = Varnholt::Model::Spectator::PlayerInformation;

// What the observer's rows look up from a watched player's record. Rows of the tables are looked
// up on every call. Main thread only.
namespace ObserverPlayer
{
// The level of the character ability; 0 without one.
[[nodiscard]] int32_t Level(const PlayerInformation& player);
// PUNCH without equipment, else the equipped weapon's type; a blade-or-stab weapon counts as the
// one of the two the player is more familiar with (BLADE on a tie).
[[nodiscard]] QeE_WEAPON_TYPE InitializeWeaponType(const PlayerInformation& player);
// The total familiarity of the type's first entry; 0 with a warning without one.
[[nodiscard]] float GetPrimitiveFamilarityValue(const PlayerInformation& player, QeE_WEAPON_TYPE type);
// BLADE_STAB takes the larger of the blade and stab values.
[[nodiscard]] float GetFamiliarity(const PlayerInformation& player, QeE_WEAPON_TYPE type);
// The grade of the mastery rank of `weaponType`'s entry; NONE with a warning without one.
[[nodiscard]] VeteranGrade GetVeteranGradeByWeaponType(const PlayerInformation& player);
// The icon of the first potential skill of the skill list; "SkillIcon_6001" without one.
[[nodiscard]] std::string GetPotentialSprite(const PlayerInformation& player);
// The perks at positions 0, 1 and 2 of the perk list; null without them.
[[nodiscard]] const PerkData* GetPerkData(const PlayerInformation& player);
[[nodiscard]] const PerkData* GetFirstAchievementPerkData(const PlayerInformation& player);
[[nodiscard]] const PerkData* GetSecondAchievementPerkData(const PlayerInformation& player);
} // namespace ObserverPlayer
