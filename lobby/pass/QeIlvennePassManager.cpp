/*
 * Keeps the client's picture of the pass: the notices, progress and rewards by episode, and the
 * one progress that is active. Reading requests answer from these caches unless they lack the data
 * or the caller forces a fetch. Changing requests go through Send, which handles the overlay and
 * failures; their handlers write the answer into the caches, then call the callback, and those for
 * purchases and rewards also raise a refresh. Handlers reach the manager through Instance() rather
 * than a captured this. The last part merges and orders reward goods and picks their icons.
 */
#include "lobby/pass/QeIlvennePassManager.h"

#include "core/QeBuildIdentity.h"
#include "core/QeLogger.h"
#include "core/QeSceneSwitcher.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/ProductRows.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/IlvennePassApi.h"
#include "net/api/NoticeApi.h"
#include "net/api/RequestDelegate.h"
#include "resources/QeResourceManager.h"
#include "services/TessAsync.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/screens/QeUIPopupManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{

// A RequestReward that ends without a result logs as "[QeIlvennePassManager.RequestReward] no
// result".
void LogFailure(const char* operation, const RequestDelegateError& error)
{
    QeLogger::LogError(std::string("[QeIlvennePassManager.") + operation + "] " + error.message);
}

using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;

// A request of the pass endpoints: the overlay around it, the failure logged and reported.
template <class Result>
void Send(const char* operation, std::shared_ptr<Morwick::Http::HttpRequest> request,
          std::function<void(std::shared_ptr<Result>)> onSuccess,
          std::function<void(const RequestDelegateError&)> onError)
{
    // A null request means nothing was started, so onError runs before Send returns and the
    // overlay is not shown. Both handlers are called without a check for emptiness, so callers
    // pass lambdas that test their own callback first. The operation name is held as a bare
    // pointer until the answer comes; pass a string literal.
    if (!request)
    {
        // Logged where it failed; the caller still hears of it.
        onError(RequestDelegateError::CreateByException("the request could not be sent"));
        return;
    }
    // Shown after the null check, since the matching HideLoading sits in the completion handler
    // and would not run for a request that was not sent.
    IApiErrorPresenter::Current().ShowLoading(10);
    (void)RequestDelegate::request<Result>(
        std::move(request),
        [operation, onSuccess = std::move(onSuccess), onError = std::move(onError)](
            const std::optional<RequestDelegateError>& error, std::shared_ptr<Result> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            // An answer without a result object counts as a failure too, which lets the onSuccess
            // handlers dereference result without a check.
            if (error || !result)
            {
                const RequestDelegateError failure =
                    error ? *error : RequestDelegateError::CreateByException("no result");
                LogFailure(operation, failure);
                onError(failure);
                return;
            }
            onSuccess(std::move(result));
        });
}

// Gives the user's number, or logs the missing user and gives nullopt. The log does not reach the
// caller's callback, so RequestOpenEpisode still has to call its own fail.
std::optional<int64_t> SignedInUser(const char* operation)
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    if (!user)
    {
        LogFailure(operation, RequestDelegateError::CreateByException("no signed-in user"));
        return std::nullopt;
    }
    return user->userNum;
}

// A moment that is not set does not count as past, so a progress without expireDtm does not
// expire. The comparison is strict and in UTC: a moment equal to now has not passed yet.
bool IsBefore(const std::optional<engine::json::Instant>& moment)
{
    return moment && *moment < engine::Services::WallClock()->UtcNow();
}

// The lobby's bar shows the currencies again after a purchase, when the lobby is the loaded scene.
void RefreshCurrencies()
{
    if (!QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        return;
    if (QeUIL_LobbyGlobalUI* global = QeUIManager::Instance().p_lobbyGlobalUI())
        if (QeUIL_LobbyGlobalUI_NaviBar* bar = global->p_lobbyNaviBar())
            bar->GoodsListRefresh();
}

// Without a loaded pass table no episode counts as cleared, and the callers go on to their other
// statuses.
bool IsClearEpisode(int32_t episode, int32_t point)
{
    return GameDB::ilvennePass && GameDB::ilvennePass->IsClearEpisode(episode, point);
}

// Turns a goods sub type into a sort rank: its index in order, or -1 when the name is no member of
// E or the member is not listed. In an order of three, the last member gives 2; an unlisted one
// gives -1 and so sorts ahead of the listed ones.
template <class E> int PositionOf(const std::vector<E>& order, const std::string& name)
{
    const std::optional<E> member = engine::Enum<E>::FromName(name);
    if (!member)
        return -1;
    const auto found = std::find(order.begin(), order.end(), *member);
    return found == order.end() ? -1 : static_cast<int>(found - order.begin());
}

} // namespace

