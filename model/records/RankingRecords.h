#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/CharacterClass.h"

#include <cstdint>
#include <string>

namespace Varnholt::Model
{

// One place in the hall of honour. The user number is read and written as a 64-bit integer like
// every other user number (the wire is the same for numbers that fit 32 bits).
struct Honor
{
    int32_t honorNum = 0;
    int64_t userNum = 0;
    std::string nickname;
    int32_t rankPoint = 0;
    int32_t rank = 0;
};
VH_JSON_RECORD(Honor, (honorNum, "num"), (userNum, "sou"), (nickname, "nic"), (rankPoint, "sop"),
               (rank, "rank"))
VH_JSON_RECORD_EXTERN(Honor)

// The season totals of the league view.
struct BattleRecord
{
    int32_t herbivBattle = 0;
    int32_t carnivBattle = 0;
    int32_t highRankBattle = 0;
    float averageRank = 0.0f;
    int32_t rankWin = 0;
    int32_t normalWin = 0;
    int32_t hackingSuccess = 0;
    int32_t characterKill = 0;
    int32_t death = 0;
    int64_t fieldShift = 0;
    int32_t characterPurchase = 0;
    int32_t totalBattle = 0;
    int32_t bestLeaguePoint = 0;
    QeE_CharacterClass mostPlayedCharacter = QeE_CharacterClass::None;
    int32_t mostPlayedCount = 0;
};
VH_JSON_RECORD(BattleRecord, (herbivBattle, "hbt"), (carnivBattle, "cbt"), (highRankBattle, "hrb"),
               (averageRank, "avg"), (rankWin, "rw"), (normalWin, "nw"), (hackingSuccess, "hss"),
               (characterKill, "ckl"), (death, "dea"), (fieldShift, "fst"), (characterPurchase, "cps"),
               (totalBattle, "bct"), (bestLeaguePoint, "blp"), (mostPlayedCharacter, "mpc"),
               (mostPlayedCount, "mpcnt"))
VH_JSON_RECORD_EXTERN(BattleRecord)

// A record without fields.
struct CommunityInformation
{
};

} // namespace Varnholt::Model
