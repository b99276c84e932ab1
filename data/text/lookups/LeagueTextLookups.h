#pragma once

#include "model/records/League.h"

#include <string>

namespace Varnholt::Model
{

// The texts of league groups and borders, which the API endpoints name too. A value outside the
// enumeration answers its number's text; nothing raises.
struct LeagueTypeDetailLookups
{
    static std::string GetLocalizationName(LeagueTypeDetail detail);
};

struct LeagueBorderLookups
{
    static std::string GetName(LeagueBorder border);
};

} // namespace Varnholt::Model
