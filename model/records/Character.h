#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/League.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Varnholt::Model
{

VH_ENUM(CharacterGrade, int32_t, NONE = 0, ONE_STAR = 1, TWO_STAR = 2, THREE_STAR = 3, FOUR_STAR = 4,
        FIVE_STAR = 5)
VH_ENUM(CharacterPurchaseType, int32_t, NONE = 0, TRIAL = 1, FREE = 2, PURCHASED = 3)
VH_ENUM(CharacterStatus, int32_t, NONE = 0, NORMAL = 1, DEAD = 3)
VH_ENUM(SkinEnableType, int32_t, NONE = 0, PURCHASE = 1, EXPERIENCE = 2, TRIAL = 3)
VH_ENUM(UnitType, int32_t, NONE = 0, CHARACTER = 1, MONSTER = 2, EVENT_OBJECT = 3)

// One owned or trial character; also another player's character entry in a profile or room.
struct Character
{
    int64_t characterNum = 0;
    int64_t userNum = 0;
    int32_t characterClass = 0;
    CharacterGrade characterGrade = CharacterGrade::NONE;
    int32_t activeCharacterSkinType = 0;
    int32_t enhanceExp = 0;
    CharacterPurchaseType characterPurchaseType = CharacterPurchaseType::NONE;
    std::string userNickname;
    std::string userLastword;
    std::string userWatchword;
    std::optional<engine::json::Instant> deadTime;
    CharacterStatus characterStatus = CharacterStatus::NONE;
    League league = League::NONE;
    int64_t toNormalRemainSeconds = 0;
    int32_t rankPlayCount = 0;
    int32_t rankWinCount = 0;
    int32_t normalPlayCount = 0;
    int32_t normalWinCount = 0;
    int32_t leagueBorder = 0;
    // The diary chapters: a completion flag is absent when the chapter does not exist.
    std::optional<bool> patternCompletion;
    std::optional<bool> weeknessCompletion;
    std::optional<bool> likeCompletion;
    std::optional<bool> interviewCompletion;
    int32_t pattern = 0;
    int32_t weakness = 0;
    int32_t characterLike = 0;
    int32_t interview = 0;
    bool readCheck = false;
    float completePercent = 0.0f;
    int32_t potentialSkillId = 0;
    int32_t teamNumber = 0;
    bool activeLive2D = false;
    bool host = false;
    int32_t researcherTitleCode = 0;
    int32_t matchingCardCode = 0;

    float GetPercent() const { return completePercent * 100.0f; }
    bool IsDead() const { return characterStatus == CharacterStatus::DEAD; }
    // An hour after the death; none without a death time.
    std::optional<engine::json::Instant> GetFinishRevivalUTCTime() const;
};
VH_JSON_RECORD(Character, (characterNum, "cnm"), (userNum, "unm"), (characterClass, "cls"),
               (characterGrade, "crd"), (activeCharacterSkinType, "ast"), (enhanceExp, "ehx"),
               (characterPurchaseType, "cpt"), (userNickname, "unn"), (userLastword, "lwd"),
               (userWatchword, "wwd"), (deadTime, "ddm"), (characterStatus, "ctt"), (league, "leg"),
               (toNormalRemainSeconds, "nrs"), (rankPlayCount, "rpc"), (rankWinCount, "rwc"),
               (normalPlayCount, "npc"), (normalWinCount, "nwc"), (leagueBorder, "gbd"),
               (patternCompletion, "ptn"), (weeknessCompletion, "wks"), (likeCompletion, "lik"),
               (interviewCompletion, "itr"), (pattern, "ptt"), (weakness, "wkn"), (characterLike, "crl"),
               (interview, "itv"), (readCheck, "rck"), (completePercent, "prg"), (potentialSkillId, "psi"),
               (teamNumber, "tnm"), (activeLive2D, "l2d"), (host, "hst"), (researcherTitleCode, "rtc"),
               (matchingCardCode, "mcc"))
VH_JSON_RECORD_EXTERN(Character)

// One skin of the catalogue as this player holds it.
struct CharacterSkin
{
    int64_t userNum = 0;
    int32_t characterClass = 0;
    // Written with four digits, the first two are the character class.
    int32_t characterSkinType = 0;
    bool owned = false;
    bool activeLive2D = false;
    int32_t parentSkin = 0;
    SkinEnableType skinEnableType = SkinEnableType::NONE;
    std::optional<engine::json::Instant> enableDtm;

    // The first two digits of the skin code written with at least four digits name that class (a
    // longer code reads the first two digits of its longer text).
    bool IsSameChracter(int32_t characterClass) const;
};
VH_JSON_RECORD(CharacterSkin, (userNum, "unm"), (characterClass, "cls"), (characterSkinType, "ckt"),
               (owned, "own"), (activeLive2D, "live"), (parentSkin, "ps"), (skinEnableType, "setp"),
               (enableDtm, "edtm"))
VH_JSON_RECORD_EXTERN(CharacterSkin)

// A character banned from some battle modes for a time.
struct CharacterBan
{
    std::vector<int32_t> battleModeList;
    int32_t characterClass = 0;
    std::optional<engine::json::Instant> beginDtm;
    std::optional<engine::json::Instant> endDtm;
};
VH_JSON_RECORD(CharacterBan, (battleModeList, "bml"), (characterClass, "cls"), (beginDtm, "bdtm"),
               (endDtm, "edtm"))
VH_JSON_RECORD_EXTERN(CharacterBan)

// The diary progress of one character, built on the client: completion and collected count per
// chapter, chapter 0 (always open) first, then the chapters the character has, in the order
// pattern, weakness, likes, interview. The lists are never serialised.
struct CharacterRecord
{
    std::optional<Character> character;
    std::optional<std::vector<bool>> boolList;
    std::optional<std::vector<int32_t>> countList;

    void createRecord();
    void createCollectCounts();
    void createRecordCompetions();
    const std::optional<std::vector<bool>>& RecordCompletions() const { return boolList; }
    const std::optional<std::vector<int32_t>>& CollectCounts() const { return countList; }
};
VH_JSON_RECORD(CharacterRecord, (character, "character"))
VH_JSON_RECORD_EXTERN(CharacterRecord)

} // namespace Varnholt::Model
