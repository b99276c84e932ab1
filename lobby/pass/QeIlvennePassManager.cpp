#include "lobby/pass/QeIlvennePassManager.h"

#include "core/QeBuildIdentity.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/IlvennePassApi.h"
#include "net/api/NoticeApi.h"
#include "net/api/RequestDelegate.h"

#include <algorithm>
#include <string>
#include <utility>

namespace
{

void LogFailure(const char* operation, const RequestDelegateError& error)
{
    QeLogger::LogError(std::string("[QeIlvennePassManager.") + operation + "] " + error.message);
}

} // namespace

void QeIlvennePassManager::ClearCaching()
{
    _ilvennePassNoticeList.clear();
    _ilvennePassProgressDic.clear();
    _ilvennePassRewardDic.clear();
}

std::vector<QeIlvennePassManager::IlvennePassProgress> QeIlvennePassManager::CachedProgressList() const
{
    std::vector<IlvennePassProgress> list;
    list.reserve(_ilvennePassProgressDic.size());
    for (const auto& [episode, progress] : _ilvennePassProgressDic)
        list.push_back(progress);
    return list;
}

void QeIlvennePassManager::RequestIlvennePassProgress(ProgressListCallback callback, bool isForce)
{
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
            for (const IlvennePassProgress& progress : result->ilvennePassProgressList)
                manager._ilvennePassProgressDic[progress.episode] = progress;
            if (callback)
                callback(manager.CachedProgressList(), std::nullopt);
        });
}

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
            if (result)
                manager._ilvennePassNoticeList = result->notices;
            if (callback)
                callback(manager._ilvennePassNoticeList, std::nullopt);
        },
        std::move(options));
}

void QeIlvennePassManager::RequestIlvennePassEpisode(int32_t episode, EpisodeCallback callback, bool isForce)
{
    const auto cachedProgress = [episode]() -> std::optional<IlvennePassProgress>
    {
        const auto& dic = Instance()._ilvennePassProgressDic;
        const auto found = dic.find(episode);
        return found != dic.end() ? std::optional<IlvennePassProgress>(found->second) : std::nullopt;
    };
    const auto cachedRewards = [episode]
    {
        const auto& dic = Instance()._ilvennePassRewardDic;
        const auto found = dic.find(episode);
        return found != dic.end() ? found->second : std::vector<IlvennePassReward>{};
    };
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
            if (result->ilvennePassProgress)
                manager.UpdateProgress(*result->ilvennePassProgress);
            manager._ilvennePassRewardDic[answered] =
                result->ilvennePassRewardList.value_or(std::vector<IlvennePassReward>{});
            if (callback)
                callback(cachedProgress(), cachedRewards(), std::nullopt);
        });
}

void QeIlvennePassManager::UpdateReward(const IlvennePassReward& reward)
{
    std::vector<IlvennePassReward>& list = _ilvennePassRewardDic[reward.episode];
    const bool known = std::any_of(list.begin(), list.end(),
                                   [&reward](const IlvennePassReward& held)
                                   { return held.step == reward.step && held.paid == reward.paid; });
    if (!known)
        list.push_back(reward);
    if (reward.rewardSkin)
        QePlayerInfo::Instance().ChangeCharacterSkinData(*reward.rewardSkin);
}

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

bool QeIlvennePassManager::IsActiveIlvennePass(int32_t episode) const
{
    return p_activeIlvennePass && p_activeIlvennePass->episode == episode;
}
