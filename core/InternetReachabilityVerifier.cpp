/*
 * Translates the platform's current reachability into a verification status on each request, so
 * nothing is cached, and keeps the owning object across scene loads.
 */
#include "core/InternetReachabilityVerifier.h"

#include "core/NetworkReachability.h"
#include "engine/runtime/SceneObject.h"

InternetReachabilityStatus InternetReachabilityVerifier::Status() const
{
    return InternetReachability::Current() == NetworkReachability::NotReachable
               ? InternetReachabilityStatus::Offline
               : InternetReachabilityStatus::Verified;
}

void InternetReachabilityVerifier::Awake()
{
    engine::DontDestroyOnLoad(Owner());
}
