#pragma once

#include "net/api/ApiConstants.h"
#include "support/TestServer.h"

#include <string>

namespace vhtest
{

// Points the API core at the test server's game API. The live host is a name that never
// resolves and the location code is fixed, so nothing reaches the network or a location probe.
inline void UseApiOn(const TestServer& server)
{
    ApiHostSettings hosts;
    hosts.liveHost = "live.invalid";
    ApiConstants::Configure(hosts, [] { return std::string("KR"); });
    ApiConstants::SetServerUrl(server.baseUrl() + "/api");
}

} // namespace vhtest
