#pragma once

#include "model/records/TeamRecords.h"

#include <cstdint>
#include <string>

// The texts of team alerts.
class TeamAlertTypeExtension
{
public:
    // The localised text "TeamAlert/<type name>" with {0} the first option and {1} the second;
    // empty for None and for numbers that are no alert type. A text row whose placeholders do not
    // fit is shown as it stands.
    [[nodiscard]] static std::string GetDesc(Varnholt::Model::TeamAlertType alertType, int32_t option1,
                                             const std::string& option2);
};
