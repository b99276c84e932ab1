#include "net/websocket/WebSocketRequestHeaders.h"

namespace Morwick::WebSocket
{

void WebSocketRequestHeaders::Set(std::string_view name, std::string_view value)
{
    for (Entry& entry : _entries)
    {
        if (entry.first == name)
        {
            entry.second = value;
            return;
        }
    }
    _entries.emplace_back(std::string(name), std::string(value));
}

const std::string* WebSocketRequestHeaders::Find(std::string_view name) const
{
    for (const Entry& entry : _entries)
    {
        if (entry.first == name)
        {
            return &entry.second;
        }
    }
    return nullptr;
}

} // namespace Morwick::WebSocket
