#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/AssetType.h"
#include "model/records/League.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Varnholt::Model
{

// The eight currencies of an account; also the base of User.
struct UserAsset
{
    int32_t gold = 0;
    int32_t gem = 0;
    int32_t gorrinPoint = 0;
    int32_t credit = 0;
    int32_t mileage = 0;
    int32_t experimentMemory = 0;
    int32_t tournamentPoint = 0;
    int32_t tournamentTicket = 0;

    void updateAsset(const UserAsset& other);
    // Types that are not currencies read as 0 and are ignored when set.
    int32_t getAssetValue(AssetType type) const;
    void setAssetValue(AssetType type, int32_t value);

private:
    int32_t* Field(AssetType type);
};
VH_JSON_RECORD(UserAsset, (gold, "gld"), (gem, "gem"), (gorrinPoint, "gpn"), (credit, "cd"), (mileage, "ma"),
               (experimentMemory, "em"), (tournamentPoint, "tp"), (tournamentTicket, "tt"))
VH_JSON_RECORD_EXTERN(UserAsset)

// The signed-in account as the server returns it.
struct User : UserAsset
{
    int64_t userNum = 0;
    bool receivePushMsg = false;
    bool newPostArrived = false;
    bool termsAgree = false;
    std::string nickname;
    int32_t tutorialProgress = 0;
    bool bgm = false;
    bool soundEffect = false;
    // The four settings texts are null for a user who never set them, and go back to the server
    // as null.
    std::optional<std::string> lastword;
    std::optional<std::string> watchword;
    League league = League::NONE;
    int64_t activeCharacterNum = 0;
    std::optional<std::string> appLanguageCode;
    int32_t leaguePoint = 0;
    int32_t adViewCount = 0;
    int32_t maxAdViewCount = 0;
    std::optional<engine::json::Instant> LasteastReviveDate;
    bool haveNewRecord = false;
    int32_t activatedPotentialSkillId = 0;
    std::optional<std::string> voiceLanguageCode;
    bool todayWin = false;
    bool todayHighRank = false;
    int32_t researcherExp = 0;
    std::optional<engine::json::Instant> lastFreeBpRouletteDtm;
    int32_t researcherTitleCode = 0;
    int32_t matchingCardCode = 0;

    // "{userNum}_{nickname}": the per-user suffix of stored flags.
    std::string GetUserNumName() const;
    bool IsAvailableAd() const { return adViewCount > 0; }
    int32_t GetRemainAdsViewCount() const { return adViewCount; }
    // Two hours after the last video reward, less the time since: negative once they have passed;
    // zero when no reward was ever taken.
    std::chrono::system_clock::duration AdRechargeTime() const;
    // A league above ELEPHANT1 (25).
    bool IsCarnivorousLeague() const;
    bool IsGreaterThanLegaue(int32_t leagueNum) const;
};
VH_JSON_RECORD_DERIVED(User, UserAsset, (userNum, "unm"), (receivePushMsg, "rpm"), (newPostArrived, "npa"),
                       (termsAgree, "tag"), (nickname, "nnm"), (tutorialProgress, "tpg"), (bgm, "bgm"),
                       (soundEffect, "sef"), (lastword, "lwd"), (watchword, "wwd"), (league, "leg"),
                       (activeCharacterNum, "acn"), (appLanguageCode, "alc"), (leaguePoint, "lrp"),
                       (adViewCount, "rvn"), (maxAdViewCount, "mrn"), (LasteastReviveDate, "let"),
                       (haveNewRecord, "haveNewRecord"), (activatedPotentialSkillId, "aps"),
                       (voiceLanguageCode, "vlc"), (todayWin, "tw"), (todayHighRank, "th"),
                       (researcherExp, "re"), (lastFreeBpRouletteDtm, "lfb"), (researcherTitleCode, "rtc"),
                       (matchingCardCode, "mcc"))
VH_JSON_RECORD_EXTERN(User)

} // namespace Varnholt::Model