// Empties the three caches, so the next request that is not forced goes to the server again.
// p_activeIlvennePass is held apart from them and keeps its value here.
void QeIlvennePassManager::ClearCaching()
{
    _ilvennePassNoticeList.clear();
    _ilvennePassProgressDic.clear();
    _ilvennePassRewardDic.clear();
}

// Copies the entries out of the dictionary, so a callback can keep or change its list without
// touching the cache.
std::vector<QeIlvennePassManager::IlvennePassProgress> QeIlvennePassManager::CachedProgressList() const
{
    std::vector<IlvennePassProgress> list;
    list.reserve(_ilvennePassProgressDic.size());
    for (const auto& [episode, progress] : _ilvennePassProgressDic)
        list.push_back(progress);
    return list;
}

// Delivers the progress of the known episodes. The callback may run before this returns, when the
// cache answers or the request cannot start, or later from the completion handler; it gets either
// the list or an error. An empty callback is allowed and the call then just fills the cache.
void QeIlvennePassManager::RequestIlvennePassProgress(ProgressListCallback callback, bool isForce)
{
    // An empty cache looks the same as a player without progress, so for such a player the server
    // is asked on each call.
    if (!isForce && !_ilvennePassProgressDic.empty())
    {
        if (callback)
            callback(CachedProgressList(), std::nullopt);
        return;
    }
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    if (!user)
    {
        // Nobody to ask for: the caller hears of it as of any failed request.
        const RequestDelegateError error = RequestDelegateError::CreateByException("no signed-in user");
        LogFailure("RequestIlvennePassProgress", error);
        if (callback)
            callback(std::nullopt, error);
        return;
    }
    std::shared_ptr<Morwick::Http::HttpRequest> request = IlvennePassApi::getProgressList(user->userNum);
    if (!request)
    {
        // Logged where it failed; the caller still hears of it.
        if (callback)
            callback(std::nullopt, RequestDelegateError::CreateByException("the request could not be sent"));
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(10);
    using Result = IlvennePassApi::ProgressListResult;
    (void)RequestDelegate::request<Result>(
        std::move(request),
        [callback = std::move(callback)](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<Result> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            if (error || !result)
            {
                const RequestDelegateError failure =
                    error ? *error : RequestDelegateError::CreateByException("no result");
                LogFailure("RequestIlvennePassProgress", failure);
                if (callback)
                    callback(std::nullopt, failure);
                return;
            }
            // The manager lives for the run; a test may have made a fresh one meanwhile.
            QeIlvennePassManager& manager = Instance();
            // Merges by episode: an entry in the answer replaces the cached one, and cached
            // episodes the answer leaves out stay. Unlike UpdateProgress, this path does not
            // change p_activeIlvennePass.
            for (const IlvennePassProgress& progress : result->ilvennePassProgressList)
                manager._ilvennePassProgressDic[progress.episode] = progress;
            if (callback)
                callback(manager.CachedProgressList(), std::nullopt);
        });
}

// Delivers the pass notices for the current language and platform. The cache holds one list and
// does not note its language, so after a language change the old texts are served until a caller
// forces the fetch or the caches are cleared.
void QeIlvennePassManager::RequestIlvennePassNotice(NoticeListCallback callback, bool isForce)
{
    if (!isForce && !_ilvennePassNoticeList.empty())
    {
        if (callback)
            callback(_ilvennePassNoticeList, std::nullopt);
        return;
    }
    // The notice service's own form: its overlay around the request, transport failures reach the
    // caller instead of the central box.
    ApiRequestOptions options;
    options.isHandleHttpError = false;
    // The notice service logs the failure itself.
    options.onError = [callback](const RequestDelegateError& error)
    {
        if (callback)
            callback(std::nullopt, error);
    };
    std::shared_ptr<Morwick::Http::HttpRequest> request =
        NoticeApi::notice(Varnholt::Model::NoticeType::ILVENNE_PASS, LocalizationDB::language,
                          QeBuildPlatformExtension::GetBuildPlatform());
    if (!request)
    {
        if (callback)
            callback(std::nullopt, RequestDelegateError::CreateByException("the request could not be sent"));
        return;
    }
    ApiEndpointRequest<NoticeApi::NoticeResult>(
        std::move(request),
        [callback](std::shared_ptr<NoticeApi::NoticeResult> result)
        {
            QeIlvennePassManager& manager = Instance();
            // The new list replaces the old one whole, unlike the merge of the progress list.
            // Without a result the held list stays and is what the callback gets.
            if (result)
                manager._ilvennePassNoticeList = result->notices;
            if (callback)
                callback(manager._ilvennePassNoticeList, std::nullopt);
        },
        std::move(options));
}

void QeIlvennePassManager::RequestIlvennePassEpisode(int32_t episode, EpisodeCallback callback, bool isForce)
{
    // Both lookups go through Instance() and read when called, not when created. The same lambdas
    // can therefore serve the cached path now and the completion handler later, where they see the
    // entries just written.
    const auto cachedProgress = [episode]() -> std::optional<IlvennePassProgress>
    {
        const auto& dic = Instance()._ilvennePassProgressDic;
        const auto found = dic.find(episode);
        return found != dic.end() ? std::optional<IlvennePassProgress>(found->second) : std::nullopt;
    };
    // An episode without an entry reads as an empty list, the same as an episode that has no
    // rewards.
    const auto cachedRewards = [episode]
    {
        const auto& dic = Instance()._ilvennePassRewardDic;
        const auto found = dic.find(episode);
        return found != dic.end() ? found->second : std::vector<IlvennePassReward>{};
    };
    // Both caches must know the episode. The progress list request fills progress alone, so an
    // episode known just from there still goes to the server for its rewards.
    if (!isForce && _ilvennePassProgressDic.contains(episode) && _ilvennePassRewardDic.contains(episode))
    {
        if (callback)
            callback(cachedProgress(), cachedRewards(), std::nullopt);
        return;
    }
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    if (!user)
    {
        const RequestDelegateError error = RequestDelegateError::CreateByException("no signed-in user");
        LogFailure("RequestIlvennePassEpisode", error);
        if (callback)
            callback(std::nullopt, {}, error);
        return;
    }
    std::shared_ptr<Morwick::Http::HttpRequest> request = IlvennePassApi::getProgress(user->userNum, episode);
    if (!request)
    {
        if (callback)
            callback(std::nullopt, {},
                     RequestDelegateError::CreateByException("the request could not be sent"));
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(10);
    using Result = IlvennePassApi::getProgressResult;
    (void)RequestDelegate::request<Result>(
        std::move(request),
        [episode, callback = std::move(callback), cachedProgress,
         cachedRewards](const std::optional<RequestDelegateError>& error, std::shared_ptr<Result> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            if (error || !result)
            {
                const RequestDelegateError failure =
                    error ? *error : RequestDelegateError::CreateByException("no result");
                LogFailure("RequestIlvennePassEpisode", failure);
                if (callback)
                    callback(std::nullopt, {}, failure);
                return;
            }
            QeIlvennePassManager& manager = Instance();
            // The rewards belong to the answer's episode; without a progress, to the one asked for.
            const int32_t answered =
                result->ilvennePassProgress ? result->ilvennePassProgress->episode : episode;
            // Goes through UpdateProgress instead of a plain write so that p_activeIlvennePass
            // follows when this is the active episode.
            if (result->ilvennePassProgress)
                manager.UpdateProgress(*result->ilvennePassProgress);
            // Replaces the episode's rewards whole and stores an empty list when the answer has
            // none. The entry then exists, which is what the cache check at the top looks for.
            manager._ilvennePassRewardDic[answered] =
                result->ilvennePassRewardList.value_or(std::vector<IlvennePassReward>{});
            if (callback)
                callback(cachedProgress(), cachedRewards(), std::nullopt);
        });
}

// Records a reward under its episode, creating the list if needed. Step and paid together identify
// an entry: step 5 paid and step 5 unpaid both stay, while a second step 5 paid is dropped and the
// held one kept.
void QeIlvennePassManager::UpdateReward(const IlvennePassReward& reward)
{
    std::vector<IlvennePassReward>& list = _ilvennePassRewardDic[reward.episode];
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&reward](const IlvennePassReward& held)
                                   { return held.step == reward.step && held.paid == reward.paid; });
    if (!known)
        list.push_back(reward);
    // Runs for an already known reward as well, so a repeated answer still passes its skin data on
    // to the player info.
    if (reward.rewardSkin)
        QePlayerInfo::Instance().ChangeCharacterSkinData(*reward.rewardSkin);
}

