#pragma once

#include "engine/core/Result.h"
#include "engine/json/JsonFwd.h"
#include "engine/json/Node.h"
#include "engine/json/RecordInfo.h"
#include "engine/json/RecordRead.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The documents the match server and the client exchange, one JSON object per frame. The same
// envelope serves the match-making socket. This header has what receiving needs (the keys, the
// incoming envelope, the readers of its payloads) without the JSON library; the outgoing envelope
// and the argument lists it is built from hold JSON values and are in WebSocketRequest.h.

// Every key of the envelope, spelt once.
struct WebSocketEnvelopeKeys
{
    static constexpr std::string_view Method = "method";
    static constexpr std::string_view Id = "id";
    static constexpr std::string_view Time = "time";
    static constexpr std::string_view Param = "param";
    static constexpr std::string_view Code = "code";
    static constexpr std::string_view Msg = "msg";
    static constexpr std::string_view Result = "result";
};

// What a secret value reads as in the log lines of either socket.
inline constexpr std::string_view kWebSocketMaskedValue = "***";

// A binary frame of either socket: the gzip of one envelope's UTF-8 text. It is inflated in pieces
// of kInflateChunkBytes (as the servers' writers send them), to at most `maxBytes` (the socket's
// message bound, so a small frame cannot unpack past what a text frame may hold). An error, which
// names no content, when the bytes are not gzip, unpack past the bound or are not UTF-8.
inline constexpr size_t kInflateChunkBytes = 8192;
[[nodiscard]] engine::Result<std::string> InflateEnvelopeFrame(std::span<const uint8_t> data, int64_t maxBytes);

// A flat argument list: name, value, name, value, ... Each value is already a JSON value. Named
// here for the declarations that pass one; building one (WebSocketArgs) needs WebSocketRequest.h.
using WebSocketArgList = std::vector<engine::json::Value>;

// The incoming envelope. Replies carry an id and a code, notifications a method; members the
// record does not know are ignored and missing ones keep their defaults.
class WebSocketMessage
{
public:
    std::string method;
    int64_t id = 0;
    int64_t time = 0;
    int32_t code = 0;
    std::string msg;
    // Not a wire member: the whole received text, so the payload can be read again as its own type.
    std::string json;

    // A message with a method is a notification; every other one (empty method included) a reply.
    [[nodiscard]] bool IsNotification() const { return !method.empty(); }

    // Parses one received text. An error when it is not JSON, not an object, or a known member
    // has the wrong kind of value; the error names positions and kinds, never the text's content.
    [[nodiscard]] static engine::Result<WebSocketMessage> Parse(std::string_view text);

    // The parsed document of `json`, kept from Parse so the payload is not parsed twice; null for a
    // message built by hand (the payload readers then parse `json`).
    [[nodiscard]] const engine::json::Document* Document() const { return _document.get(); }

private:
    std::shared_ptr<const engine::json::Document> _document;
};
VH_JSON_RECORD(WebSocketMessage, (method, WebSocketEnvelopeKeys::Method), (id, WebSocketEnvelopeKeys::Id),
               (time, WebSocketEnvelopeKeys::Time), (code, WebSocketEnvelopeKeys::Code),
               (msg, WebSocketEnvelopeKeys::Msg))
VH_JSON_RECORD_EXTERN(WebSocketMessage)

namespace envelope_detail
{
// The member under `key` of the message's document; nothing when absent or null. An error when the
// text does not parse. `holder` keeps a document parsed for a message built by hand.
[[nodiscard]] engine::Result<engine::json::Node> Member(const WebSocketMessage& message, std::string_view key,
                                                        std::shared_ptr<const engine::json::Document>& holder);

template <class T>
[[nodiscard]] engine::Result<std::shared_ptr<T>> ReadPayload(const WebSocketMessage& message,
                                                             std::string_view key)
{
    std::shared_ptr<const engine::json::Document> holder;
    auto member = Member(message, key, holder);
    if (member.IsError())
        return member.GetError();
    if (!member.Value().Exists())
        return std::shared_ptr<T>();
    auto record = std::make_shared<T>();
    auto read = engine::json::ReadInto(member.Value(), *record, engine::json::ErrorDetail::PositionOnly);
    if (read.IsError())
        return read.GetError();
    return record;
}
} // namespace envelope_detail

// The payload of a reply: {"result": T}. Null result when the member is absent or null.
template <class T> struct WebSocketResult
{
    std::shared_ptr<T> result;

    [[nodiscard]] static engine::Result<WebSocketResult> Read(const WebSocketMessage& message)
    {
        auto payload = envelope_detail::ReadPayload<T>(message, WebSocketEnvelopeKeys::Result);
        if (payload.IsError())
            return payload.GetError();
        return WebSocketResult{std::move(payload.Value())};
    }
};

// The payload of a notification: {"param": T}. Null param when the member is absent or null.
template <class T> struct WebSocketParam
{
    std::shared_ptr<T> param;

    [[nodiscard]] static engine::Result<WebSocketParam> Read(const WebSocketMessage& message)
    {
        auto payload = envelope_detail::ReadPayload<T>(message, WebSocketEnvelopeKeys::Param);
        if (payload.IsError())
            return payload.GetError();
        return WebSocketParam{std::move(payload.Value())};
    }
};
