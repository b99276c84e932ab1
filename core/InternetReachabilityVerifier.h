#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"

#include <cstdint>

// What the verifier knows of the internet: not reachable at all, reachable but not yet confirmed,
// or confirmed.
VH_ENUM(InternetReachabilityStatus, int32_t, Offline = 0, PendingVerification = 1, Verified = 2)

// The network-reachability verifier: a platform object that confirms internet access before the
// match connection tries again. This platform has no captive-portal probe, so a device that
// reaches its network counts as verified, and one that reaches none as offline. Its object
// survives scene loads. Main thread only.
class InternetReachabilityVerifier : public engine::Component
{
public:
    [[nodiscard]] virtual InternetReachabilityStatus Status() const;
    // Switches to the check method of the mainland-China network (its own probe address). This
    // platform's verifier checks the device's network either way; the choice is kept.
    void UseRegionalCheck(bool regional) { _regionalCheck = regional; }
    [[nodiscard]] bool p_regionalCheck() const { return _regionalCheck; }

protected:
    void Awake() override;

private:
    bool _regionalCheck = false;
};
