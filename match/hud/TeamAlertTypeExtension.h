#pragma once

#include "model/records/TeamRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    // How long the alert's line slides in: 2 s for the kill and assist animations, else 1 s.
    [[nodiscard]] static float GetMoveDuration(Varnholt::Model::TeamAlertType alertType);
    // The calls of the wheel (Enemy, Monster, RunAway, Help): a sender's repeat of one still
    // waiting or on screen is dropped.
    [[nodiscard]] static bool IsDelayAlert(Varnholt::Model::TeamAlertType alertType);
    // RequestItem only; the HUD does not consult it.
    [[nodiscard]] static bool IsBlockRepeatedAlert(Varnholt::Model::TeamAlertType alertType);
    // A revive start's text as seconds, read the same way in every locale ("7.45"). None, logged,
    // for a text that is not a finite number of zero or more seconds.
    [[nodiscard]] static std::optional<float> ParseReviveSeconds(std::string_view text);
};