// Keeps the active progress and the cache in step. When the episode is the active one, a non-zero
// status replaces the active progress and status 0 ends it. Progress of another episode goes to
// the cache alone and does not become active; RequestOpenEpisode and RequestUpdateEpisodeStatus do
// that.
void QeIlvennePassManager::UpdateProgress(const IlvennePassProgress& progress)
{
    if (p_activeIlvennePass && p_activeIlvennePass->episode == progress.episode)
    {
        if (progress.status != 0)
            p_activeIlvennePass = progress;
        else
            p_activeIlvennePass.reset();
    }
    _ilvennePassProgressDic[progress.episode] = progress;
}

// Asks p_activeIlvennePass, not the cached status, so the answer is false for any episode while
// none is active.
bool QeIlvennePassManager::IsActiveIlvennePass(int32_t episode) const
{
    return p_activeIlvennePass && p_activeIlvennePass->episode == episode;
}

// Returns a copy, which later updates do not reach, or nullopt for an episode that is not cached.
std::optional<QeIlvennePassManager::IlvennePassProgress>
QeIlvennePassManager::CachedProgress(int32_t episode) const
{
    const auto found = _ilvennePassProgressDic.find(episode);
    return found != _ilvennePassProgressDic.end() ? std::optional<IlvennePassProgress>(found->second)
                                                  : std::nullopt;
}

