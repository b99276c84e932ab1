/*
 * Builds the JSON text of outgoing requests and turns received frames back into messages. A
 * request gathers its parameters into one JSON object at construction, and the plain and masked
 * texts go through the same writer, so they differ only in the masked values. On the receiving
 * side, inflating yields text that parsing turns into a message, which keeps both that text and
 * its parsed document. Payload readers then look up a member in that document instead of parsing
 * again.
 */
#include "match/session/client/WebSocketEnvelope.h"

#include "core/QeLogger.h"
#include "engine/compress/InflateStream.h"
#include "engine/json/Record.h"
#include "engine/text/Utf.h"
#include "match/session/client/WebSocketRequest.h"

#include <algorithm>

namespace
{
using engine::json::Value;
} // namespace

WebSocketRequest::WebSocketRequest(std::string method, int64_t id, int64_t time, Value param)
    : method(std::move(method)), id(id), time(time)
{
    // Null passes silently and leaves the default {}; a number, text or array is logged and also
    // leaves {}, so the frame's param stays an object.
    if (param.is_object())
        this->param = std::move(param);
    else if (!param.is_null())
        QeLogger::LogError("[WebSocketRequest] param is not an object: {0}",
                           engine::json::Describe(param, engine::json::ErrorDetail::PositionOnly));
}

WebSocketRequest::WebSocketRequest(std::string method, int64_t id, int64_t time, const WebSocketArgList& args)
    : method(std::move(method)), id(id), time(time)
{
    // Names already turned into arrays of their values; a single value that is itself an array
    // must not be mistaken for one.
    std::vector<std::string> gathered;
    for (size_t i = 0; i < args.size(); i += 2)
    {
        if (!args[i].is_string())
        {
            // The parameter method was moved from in the initialiser list, so the log has to read
            // the member through this->.
            QeLogger::LogError(
                "[WebSocketRequest] {0}: argument {1} is not a name but {2}; dropped with its value",
                this->method, static_cast<int64_t>(i),
                engine::json::Describe(args[i], engine::json::ErrorDetail::PositionOnly));
            continue;
        }
        const std::string& name = args[i].get_ref<const std::string&>();
        // A trailing name has no partner: {"a", 1, "b"} gives {"a": 1, "b": null}.
        Value value = i + 1 < args.size() ? args[i + 1] : Value(nullptr);
        auto found = param.find(name);
        if (found == param.end())
        {
            param[name] = std::move(value);
        }
        else
        {
            // A name given again gathers its values, in order.
            if (std::find(gathered.begin(), gathered.end(), name) == gathered.end())
            {
                // First repeat only: the stored value is wrapped in an array before the new one is
                // added. {"a", 1, "a", 2, "a", 3} goes from 1 to [1, 2] to [1, 2, 3].
                gathered.push_back(name);
                Value first = std::move(*found);
                *found = Value::array();
                found->push_back(std::move(first));
            }
            found->push_back(std::move(value));
        }
    }
}

namespace
{

std::string EnvelopeText(const WebSocketRequest& request, const Value& param)
{
    Value object = Value::object();
    object[std::string(WebSocketEnvelopeKeys::Method)] = request.method;
    object[std::string(WebSocketEnvelopeKeys::Id)] = request.id;
    object[std::string(WebSocketEnvelopeKeys::Time)] = request.time;
    object[std::string(WebSocketEnvelopeKeys::Param)] = param;
    return engine::json::Dump(object);
}

} // namespace

std::string WebSocketRequest::ToJson() const
{
    return EnvelopeText(*this, param);
}

std::string WebSocketRequest::ToMaskedJson(std::span<const std::string_view> sensitive) const
{
    // Masks go into a copy, so a later ToJson still writes the real values.
    Value copy = param;
    for (std::string_view path : sensitive)
    {
        if (path.empty() || !copy.is_object())
            continue;
        // Only the first slash splits: "a/b/c" looks for the key "b/c" inside "a". Without a
        // slash, npos makes substr take the whole path.
        const size_t slash = path.find('/');
        auto found = copy.find(path.substr(0, slash));
        if (found == copy.end())
            continue;
        if (slash == std::string_view::npos)
        {
            *found = kMasked;
            continue;
        }
        if (found->is_object())
        {
            auto inner = found->find(path.substr(slash + 1));
            if (inner != found->end())
                *inner = kMasked;
        }
    }
    return EnvelopeText(*this, copy);
}

engine::Result<std::string> InflateEnvelopeFrame(std::span<const uint8_t> data, int64_t maxBytes)
{
    std::string text;
    // A negative bound becomes 0; cast directly to uint64_t, -1 would turn into a huge limit.
    engine::InflateStream stream(engine::InflateFormat::Gzip, static_cast<uint64_t>(std::max<int64_t>(0, maxBytes)),
                                 kInflateChunkBytes);
    const auto sink = [&text](std::span<const uint8_t> piece)
    { text.append(reinterpret_cast<const char*>(piece.data()), piece.size()); };
    engine::InflateResult result = stream.Write(data, sink);
    // Finish runs only after a successful Write, so the message returned is that of the first
    // failure.
    if (!result.IsError())
        result = stream.Finish();
    if (result.IsError())
        return engine::Error(result.message);
    if (!engine::IsValidUtf8(text))
        return engine::Error("the inflated text is not UTF-8");
    return text;
}

engine::Result<WebSocketMessage> WebSocketMessage::Parse(std::string_view text)
{
    auto parsed = engine::json::Document::Parse(text, engine::json::ErrorDetail::PositionOnly);
    if (parsed.IsError())
        return parsed.GetError();
    auto document = std::make_shared<const engine::json::Document>(std::move(parsed.Value()));
    engine::json::Node root = document->Root();
    if (!root.IsObject())
        return engine::Error("not an envelope: " +
                             engine::json::Describe(root, engine::json::ErrorDetail::PositionOnly));
    WebSocketMessage message;
    auto read = engine::json::ReadInto(root, message, engine::json::ErrorDetail::PositionOnly);
    if (read.IsError())
        return read.GetError();
    message.json = std::string(text);
    // Copies of the message share this document through the pointer, so reading a payload from a
    // copy does not parse again.
    message._document = std::move(document);
    return message;
}

VH_JSON_RECORD_INSTANTIATE(WebSocketMessage)

namespace envelope_detail
{

engine::Result<engine::json::Node> Member(const WebSocketMessage& message, std::string_view key,
                                          std::shared_ptr<const engine::json::Document>& holder)
{
    const engine::json::Document* document = message.Document();
    if (document == nullptr)
    {
        auto parsed = engine::json::Document::Parse(message.json, engine::json::ErrorDetail::PositionOnly);
        if (parsed.IsError())
            return parsed.GetError();
        // The caller owns holder, so the document parsed here outlives this call together with the
        // node returned from it.
        holder = std::make_shared<const engine::json::Document>(std::move(parsed.Value()));
        document = holder.get();
    }
    engine::json::Node found = document->Root().Find(key);
    // An explicit null counts as absent, which ReadPayload turns into a null pointer rather than
    // an error.
    if (!found.Exists() || found.IsNull())
        return engine::json::Node();
    return found;
}

} // namespace envelope_detail
