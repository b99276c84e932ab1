#include "core/MarketingServices.h"

#include <algorithm>

void RecordingPushClient::CheckAndFixDependencies(std::function<void(PushDependencyStatus)> answer)
{
    ++checks;
    if (deferred)
        _pending.push_back(std::move(answer));
    else if (answer)
        answer(status);
}

void RecordingPushClient::Complete(PushDependencyStatus answer)
{
    // The kept callbacks are moved out before any of them runs, so one that asks for another
    // deferred check adds to the emptied list, not the one being walked, and waits for the next
    // Complete.
    std::vector<std::function<void(PushDependencyStatus)>> pending = std::move(_pending);
    _pending.clear();
    for (auto& callback : pending)
        if (callback)
            callback(answer);
}

void RecordingAdService::Initialize(const std::string& gameId, bool testMode)
{
    calls.push_back("Initialize " + gameId + (testMode ? " test" : ""));
    // An unsupported service still records the call but stays uninitialised.
    if (supported && !initializeLater)
        initialized = true;
}

bool RecordingAdService::IsReady(const std::string& placementId) const
{
    return std::find(readyPlacements.begin(), readyPlacements.end(), placementId) != readyPlacements.end();
}

void RecordingAdService::Finish(const std::string& placementId, AdShowResult result)
{
    // Walks a copy, so a listener that registers another one during the callback cannot invalidate
    // the loop; the newcomer first hears the next result.
    const std::vector<std::shared_ptr<IAdListener>> snapshot = listeners;
    for (const auto& listener : snapshot)
        listener->OnFinish(placementId, result);
}

namespace
{

struct State
{
    MarketingSettings settings;
    std::shared_ptr<IAttributionSdk> attribution;
    std::shared_ptr<IPushClient> push;
    std::shared_ptr<IAdService> ads;
    std::shared_ptr<ISocialAnalytics> social;
};

State& Current()
{
    static State state;
    return state;
}

template <typename Stand, typename I> I& OrMake(std::shared_ptr<I>& slot)
{
    if (!slot)
        slot = std::make_shared<Stand>();
    return *slot;
}

} // namespace

void MarketingServices::Configure(MarketingSettings settings)
{
    Current().settings = std::move(settings);
}

const MarketingSettings& MarketingServices::Settings()
{
    return Current().settings;
}

IAttributionSdk& MarketingServices::Attribution()
{
    return OrMake<RecordingAttributionSdk>(Current().attribution);
}

IPushClient& MarketingServices::Push()
{
    return OrMake<RecordingPushClient>(Current().push);
}

IAdService& MarketingServices::Ads()
{
    return OrMake<RecordingAdService>(Current().ads);
}

ISocialAnalytics& MarketingServices::SocialAnalytics()
{
    return OrMake<RecordingSocialAnalytics>(Current().social);
}

void MarketingServices::InstallAttribution(std::shared_ptr<IAttributionSdk> sdk)
{
    Current().attribution = std::move(sdk);
}

void MarketingServices::InstallPush(std::shared_ptr<IPushClient> client)
{
    Current().push = std::move(client);
}

void MarketingServices::InstallAds(std::shared_ptr<IAdService> service)
{
    Current().ads = std::move(service);
}

void MarketingServices::InstallSocialAnalytics(std::shared_ptr<ISocialAnalytics> analytics)
{
    Current().social = std::move(analytics);
}

RecordingAttributionSdk* MarketingServices::RecordingAttribution()
{
    // Going through the accessor fills an empty slot first, so null means that a different
    // implementation is installed.
    return dynamic_cast<RecordingAttributionSdk*>(&Attribution());
}

RecordingPushClient* MarketingServices::RecordingPush()
{
    return dynamic_cast<RecordingPushClient*>(&Push());
}

RecordingAdService* MarketingServices::RecordingAds()
{
    return dynamic_cast<RecordingAdService*>(&Ads());
}

RecordingSocialAnalytics* MarketingServices::RecordingSocial()
{
    return dynamic_cast<RecordingSocialAnalytics*>(&SocialAnalytics());
}

void MarketingServices::Reset()
{
    Current() = State{};
}
