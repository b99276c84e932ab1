#pragma once

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// The texts of a tournament mode (1 to 4), looked up by the mode number.
struct QeTournamentMode
{
    // "TOURNAMENT_MODE_{0:00}".
    static std::string GetModeTitle(int32_t mode);
    // "TOURNAMENT_MODE_{0:00}_1".
    static std::string GetModeReward(int32_t mode);
};

} // namespace Varnholt::Model
