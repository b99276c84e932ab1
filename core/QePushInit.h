#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <memory>

// Starts the push-messaging client when it is available: on start it asks the client to check
// (and where it can repair) its dependencies; when the answer is "available" it subscribes to
// the token and message events, whose handlers only write log lines. Any other answer leaves
// push messages unsubscribed, silently. Its object survives scene loads.
class QePushInit : public engine::Component
{
public:
    [[nodiscard]] bool IsSubscribed() const { return _token.IsConnected(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // The check answers later; the answer reaches this component only while it lives.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::Subscription _token;
    engine::Subscription _message;
};