// Delivers notices and progress together. Both caches must be filled to answer at once; otherwise
// both are fetched, even if just one was empty.
void QeIlvennePassManager::RequestIlvennePassEpisodeList(EpisodeListCallback callback, bool isForce)
{
    if (!isForce && !_ilvennePassNoticeList.empty() && !_ilvennePassProgressDic.empty())
    {
        if (callback)
            callback(_ilvennePassNoticeList, CachedProgressList(), std::nullopt);
        return;
    }
    // The two requests write to the caches themselves, so their callbacks drop the data and pass
    // on just success or failure. They are forced so that a filled cache does not stand in for a
    // fresh answer. On failure the scene changes to the lobby and callback is not called, so a
    // caller must not count on hearing back.
    TessAsync::Parallel(
        {[](TessAsync::Completion done)
         { Instance().RequestIlvennePassProgress([done](auto, auto error) { done(!error); }, true); },
         [](TessAsync::Completion done)
         { Instance().RequestIlvennePassNotice([done](auto, auto error) { done(!error); }, true); }})
        .OnSuccess(
            [callback]
            {
                QeIlvennePassManager& manager = Instance();
                if (callback)
                    callback(manager._ilvennePassNoticeList, manager.CachedProgressList(), std::nullopt);
            })
        .OnFail([] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None); })
        .Excute(nullptr);
}

// Asks the server to open an episode and makes the answered progress the active one. A missing
// user, an unsent request and a failed answer reach the callback through the same fail.
void QeIlvennePassManager::RequestOpenEpisode(int32_t episode, ProgressCallback callback)
{
    const auto fail = [callback](const RequestDelegateError& error)
    {
        if (callback)
            callback(std::nullopt, error);
    };
    const std::optional<int64_t> user = SignedInUser("RequestOpenEpisode");
    if (!user)
        return fail(RequestDelegateError::CreateByException("no signed-in user"));
    using Result = IlvennePassApi::ProgressResult;
    Send<Result>(
        "RequestOpenEpisode", IlvennePassApi::addProgress(*user, episode),
        [episode, callback](std::shared_ptr<Result> result)
        {
            QeIlvennePassManager& manager = Instance();
            // Assigned even when the answer has no progress, which leaves no episode active; the
            // cache entry is not changed in that case.
            manager.p_activeIlvennePass = result->ilvennePassProgress;
            if (result->ilvennePassProgress)
                manager._ilvennePassProgressDic[episode] = *result->ilvennePassProgress;
            if (callback)
                callback(result->ilvennePassProgress, std::nullopt);
        },
        fail);
}

void QeIlvennePassManager::RequestUpdateEpisodeStatus(const IlvennePassProgress& progress,
                                                      QeE_ILVENNE_PASS_STATUS status,
                                                      ProgressCallback callback)
{
    const auto fail = [callback](const RequestDelegateError& error)
    {
        if (callback)
            callback(std::nullopt, error);
    };
    // Copied out because progress refers to the caller's object, which may be gone when the answer
    // comes.
    const int32_t episode = progress.episode;
    using Result = IlvennePassApi::ProgressResult;
    Send<Result>(
        "RequestUpdateEpisodeStatus", IlvennePassApi::updateProgressStatus(progress, status),
        [episode, status, callback](std::shared_ptr<Result> result)
        {
            QeIlvennePassManager& manager = Instance();
            // DISABLE ends the active pass whatever progress the answer brings, though the cache
            // below still takes that progress. Any other status makes the answered progress the
            // active one.
            if (status == QeE_ILVENNE_PASS_STATUS::DISABLE)
                manager.p_activeIlvennePass.reset();
            else
                manager.p_activeIlvennePass = result->ilvennePassProgress;
            if (result->ilvennePassProgress)
                manager._ilvennePassProgressDic[episode] = *result->ilvennePassProgress;
            // The callback gets the cached progress, so an answer without one still yields the
            // last known state.
            if (callback)
                callback(manager.CachedProgress(episode), std::nullopt);
        },
        fail);
}

