#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/League.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// A potential skill the player holds, with the milliseconds of use it has left.
struct UserPotentialSkill
{
    int32_t skillId = 0;
    int64_t remainTime = 0;
    bool freeItem = false;
    int32_t getBattleMode = 0;

    // The end of use: now plus the remaining milliseconds.
    void SetExpiredTime();
    const std::optional<engine::json::Instant>& GetExpiredTime() const { return _expiredTime; }

private:
    std::optional<engine::json::Instant> _expiredTime;
};
VH_JSON_RECORD(UserPotentialSkill, (skillId, "si"), (remainTime, "rt"), (freeItem, "fi"),
               (getBattleMode, "bmd"))
VH_JSON_RECORD_EXTERN(UserPotentialSkill)

// The player's progress in one skin collection.
struct UserCollection
{
    int64_t userNum = 0;
    int32_t collection = 0;
    int32_t value = 0;
    bool rewarded = false;
    std::optional<engine::json::Instant> createDtm;
    std::optional<engine::json::Instant> updateDtm;
    std::optional<engine::json::Instant> rewardDtm;
};
VH_JSON_RECORD(UserCollection, (userNum, "unm"), (collection, "scd"), (value, "vl"), (rewarded, "rwd"),
               (createDtm, "cdtm"), (updateDtm, "udtm"), (rewardDtm, "rdtm"))
VH_JSON_RECORD_EXTERN(UserCollection)

// Lifetime totals of a user. The user number is read and written as a 64-bit number, as every other
// user number is: the wire is the same for values that fit 32 bits, and a larger one no longer
// fails the whole record.
struct UserRecord
{
    int64_t userNum = 0;
    int32_t battle = 0;
    int32_t highRankRate = 0;
    int32_t averageRank = 0;
    int32_t win = 0;
    int32_t hackingSuccess = 0;
    int32_t characterKill = 0;
    int32_t death = 0;
    int64_t fieldShift = 0;
    int32_t characterPurchase = 0;
};
VH_JSON_RECORD(UserRecord, (userNum, "unm"), (battle, "btl"), (highRankRate, "hrr"), (averageRank, "avg"),
               (win, "win"), (hackingSuccess, "hss"), (characterKill, "ckl"), (death, "dea"),
               (fieldShift, "fst"), (characterPurchase, "cps"))
VH_JSON_RECORD_EXTERN(UserRecord)

} // namespace Varnholt::Model

// One friend, friend recommendation or friend request.
struct FriendInformation
{
    int64_t friendUserNum = 0;
    std::string nickname;
    Varnholt::Model::League league = Varnholt::Model::League::NONE;
    int32_t rankPoint = 0;
    bool isBatch = false;
    int32_t researcherLv = 0;
    bool favorite = false;
    int32_t familiarPoint = 0;
    std::optional<engine::json::Instant> addDtm;
    std::optional<engine::json::Instant> lastPlayDtm;
    std::optional<engine::json::Instant> lastLoginDtm;
    int32_t researcherTitleCode = 0;
};
VH_JSON_RECORD(FriendInformation, (friendUserNum, "funm"), (nickname, "nnm"), (league, "leg"),
               (rankPoint, "lrp"), (isBatch, "bat"), (researcherLv, "rlv"), (favorite, "fav"),
               (familiarPoint, "fpt"), (addDtm, "adtm"), (lastPlayDtm, "lpdtm"), (lastLoginDtm, "lldtm"),
               (researcherTitleCode, "rtc"))
VH_JSON_RECORD_EXTERN(FriendInformation)
