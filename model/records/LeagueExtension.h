#pragma once

#include "model/records/League.h"

#include <string>
#include <vector>

namespace Varnholt::Model
{

// The display and rule functions of the leagues. A value outside the enumeration answers the
// empty text or the stated default; nothing raises.
struct LeagueExtension
{
    static constexpr League kTopLeague = League::DRAGON1;

    static bool IsTopLeague(League league) { return league == kTopLeague; }
    // Below 26, NONE included.
    static bool IsHerbivoreLeague(League league);
    // 100 in the carnivore group; 4 per league above MOUSE5 below it.
    static int32_t RewardGoldPercent(League league);
    // The member name without its tier digit ("FOX3" gives "FOX", NONE "NON"); a value that is no
    // member uses its number as the name, and a name shorter than two characters is kept whole.
    static std::string ToLeagueGroup(League league);
    // The next league, at most the top one.
    static League NextLeague(League league);
    // The tier-5 league of the next group for 1 to 45; DRAGON5 for every other value.
    static League NextPromotionLeague(League league);
    // "Common_Main_League_Loading_Result_Icon_" and the group's word; empty outside 0 to 50.
    static std::string GetIconName(League league);
    // The normal match-making difficulties a player of the league may choose.
    static std::vector<NormalMatchingMode> GetDifficulty(League league);
};

struct LeagueTypeDetailExtension
{
    // The group's icon; empty outside 0 to 10.
    static std::string GetIconName(LeagueTypeDetail detail);
    // The group's tier-5 league for 1 to 10, else NONE.
    static League GetLeague(LeagueTypeDetail detail);
    // Every league, in declaration order, whose member name contains the group's (NONE gives NONE).
    static std::vector<League> GetPromotionLeagues(LeagueTypeDetail detail);
};

struct LeagueBorderExtension
{
    static std::string GetSpriteName(LeagueBorder border);
    // The group's tier-1 league for 1 to 5; DRAGON1 for every other value.
    static League GetConvertLeague(LeagueBorder border);
};

} // namespace Varnholt::Model