// Offers the episode's ticket in a message box, then either buys it or points to the shop. The
// callback runs once the purchase request has ended, in success or failure. It does not run when
// the ticket or the box is missing, the player declines, or the balance is too low.
void QeIlvennePassManager::PurchaseVhPass(const IlvennePassProgress& progress, bool isPremium,
                                          const std::string& messageKey, std::function<void()> callback)
{
    const Varnholt::Model::Product* ticket = isPremium
                                                 ? ProductDB::GetPremiumIlvennePassTicket(progress.episode)
                                                 : ProductDB::GetIlvennePassTicket(progress.episode);
    if (ticket == nullptr)
        return;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeIlvennePassManager.PurchaseVhPass] no message box");
        return;
    }
    // The handler takes the price and a copy of progress, so it depends neither on the product row
    // nor on the caller's reference when the player answers.
    const float price = ticket->price;
    box->ShowMessage(
        LocalizationDB::Dynamic(messageKey), LocalizationDB::Dynamic("ILVENNEPASS_SP_06_TITLE"),
        QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [progress, isPremium, price, callback](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                return;
            // The balance is read when the player answers, not when the box opens, so changes in
            // between count. Without a user it is 0, and a ticket with a price above 0 then leads
            // to the shop question.
            const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
            const int32_t owned =
                user ? user->getAssetValue(Varnholt::Model::AssetType::EXPERIMENT_MEMORY) : 0;
            // An exact balance is enough: at a price of 300, owning 300 sends the request and
            // owning 299 opens the second box.
            if (price <= static_cast<float>(owned))
            {
                Instance().RequestPaidEpisode(progress, isPremium,
                                              [callback](auto, auto)
                                              {
                                                  if (callback)
                                                      callback();
                                              });
                return;
            }
            if (QeUIG_MessageBox* shortBox = QeUIManager::Instance().p_messageBox())
                shortBox->ShowMessage(
                    LocalizationDB::Dynamic("HV_AP_21"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                    [](QeE_MESSAGE_BOX_CONFIRM_TYPE shortAnswer)
                    {
                        if (shortAnswer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                            return;
                        // Only an open offer is closed: none is made for it.
                        const std::string offer =
                            QeUIPopupManager::AssetName(QeE_UIPopup_Type::IlvennePassVHPass);
                        // The object's name is matched by its start, so anything appended to the
                        // asset name does not matter. The loop ends right after Close and does not
                        // walk on over a list that closing may have changed.
                        for (QeUIPopup* popup : QeUIPopupManager::Instance().ActivePopups())
                            if (popup != nullptr && popup->Owner() != nullptr &&
                                popup->Owner()->ActiveInHierarchy() &&
                                popup->Owner()->Name().starts_with(offer))
                            {
                                popup->Close();
                                break;
                            }
                        // Stands outside the loop, so the shop opens even when no offer was on
                        // screen.
                        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, QeE_UI_PART::L_Shop_Item);
                    });
        });
}

// Buys the paid pass of an episode. On success the order is cache, callback, refresh, currencies,
// so the callback and the refresh's listeners both find the new progress in the cache. A failure
// reaches the callback without a refresh.
void QeIlvennePassManager::RequestPaidEpisode(const IlvennePassProgress& progress, bool isPremium,
                                              ProgressCallback callback)
{
    using Result = IlvennePassApi::ProgressResult;
    Send<Result>(
        "RequestPaidEpisode", IlvennePassApi::paidProgress(progress, isPremium),
        [isPremium, callback, asked = progress.episode](std::shared_ptr<Result> result)
        {
            QeIlvennePassManager& manager = Instance();
            // The asked episode stands in when the answer has no progress, so the refresh still
            // names an episode.
            const int32_t episode =
                result->ilvennePassProgress ? result->ilvennePassProgress->episode : asked;
            if (result->ilvennePassProgress)
                manager.UpdateProgress(*result->ilvennePassProgress);
            if (callback)
                callback(manager.CachedProgress(episode), std::nullopt);
            // Two facts pick the announcement, expiry and premium: a premium purchase gives
            // DISABLE_PREMIUM_PAID_EPISODE (305) if the answered progress has expired and
            // PREMIUM_PAID_EPISODE (306) otherwise. An answer without progress counts as not
            // expired.
            QeE_ILVENNE_PASS_STATUS status;
            if (IsExpiredProgress(result->ilvennePassProgress))
                status = isPremium ? QeE_ILVENNE_PASS_STATUS::DISABLE_PREMIUM_PAID_EPISODE
                                   : QeE_ILVENNE_PASS_STATUS::DISABLE_PAID_EPISODE;
            else
                status = isPremium ? QeE_ILVENNE_PASS_STATUS::PREMIUM_PAID_EPISODE
                                   : QeE_ILVENNE_PASS_STATUS::PAID_EPISODE;
            manager.RaiseRefresh(episode, status, true, true);
            RefreshCurrencies();
        },
        [callback](const RequestDelegateError& error)
        {
            if (callback)
                callback(std::nullopt, error);
        });
}

