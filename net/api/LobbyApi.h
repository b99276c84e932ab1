/*
 * Describes the lobby calls: one GET returns a wide summary of the player's state, and smaller
 * calls report latency, check for a running match and clear a tutorial step. Each endpoint
 * constant names the record its answer is read into, and the lower-case functions return the
 * request alone. RequestCheckRunningBattle goes further and attaches a handler. Endpoints whose
 * answer has no record here use the plain JSON Value.
 */
#pragma once

#include "engine/json/Json.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/BonusRewardEvent.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/LabGoods.h"
#include "model/records/LatencyModel.h"
#include "model/records/NavPreset.h"
#include "model/records/Product.h"
#include "model/records/PurchaseHistory.h"
#include "model/records/QuestProgress.h"
#include "model/records/TaskInfo.h"
#include "model/records/UpgradeLeagueInfo.h"
#include "model/records/VotePhase.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/PickUpApi.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The lobby summary, the latency report and the running-match check.
class LobbyApi
{
public:
    using Value = engine::json::Value;

    // The lobby summary. The single records are absent when the server sends null (no active
    // character, no vote season, no league promotion) and go back as null. The running pass
    // episode stays a JSON value until the pass records exist.
    struct LobbyInitResult
    {
        // The numbers and flags carry initializers because a default-made result would otherwise
        // hold indeterminate values; a 0 or false may therefore be just the starting value.
        int32_t activatedPotentialSkillId = 0;
        int32_t expiredPotentialSkillId = 0;
        // Test before use: an empty optional is a normal state, not a failed read. The same holds
        // for votePhase and upgradeLeagueInfo below.
        std::optional<Varnholt::Model::Character> activeCharacter;
        int32_t carnivorousTenPlay = 0;
        int32_t herivCount = 0;
        bool newDiaryCheck = false;
        // progressList further down has the same element type, so the compiler will not notice if
        // the two are mixed up.
        std::vector<Varnholt::Model::QuestProgress> questProgressList;
        bool newPostArrived = false;
        // A plain vector, unlike the optional list in InvenApi::InvenResult, so here a list that
        // was not sent cannot be told from an empty one.
        std::vector<Varnholt::Model::InvenGoods> invenGoodsList;
        bool weeklyQuestClear = false;
        bool dailyQuestClear = false;
        bool tutorialQuestClear = false;
        bool dailyEventQuestClear = false;
        bool iPassQuestClear = false;
        bool existBanCharacter = false;
        bool existBanMode = false;
        // Untyped JSON: code that reads it has to check the value's shape itself, as no record
        // does so.
        Value activeIlvennePass;
        std::vector<Varnholt::Model::PurchaseHistory> todaysPurchaseHistory;
        std::vector<Varnholt::Model::AttendanceEventRecord> attendanceEventRecords;
        std::vector<NavPresetGroup> navPresetGroups;
        std::vector<Varnholt::Model::QuestProgress> progressList;
        std::vector<Varnholt::Model::CharacterSkin> ownSkins;
        bool isExistExpiredReward = false;
        std::vector<Varnholt::Model::Promotion> userPromotions;
        std::vector<Varnholt::Model::BonusRewardEvent> bonusRewardEvents;
        std::optional<Varnholt::Model::VotePhase> votePhase;
        std::vector<Varnholt::Model::LabGoods> labList;
        bool isAdmin = false;
        bool isDefaultPerk = false;
        bool dormantAccount = false;
        int32_t dormantAccountDays = 0;
        int32_t rankPoint = 0;
        std::optional<Varnholt::Model::UpgradeLeagueInfo> upgradeLeagueInfo;
        // The element types of this list and the next belong to PickUpApi, which is why this
        // header includes PickUpApi.h.
        std::vector<PickUpApi::PickUpEvent> pickUpEvents;
        std::vector<PickUpApi::UserPickUpEvent> userPickUpEvents;
        // The members are named here a second time, in declaration order. A member added above has
        // to be added here too if it is to be read and written with the record.
        VH_JSON_FRIEND_RECORD(LobbyInitResult, (activatedPotentialSkillId), (expiredPotentialSkillId),
                              (activeCharacter), (carnivorousTenPlay), (herivCount), (newDiaryCheck),
                              (questProgressList), (newPostArrived), (invenGoodsList), (weeklyQuestClear),
                              (dailyQuestClear), (tutorialQuestClear), (dailyEventQuestClear),
                              (iPassQuestClear), (existBanCharacter), (existBanMode), (activeIlvennePass),
                              (todaysPurchaseHistory), (attendanceEventRecords), (navPresetGroups),
                              (progressList), (ownSkins), (isExistExpiredReward), (userPromotions),
                              (bonusRewardEvents), (votePhase), (labList), (isAdmin), (isDefaultPerk),
                              (dormantAccount), (dormantAccountDays), (rankPoint), (upgradeLeagueInfo),
                              (pickUpEvents), (userPickUpEvents))
        VH_JSON_FRIEND_RECORD_EXTERN(LobbyInitResult)
    };

    struct LobbyTutorialClearResult
    {
        // Empty when the cleared step brings no reward, so test it before reading.
        std::optional<Varnholt::Model::TaskReward> taskReward;
        VH_JSON_FRIEND_RECORD(LobbyTutorialClearResult, (taskReward))
        VH_JSON_FRIEND_RECORD_EXTERN(LobbyTutorialClearResult)
    };

    static constexpr ApiEndpoint<LobbyInitResult> kLobby{ApiMethod::GET, "/lobby"};
    static constexpr ApiEndpoint<Value> kLatencyLog{ApiMethod::POST, "/user/latency"};
    static constexpr ApiEndpoint<Value> kCheckRunningBattle{ApiMethod::GET, "/checkRunningBattle"};
    // {0} takes the step: clearStep 3 asks for "/scenario/lobbyTutorial/clear/3".
    static constexpr ApiEndpoint<LobbyTutorialClearResult> kLobbyTutorialClear{
        ApiMethod::GET, "/scenario/lobbyTutorial/clear/{0}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> lobby() { return kLobby.Send(); }
    // Defined in the source file, which includes the JSON record code needed to write the body.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    latencyLog(const Varnholt::Model::LatencyHttpModel& log);
    // Returns only the request; RequestCheckRunningBattle below passes this same request on with a
    // handler attached.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> checkRunningBattle()
    {
        return kCheckRunningBattle.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> lobbyTutorialClear(int32_t clearStep)
    {
        return kLobbyTutorialClear.Send({clearStep});
    }

    // Calls back without arguments once the server answered; the answer is not read.
    static void RequestCheckRunningBattle(std::function<void()> resCallBack);
};
