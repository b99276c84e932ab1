#pragma once

#include "core/MarketingServices.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "lobby/settings/IPushHandler.h"

#include <memory>
#include <string>

// The base of the platform push handlers: while it lives, it hears the push-messaging service's
// token and message events (subscribed when it starts, after setting the support service's
// "Tester" property to false; dropped with the component). Both hooks do nothing here.
// Main thread only: the service delivers its events on the main thread.
class QePushHandler : public engine::Component
{
protected:
    virtual void OnMessageReceived(const PushMessage& message) { (void)message; }
    virtual void OnTokenReceived(const std::string& token) { (void)token; }

    void Start() override;
    void OnDestroy() override;

    // Stores isOn at the game server for the signed-in player. `onAnswer` runs with the outcome
    // once the request has been answered (also on failure, after the failure box), and only while
    // the component lives; on success the "EnablePush" property and the player's record have been
    // updated before it runs.
    void ModifyPushState(bool isOn, std::function<void(bool success)> onAnswer);

private:
    engine::Subscription _token;
    engine::Subscription _message;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The Android handler: registering only sets "EnablePush" and is done at once; the token and the
// support pushes reach the support service.
class QePushHandler_Android final : public QePushHandler, public IPushHandler
{
public:
    void RegisterForPush() override;
    bool IsCheckableRestered() override { return false; }
    bool IsRegistered() override { return false; }
    bool IsDone() override { return isDone; }
    void Done() override { isDone = true; }
    void UpdatePushState(bool isOn, PushStateCallback callback) override;

protected:
    void OnMessageReceived(const PushMessage& message) override;
    void OnTokenReceived(const std::string& token) override;

private:
    bool isDone = false;
};

// The iOS handler: registering waits for the player's answer to the system's permission question,
// which the app sees as a pause and resume (OnApplicationPause), or for Done or a state change.
class QePushHandler_Ios final : public QePushHandler, public IPushHandler
{
public:
    void RegisterForPush() override {}
    bool IsCheckableRestered() override { return false; }
    bool IsRegistered() override { return false; }
    bool IsDone() override { return isDone; }
    void Done() override;
    void UpdatePushState(bool isOn, PushStateCallback callback) override;

    // Waits, one fixed step at a time, until the agreement was selected or maxWaitingTime seconds
    // have passed; then makes the handler done if it is not yet.
    engine::Routine WaitSelectedAgreement(float maxWaitingTime);

    [[nodiscard]] bool IsSelectedAgreement() const { return isSelectedAgreement; }

protected:
    void OnTokenReceived(const std::string& token) override;
    void OnApplicationPause(bool paused) override;

private:
    bool isDone = false;
    bool isSelectedAgreement = false;
};

// Registers the handlers' component kinds.
void RegisterPushComponents();
