/*
 * Exercises the client's opening handshake and the URL parser that feeds it, with no socket
 * involved. A parsed URL and two header lists become a request; a server answer is then built
 * around the accept value for that request's random key and given to CheckResponse. Its three
 * outcomes are told apart: an empty optional while the header is unfinished, the offset just past
 * the blank line on success, and a WebSocketException with an exact text on failure. One test
 * hands that offset on to a WebSocketFrameReader, because frames can follow in the same bytes.
 */
#include "net/websocket/WebSocketHandshake.h"

#include "FrameBytes.h"
#include "engine/log/Log.h"
#include "net/websocket/WebSocketException.h"
#include "net/websocket/WebSocketFrameReader.h"
#include "net/websocket/WebSocketTextFrame.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

using namespace Morwick::WebSocket;
using FrameBytes::Bytes;

WebSocketUrl Url(std::string_view text)
{
    auto url = WebSocketUrl::Parse(text);
    EXPECT_TRUE(url) << text;
    return *url;
}

// The extra text must be whole header lines, each ending in CRLF, because the CRLF added after it
// closes the header. With no extra text, that CRLF and the one after the accept value form the
// blank line.
std::string Response(const std::string& accept, const std::string& extra = "")
{
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           accept + "\r\n" + extra + "\r\n";
}

// Gives back the exception's text for an exact comparison. The fallback text also stands for an
// unfinished response, since the returned optional is discarded.
std::string ExpectHandshakeError(const WebSocketHandshake& handshake, const std::string& response)
{
    try
    {
        (void)handshake.CheckResponse(Bytes(response));
    }
    catch (const WebSocketException& e)
    {
        return e.what();
    }
    return "(accepted)";
}

