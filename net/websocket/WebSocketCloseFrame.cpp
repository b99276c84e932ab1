/*
 * Converts between a status code with its reason and a close payload: two bytes of code, then the
 * reason as UTF-8. The reason passes through SanitizeUtf8 both when a frame is built to send and
 * when OnFinal reads a received one, so WriteTo can copy it out unchanged.
 */
#include "net/websocket/WebSocketCloseFrame.h"

#include "engine/text/Utf.h"
#include "net/websocket/WebSocketException.h"

namespace Morwick::WebSocket
{

WebSocketCloseFrame::WebSocketCloseFrame() : WebSocketCloseFrame(WebSocketStatusCodes::Normal, "Normal Close")
{
}

WebSocketCloseFrame::WebSocketCloseFrame(WebSocketStatusCodes code, std::string_view reason)
    : WebSocketCloseFrame(code, engine::SanitizeUtf8(reason), 0)
{
}

// The length counts the sanitized bytes, because replacing an invalid byte can change the size;
// "Normal Close" gives 2 + 12 = 14. The base reads that size before the reason is moved into
// _reason.
WebSocketCloseFrame::WebSocketCloseFrame(WebSocketStatusCodes code, std::string&& validReason, int)
    : WebSocketFrame(WebSocketOpcodes::ConnectionClose, 2 + static_cast<int64_t>(validReason.size())),
      _statusCode(code), _reason(std::move(validReason))
{
}

WebSocketCloseFrame::WebSocketCloseFrame(const WebSocketException& error)
    : WebSocketCloseFrame(error.CloseCode(), error.what())
{
}

WebSocketCloseFrame::WebSocketCloseFrame(const WebSocketFrameHeader& header, std::span<uint8_t> buffer,
                                         size_t offset)
    : WebSocketFrame(header, WebSocketOpcodes::ConnectionClose)
{
    Receive(buffer, offset);
}

WebSocketCloseFrame::WebSocketCloseFrame(const WebSocketFrameHeader& header, ByteArray payload)
    : WebSocketFrame(header, WebSocketOpcodes::ConnectionClose)
{
    Receive(std::move(payload));
}

void WebSocketCloseFrame::OnFinal(WebSocketPayload& payload, bool unmask)
{
    const std::span<uint8_t> bytes = payload.Bytes();
    if (unmask)
    {
        Unmask(bytes, 0, bytes.size());
    }
    // A lone byte is not a whole code and is ignored; returning here keeps the read of bytes[1] in
    // range.
    if (bytes.size() < 2)
    {
        _statusCode = WebSocketStatusCodes::NoStatus;
        _reason.clear();
        return;
    }
    // The high byte comes first: 0x03, 0xE8 gives 1000. A payload of exactly two bytes has a code
    // and an empty reason.
    _statusCode = static_cast<WebSocketStatusCodes>((bytes[0] << 8) | bytes[1]);
    _reason = bytes.size() >= 3 ? engine::SanitizeUtf8(AsText(bytes.subspan(2))) : std::string();
}

void WebSocketCloseFrame::WriteTo(std::vector<uint8_t>& stream) const
{
    const auto code = static_cast<uint16_t>(_statusCode);
    const uint8_t codeBytes[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
    const std::span<const uint8_t> parts[] = {
        codeBytes,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(_reason.data()), _reason.size())};
    WriteFrame(stream, parts);
}

} // namespace Morwick::WebSocket
