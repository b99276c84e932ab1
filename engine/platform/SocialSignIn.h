#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine
{

// The social sign-in library, which the start-up tells of app activations. Main thread.
class ISocialSignIn
{
public:
    virtual ~ISocialSignIn() = default;

    [[nodiscard]] virtual bool IsInitialized() const = 0;
    // Starts initialising; onComplete runs on the main thread once the attempt is over (possibly
    // before Init returns), after which IsInitialized tells whether it worked.
    virtual void Init(std::function<void()> onComplete) = 0;
    // Reports that the app was activated.
    virtual void ActivateApp() = 0;
};

// This platform has no social sign-in library: initialising completes at once without success,
// and activations are only counted.
class UnavailableSocialSignIn final : public ISocialSignIn
{
public:
    bool IsInitialized() const override { return false; }
    void Init(std::function<void()> onComplete) override;
    void ActivateApp() override { ++_activations; }
    int Activations() const { return _activations; }

private:
    int _activations = 0;
};

// Records calls; Init completes at once and succeeds when `initSucceeds`.
class RecordingSocialSignIn final : public ISocialSignIn
{
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onComplete) override;
    void ActivateApp() override { calls.emplace_back("ActivateApp"); }

    bool initialized = false;
    bool initSucceeds = true;
    // "Init", "ActivateApp", in call order.
    std::vector<std::string> calls;
};

} // namespace engine
