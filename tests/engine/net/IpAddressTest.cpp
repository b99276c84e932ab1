/*
 * Checks how address text becomes an IpAddress and back, and how host names resolve to lists of
 * addresses. Parse yields an optional, which is tested before use or dereferenced directly where
 * the literal has to parse. ResolveHost reports through a result holding addresses and an error,
 * so those tests look at Ok() before they trust the list.
 */
#include "engine/net/IpAddress.h"

#include <gtest/gtest.h>

namespace
{

using engine::AddressFamily;
using engine::IpAddress;
using engine::ResolveFamily;

TEST(IpAddress, ParsesLiteralsAndRefusesEverythingElse)
{
    struct Case
    {
        const char* text;
        bool ok;
        // In refused rows the family and canonical text are fillers: only accepted text reaches
        // those two checks.
        AddressFamily family;
        const char* canonical;
    };
    const Case cases[] = {
        {"127.0.0.1", true, AddressFamily::IPv4, "127.0.0.1"},
        {"::1", true, AddressFamily::IPv6, "::1"},
        {"2001:DB8:0:0:0:0:0:1", true, AddressFamily::IPv6, "2001:db8::1"},
        {"::ffff:10.1.2.3", true, AddressFamily::IPv6, "::ffff:10.1.2.3"},
        {"fe80::1%1", true, AddressFamily::IPv6, "fe80::1%1"},
        {"localhost", false, AddressFamily::IPv4, ""},
        {"256.0.0.1", false, AddressFamily::IPv4, ""},
        {"1.2.3", false, AddressFamily::IPv4, ""},
        {"[::1]", false, AddressFamily::IPv4, ""},
        {"fe80::1%", false, AddressFamily::IPv4, ""},
        {"", false, AddressFamily::IPv4, ""},
    };
    for (const Case& c : cases)
    {
        const auto address = IpAddress::Parse(c.text);
        ASSERT_EQ(address.has_value(), c.ok) << c.text;
        if (address)
        {
            EXPECT_EQ(address->Family(), c.family) << c.text;
            EXPECT_EQ(address->ToString(), c.canonical) << c.text;
        }
    }
    // The view is 11 long: the nine characters of a valid address, a NUL and an x. A parser that
    // stopped at the NUL would accept it.
    EXPECT_FALSE(IpAddress::Parse(std::string_view("127.0.0.1\0x", 11)));
}

TEST(IpAddress, Ipv4FormExistsOnlyForIpv4AndMappedAddresses)
{
    EXPECT_EQ(IpAddress::Parse("10.0.0.7")->ToIpv4()->ToString(), "10.0.0.7");
    const auto mapped = IpAddress::Parse("::ffff:192.168.1.9");
    EXPECT_TRUE(mapped->IsIpv4MappedIpv6());
    EXPECT_EQ(mapped->ToIpv4()->ToString(), "192.168.1.9");
    EXPECT_FALSE(IpAddress::Parse("::1")->ToIpv4());
    EXPECT_FALSE(IpAddress::Parse("2001:db8::a00:7")->ToIpv4());
}

TEST(ResolveHost, ReadsLiteralsAndLocalNamesByFamily)
{
    auto result = engine::ResolveHost("127.0.0.1");
    ASSERT_TRUE(result.Ok()) << result.error;
    ASSERT_EQ(result.addresses.size(), 1u) << "duplicates are dropped";
    EXPECT_EQ(result.addresses[0].ToString(), "127.0.0.1");

    result = engine::ResolveHost("localhost", ResolveFamily::IPv4Only);
    ASSERT_TRUE(result.Ok()) << result.error;
    for (const IpAddress& address : result.addresses)
    {
        EXPECT_EQ(address.Family(), AddressFamily::IPv4);
    }

    // An IPv4 literal is not mapped into IPv6 to satisfy the filter; the lookup fails with an
    // empty list.
    result = engine::ResolveHost("127.0.0.1", ResolveFamily::IPv6Only);
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.addresses.empty());

    result = engine::ResolveHost("");
    EXPECT_EQ(result.error, "Invalid host name");
}

} // namespace
