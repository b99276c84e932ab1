#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/League.h"

#include <cstdint>

namespace Varnholt::Model
{

// The kind of a scheduled tournament.
VH_ENUM(TournamentMode, int32_t, NONE = 0, BETA1 = 1, BETA2 = 2)

// The body sent to enter a tournament match.
struct TournamentEnter
{
    int32_t tournamentType = 0;
    LeagueBorder leagueBorder = LeagueBorder::NONE;
    int32_t stage = 0;
    Varnholt::Model::BattleOptionParam BattleOptionParam;
};
VH_JSON_RECORD(TournamentEnter, (tournamentType, "t"), (leagueBorder, "lb"), (stage, "s"),
               (BattleOptionParam, "bp"))
VH_JSON_RECORD_EXTERN(TournamentEnter)

// The player's entry in a tournament.
struct TournamentEntry
{
    int64_t stage = 0;
    int32_t ranking = 0;
    LeagueBorder leagueBorder = LeagueBorder::NONE;
    int32_t tournamentMode = 0;
};
VH_JSON_RECORD(TournamentEntry, (stage, "stg"), (ranking, "rk"), (leagueBorder, "lb"), (tournamentMode, "tm"))
VH_JSON_RECORD_EXTERN(TournamentEntry)

// One league class of the running tournament.
struct TournamentState
{
    Varnholt::Model::LeagueBorder LeagueBorder = Varnholt::Model::LeagueBorder::NONE;
    int32_t participantCount = 0;
    int64_t totalReward = 0;
};
VH_JSON_RECORD(TournamentState, (LeagueBorder, "lb"), (participantCount, "pc"), (totalReward, "tr"))
VH_JSON_RECORD_EXTERN(TournamentState)

} // namespace Varnholt::Model
