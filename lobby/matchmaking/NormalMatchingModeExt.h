#pragma once

#include "model/records/League.h"

#include <cstdint>
#include <string>

// The texts of the normal-match tiers, each looked up in the player's language (the badge is not
// a text key). A value that is no tier gives the empty text. Main thread (the text table).
struct NormalMatchingModeExt
{
    using Mode = Varnholt::Model::NormalMatchingMode;

    [[nodiscard]] static std::string GetName(Mode mode);
    // The star-limit badge, as shown.
    [[nodiscard]] static std::string GetLimitedStar(Mode mode);
    [[nodiscard]] static std::string GetLimitedDesc(Mode mode);
    [[nodiscard]] static std::string GetModeDesc(Mode mode);
    [[nodiscard]] static std::string GetLeagueDesc(Mode mode);
    // The note shown before entering with a character above the tier's star cap; empty when the
    // character enters as it is (Normal5 has no cap).
    [[nodiscard]] static std::string IsSublatedToEnter(Mode mode, int32_t characterGrade);
};
