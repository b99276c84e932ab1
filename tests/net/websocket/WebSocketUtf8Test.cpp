/*
 * Runs DecodeUtf8 over a table of byte strings and checks that well-formed text passes unchanged
 * while ill-formed bytes turn into replacement characters.
 */
#include "net/websocket/WebSocketUtf8.h"

#include <gtest/gtest.h>

namespace
{

TEST(WebSocketUtf8, IllFormedSequencesBecomeOneReplacementEach)
{
    const std::string R = "\xEF\xBF\xBD";
    struct Case
    {
        std::string in;
        std::string out;
    };
    // A cut-off but valid prefix such as E2 82 gives one replacement, while ED A0 80 gives three,
    // one per byte.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xC0\xAF", R + R},                 // overlong
        {"\xED\xA0\x80", R + R + R},         // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R}, // above U+10FFFF
        {"\xE2\x82", R},                     // truncated at the end
        {"\xE2\x82x", R + "x"},              // truncated before ASCII
        {"\xF0\x9F\x98", R},
        {"\x80\xBF", R + R},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Morwick::WebSocket::DecodeUtf8(c.in), c.out) << c.in;
    }
}

} // namespace
