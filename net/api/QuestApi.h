#pragma once

#include "model/records/Goods.h"
#include "model/records/QuestProgress.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/ApiResultContainer.h"

#include <functional>
#include <memory>
#include <vector>

// The player's quests on the game server: the list, clearing one or all of a renewal type, what
// is left to collect, the event quests, the share reward and replacing a quest. No wrapper changes
// account state: the quest manager and the screens do.
class QuestApi
{
public:
    struct ListResult
    {
        bool isExistExpiredReward = false;
        std::vector<Varnholt::Model::QuestProgress> progressList;
        VH_JSON_FRIEND_RECORD(ListResult, (isExistExpiredReward), (progressList))
        VH_JSON_FRIEND_RECORD_EXTERN(ListResult)
    };
    struct ClearResult
    {
        Varnholt::Model::Goods reward;
        Varnholt::Model::QuestProgress progress;
        VH_JSON_FRIEND_RECORD(ClearResult, (reward), (progress))
        VH_JSON_FRIEND_RECORD_EXTERN(ClearResult)
    };
    struct ClearAllResult
    {
        bool isExistExpiredReward = false;
        std::vector<Varnholt::Model::QuestProgress> progressList;
        VH_JSON_FRIEND_RECORD(ClearAllResult, (isExistExpiredReward), (progressList))
        VH_JSON_FRIEND_RECORD_EXTERN(ClearAllResult)
    };
    struct ShareGameResult
    {
        bool quest = false;
        VH_JSON_FRIEND_RECORD(ShareGameResult, (quest))
        VH_JSON_FRIEND_RECORD_EXTERN(ShareGameResult)
    };
    struct clearCheckResult
    {
        bool dailyQuestClear = false;
        bool weeklyQuestClear = false;
        bool tutorialQuestClear = false;
        bool dailyEventQuestClear = false;
        bool iPassQuestClear = false;
        VH_JSON_FRIEND_RECORD(clearCheckResult, (dailyQuestClear), (weeklyQuestClear), (tutorialQuestClear),
                              (dailyEventQuestClear), (iPassQuestClear))
        VH_JSON_FRIEND_RECORD_EXTERN(clearCheckResult)
    };

    static constexpr ApiEndpoint<ListResult> kListAll{ApiMethod::GET, "/quest/all"};
    static constexpr ApiEndpoint<clearCheckResult> kClearCheck{ApiMethod::GET, "/quest/clear/check"};
    static constexpr ApiEndpoint<ClearResult> kClear{ApiMethod::GET, "/quest/clear/{0}"};
    static constexpr ApiEndpoint<ShareGameResult> kShareGameResult{ApiMethod::GET, "/quest/shareGameResult"};
    static constexpr ApiEndpoint<ShareGameResult> kReplaceProgress{ApiMethod::GET, "/quest/replaceProgress/{0}"};
    static constexpr ApiEndpoint<ListResult> kGemEventList{ApiMethod::GET, "/quest/gemEvent"};
    static constexpr ApiEndpoint<ListResult> kVoteEventList{ApiMethod::GET, "/quest/voteEvent"};
    static constexpr ApiEndpoint<ClearAllResult> kClearAll{ApiMethod::GET, "/quest/allClear/{0}"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ListAll() { return kListAll.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> clearCheck() { return kClearCheck.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    Clear(const Varnholt::Model::QuestProgress& questProgress)
    {
        return kClear.Send({questProgress.questProgressId});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetShareGameResult()
    {
        return kShareGameResult.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    ReplaceProgress(const Varnholt::Model::QuestProgress& questProgress)
    {
        return kReplaceProgress.Send({questProgress.questProgressId});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GemEventList() { return kGemEventList.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> VoteEventList() { return kVoteEventList.Send(); }
    // The renewal type travels as its number.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ClearAll(Varnholt::Model::QuestRenewalType renewalType)
    {
        return kClearAll.Send({ApiPathArg::Number(renewalType)});
    }

    // resCallback gets the result, then callback(true); after an error callback(false) only.
    static void RequestListAll(std::function<void(std::shared_ptr<ListResult>)> resCallback,
                               std::function<void(bool)> callback);
    // Without the loading overlay; an error reaches no caller.
    static void RequestClearCheck(std::function<void(std::shared_ptr<clearCheckResult>)> resCallback);
    // An error is logged, then handed to errCallback.
    static void RequestClear(const Varnholt::Model::QuestProgress& questProgress,
                             std::function<void(std::shared_ptr<ClearResult>)> resCallback,
                             std::function<void(const RequestDelegateError&)> errCallback);
    // Without the loading overlay; an error reaches no caller.
    static void RequestShareGameResult(std::function<void(std::shared_ptr<ShareGameResult>)> resCallback);
    // The same; an error is logged, then handed to errCallback (a card that may try again).
    static void RequestShareGameResult(std::function<void(std::shared_ptr<ShareGameResult>)> resCallback,
                                       std::function<void(const RequestDelegateError&)> errCallback);
    // The gem-use and vote-spend event quests; an error is logged and reaches no caller.
    static void RequestGemEventList(std::function<void(std::shared_ptr<ListResult>)> resCallback);
    static void RequestVoteEventList(std::function<void(std::shared_ptr<ListResult>)> resCallback);
    static void RequestReplaceProgress(const Varnholt::Model::QuestProgress& questProgress,
                                       std::function<void(std::shared_ptr<ShareGameResult>)> resCallback);
};
