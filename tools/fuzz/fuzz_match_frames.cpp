// Drives arbitrary frames through the match client's receive path: the first byte chooses a text
// frame, a binary frame as it came, or a binary frame holding the gzip of the rest (so that the
// fuzzer reaches the envelope parser behind the inflater too). Queued notifications are then read
// as payload records, and replies are set on a request record and read back, as the dispatch and
// the reply handlers do. Nothing may crash, and a frame leaves at most one notification behind.
#include "engine/log/Log.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/client/IngameClient.h"
#include "model/records/ActionResult.h"
#include "model/records/MatchStartRecords.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{

std::vector<uint8_t> Gzip(const uint8_t* data, size_t size)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(size)) + 32);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        std::abort();
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

IngameClient& Client()
{
    static IngameClient* client = []
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        return engine::SceneObject::Create("Ingame_Socket")->AddComponent<IngameClient>();
    }();
    return *client;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IngameClient& client = Client();
    if (size == 0)
        return 0;
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    std::string text;
    switch (data[0] % 3)
    {
    case 0:
        text.assign(reinterpret_cast<const char*>(body), length);
        client.HandleText(text);
        break;
    case 1:
        client.HandleBinary(std::span<const uint8_t>(body, length));
        break;
    default:
    {
        const std::vector<uint8_t> packed = Gzip(body, length);
        client.HandleBinary(packed);
        text.assign(reinterpret_cast<const char*>(body), length);
        break;
    }
    }
    if (client.NotificationCount() > 1)
        std::abort();

    WebSocketMessage message;
    while (client.TryGetNextNotification(message))
    {
        if (!message.IsNotification())
            std::abort();
        (void)WebSocketParam<Varnholt::Model::ActionResult>::Read(message);
        (void)WebSocketParam<Varnholt::Model::MyInfoData>::Read(message);
        (void)client.GetExecuteType(message.method);
    }

    // What a reply handler does with the same text.
    auto parsed = WebSocketMessage::Parse(text);
    if (parsed.HasValue() && !parsed->IsNotification())
    {
        IngameRequest request(WebSocketRequest("fuzz", parsed->id, 0, WebSocketArgList{}), nullptr);
        request.SetRequestTime({});
        request.SetResponse(parsed.Value());
        if (!request.IsDone())
            std::abort();
        (void)request.Result<Varnholt::Model::ActionResult>();
        (void)request.Result<IngameNoResult>();
        (void)request.ExceptionMessage();
    }
    return 0;
}
