#pragma once

#include "model/records/IlvennePassRecords.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// The season pass on the game server: the player's progress per episode, opening, buying and
// stopping an episode, and receiving rewards. The builders send at once and return the running
// request for the caller's waiter; flags travel as "True"/"False", statuses as their numbers, and a
// POST carries the given progress record as its body.
class IlvennePassApi
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;
    using IlvennePassReward = Varnholt::Model::IlvennePassReward;

    struct ProgressListResult
    {
        std::vector<IlvennePassProgress> ilvennePassProgressList;
        VH_JSON_FRIEND_RECORD(ProgressListResult, (ilvennePassProgressList))
        VH_JSON_FRIEND_RECORD_EXTERN(ProgressListResult)
    };
    struct ProgressResult
    {
        std::optional<IlvennePassProgress> ilvennePassProgress;
        VH_JSON_FRIEND_RECORD(ProgressResult, (ilvennePassProgress))
        VH_JSON_FRIEND_RECORD_EXTERN(ProgressResult)
    };
    struct RewardResult
    {
        std::optional<IlvennePassReward> ilvennePassReward;
        VH_JSON_FRIEND_RECORD(RewardResult, (ilvennePassReward))
        VH_JSON_FRIEND_RECORD_EXTERN(RewardResult)
    };
    struct getProgressResult
    {
        std::optional<IlvennePassProgress> ilvennePassProgress;
        std::optional<std::vector<IlvennePassReward>> ilvennePassRewardList;
        VH_JSON_FRIEND_RECORD(getProgressResult, (ilvennePassProgress), (ilvennePassRewardList))
        VH_JSON_FRIEND_RECORD_EXTERN(getProgressResult)
    };

    static constexpr ApiEndpoint<ProgressListResult> kProgressList{ApiMethod::GET,
                                                                   "/ilvenne/pass/progress/all/{0}"};
    static constexpr ApiEndpoint<getProgressResult> kProgress{ApiMethod::GET,
                                                              "/ilvenne/pass/progress/{0}/{1}"};
    static constexpr ApiEndpoint<ProgressResult> kAddProgress{ApiMethod::GET,
                                                              "/ilvenne/pass/progress/add/{0}/{1}"};
    static constexpr ApiEndpoint<ProgressResult> kPaidProgress{ApiMethod::POST,
                                                               "/ilvenne/pass/progress/paid/progress/{0}"};
    static constexpr ApiEndpoint<ProgressResult> kPaidPoint{ApiMethod::POST,
                                                            "/ilvenne/pass/progress/paid/{0}/{1}"};
    static constexpr ApiEndpoint<ProgressResult> kUpdateProgressStatus{ApiMethod::POST,
                                                                       "/ilvenne/pass/progress/status/{0}"};
    static constexpr ApiEndpoint<RewardResult> kAddReward{ApiMethod::GET,
                                                          "/ilvenne/pass/reward/add/{0}/{1}/{2}"};
    static constexpr ApiEndpoint<getProgressResult> kAddRewardAvailable{
        ApiMethod::POST, "/ilvenne/pass/reward/add/Available/{0}"};

    // Every episode the player ever opened, one record each.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> getProgressList(int64_t userNum)
    {
        return kProgressList.Send({userNum});
    }
    // One episode's progress and every reward received in it.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> getProgress(int64_t userNum,
                                                                                 int32_t episode)
    {
        return kProgress.Send({userNum, episode});
    }
    // Opens the episode for the first time and makes it the running one.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> addProgress(int64_t userNum,
                                                                                 int32_t episode)
    {
        return kAddProgress.Send({userNum, episode});
    }
    // Buys VHPass ("False") or VHPass+ ("True").
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    paidProgress(const IlvennePassProgress& progress, bool premium);
    // Buys points: a number of steps (isPackage false) or the package (true).
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    paidPoint(const IlvennePassProgress& progress, int32_t point, bool isPackage);
    // The status goes into the path as its number: 1 resumes the episode, 0 stops it.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    updateProgressStatus(const IlvennePassProgress& progress, int32_t status);
    // The same with a pass status (QeE_ILVENNE_PASS_STATUS, which lives with the lobby's screens).
    template <typename Status>
    requires std::is_enum_v<Status>
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    updateProgressStatus(const IlvennePassProgress& progress, Status status)
    {
        return updateProgressStatus(progress, static_cast<int32_t>(status));
    }
    // The reward of one slot: episode, step, paid row.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> addReward(int32_t episode, int32_t step,
                                                                               bool paid)
    {
        return kAddReward.Send({episode, step, paid});
    }
    // Every reward of the episode that can be received now; only the reward list is read.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    addRewardAvailable(int32_t episode, const IlvennePassProgress& progress);

    // The signed-in player's progress list for screens outside the pass manager: no loading
    // overlay; resCallback only on success (a failure, or no signed-in player, is logged).
    static void RequestGetProgressList(std::function<void(std::shared_ptr<ProgressListResult>)> resCallback);
};
