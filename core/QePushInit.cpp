/*
 * Defers the push subscriptions until the dependency check has reported back, and keeps both of
 * them in members of the component.
 */
#include "core/QePushInit.h"

#include "core/MarketingServices.h"
#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"

void QePushInit::Awake()
{
    engine::DontDestroyOnLoad(Owner());
}

void QePushInit::Start()
{
    std::weak_ptr<bool> alive = _alive;
    MarketingServices::Push().CheckAndFixDependencies(
        [this, alive](PushDependencyStatus status)
        {
            // The weak pointer is tested first because `this` may be gone by the time the answer
            // arrives; no member may be touched before that test.
            if (alive.expired() || status != PushDependencyStatus::Available)
                return;
            IPushClient& client = MarketingServices::Push();
            _token = client.AddTokenReceived(
                [](const std::string&) { QeLogger::Debug("[QePushInit] Received Registration Token"); });
            _message = client.AddMessageReceived(
                [](const std::string& from)
                { QeLogger::Debug("[QePushInit] Received a new message from: {0}", from); });
        });
}
