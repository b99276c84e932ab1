// Feeds arbitrary text as a ws:// address. Whatever is accepted must give an opening request
// whose only line breaks are its own: nothing in an address may add or rewrite a header.
#include "engine/log/Log.h"
#include "net/websocket/WebSocketHandshake.h"
#include "net/websocket/WebSocketUrl.h"

#include <cstdlib>
#include <string>

using namespace Morwick::WebSocket;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = []
    {
        engine::Logger::SetSink(nullptr);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto url = WebSocketUrl::Parse(text);
    if (!url)
    {
        return 0;
    }
    const WebSocketHandshake handshake(*url, {}, {});
    const std::string& request = handshake.RequestText();
    // The request line, its 7 headers and the blank line: 9 line ends.
    size_t lines = 0;
    for (size_t i = 0; i < request.size(); ++i)
    {
        const char c = request[i];
        if (c == '\n' && (i == 0 || request[i - 1] != '\r'))
        {
            std::abort();
        }
        if (c == '\r' && (i + 1 >= request.size() || request[i + 1] != '\n'))
        {
            std::abort();
        }
        if (c == '\0' || static_cast<unsigned char>(c) >= 0x80)
        {
            std::abort();
        }
        lines += c == '\n';
    }
    if (lines != 9 || url->Host().empty())
    {
        std::abort();
    }
    return 0;
}
