#pragma once

#include "core/MarketingServices.h"
#include "core/SingletonSceneObject.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <string>

// Shows the ads service's rewarded video and reports a video watched to the end to whoever asked
// for the revival (the character detail screen, through SetRecoverHandler). One attempt at a
// time: Play starts an attempt only after a successful Init, and the next is allowed once the
// service has reported the end of the showing (or the ad was not ready). One per run; its object
// survives scene loads. Main thread only.
class AdManager : public SingletonSceneObject<AdManager>
{
public:
    static constexpr double waitSec = 10;
    static constexpr const char* zoneId = "rewardedVideoZone";
    // Frames the attempt waits for the service to initialise and for the placement to become
    // ready before it gives up as "not ready".
    static constexpr int kReadyWaitFrames = 600;

    static AdManager* inst() { return Instance(); }

    bool enableTestMode = false;
    std::string gameId;
    bool callable_playAdCoroutine = false;
    bool isCompleteAd = false;
    bool isFinishedAd = false;
    std::shared_ptr<IAdListener> handleShowResult;

    // Prepares the ads service; true only when this call initialised it (the lobby calls it on
    // every entry, so the listener is registered once per run).
    bool Init();
    // Starts an attempt when one is allowed; otherwise nothing.
    void Play();
    // Pauses the music, stops every sound, shows the placement (the default one without
    // useZoneId) and waits for its end.
    void ShowAd(bool useZoneId);
    // Sets the flags as the service's finish callback does.
    void FinishedAd(AdShowResult showResult);
    // What a video watched to the end runs (the character detail screen's revive); empty: nothing.
    void SetRecoverHandler(std::function<void()> handler) { _recover = std::move(handler); }

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void OnAwakeSingleton() override;

private:
    engine::Routine PlayAd();
    engine::Routine CheckFinishedAd();
    void ShowFailedBox();

    std::function<void()> _recover;
};

// The ads service's listener: the finish callback sets AdManager's flags; the others only log.
class AdHandleShowResult final : public IAdListener
{
public:
    void OnReady(const std::string& placementId) override;
    void OnError(const std::string& message) override;
    void OnStart(const std::string& placementId) override;
    void OnFinish(const std::string& placementId, AdShowResult result) override;
};
