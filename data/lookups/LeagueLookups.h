#pragma once

#include "model/records/League.h"

#include <string>

namespace Varnholt::Model
{

// The texts and table pictures of the leagues (the texts of league groups and borders are in
// data/text/lookups/LeagueTextLookups.h). A value outside the enumeration answers the empty text
// or the stated default; nothing raises.
struct LeagueLookups
{
    // The tier-digit mark of the league's row of the league table.
    static std::string GetLevelMarkSpriteName(League league);
    // "NONE" for NONE; otherwise the group's text and the tier digit.
    static std::string GetLocalizationName(League league);
};

} // namespace Varnholt::Model
