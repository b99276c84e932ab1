#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <functional>

// How the device reaches the internet, by the member names the servers know.
VH_ENUM(NetworkReachability, int32_t, NotReachable = 0, ReachableViaCarrierDataNetwork = 1,
        ReachableViaLocalAreaNetwork = 2)

// The platform's reachability. A desktop or headless client has no carrier network: it reaches the
// servers over its local network, which is what it answers unless a source was installed (a
// platform layer that can tell, or a test). Main thread only.
class InternetReachability
{
public:
    [[nodiscard]] static NetworkReachability Current();
    // An empty source restores the default.
    static void SetSource(std::function<NetworkReachability()> source);
};
