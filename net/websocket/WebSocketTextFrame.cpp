/*
 * Builds text frames for sending and receiving, and writes them out. A text to send is sanitised
 * first, then moved into the frame; a received one goes through Receive, and OnFinal turns the
 * finished payload into the text that WriteTo later sends.
 */
#include "net/websocket/WebSocketTextFrame.h"

#include "engine/text/Utf.h"

namespace Morwick::WebSocket
{

WebSocketTextFrame::WebSocketTextFrame(std::string_view text)
    : WebSocketTextFrame(ValidText{engine::SanitizeUtf8(text)})
{
}

// The base reads the size before the member initialisers move the string away, and _text is
// declared after _owned, so it views the string in its final place.
WebSocketTextFrame::WebSocketTextFrame(ValidText&& text)
    : WebSocketFrame(WebSocketOpcodes::Text, static_cast<int64_t>(text.text.size())),
      _owned(std::move(text.text)), _text(_owned)
{
}

WebSocketTextFrame::WebSocketTextFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer,
                                       size_t offset)
    : WebSocketFrame(header, WebSocketOpcodes::Text)
{
    Receive(buffer, offset);
}

WebSocketTextFrame::WebSocketTextFrame(const WebSocketFrameHeader& header, ByteArray payload)
    : WebSocketFrame(header, WebSocketOpcodes::Text)
{
    Receive(std::move(payload));
}

void WebSocketTextFrame::OnFinal(WebSocketPayload& payload, bool unmask)
{
    const std::span<uint8_t> bytes = payload.Bytes();
    // Unmasking comes first because the UTF-8 check and the sanitising must read the plain bytes.
    if (unmask)
    {
        Unmask(bytes, 0, bytes.size());
    }
    if (payload.IsOwned() && engine::IsValidUtf8(AsText(bytes)))
    {
        // A long message is read where it was received: no copy of megabytes for each one.
        _payload = payload.Take();
        _text = AsText(_payload);
        return;
    }
    _owned = engine::SanitizeUtf8(AsText(bytes));
    _text = _owned;
}

void WebSocketTextFrame::WriteTo(std::vector<uint8_t>& stream) const
{
    const std::span<const uint8_t> parts[] = {
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(_text.data()), _text.size())};
    WriteFrame(stream, parts);
}

} // namespace Morwick::WebSocket
