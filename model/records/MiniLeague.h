#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{

// The tiers of the mini league, READY the lowest, and what a final rank means for a member.
VH_ENUM(MiniLeagueTier, int32_t, NONE = 0, READY = 1, STABLE = 2, ANXIOUS = 3, STIMULUS = 4, RAGE = 5,
        MAD = 6)
VH_ENUM(MiniLeagueStatus, int32_t, NONE = 0, PROMOTION = 100, KEEP = 200, RELEGATION = 300)

// The player's membership; no group id while the player is in no group (an id of 0 is a group).
struct MiniLeagueUser
{
    MiniLeagueTier tier = MiniLeagueTier::NONE;
    std::optional<int64_t> groupId;
};
VH_JSON_RECORD(MiniLeagueUser, (tier), (groupId))
VH_JSON_RECORD_EXTERN(MiniLeagueUser)

struct MiniLeagueGroup
{
    int32_t memberCount = 0;
    MiniLeagueTier tier = MiniLeagueTier::NONE;
    std::optional<engine::json::Instant> expireDtm;

    // The group has ended, so its reward can be taken: the end lies before now (not at it). A group
    // without an end has none.
    bool IsExistReward() const;
    // Dates are held as instants, so the UTC form is the date itself.
    const std::optional<engine::json::Instant>& getExpireDtmInUTC() const { return expireDtm; }
};
VH_JSON_RECORD(MiniLeagueGroup, (memberCount), (tier), (expireDtm))
VH_JSON_RECORD_EXTERN(MiniLeagueGroup)

// One member's line in the group.
struct MiniLeagueEntry
{
    std::string nickname;
    int32_t point = 0;
    int32_t rank = 0;
    int32_t winCount = 0;
};
VH_JSON_RECORD(MiniLeagueEntry, (nickname), (point), (rank), (winCount))
VH_JSON_RECORD_EXTERN(MiniLeagueEntry)

// The player's whole mini-league state, replaced whole by each answer.
struct MiniLeague
{
    MiniLeagueUser leagueUser;
    MiniLeagueGroup group;
    MiniLeagueEntry myEntry;
    std::vector<MiniLeagueEntry> entries;

    bool IsInGroup() const { return leagueUser.groupId.has_value(); }
};
VH_JSON_RECORD(MiniLeague, (leagueUser, "u"), (group, "g"), (myEntry, "m"), (entries, "e"))
VH_JSON_RECORD_EXTERN(MiniLeague)

} // namespace Varnholt::Model
