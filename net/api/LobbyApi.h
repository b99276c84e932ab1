#pragma once

#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The lobby summary, the latency report and the running-match check.
class LobbyApi
{
public:
    using Value = engine::json::Value;

    // The lobby summary. Members whose records belong to the account state, quests, shop and
    // events travel as JSON values until the lobby's data load reads them into those records.
    struct LobbyInitResult
    {
        int32_t activatedPotentialSkillId = 0;
        int32_t expiredPotentialSkillId = 0;
        Value activeCharacter;
        int32_t carnivorousTenPlay = 0;
        int32_t herivCount = 0;
        bool newDiaryCheck = false;
        std::vector<Value> questProgressList;
        bool newPostArrived = false;
        std::vector<Value> invenGoodsList;
        bool weeklyQuestClear = false;
        bool dailyQuestClear = false;
        bool tutorialQuestClear = false;
        bool dailyEventQuestClear = false;
        bool iPassQuestClear = false;
        bool existBanCharacter = false;
        bool existBanMode = false;
        Value activeIlvennePass;
        std::vector<Value> todaysPurchaseHistory;
        std::vector<Value> attendanceEventRecords;
        std::vector<Value> navPresetGroups;
        std::vector<Value> progressList;
        std::vector<Value> ownSkins;
        bool isExistExpiredReward = false;
        std::vector<Value> userPromotions;
        std::vector<Value> bonusRewardEvents;
        Value votePhase;
        std::vector<Value> labList;
        bool isAdmin = false;
        bool isDefaultPerk = false;
        bool dormantAccount = false;
        int32_t dormantAccountDays = 0;
        int32_t rankPoint = 0;
        Value upgradeLeagueInfo;
        std::vector<Value> pickUpEvents;
        std::vector<Value> userPickUpEvents;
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
    };

    struct LobbyTutorialClearResult
    {
        Value taskReward;
        VH_JSON_FRIEND_RECORD(LobbyTutorialClearResult, (taskReward))
    };

    static constexpr ApiEndpoint<LobbyInitResult> kLobby{ApiMethod::GET, "/lobby"};
    static constexpr ApiEndpoint<Value> kLatencyLog{ApiMethod::POST, "/user/latency"};
    static constexpr ApiEndpoint<Value> kCheckRunningBattle{ApiMethod::GET, "/checkRunningBattle"};
    static constexpr ApiEndpoint<LobbyTutorialClearResult> kLobbyTutorialClear{
        ApiMethod::GET, "/scenario/lobbyTutorial/clear/{0}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> lobby() { return kLobby.Send(); }
    // `log` is the latency record as its writer gives it.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> latencyLog(const Value& log)
    {
        return kLatencyLog.Send({}, log);
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> checkRunningBattle()
    {
        return kCheckRunningBattle.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> lobbyTutorialClear(int32_t clearStep)
    {
        return kLobbyTutorialClear.Send({clearStep});
    }

    // Calls back without arguments once the server answered; the answer is not read.
    static void RequestCheckRunningBattle(std::function<void()> resCallBack)
    {
        ApiEndpointRequest<Value>(checkRunningBattle(),
                                  [resCallBack = std::move(resCallBack)](std::shared_ptr<Value>)
                                  {
                                      if (resCallBack)
                                          resCallBack();
                                  });
    }
};
