#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "lobby/pass/QeE_ILVENNE_PASS_STATUS.h"
#include "model/records/AssetType.h"
#include "model/records/Goods.h"
#include "model/records/IlvennePassRecords.h"
#include "model/records/Notice.h"
#include "model/records/Product.h"
#include "net/api/ApiResultContainer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IAtlas;
class IlvennePassData;
namespace engine
{
class TextureAsset;
}

// One entry of the pass archive, made with all five fields at once. Episode 0 is the archive's
// closing entry.
struct QeArchiveItemInfo
{
    int32_t episode = 0;
    std::optional<Varnholt::Model::Product> ticket;
    std::optional<Varnholt::Model::Notice> notice;
    // None when the episode was never opened.
    std::optional<Varnholt::Model::IlvennePassProgress> progress;
    // Every threshold of the episode is reached.
    bool isClear = false;
};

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
    using EpisodeListCallback = std::function<void(std::optional<std::vector<Notice>>,
                                                   std::optional<std::vector<IlvennePassProgress>>,
                                                   std::optional<RequestDelegateError>)>;
    using ProgressCallback =
        std::function<void(std::optional<IlvennePassProgress>, std::optional<RequestDelegateError>)>;
    using RewardCallback =
        std::function<void(std::optional<IlvennePassReward>, std::optional<RequestDelegateError>)>;
    using RewardListCallback = std::function<void(std::optional<std::vector<IlvennePassReward>>,
                                                  std::optional<RequestDelegateError>)>;
    // (episode, status, isForce, isGoLastStep) for the open pass detail screen.
    using RefreshScene = std::function<void(int32_t, QeE_ILVENNE_PASS_STATUS, bool, bool)>;

    // The pass points of a whole episode (step 60).
    static constexpr int32_t kMaxPoint = 6000;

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

    // Forced, or with no cached notice or no cached progress: the forced progress and notice
    // requests side by side; when both answered, callback(cached notices, cached progress, none).
    // When either failed the callback is not called and the lobby home is shown. Otherwise calls
    // back at once with the caches.
    void RequestIlvennePassEpisodeList(EpisodeListCallback callback, bool isForce);
    // Opens an episode for the first time: the answer becomes the active pass and is cached under
    // the requested episode.
    void RequestOpenEpisode(int32_t episode, ProgressCallback callback);
    // Resumes (ACTIVE) or stops (DISABLE) an episode: the answer becomes the active pass, or none
    // when stopped, and is cached under the given progress's episode.
    void RequestUpdateEpisodeStatus(const IlvennePassProgress& progress, QeE_ILVENNE_PASS_STATUS status,
                                    ProgressCallback callback);
    // Buys VHPass or VHPass+ after a confirmation (messageKey is the question's text key); the
    // price is the ticket's, paid in EXPERIMENT_MEMORY. Without a ticket nothing happens; without
    // enough currency the shop is offered. callback (may be empty) follows the purchase's answer,
    // successful or not.
    void PurchaseVhPass(const IlvennePassProgress& progress, bool isPremium, const std::string& messageKey,
                        std::function<void()> callback);
    // Buys the paid pass without asking; raises the paid-episode refresh and redraws the currencies.
    void RequestPaidEpisode(const IlvennePassProgress& progress, bool isPremium, ProgressCallback callback);
    // Buys pass points (steps, or the package); callback may be empty.
    void RequestPaidPoint(const IlvennePassProgress& progress, int32_t point, bool isPackage,
                          ProgressCallback callback);
    // Receives one reward slot.
    void RequestReward(int32_t episode, int32_t step, bool isPaid, RewardCallback callback);
    // Receives every reward of the episode that can be received now.
    void RequestRewardAvailable(int32_t episode, const IlvennePassProgress& progress,
                                RewardListCallback callback);

    // ACTIVE without a cached progress; EXPIRED when its time has run out (tested first); CLEAR when
    // every threshold is reached; otherwise ACTIVE.
    [[nodiscard]] QeE_ILVENNE_PASS_STATUS GetProgressStatus(int32_t episode) const;
    // The progress exists and its end lies before now.
    [[nodiscard]] static bool IsExpiredProgress(const std::optional<IlvennePassProgress>& progress);
    // Raises the active pass's points, at most to 6000, and caches it; nothing without one.
    void AddActiveIlvennePassPoint(int32_t addPoint);

    // The redraw requests for the open pass detail screen. A handler may drop its own token while
    // it is called.
    [[nodiscard]] engine::Subscription AddOnRefreshScene(RefreshScene handler)
    {
        return _onRefreshScene.Add(std::move(handler));
    }

    // ---- Reward presentation ----

    // The goods of the rows merged (equal sub-types add up, into copies) and ordered: skin tickets,
    // skins by skin code, music, currencies, tickets, potential skills, supply boxes, boosters.
    // Other goods types (story chapters among them) are left out.
    [[nodiscard]] std::vector<Varnholt::Model::Goods>
    GetIlvennePassRewardList(const std::vector<const IlvennePassData*>& rows) const;
    // Adds the goods into the map under its sub-type: a copy for a new key, the amount otherwise.
    static void MergeGoods(std::map<std::string, Varnholt::Model::Goods>& map,
                           const Varnholt::Model::Goods& goods);
    // Sorts in place by the sort type's order (a member missing from its order sorts first).
    std::vector<Varnholt::Model::Goods>& SortList(std::vector<Varnholt::Model::Goods>& goodsList,
                                                  Varnholt::Model::GoodsType sortType) const;
    struct RewardIcon
    {
        std::string spriteName;
        IAtlas* spriteAtlas = nullptr;
        std::shared_ptr<engine::TextureAsset> texture;
    };
    // A picture for picture kinds ("rainbow" standing in for a missing one), else the icon sprite.
    [[nodiscard]] static RewardIcon GetIlvennePassRewardIcon(const Varnholt::Model::Goods& goods);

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
    [[nodiscard]] std::optional<IlvennePassProgress> CachedProgress(int32_t episode) const;
    void RaiseRefresh(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isGoLastStep) const
    {
        _onRefreshScene.Raise(episode, status, isForce, isGoLastStep);
    }

    std::vector<Notice> _ilvennePassNoticeList;
    std::map<int32_t, IlvennePassProgress> _ilvennePassProgressDic;
    std::map<int32_t, std::vector<IlvennePassReward>> _ilvennePassRewardDic;
    std::vector<Varnholt::Model::AssetType> _assetSortOrder{
        Varnholt::Model::AssetType::GEM, Varnholt::Model::AssetType::EXPERIMENT_MEMORY,
        Varnholt::Model::AssetType::GOLD, Varnholt::Model::AssetType::GORRINPOINT};
    std::vector<Varnholt::Model::SupplyBoxType> _supplySortOrder{
        Varnholt::Model::SupplyBoxType::OFFENSIVE_BOX, Varnholt::Model::SupplyBoxType::DEFENSIVE_BOX,
        Varnholt::Model::SupplyBoxType::ICE_BOX};
    std::vector<Varnholt::Model::BoosterType> _boosterSortOrder{Varnholt::Model::BoosterType::GOLD,
                                                                Varnholt::Model::BoosterType::GORRINPOINT,
                                                                Varnholt::Model::BoosterType::CHARACTER_EXP};
    engine::ui::EventList<int32_t, QeE_ILVENNE_PASS_STATUS, bool, bool> _onRefreshScene;
};
