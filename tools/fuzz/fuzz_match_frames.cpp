// Drives arbitrary frames through the match client's receive path: the first byte chooses a text
// frame, a binary frame as it came, or a binary frame holding the gzip of the rest (so that the
// fuzzer reaches the envelope parser behind the inflater too). Queued notifications are then read
// into their payload records by the notification components' catalogue (the team component's
// rows, then the match component's, as the dispatch does before it calls a handler), and replies
// are set on a request record and read back, as the reply handlers do. Nothing may crash, and a
// frame leaves at most one notification behind. The seeds hold every catalogue payload.
#include "engine/log/Log.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/client/IngameClient.h"
#include "match/session/client/IngameRequest.h"
#include "match/session/client/WebSocketRequest.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "model/records/ActionResult.h"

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

engine::SceneObject& SocketObject()
{
    static engine::SceneObject* object = []
    {
        engine::Logger::SetSink(nullptr);
        engine::Runtime::Instance().Reset(std::make_shared<engine::VirtualFrameClock>());
        engine::SceneObject* socket = engine::SceneObject::Create("Ingame_Socket");
        socket->AddComponent<IngameClient>();
        socket->AddComponent<Team_Socket_Notification>();
        return socket;
    }();
    return *object;
}

IngameClient& Client()
{
    return *SocketObject().GetComponent<IngameClient>();
}

// The team component reads every row of the catalogue: its own, then the match component's.
Team_Socket_Notification& Catalogue()
{
    return *SocketObject().GetComponent<Team_Socket_Notification>();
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
        (void)Catalogue().DeserializeParam(message);
        (void)Catalogue().Ingame_Socket_Notification::DeserializeParam(message);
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