void QeIlvennePassManager::RequestPaidPoint(const IlvennePassProgress& progress, int32_t point,
                                            bool isPackage, ProgressCallback callback)
{
    using Result = IlvennePassApi::ProgressResult;
    Send<Result>(
        "RequestPaidPoint", IlvennePassApi::paidPoint(progress, point, isPackage),
        [callback, asked = progress.episode](std::shared_ptr<Result> result)
        {
            QeIlvennePassManager& manager = Instance();
            if (result->ilvennePassProgress)
                manager.UpdateProgress(*result->ilvennePassProgress);
            // Unlike in RequestPaidEpisode, the callback gets the answer's own progress, which can
            // be nullopt without an error.
            if (callback)
                callback(result->ilvennePassProgress, std::nullopt);
            const std::optional<IlvennePassProgress>& answer = result->ilvennePassProgress;
            const int32_t episode = answer ? answer->episode : asked;
            // This value stays when the answer has no progress, or one that is neither finished
            // nor expired. The tests below run the other way round from GetProgressStatus: an
            // episode both finished and expired is announced as CLEAR here and reads as EXPIRED
            // there.
            QeE_ILVENNE_PASS_STATUS status = QeE_ILVENNE_PASS_STATUS::PAID_STEP_LEVEL;
            // A finished episode counts as cleared even after its time ran out.
            if (answer && IsClearEpisode(episode, answer->point))
                status = QeE_ILVENNE_PASS_STATUS::CLEAR;
            else if (answer && IsBefore(answer->expireDtm))
                status = QeE_ILVENNE_PASS_STATUS::DISABLE_PAID_STEP_LEVEL;
            manager.RaiseRefresh(episode, status, true, true);
            RefreshCurrencies();
        },
        [callback](const RequestDelegateError& error)
        {
            if (callback)
                callback(std::nullopt, error);
        });
}

void QeIlvennePassManager::RequestReward(int32_t episode, int32_t step, bool isPaid, RewardCallback callback)
{
    using Result = IlvennePassApi::RewardResult;
    Send<Result>(
        "RequestReward", IlvennePassApi::addReward(episode, step, isPaid),
        [episode, callback](std::shared_ptr<Result> result)
        {
            QeIlvennePassManager& manager = Instance();
            // Set before the callback and the refresh, so an inventory read started by either of
            // them already finds the flag set.
            if (const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager())
                inventory->SetInstantForceRefresh(true);
            if (result->ilvennePassReward)
                manager.UpdateReward(*result->ilvennePassReward);
            if (callback)
                callback(result->ilvennePassReward, std::nullopt);
            // Raised after UpdateReward, so listeners find the new reward in the cache. It carries
            // the episode's own status instead of a purchase announcement.
            manager.RaiseRefresh(episode, manager.GetProgressStatus(episode), true, false);
        },
        [callback](const RequestDelegateError& error)
        {
            if (callback)
                callback(std::nullopt, error);
        });
}

// Asks for an episode's available rewards in one request and takes a list back. A missing list
// reads as empty: the callback then gets an empty list without an error, and the refresh is raised
// all the same.
void QeIlvennePassManager::RequestRewardAvailable(int32_t episode, const IlvennePassProgress& progress,
                                                  RewardListCallback callback)
{
    using Result = IlvennePassApi::getProgressResult;
    Send<Result>(
        "RequestRewardAvailable", IlvennePassApi::addRewardAvailable(episode, progress),
        [episode, callback](std::shared_ptr<Result> result)
        {
            QeIlvennePassManager& manager = Instance();
            if (const std::shared_ptr<QeInvenManager>& inventory = QePlayerInfo::Instance().p_invenManager())
                inventory->SetInstantForceRefresh(true);
            const std::vector<IlvennePassReward> rewards =
                result->ilvennePassRewardList.value_or(std::vector<IlvennePassReward>{});
            // Merged one by one, so rewards already held for the episode stay, unlike in
            // RequestIlvennePassEpisode, which replaces the list.
            for (const IlvennePassReward& reward : rewards)
                manager.UpdateReward(reward);
            if (callback)
                callback(rewards, std::nullopt);
            manager.RaiseRefresh(episode, manager.GetProgressStatus(episode), true, true);
        },
        [callback](const RequestDelegateError& error)
        {
            if (callback)
                callback(std::nullopt, error);
        });
}

