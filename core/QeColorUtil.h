#pragma once

#include "engine/text/ColorText.h"

#include <string_view>

// Named colours shared by several screens. The hex texts go between the brackets of label colour
// markup; the others are red, green, blue and opacity, each 0 to 255.
struct QeColorUtil
{
    // State text of an owned good: activated, not activated; remaining time of a time-limited good.
    static constexpr std::string_view COLLECTION_ACTIVE = "FFAE00";
    static constexpr std::string_view COLLECTION_DEACTIVE = "A5A5A5";
    static constexpr std::string_view COLLECTION_EXPIRED_LABEL = "FF5151";

    // Mode tags of a battle record.
    static constexpr engine::Rgba32 PRIVATE_TAG{106, 102, 111, 76};
    static constexpr engine::Rgba32 SCENARIO_TAG{147, 111, 193, 76};
    static constexpr engine::Rgba32 SINGLE_TAG{65, 119, 175, 76};
    static constexpr engine::Rgba32 NORMAL_TAG{193, 213, 225, 76};
    static constexpr engine::Rgba32 RANK_TAG{207, 93, 93, 76};
    static constexpr engine::Rgba32 TEAM_TAG{80, 136, 115, 76};
    static constexpr engine::Rgba32 TOURNAMENT_TAG{214, 166, 90, 76};

    // Rank label of a recent match in the profile: any, and a won one.
    static constexpr engine::Rgba32 DEFAULT_RANK_LABEL{129, 134, 145, 76};
    static constexpr engine::Rgba32 WIN_RANK_LABEL{232, 223, 164, 76};

    // Progress text of the pass compensation: free track, paid track.
    static constexpr engine::Rgba32 ILVENNE_DEFAULT_PROGRESS{255, 255, 255, 255};
    static constexpr engine::Rgba32 ILVENNE_PAID_PROGRESS{255, 218, 93, 255};
};
