/*
 * Checks the mapping of IPv4 literals to host names and the test for a network that has IPv6
 * addresses alone.
 */
#include "net/websocket/WebSocketIpv6.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace
{

using namespace Morwick::WebSocket;

const WebSocketIpv6Settings Settings = {"::1", "10.1.2.3", "web.game.example", "game.example"};

TEST(WebSocketIpv6, MapsIpv4LiteralsToHostNames)
{
    struct Case
    {
        const char* url;
        const char* mapped;
    };
    // The address equal to the second setting maps to the third, the other IPv4 literal to the
    // fourth. A mapped URL loses its path and names its port even when that is 80; other input
    // comes back unchanged.
    const Case cases[] = {
        {"ws://10.1.2.3:7000/match", "ws://web.game.example:7000"},
        {"ws://192.168.0.5:7001/", "ws://game.example:7001"},
        {"ws://192.168.0.5/", "ws://game.example:80"},
        {"ws://[::1]:7000/", "ws://[::1]:7000/"},
        {"ws://named.host:7000/", "ws://named.host:7000/"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetMappedIpv6Address(c.url, Settings), c.mapped) << c.url;
    }
    engine::ScopedLogCapture log;
    EXPECT_EQ(GetMappedIpv6Address("not a url", Settings), "not a url");
    EXPECT_TRUE(log->Contains("Invalid URL"));
}

TEST(WebSocketIpv6, Ipv6OnlyWhenEveryAddressIsIpv6)
{
    engine::ScopedLogCapture log;
    EXPECT_TRUE(CheckIfIpv6OnlyNetwork({"::1", "", "", ""}));
    EXPECT_TRUE(log->Contains("IP LOOKUP: ::1"));
    EXPECT_FALSE(CheckIfIpv6OnlyNetwork({"127.0.0.1", "", "", ""}));
    EXPECT_TRUE(log->Contains("IP LOOKUP: 127.0.0.1"));
    // With no address at all the answer is false, and an error is logged.
    EXPECT_FALSE(CheckIfIpv6OnlyNetwork({"", "", "", ""}));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[CheckIfIpv6OnlyNetwork]"));
}

} // namespace
