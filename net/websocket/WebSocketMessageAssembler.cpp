#include "net/websocket/WebSocketMessageAssembler.h"

#include "net/websocket/WebSocketException.h"

#include <algorithm>

namespace Morwick::WebSocket
{

WebSocketMessageAssembler::WebSocketMessageAssembler(int64_t maxMessageLength)
{
    SetMaxMessageLength(maxMessageLength);
}

void WebSocketMessageAssembler::SetMaxMessageLength(int64_t maxMessageLength)
{
    _maxMessageLength = std::clamp<int64_t>(maxMessageLength, 0, WebSocketFrameHeader::MaxPayloadLength);
}

void WebSocketMessageAssembler::Admit(const WebSocketFrameHeader& header) const
{
    const int64_t length = header.PayloadLength();
    if (length < 0 || length > _maxMessageLength)
    {
        throw WebSocketException(WebSocketStatusCodes::TooLarge);
    }
    // Both lengths are within the limit, so the sum cannot overflow.
    if (header.Opcode() == WebSocketOpcodes::Continuation && _incompleteFrame &&
        _incompleteFrame->Header().PayloadLength() + length > _maxMessageLength)
    {
        throw WebSocketException(WebSocketStatusCodes::TooLarge);
    }
}

std::unique_ptr<WebSocketFrame> WebSocketMessageAssembler::Accept(std::unique_ptr<WebSocketFrame> frame)
{
    if (!frame)
    {
        return nullptr;
    }
    try
    {
        Admit(frame->Header());
    }
    catch (...)
    {
        _incompleteFrame.reset();
        throw;
    }
    if (frame->Opcode() == WebSocketOpcodes::Continuation)
    {
        if (!_incompleteFrame)
        {
            throw WebSocketException(WebSocketStatusCodes::ProtocolError);
        }
        const bool last = frame->Header().Final();
        try
        {
            _incompleteFrame->Append(std::move(frame));
        }
        catch (...)
        {
            _incompleteFrame.reset();
            throw;
        }
        if (!last)
        {
            return nullptr;
        }
        return std::move(_incompleteFrame);
    }
    if (!frame->Header().Final())
    {
        if (_incompleteFrame)
        {
            _incompleteFrame.reset();
            throw WebSocketException(WebSocketStatusCodes::ProtocolError);
        }
        _incompleteFrame = std::move(frame);
        return nullptr;
    }
    return frame;
}

} // namespace Morwick::WebSocket
