#include "net/websocket/WebSocketContinuationFrame.h"

#include "net/websocket/WebSocketException.h"

namespace Morwick::WebSocket
{

WebSocketContinuationFrame::WebSocketContinuationFrame(ByteArray data)
    : WebSocketFrame(WebSocketOpcodes::Continuation, static_cast<int64_t>(data.size())),
      _data(std::move(data))
{
}

WebSocketContinuationFrame::WebSocketContinuationFrame(const WebSocketFrameHeader& header,
                                                       std::span<uint8_t> buffer, size_t offset)
    : WebSocketFrame(header, WebSocketOpcodes::Continuation)
{
    Receive(buffer, offset);
}

WebSocketContinuationFrame::WebSocketContinuationFrame(const WebSocketFrameHeader& header, ByteArray payload)
    : WebSocketFrame(header, WebSocketOpcodes::Continuation)
{
    Receive(std::move(payload));
}

void WebSocketContinuationFrame::OnFinal(WebSocketPayload& payload, bool unmask)
{
    if (!unmask)
    {
        throw WebSocketException(WebSocketStatusCodes::ProtocolError);
    }
    OnFragment(payload);
}

void WebSocketContinuationFrame::OnFragment(WebSocketPayload& payload)
{
    // A middle fragment keeps its bytes as Data too: the message is assembled from the Data of
    // every continuation, not only from the last one's.
    _data = payload.Take();
    Unmask(_data, 0, _data.size());
}

void WebSocketContinuationFrame::WriteTo(std::vector<uint8_t>& stream) const
{
    const std::span<const uint8_t> parts[] = {_data};
    WriteFrame(stream, parts);
}

} // namespace Morwick::WebSocket