// Derives the status from the cached progress without asking the server. Expiry wins over
// completion. An episode with no cached progress also reads as ACTIVE, so this does not tell
// whether it is the active pass; IsActiveIlvennePass does.
QeE_ILVENNE_PASS_STATUS QeIlvennePassManager::GetProgressStatus(int32_t episode) const
{
    const std::optional<IlvennePassProgress> progress = CachedProgress(episode);
    if (!progress)
        return QeE_ILVENNE_PASS_STATUS::ACTIVE;
    if (IsBefore(progress->expireDtm))
        return QeE_ILVENNE_PASS_STATUS::EXPIRED;
    if (IsClearEpisode(episode, progress->point))
        return QeE_ILVENNE_PASS_STATUS::CLEAR;
    return QeE_ILVENNE_PASS_STATUS::ACTIVE;
}

bool QeIlvennePassManager::IsExpiredProgress(const std::optional<IlvennePassProgress>& progress)
{
    return progress && IsBefore(progress->expireDtm);
}

// Raises the active pass's points on the client alone, without a request; a later progress from
// the server for that episode overwrites them.
void QeIlvennePassManager::AddActiveIlvennePassPoint(int32_t addPoint)
{
    if (!p_activeIlvennePass)
        return;
    // Works on a copy, since UpdateProgress assigns to p_activeIlvennePass itself, and goes
    // through there so that the cache gets the same points.
    IlvennePassProgress raised = *p_activeIlvennePass;
    // If kMaxPoint were 100, 95 points plus 10 would give 100, not 105.
    raised.point = std::min(kMaxPoint, raised.point + addPoint);
    UpdateProgress(raised);
}

// Sums up what a set of pass rows gives. Five kinds are merged by sub type, so rows with 100 and
// 50 of one asset become one entry of 150; skins, skin tickets and music keep an entry per row.
// Kinds without a case are left out. The result runs skin tickets, skins, music, assets, tickets,
// potential skills, supply boxes, boosters.
std::vector<Goods>
QeIlvennePassManager::GetIlvennePassRewardList(const std::vector<const IlvennePassData*>& rows) const
{
    std::map<std::string, Goods> assets, tickets, skills, boxes, boosters;
    // A std::map runs in key order, so the order in which tickets first appear in the rows is kept
    // separately.
    std::vector<std::string> ticketOrder;
    std::vector<Goods> skins, skinTickets, music;
    for (const IlvennePassData* row : rows)
    {
        if (row == nullptr || !row->goods)
            continue;
        const Goods& goods = *row->goods;
        switch (goods.goodsType())
        {
        case GoodsType::ASSET:
            MergeGoods(assets, goods);
            break;
        case GoodsType::TICKET:
            // Has to come before MergeGoods, which adds the key and would make this test fail for
            // a new ticket.
            if (!tickets.contains(goods.subType()))
                ticketOrder.push_back(goods.subType());
            MergeGoods(tickets, goods);
            break;
        case GoodsType::POTENTIAL_SKILL:
            MergeGoods(skills, goods);
            break;
        case GoodsType::SUPPLY_BOX:
            MergeGoods(boxes, goods);
            break;
        case GoodsType::BOOSTER:
            MergeGoods(boosters, goods);
            break;
        case GoodsType::CHARACTER_SKIN:
            skins.push_back(Goods::CopyOf(goods));
            break;
        case GoodsType::LIVE2D_SKIN_TICKET:
            skinTickets.push_back(Goods::CopyOf(goods));
            break;
        case GoodsType::BGM:
            music.push_back(Goods::CopyOf(goods));
            break;
        default:
            break;
        }
    }
    const auto values = [](const std::map<std::string, Goods>& map)
    {
        std::vector<Goods> list;
        for (const auto& [key, goods] : map)
            list.push_back(goods);
        return list;
    };
    // Compares the sub types as numbers, since as text 10 would come before 9. Equal skins keep
    // the order of their rows.
    std::stable_sort(skins.begin(), skins.end(),
                     [](const Goods& a, const Goods& b) { return a.GetIntSubType() < b.GetIntSubType(); });
    std::vector<Goods> result = skinTickets;
    const auto append = [&result](const std::vector<Goods>& part)
    { result.insert(result.end(), part.begin(), part.end()); };
    append(skins);
    append(music);
    std::vector<Goods> sorted = values(assets);
    // SortList returns a reference to sorted itself; append copies the goods into result before
    // sorted is filled with the next kind.
    append(SortList(sorted, GoodsType::ASSET));
    for (const std::string& key : ticketOrder)
        result.push_back(tickets.at(key));
    sorted = values(skills);
    append(SortList(sorted, GoodsType::POTENTIAL_SKILL));
    sorted = values(boxes);
    append(SortList(sorted, GoodsType::SUPPLY_BOX));
    sorted = values(boosters);
    append(SortList(sorted, GoodsType::BOOSTER));
    return result;
}

