/*
 * Wraps the attribution SDK that MarketingServices hands out, so that game code never calls it
 * directly. Start configures and starts the SDK and passes each later push token on to it. The
 * SendEvent overloads and SendEvent_Purchase turn milestones into named events with text
 * parameters, fetching the SDK anew on each call, so no SDK pointer is kept here. The on...
 * methods take the SDK's answers as text and write them to the debug log.
 */
#include "services/QeAttribution.h"

#include "core/QeLogger.h"
#include "engine/json/Json.h"
#include "engine/text/Format.h"

#include <string_view>

namespace
{

using namespace AttributionNames;

// The answer's top-level members as texts; an answer that is not a JSON object gives none.
std::map<std::string, std::string> ParseAnswer(const std::string& text)
{
    std::map<std::string, std::string> out;
    engine::Result<engine::json::Value> parsed = engine::json::Parse(text);
    if (!parsed || !parsed.Value().is_object())
        return out;
    // Strings are stored without their quotes and other values as their JSON text:
    // {"a":"x","b":true,"c":[1,2]} gives a = x, b = true and c = [1,2].
    for (const auto& [key, value] : parsed.Value().items())
        out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

} // namespace

void QeAttribution::OnAwakeSingleton()
{
    // The push token subscription lives in this component, so its object has to outlast the scene
    // that created it.
    engine::DontDestroyOnLoad(Owner());
}

void QeAttribution::Start()
{
    IAttributionSdk& sdk = MarketingServices::Attribution();
    const MarketingSettings& settings = MarketingServices::Settings();
    // Debug mode and the keys are set before the SDK is started, so keep these three calls in this
    // order.
    sdk.SetDebugMode(false);
    sdk.Init(settings.attributionDevKey, settings.appStoreId);
    sdk.Start();
    // The subscription is kept in a member because tokens can arrive at any later time. The
    // callback captures nothing and looks the SDK up again for each token, so it holds no
    // reference to this object.
    _pushToken = MarketingServices::Push().AddTokenReceived(
        [](const std::string& token) { MarketingServices::Attribution().UpdateUninstallToken(token); });
}

void QeAttribution::SendEvent(const std::string& event_name, const std::string& eventValue)
{
    MarketingServices::Attribution().SendEvent(event_name, {{eventValue, ""}});
}

void QeAttribution::SendEvent(const std::string& eventName, const EventParams& keyValues)
{
    QeLogger::Debug("[QeAttribution] SendEvent {0}", eventName);
    for (const auto& [key, value] : keyValues)
        QeLogger::Debug("[QeAttribution]   {0} = {1}", key, value);
    MarketingServices::Attribution().SendEvent(eventName, keyValues);
}

// Chooses the event by the milestone's number. Sign-in, nickname, tutorial steps and league
// promotions are gathered under shared event names, with the enum name as a parameter for the last
// two; the remaining types are sent under their own enum name.
void QeAttribution::SendEvent(EventType eventLogType)
{
    const std::string name(engine::Enum<EventType>::Name(eventLogType, ""));
    const int32_t value = static_cast<int32_t>(eventLogType);
    IAttributionSdk& sdk = MarketingServices::Attribution();
    // Launch is only logged; the return comes before any send.
    if (eventLogType == EventType::Launch)
    {
        QeLogger::Debug("[QeAttribution] Launch");
        return;
    }
    // The two ranges rest on the enum's numbering: 4 to 7 are tutorial steps and 9 to 13 league
    // promotions. Complete1Game is 8, falls between them and goes out under its own name, as does
    // TutorialPrologue, which is 15. A new value numbered inside a range would join that range's
    // event.
    if (eventLogType == EventType::CompleteAuthentication)
        sdk.SendEvent(kLogin, {{kSuccess, "true"}});
    else if (eventLogType == EventType::CompleteNickname)
        sdk.SendEvent(kCompleteRegistration, {{kRegistrationMethod, "true"}});
    else if (value >= static_cast<int32_t>(EventType::TutorialGetLighter) &&
             value <= static_cast<int32_t>(EventType::CompleteTutorial))
        sdk.SendEvent(kTutorialCompletion, {{kContentId, name}});
    else if (value >= static_cast<int32_t>(EventType::LeagueUpRabbit) &&
             value <= static_cast<int32_t>(EventType::LeagueUpFox))
        sdk.SendEvent(kAchievementUnlocked, {{kDescription, name}});
    else
        sdk.SendEvent(name, {{"", ""}});
}

void QeAttribution::SendEvent_Purchase(const std::string& productId, double price,
                                       const std::string& currency)
{
    MarketingServices::Attribution().SendEvent(
        kPurchase,
        {{kContentId, productId}, {kCurrency, currency}, {kRevenue, engine::Format("{0}", price)}});
}

void QeAttribution::onConversionDataSuccess(const std::string& conversionData)
{
    QeLogger::Debug("[QeAttribution] onConversionDataSuccess {0}", conversionData);
    [[maybe_unused]] const std::map<std::string, std::string> data = ParseAnswer(conversionData);
}

void QeAttribution::onConversionDataFail(const std::string& error)
{
    QeLogger::Debug("[QeAttribution] onConversionDataFail {0}", error);
}

void QeAttribution::onAppOpenAttribution(const std::string& attributionData)
{
    QeLogger::Debug("[QeAttribution] onAppOpenAttribution {0}", attributionData);
    [[maybe_unused]] const std::map<std::string, std::string> data = ParseAnswer(attributionData);
}

void QeAttribution::onAppOpenAttributionFailure(const std::string& error)
{
    QeLogger::Debug("[QeAttribution] onAppOpenAttributionFailure {0}", error);
}
