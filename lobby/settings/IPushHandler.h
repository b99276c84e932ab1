#pragma once

#include <functional>

// What the start-up's push step and the settings page ask of the platform's push handler.
// Main thread only. A handler is a component of the object that holds it; callers keep it by a
// weak handle across frames.
class IPushHandler
{
public:
    // Run once the server has stored the new push setting; never on failure.
    using PushStateCallback = std::function<void()>;

    virtual ~IPushHandler() = default;

    // Starts the platform's registration; IsDone() tells when it has finished (on some
    // platforms at once).
    virtual void RegisterForPush() = 0;
    [[nodiscard]] virtual bool IsCheckableRestered() = 0;
    [[nodiscard]] virtual bool IsRegistered() = 0;
    // False from creation until the first registration or state change has finished, and while
    // a state change's request runs; true again once it has been answered, with or without
    // success, so a waiting caller never waits forever.
    [[nodiscard]] virtual bool IsDone() = 0;
    // Marks the handler done without waiting for the platform.
    virtual void Done() = 0;
    // Stores isOn as the signed-in player's push setting at the game server. On success the
    // support service's "EnablePush" property follows, the player's record is updated and the
    // callback (when given) runs; on failure a box says so and nothing changes.
    virtual void UpdatePushState(bool isOn, PushStateCallback callback) = 0;
};
