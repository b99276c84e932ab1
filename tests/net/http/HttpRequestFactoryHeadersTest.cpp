/*
 * Checks two things: how HttpUrl splits an address, and which registered headers
 * HttpRequestFactory hands out for an address. The factory keeps its entries in static state, so
 * the fixture empties it around each test. Tests register entries with SetHeader, then read them
 * back through For(), MatchingHeaders() or the raw Headers() list, where position matters as well
 * as content.
 */
#include "net/http/HttpRequestFactory.h"

#include <gtest/gtest.h>

namespace
{
using Morwick::Http::HttpRequestFactory;
using Morwick::Http::HttpUrl;

class FactoryHeaders : public ::testing::Test
{
protected:
    void SetUp() override { HttpRequestFactory::ResetForTests(); }
    void TearDown() override { HttpRequestFactory::ResetForTests(); }

    // Collects into a map, so two matching entries with the same name collapse into one value
    // here. Use MatchingHeaders() to see both.
    static std::map<std::string, std::string> For(const std::string& url)
    {
        std::map<std::string, std::string> headers;
        HttpRequestFactory::GetHeaders(url, headers);
        return headers;
    }
};

TEST(HttpUrl, TakesAbsoluteAddressesApart)
{
    // Scheme and host come back in lower case, and the user part and the fragment appear in none
    // of the parts. Port 443 follows from https, which is why HasExplicitPort() is still false.
    auto url = HttpUrl::Parse("HTTPS://User@Api.Example.COM/api/v1?x=1#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->Scheme(), "https");
    EXPECT_EQ(url->Host(), "api.example.com");
    EXPECT_EQ(url->Port(), 443);
    EXPECT_FALSE(url->HasExplicitPort());
    EXPECT_EQ(url->Path(), "/api/v1");
    EXPECT_EQ(url->Query(), "x=1");

    // The brackets stay part of the host, and a missing path reads as "/".
    auto v6 = HttpUrl::Parse("ws://[::1]:8080");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->Host(), "[::1]");
    EXPECT_EQ(v6->Port(), 8080);
    EXPECT_EQ(v6->Path(), "/");

    for (const char* bad :
         {"", "/relative/path", "http://", "http://host:99999/", "http://host:8a/", "://x", "1http://host/"})
        EXPECT_FALSE(HttpUrl::Parse(bad)) << bad;
}

TEST_F(FactoryHeaders, HostAndPortMatching)
{
    HttpRequestFactory::SetHeader(std::string("api.test"), "Any-Port", std::string("a"));
    HttpRequestFactory::SetHeader(std::string("api.test"), 443, "Tls-Only", std::string("b"));
    HttpRequestFactory::SetHeader("Everywhere", std::string("c"));

    // No port is written, yet the 443 entry matches because https implies it. The http address
    // below implies another port and loses only that entry.
    const auto https = For("https://api.test/api/x");
    EXPECT_EQ(https.at("Any-Port"), "a");
    EXPECT_EQ(https.at("Tls-Only"), "b");
    EXPECT_EQ(https.at("Everywhere"), "c");

    const auto http = For("http://api.test/api/x");
    EXPECT_EQ(http.count("Tls-Only"), 0u);
    EXPECT_EQ(http.at("Any-Port"), "a");

    const auto other = For("https://cdn.test:443/pic.png");
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(other.at("Everywhere"), "c");

    // The host is compared with the lower-cased host of the address, exactly.
    EXPECT_EQ(For("https://API.TEST/").count("Tls-Only"), 1u);
    EXPECT_TRUE(For("not an address").empty());
}

TEST_F(FactoryHeaders, RegistrationReplacesInPlaceAndRemoves)
{
    HttpRequestFactory::SetHeader("First", std::string("1"));
    HttpRequestFactory::SetHeader("Second", std::string("2"));
    HttpRequestFactory::SetHeader("First", std::string("one"));
    ASSERT_EQ(HttpRequestFactory::Headers().size(), 2u);
    EXPECT_EQ(HttpRequestFactory::Headers()[0].headerName, "First");
    EXPECT_EQ(*HttpRequestFactory::Headers()[0].headerValue, "one");

    // Same name for another host is another entry.
    HttpRequestFactory::SetHeader(std::string("h"), "First", std::string("h1"));
    EXPECT_EQ(HttpRequestFactory::Headers().size(), 3u);

    // Without a host, nullopt removes only the entry that was registered without one. The entry
    // for "h" stays, so two remain and "Second" moves to the front.
    HttpRequestFactory::SetHeader("First", std::nullopt);
    ASSERT_EQ(HttpRequestFactory::Headers().size(), 2u);
    EXPECT_EQ(HttpRequestFactory::Headers()[0].headerName, "Second");

    HttpRequestFactory::SetHeader("Missing", std::nullopt);
    EXPECT_EQ(HttpRequestFactory::Headers().size(), 2u);
}

TEST_F(FactoryHeaders, LaterRegistrationOfTheSameNameWins)
{
    // The entry bound to a host comes first and still loses: registration order decides, not how
    // specific the match is.
    HttpRequestFactory::SetHeader(std::string("api.test"), "X-Vh-Session", std::string("api"));
    HttpRequestFactory::SetHeader("X-Vh-Session", std::string("any"));
    EXPECT_EQ(For("http://api.test/").at("X-Vh-Session"), "any");

    const auto ordered = HttpRequestFactory::MatchingHeaders("http://api.test/");
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].second, "api");
    EXPECT_EQ(ordered[1].second, "any");

    EXPECT_TRUE(HttpRequestFactory::HasHeaderFor("http://api.test/", "X-Vh-Session"));
    EXPECT_FALSE(HttpRequestFactory::HasHeaderFor("http://api.test/", "Accept"));
}

} // namespace
