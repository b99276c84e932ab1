/*
 * Runs a rewarded video from the request to the reward, in two routines joined by flags. Play
 * starts PlayAd, which waits for the service and calls ShowAd; that starts CheckFinishedAd, which
 * polls isCompleteAd. The listener's OnFinish calls FinishedAd, which sets the flags the poll is
 * waiting for and permits the next Play. Init must have succeeded first, because it registers that
 * listener and opens the gate.
 */
#include "services/AdManager.h"

#include "core/QeLogger.h"
#include "model/state/AccountSeams.h"
#include "net/api/IApiErrorPresenter.h"
#include "resources/sound/QeSoundManager.h"

namespace
{

// The key holds a backslash and an "n", not a line break.
constexpr const char* kFailedText = "죄송합니다.\\n동영상 시청을 할 수 없습니다.";

} // namespace

void AdManager::OnAwakeSingleton()
{
    engine::DontDestroyOnLoad(Owner());
}

const engine::NamedCallTable* AdManager::NamedCalls() const
{
    // StartRoutineNamed is given these same strings, so renaming an entry means changing its
    // callers too.
    static const engine::NamedCallTable table{
        {engine::NamedCall("PlayAd", &AdManager::PlayAd),
         engine::NamedCall("CheckFinishedAd", &AdManager::CheckFinishedAd)},
        Component::NamedCalls()};
    return &table;
}

// The gate for Play opens only on the last path; each early return leaves callable_playAdCoroutine
// as it was.
bool AdManager::Init()
{
    gameId = MarketingServices::Settings().androidGameId;
    IAdService& ads = MarketingServices::Ads();
    if (gameId.empty())
    {
        QeLogger::LogError("[AdManager] the ads game id is empty");
        return false;
    }
    if (!ads.IsSupported())
    {
        QeLogger::LogWarning("[AdManager] ads are not supported on this platform");
        return false;
    }
    if (ads.IsInitialized())
    {
        QeLogger::Log("[AdManager] ads are initialised already");
        return false;
    }
    ads.Initialize(gameId, enableTestMode);
    handleShowResult = std::make_shared<AdHandleShowResult>();
    ads.AddListener(handleShowResult);
    callable_playAdCoroutine = true;
    return true;
}

void AdManager::Play()
{
    if (!callable_playAdCoroutine)
        return;
    // Closed before the routine starts, so a second Play during the attempt does nothing.
    // FinishedAd opens it again, or PlayAd when no ad was ready.
    callable_playAdCoroutine = false;
    StartRoutineNamed("PlayAd");
}

engine::Routine AdManager::PlayAd()
{
    IApiErrorPresenter::Current().ShowLoading(waitSec);
    co_await engine::NextFrame{};
    IAdService& ads = MarketingServices::Ads();
    if (!ads.IsSupported())
        QeLogger::LogWarning("[AdManager] ads are not supported on this platform");
    if (!ads.IsInitialized())
        ads.Initialize(gameId, enableTestMode);
    // Both waits share this counter: if initialising takes 450 frames, 150 of the 600 remain for
    // the placement.
    int waited = 0;
    while (!ads.IsInitialized() && waited < kReadyWaitFrames)
    {
        co_await engine::WaitForEndOfFrame{};
        ++waited;
    }
    while (!ads.IsReady(zoneId) && waited < kReadyWaitFrames)
    {
        co_await engine::WaitForEndOfFrame{};
        ++waited;
    }
    IApiErrorPresenter::Current().HideLoading();
    if (ads.IsReady(zoneId))
        ShowAd(true);
    else
    {
        ShowFailedBox();
        callable_playAdCoroutine = true;
    }
}

void AdManager::ShowAd(bool useZoneId)
{
    QeSoundManager::Instance().PauseBgm();
    QeSoundManager::Instance().StopAllSound(true);
    MarketingServices::Ads().Show(useZoneId ? zoneId : "");
    StartRoutineNamed("CheckFinishedAd");
}

// The music resumes whatever the result, while the handler runs only for a video watched to the
// end.
engine::Routine AdManager::CheckFinishedAd()
{
    while (!isCompleteAd)
        co_await engine::NextFrame{};
    QeSoundManager::Instance().ResumeBgm();
    if (isFinishedAd && _recover)
        _recover();
    // Cleared for the next showing; left set, the next poll would end at once and could grant the
    // reward again.
    isCompleteAd = false;
    isFinishedAd = false;
}

// A skipped or failed video also counts as complete, which ends the poll, but isFinishedAd stays
// false and no reward follows.
void AdManager::FinishedAd(AdShowResult showResult)
{
    callable_playAdCoroutine = true;
    isCompleteAd = true;
    isFinishedAd = showResult == AdShowResult::Finished;
}

void AdManager::ShowFailedBox()
{
    AccountSeams::Screens().ShowGameTextBox(kFailedText, {});
}

void AdHandleShowResult::OnReady(const std::string& placementId)
{
    QeLogger::Debug("[AdManager] ready: {0}", placementId);
}

void AdHandleShowResult::OnError(const std::string& message)
{
    QeLogger::Debug("[AdManager] error: {0}", message);
}

void AdHandleShowResult::OnStart(const std::string& placementId)
{
    QeLogger::Debug("[AdManager] start: {0}", placementId);
}

void AdHandleShowResult::OnFinish(const std::string&, AdShowResult result)
{
    AdManager* manager = AdManager::inst();
    // The flags are set for every result; the switch below only logs and, for a failure, tells the
    // player.
    manager->FinishedAd(result);
    switch (result)
    {
    case AdShowResult::Failed:
        QeLogger::Log("Video failed to show.");
        AccountSeams::Screens().ShowGameTextBox(kFailedText, {});
        break;
    case AdShowResult::Skipped:
        QeLogger::Log("Video was skipped.");
        break;
    case AdShowResult::Finished:
        QeLogger::Log("Video completed.");
        break;
    }
}
