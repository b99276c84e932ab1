/*
 * Turns bytes into binary frames to send and takes the payload of received ones. The sending
 * constructors store the bytes that WriteTo later writes out; the receiving ones pass a buffer or
 * a ready payload to Receive, and OnFinal takes over the completed payload. PayloadText derives
 * its text from those stored bytes.
 */
#include "net/websocket/WebSocketBinaryFrame.h"

#include "engine/text/Utf.h"

namespace Morwick::WebSocket
{

WebSocketBinaryFrame::WebSocketBinaryFrame(ByteArray data)
    : WebSocketBinaryFrame(WebSocketOpcodes::Binary, std::move(data))
{
}

WebSocketBinaryFrame::WebSocketBinaryFrame(std::span<const uint8_t> data)
    : WebSocketBinaryFrame(ByteArray(data.begin(), data.end()))
{
}

// The base is initialised before _data, so the size is read while data still holds its bytes.
WebSocketBinaryFrame::WebSocketBinaryFrame(WebSocketOpcodes opcode, ByteArray data)
    : WebSocketFrame(opcode, static_cast<int64_t>(data.size())), _data(std::move(data))
{
}

WebSocketBinaryFrame::WebSocketBinaryFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer,
                                           size_t offset)
    : WebSocketFrame(header, WebSocketOpcodes::Binary)
{
    Receive(buffer, offset);
}

WebSocketBinaryFrame::WebSocketBinaryFrame(const WebSocketFrameHeader& header, ByteArray payload)
    : WebSocketFrame(header, WebSocketOpcodes::Binary)
{
    Receive(std::move(payload));
}

// Leaves Receive to the derived constructor, since a virtual call made here could not reach the
// derived class's overrides.
WebSocketBinaryFrame::WebSocketBinaryFrame(const WebSocketFrameHeader& header, WebSocketOpcodes expected)
    : WebSocketFrame(header, expected)
{
}

void WebSocketBinaryFrame::OnFinal(WebSocketPayload& payload, bool unmask)
{
    // The receive buffer is left as it is: the copy is unmasked, not the bytes it came from.
    _data = payload.Take();
    if (unmask)
    {
        Unmask(_data, 0, _data.size());
    }
    // Text cached from earlier bytes must not outlive them.
    _text.reset();
}

void WebSocketBinaryFrame::WriteTo(std::vector<uint8_t>& stream) const
{
    const std::span<const uint8_t> parts[] = {_data};
    WriteFrame(stream, parts);
}

const std::optional<std::string>& WebSocketBinaryFrame::PayloadText() const
{
    if (!_text && Header().Final())
    {
        _text = engine::SanitizeUtf8(AsText(_data));
    }
    return _text;
}

} // namespace Morwick::WebSocket