TEST(WebSocketHandshake, AcceptValueFollowsTheRfcExample)
{
    EXPECT_EQ(WebSocketHandshake::ComputeAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketHandshake, KeysAreSixteenFreshRandomBytes)
{
    const std::string a = WebSocketHandshake::CreateKey();
    const std::string b = WebSocketHandshake::CreateKey();
    // Sixteen bytes are five groups of three and one byte over: 5 * 4 + 4 = 24 characters, the
    // last two of them padding, so the "==" starts at index 22.
    EXPECT_EQ(a.size(), 24u);
    EXPECT_EQ(a.substr(22), "==") << "16 bytes in Base64";
    EXPECT_NE(a, b);
}

TEST(WebSocketHandshake, RequestCarriesTheHeadersInOrder)
{
    // The second argument holds default headers, the third the caller's own. X-Vh-Session is in
    // both: the caller's value wins but stays at the default's place, while X-Extra, which has no
    // default, is added after.
    const WebSocketHandshake handshake(Url("ws://Game.Example:8080/match?room=7&t=a b"),
                                       {{"Accept", "*/*"}, {"X-Vh-Session", "abc"}},
                                       {{"X-Vh-Session", "override"}, {"X-Extra", "1"}});
    const std::string expected = "GET /match?room=7&t=a%20b HTTP/1.1\r\n"
                                 "User-Agent: Morwick.WebSocket\r\n"
                                 "Accept: */*\r\n"
                                 "X-Vh-Session: override\r\n"
                                 "X-Extra: 1\r\n"
                                 "Host: game.example:8080\r\n"
                                 "Upgrade: websocket\r\n"
                                 "Connection: Upgrade\r\n"
                                 "Sec-WebSocket-Key: " +
                                 handshake.Key() +
                                 "\r\n"
                                 "Sec-WebSocket-Version: 13\r\n"
                                 "Origin: null\r\n"
                                 "\r\n";
    EXPECT_EQ(handshake.RequestText(), expected);

    // The default port is left out of "Host"; an empty path is "/".
    const WebSocketHandshake plain(Url("ws://127.0.0.1:80"), {}, {});
    EXPECT_EQ(plain.RequestText().substr(0, 16), "GET / HTTP/1.1\r\n");
    EXPECT_EQ(*plain.RequestHeaders().Find("Host"), "127.0.0.1");
    // A caller cannot replace the handshake's own headers.
    const WebSocketHandshake own(Url("ws://h/"), {}, {{"Sec-WebSocket-Version", "8"}, {"Host", "evil"}});
    EXPECT_EQ(*own.RequestHeaders().Find("Sec-WebSocket-Version"), "13");
    EXPECT_EQ(*own.RequestHeaders().Find("Host"), "h");
}

TEST(WebSocketHandshake, HeadersThatWouldRewriteTheRequestAreRefused)
{
    // Line breaks in a value, or a space or colon in a name, can change how the request is split.
    // The NUL case passes its length of 3, because a plain literal would stop at the "a".
    const std::pair<std::string, std::string> bad[] = {
        {"X-A", "v\r\nInjected: 1"},     {"X-A", "v\nx"}, {"X A", "v"}, {"", "v"}, {"X:A", "v"},
        {"X-A", std::string("a\0b", 3)},
    };
    for (const auto& header : bad)
    {
        engine::ScopedLogCapture log;
        EXPECT_THROW(WebSocketHandshake(Url("ws://h/"), {}, {header}), WebSocketException) << header.first;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Invalid request header"));
        EXPECT_FALSE(log->Contains("Injected")) << "values are never logged";
    }
}

TEST(WebSocketHandshake, ValidResponseIsAcceptedWhateverTheLetterCase)
{
    const WebSocketHandshake handshake(Url("ws://h/"), {}, {});
    const std::string accept = WebSocketHandshake::ComputeAccept(handshake.Key());
    std::string lowered = accept;
    for (char& c : lowered)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The lowered accept value must pass too, so its comparison ignores case. The third response
    // varies the case of the header names and the spaces around the values, and has a line without
    // a colon, which is skipped instead of failing the response.
    for (const std::string& response :
         {Response(accept), Response(lowered),
          "HTTP/1.1 101 OK\r\nupgrade:  WebSocket \r\nCONNECTION:upgrade\r\nsec-websocket-accept:" + accept +
              "\r\nno colon here\r\n\r\n"})
    {
        const auto offset = handshake.CheckResponse(Bytes(response));
        ASSERT_TRUE(offset) << response;
        EXPECT_EQ(*offset, response.size());
    }
}

TEST(WebSocketHandshake, BadResponsesFailWithTheirTexts)
{
    const WebSocketHandshake handshake(Url("ws://h/"), {}, {});
    const std::string accept = WebSocketHandshake::ComputeAccept(handshake.Key());
    struct Case
    {
        std::string response;
        std::string error;
    };
    // The order of the checks shows in the texts. The status line is split strictly, so a missing
    // reason, a word for the code or a doubled space fails and is quoted as received. Status code,
    // Upgrade and Connection are judged next and reported together; the 200 case has no accept
    // value either, yet the text gives the status. The accept value comes last: missing, made from
    // another key or one character too long, it gives the same text.
    const Case cases[] = {
        {"HTTP/1.1 101\r\n\r\n", "Invalid HTTP status-line : HTTP/1.1 101"},
        {"HTTP/1.1 abc Switching\r\n\r\n", "Invalid HTTP status-line : HTTP/1.1 abc Switching"},
        {"HTTP/1.1  101 x\r\n\r\n", "Invalid HTTP status-line : HTTP/1.1  101 x"},
        {"\r\n\r\n", "Invalid HTTP status-line : "},
        {"HTTP/1.1 200 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
         "Handshake failed : status-code=200,upgrade=websocket,connection=Upgrade"},
        {"HTTP/1.1 101 OK\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " + accept + "\r\n\r\n",
         "Handshake failed : status-code=101,upgrade=,connection=Upgrade"},
        {"HTTP/1.1 101 OK\r\nUpgrade: h2c\r\nConnection: keep-alive, Upgrade\r\n\r\n",
         "Handshake failed : status-code=101,upgrade=h2c,connection=keep-alive, Upgrade"},
        {"HTTP/1.1 101 OK\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
         "Handshake failed : invalid Sec-WebSocket-Accept"},
        {Response(WebSocketHandshake::ComputeAccept("c29tZSBvdGhlciBrZXkhIQ==")),
         "Handshake failed : invalid Sec-WebSocket-Accept"},
        {Response(accept + "x"), "Handshake failed : invalid Sec-WebSocket-Accept"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ExpectHandshakeError(handshake, c.response), c.error) << c.response;
    }
}

TEST(WebSocketHandshake, ResponseHeaderMustFitTheBuffer)
{
    const WebSocketHandshake handshake(Url("ws://h/"), {}, {});
    const std::string accept = WebSocketHandshake::ComputeAccept(handshake.Key());

    // Without its blank line: waits while below the limit, fails at 8192 bytes.
    std::string open = "HTTP/1.1 101 OK\r\nX-Pad: ";
    // Pads to 8191 bytes, one short of the limit, with no CRLF after the padding. The empty
    // optional then asks for more data; the next byte makes 8192 without a blank line, so waiting
    // longer cannot help.
    open += std::string(8191 - open.size(), 'p');
    EXPECT_FALSE(handshake.CheckResponse(Bytes(open)));
    open += 'p';
    EXPECT_EQ(ExpectHandshakeError(handshake, open), "Too large response header");

    // A response whose blank line ends exactly at byte 8192 still fits.
    std::string exact = Response(accept);
    // Both inserts go before the last two bytes, the CRLF that makes the blank line, so the
    // padding becomes one more header line. The count leaves 2 for that line's own CRLF: a size of
    // s after the first insert grows by (8192 - s - 2) + 2, which gives exactly 8192.
    exact.insert(exact.size() - 2, "X-Pad: ");
    exact.insert(exact.size() - 2, std::string(8192 - exact.size() - 2, 'p') + "\r\n");
    ASSERT_EQ(exact.size(), 8192u);
    EXPECT_EQ(handshake.CheckResponse(Bytes(exact)), 8192u);
}

TEST(WebSocketHandshake, ResponseSplitOverManyReadsAndFollowedByFrames)
{
    const WebSocketHandshake handshake(Url("ws://h/"), {}, {});
    const std::string response = Response(WebSocketHandshake::ComputeAccept(handshake.Key()));
    const auto stream = FrameBytes::Join({Bytes(response), FrameBytes::Frame(WebSocketOpcodes::Text, "first"),
                                          FrameBytes::Frame(WebSocketOpcodes::Text, "second"),
                                          FrameBytes::Frame(WebSocketOpcodes::Text, "par")});
    // The response arrives in 10-byte reads; the last read carries its end, two whole frames and
    // the start of a third, as a server that writes right behind the response would make it.
    WebSocketFrameReader reader;
    std::optional<size_t> offset;
    size_t at = 0;
    while (!offset)
    {
        const size_t n = std::min<size_t>(10, response.size() - at);
        // The response is 129 bytes, so after twelve reads of 10 the offset is 120 and n is 9. As
        // 120 + 9 reaches the end of the response, this read also takes what follows it, except
        // the last three bytes: the payload "par" of the third frame.
        const size_t take = at + n == response.size() ? stream.size() - at - 3 : n;
        std::memcpy(reader.ReadTarget().data(), stream.data() + at, take);
        reader.CommitRead(take);
        at += take;
        offset = handshake.CheckResponse(reader.Held());
        if (!offset)
        {
            // With the whole response held, an empty optional would be a failure; without this
            // stop the loop would go on copying past the response.
            ASSERT_LT(at, response.size());
        }
    }
    EXPECT_EQ(*offset, response.size());
    std::vector<std::string> texts;
    auto collect = [&](std::unique_ptr<WebSocketFrame> frame)
    { texts.emplace_back(static_cast<WebSocketTextFrame&>(*frame).Text()); };
    // Starts at the offset, so the response bytes are not read as a frame. The third frame has its
    // header but no payload yet, so it stays in the reader until the last three bytes arrive.
    reader.ProcessFrames(*offset, collect);
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
    std::memcpy(reader.ReadTarget().data(), stream.data() + at, 3);
    reader.OnRead(3, collect);
    EXPECT_EQ(texts.back(), "par");
}

TEST(WebSocketUrl, ReadsAddressesWithTheirSchemesPort)
{
    struct Case
    {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* pathAndQuery;
        const char* authority;
    };
    // Scheme and host are lowercased, user info and fragment are dropped, and IPv6 brackets appear
    // in the authority but not in the host. In the path, a valid escape such as %41 is kept, a
    // stray percent sign becomes %25, and the space and the two UTF-8 bytes are escaped.
    const Case good[] = {
        {"ws://example.com", "ws", "example.com", 80, "/", "example.com"},
        {"WS://Example.COM:80/", "ws", "example.com", 80, "/", "example.com"},
        {"ws://10.0.0.1:9000/match/socket", "ws", "10.0.0.1", 9000, "/match/socket", "10.0.0.1:9000"},
        {"ws://host?x=1", "ws", "host", 80, "/?x=1", "host"},
        {"ws://[::1]:8080/a", "ws", "::1", 8080, "/a", "[::1]:8080"},
        {"ws://[2001:DB8::1]/", "ws", "2001:db8::1", 80, "/", "[2001:db8::1]"},
        {"ws://user:secret@host:81/p#frag", "ws", "host", 81, "/p", "host:81"},
        {"ws://h/a b/%zz/%41\xC3\xA9", "ws", "h", 80, "/a%20b/%25zz/%41%C3%A9", "h"},
        // Plain TCP whatever the scheme: http is ws by another name, with the same default port.
        {"http://example.com/socket", "http", "example.com", 80, "/socket", "example.com"},
        {"HTTP://example.com:8080", "http", "example.com", 8080, "/", "example.com:8080"},
        // Any other scheme has no port of its own, so the Host header always names it.
        {"game://10.0.0.2:80/m", "game", "10.0.0.2", 80, "/m", "10.0.0.2:80"},
        {"x-relay+ws://h:9001", "x-relay+ws", "h", 9001, "/", "h:9001"},
    };
    for (const Case& c : good)
    {
        const auto url = WebSocketUrl::Parse(c.text);
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->Scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->Host(), c.host) << c.text;
        EXPECT_EQ(url->Port(), c.port) << c.text;
        EXPECT_EQ(url->PathAndQuery(), c.pathAndQuery) << c.text;
        EXPECT_EQ(url->Authority(), c.authority) << c.text;
    }

    const char* bad[] = {
        "",
        "example.com",
        "game://example.com/",
        "tcp://example.com",
        "1ws://example.com:80/",
        "w s://example.com:80/",
        "ws://",
        "ws://:80/",
        "ws://host:/",
        "ws://host:0/",
        "ws://host:65536/",
        "ws://host:8o/",
        "ws://[::1/",
        "ws://[nothex]/",
        "ws://[::1]x/",
        "ws://ho st/",
        "ws://host\r\nX: 1/",
        "ws:/host",
    };
    for (const char* text : bad)
    {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(WebSocketUrl::Parse(text)) << text;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "URL refused")) << text;
    }
}

TEST(WebSocketUrl, EncryptedAddressesAreRefusedWithTheirReason)
{
    // A port is given, so the refusal comes from the scheme alone, in whatever letter case.
    for (const std::string scheme : {"wss", "https", "WSS", "Https"})
    {
        engine::ScopedLogCapture log;
        // Even with a port: the connection would carry in the clear what was meant to be encrypted.
        EXPECT_FALSE(WebSocketUrl::Parse(scheme + "://game.example:443/match?token=s3cret")) << scheme;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "://")) << scheme;
        EXPECT_TRUE(log->Contains("in the clear")) << scheme;
        EXPECT_FALSE(log->Contains("s3cret")) << "the query may carry a token";
    }
}

TEST(WebSocketUrl, SchemeWithoutADefaultPortNeedsOne)
{
    engine::ScopedLogCapture log;
    EXPECT_FALSE(WebSocketUrl::Parse("game://example.com/match"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "no default port"));
}

} // namespace
