#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Subscription.h"
#include "services/QePluginLogManager.h"

#include <map>
#include <string>

// Starts the attribution SDK (install and marketing attribution) and sends it the game's
// milestones. Its object survives scene loads; main thread only.
class QeAttribution : public SingletonSceneObject<QeAttribution>
{
public:
    using EventType = QePluginLogManager::QeE_EVENT_LOG_TYPE;

    // An event with one parameter whose key is `eventValue` and whose value is empty.
    void SendEvent(const std::string& event_name, const std::string& eventValue);
    // Logs the name and every pair (debug), then sends them.
    void SendEvent(const std::string& eventName, const EventParams& keyValues);
    // A milestone: see the .cpp for what each type sends. Sent also before the SDK has started.
    void SendEvent(EventType eventLogType);
    // The standard purchase event; the price travels as decimal text.
    void SendEvent_Purchase(const std::string& productId, double price, const std::string& currency);

    // The SDK's conversion-data and app-open answers: each is written to the log; the success
    // answers are parsed too, into maps nothing reads.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

protected:
    void OnAwakeSingleton() override;
    void Start() override;

private:
    engine::Subscription _pushToken;
};
