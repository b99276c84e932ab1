#pragma once

#include "model/records/TeamRecords.h"

#include <cstdint>
#include <string>

// The texts of team alerts.
class TeamAlertTypeExtension
{
public:
    // The alert's localised line: fixed texts for the calls, the item or skill of option1 for the
    // crafted item, the trap, the team buff and the potential skill (with the Korean particles
    // fitted to the name), option2 as it stands for ReviveStart, "TEAM_HUD_<option1>" for SkillUse,
    // and empty for the kinds that show an animation or nothing. An unknown item or skill, or no
    // table loaded, gives an empty name.
    [[nodiscard]] static std::string GetDesc(Varnholt::Model::TeamAlertType alertType, int32_t option1,
                                             const std::string& option2);
};
