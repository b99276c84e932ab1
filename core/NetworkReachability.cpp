/*
 * Answers reachability from one replaceable source function, called afresh on each query, and
 * falls back to the local network when that function is empty.
 */
#include "core/NetworkReachability.h"

#include <utility>

namespace
{
std::function<NetworkReachability()>& Source()
{
    static std::function<NetworkReachability()> source;
    return source;
}
} // namespace

NetworkReachability InternetReachability::Current()
{
    const auto& source = Source();
    return source ? source() : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void InternetReachability::SetSource(std::function<NetworkReachability()> source)
{
    Source() = std::move(source);
}
