#pragma once

#include "core/QeSingleton.h"
#include "model/records/IlvennePassRecords.h"
#include "model/records/Notice.h"
#include "net/api/ApiResultContainer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The player's season-pass state for the run: the running episode (the active pass), the progress
// cache by episode, the received rewards by episode and the pass notices, and the requests that
// fill them. Callbacks get (result, error) with exactly one set, on the main thread, at most once;
// a failure the central error handling keeps calls nothing back (the loading overlay then closes
// by itself). Main thread only.
class QeIlvennePassManager : public QeSingleton<QeIlvennePassManager>
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;
    using IlvennePassReward = Varnholt::Model::IlvennePassReward;
    using Notice = Varnholt::Model::Notice;
    using ProgressListCallback = std::function<void(std::optional<std::vector<IlvennePassProgress>>,
                                                    std::optional<RequestDelegateError>)>;
    using NoticeListCallback =
        std::function<void(std::optional<std::vector<Notice>>, std::optional<RequestDelegateError>)>;
    using EpisodeCallback =
        std::function<void(std::optional<IlvennePassProgress>, std::vector<IlvennePassReward>,
                           std::optional<RequestDelegateError>)>;

    // The running episode; none when no episode runs.
    std::optional<IlvennePassProgress> p_activeIlvennePass;

    // Empties the notices, the progress cache and the reward cache; the active pass stays.
    void ClearCaching();

    // Forced, or with an empty progress cache: asks the server for the signed-in player's progress
    // list, stores each record under its episode and calls back with every cached record. Otherwise
    // calls back at once with the cached records, without a request.
    void RequestIlvennePassProgress(ProgressListCallback callback, bool isForce);
    // Forced, or with no cached notice: asks the notice service for the pass notices; an answer
    // replaces the cached list, and the callback gets the cached list. A failed request calls back
    // with the error and keeps the cached list. Otherwise calls back at once with the cached list.
    void RequestIlvennePassNotice(NoticeListCallback callback, bool isForce);

    // Forced, or when either cache lacks the episode: asks the server for the episode's progress and
    // received rewards, stores them and calls back with what is cached for the episode (a progress
    // the answer lacks reads as none). Otherwise calls back at once with the cache.
    void RequestIlvennePassEpisode(int32_t episode, EpisodeCallback callback, bool isForce);

    // Stores a progress record under its episode; when it is the active pass's episode, the record
    // becomes the active pass (or none, when its status is 0: the episode stopped).
    void UpdateProgress(const IlvennePassProgress& progress);
    // Adds a received reward to its episode's list, unless the list holds the same step and paid
    // flag already; a granted skin reaches the player state.
    void UpdateReward(const IlvennePassReward& reward);
    // An active pass exists and belongs to the episode.
    [[nodiscard]] bool IsActiveIlvennePass(int32_t episode) const;

    // What is cached, for the pass screens and tests.
    [[nodiscard]] const std::vector<Notice>& p_ilvennePassNoticeList() const
    {
        return _ilvennePassNoticeList;
    }
    [[nodiscard]] const std::map<int32_t, IlvennePassProgress>& p_ilvennePassProgressDic() const
    {
        return _ilvennePassProgressDic;
    }
    [[nodiscard]] const std::map<int32_t, std::vector<IlvennePassReward>>& p_ilvennePassRewardDic() const
    {
        return _ilvennePassRewardDic;
    }

private:
    friend class QeSingleton<QeIlvennePassManager>;
    QeIlvennePassManager() = default;

    [[nodiscard]] std::vector<IlvennePassProgress> CachedProgressList() const;

    std::vector<Notice> _ilvennePassNoticeList;
    std::map<int32_t, IlvennePassProgress> _ilvennePassProgressDic;
    std::map<int32_t, std::vector<IlvennePassReward>> _ilvennePassRewardDic;
};