// Adds to the entry of the same sub type or starts one. A new entry is made with CopyOf because
// its amount grows with later rows, while goods still belongs to the caller's row.
void QeIlvennePassManager::MergeGoods(std::map<std::string, Goods>& map, const Goods& goods)
{
    const std::string& key = goods.subType();
    const auto found = map.find(key);
    if (found == map.end())
        map.emplace(key, Goods::CopyOf(goods));
    else
        found->second.amount += goods.amount;
}

// Sorts the given list in place, lowest rank first, and returns that same list. The rank depends
// on sortType; goods without a known rank get -1 and come first.
std::vector<Goods>& QeIlvennePassManager::SortList(std::vector<Goods>& goodsList, GoodsType sortType) const
{
    const auto key = [this, sortType](const Goods& goods) -> int
    {
        switch (sortType)
        {
        case GoodsType::ASSET:
            return PositionOf(_assetSortOrder, goods.subType());
        case GoodsType::SUPPLY_BOX:
            return PositionOf(_supplySortOrder, goods.subType());
        case GoodsType::BOOSTER:
            return PositionOf(_boosterSortOrder, goods.subType());
        case GoodsType::POTENTIAL_SKILL:
        {
            // Potential skills rank by the specialty in their table row, not by a fixed order; a
            // missing table or row gives -1.
            const PotentialSkillData* row =
                GameDB::product ? GameDB::product->FindPotentialSkillData(goods.subType()) : nullptr;
            return row != nullptr ? row->characterSpecialty : -1;
        }
        default:
        {
            // For any other sort type the rank comes from the goods type instead of the sub type,
            // which orders a list of mixed kinds.
            const auto& order = Varnholt::Model::GoodsTypeExtension::ilvennePassSortOrder;
            const auto found = std::find(order.begin(), order.end(), goods.goodsType());
            return found == order.end() ? -1 : static_cast<int>(found - order.begin());
        }
        }
    };
    // Being stable, it leaves goods of equal rank in the order they came in, which for the merged
    // kinds is the key order of their map.
    std::stable_sort(goodsList.begin(), goodsList.end(),
                     [&key](const Goods& a, const Goods& b) { return key(a) < key(b); });
    return goodsList;
}

// Fills either the texture or the sprite name and atlas, depending on the goods type, and not
// both.
QeIlvennePassManager::RewardIcon QeIlvennePassManager::GetIlvennePassRewardIcon(const Goods& goods)
{
    using namespace Varnholt::Resource;
    RewardIcon icon;
    std::shared_ptr<engine::TextureAsset> texture;
    // Cleared by the default case alone, so a further kind with its own picture needs just a case
    // that sets texture.
    bool isTexture = true;
    switch (goods.goodsType())
    {
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN:
        if (auto skin = GoodsExtend::ResourceMeta<CharacterSkinGoodsResource>(goods))
            texture = skin->GetProfileTexture();
        break;
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::FURNITURE:
    case GoodsType::BACKGROUND:
    case GoodsType::AVATAR:
        if (auto thumb = GoodsExtend::ResourceMeta<QeThumbnailGoodsResource>(goods))
            texture = thumb->GetThumTexture();
        break;
    case GoodsType::ANNOUNCE:
        if (auto announce = GoodsExtend::ResourceMeta<QeAnnounceGoodsResource>(goods))
            texture = announce->GetThumTexture();
        break;
    case GoodsType::LANTERN:
    case GoodsType::CHARACTER_VOICE:
    case GoodsType::EMOTICON:
    case GoodsType::BGM:
        if (auto thumb = GoodsExtend::ResourceMeta<QeThumbnailGoodsResource>(goods))
            texture = thumb->GetTexture("");
        break;
    default:
        isTexture = false;
        break;
    }
    if (isTexture)
    {
        // A picture kind whose resource or texture is missing gets the "rainbow" texture and does
        // not fall back to the sprite lookup.
        icon.texture = texture ? texture : QeResourceManager::Instance().LoadTexture("rainbow", true);
        return icon;
    }
    icon.spriteName = Varnholt::Model::GoodsLookups::GetSpriteName(goods);
    icon.spriteAtlas = Varnholt::Model::GoodsLookups::GetSpriteAtlas(goods);
    return icon;
}
