#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morwick::WebSocket
{

// The headers of the opening request: kept in insertion order, names compared case-sensitively;
// setting a name again replaces its value in its first place.
class WebSocketRequestHeaders
{
public:
    using Entry = std::pair<std::string, std::string>;

    void Set(std::string_view name, std::string_view value);
    // The value, or null when the name is absent. Valid until the next Set.
    const std::string* Find(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return _entries; }
    size_t Size() const { return _entries.size(); }

private:
    std::vector<Entry> _entries;
};

} // namespace Morwick::WebSocket
