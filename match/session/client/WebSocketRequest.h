#pragma once

#include "engine/json/Json.h"
#include "engine/json/RecordWrite.h"
#include "match/session/client/WebSocketEnvelope.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// The outgoing envelope (WebSocketEnvelope.h has the incoming one) and the flat argument lists it
// is built from. Both hold JSON values, so this header brings the JSON library and the record
// writer: it is for the units that build requests; a unit that only names them declares
// WebSocketRequest and takes WebSocketArgList from WebSocketEnvelope.h.

// Builds a flat argument list from names and values of any type the JSON writer takes: integers
// and enumerations become numbers, booleans true/false, texts strings, records objects.
template <class... Args> WebSocketArgList WebSocketArgs(const Args&... args)
{
    WebSocketArgList list;
    list.reserve(sizeof...(Args));
    (
        [&](const auto& arg)
        {
            using A = std::remove_cvref_t<decltype(arg)>;
            if constexpr (std::is_convertible_v<A, std::string_view> && !std::is_same_v<A, std::nullptr_t>)
                list.emplace_back(std::string(std::string_view(arg)));
            else
                list.push_back(engine::json::Write(arg));
        }(args),
        ...);
    return list;
}

// The outgoing envelope. Written as {"method", "id", "time", "param"} in that order.
class WebSocketRequest
{
public:
    std::string method;
    int64_t id = 0;
    // The estimated server clock when the envelope was built, milliseconds since 1970 UTC.
    int64_t time = 0;
    // Always an object; {} without arguments.
    engine::json::Value param = engine::json::Value::object();

    WebSocketRequest() = default;
    // A ready table of arguments; anything but an object is logged and sent as {}.
    WebSocketRequest(std::string method, int64_t id, int64_t time, engine::json::Value param);
    // A flat list: an even position names the value after it. A name given twice collects its
    // values, in order, into an array; a name at the end without a value gets null. A position
    // meant for a name that holds no text is logged and dropped with its value, so a malformed
    // list never puts a member without a name on the wire.
    WebSocketRequest(std::string method, int64_t id, int64_t time, const WebSocketArgList& args);

    // The compact JSON text of one frame.
    [[nodiscard]] std::string ToJson() const;
    // The same text for a log line, with the values under `sensitive` replaced by kMasked: "name"
    // names a parameter, "name/key" a member of a record parameter (a repeated name's array is
    // masked whole). Empty paths are skipped.
    [[nodiscard]] std::string ToMaskedJson(std::span<const std::string_view> sensitive) const;

    // What masked values read as in log lines.
    static constexpr std::string_view kMasked = kWebSocketMaskedValue;
};
