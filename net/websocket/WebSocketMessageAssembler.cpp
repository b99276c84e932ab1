#include "net/websocket/WebSocketMessageAssembler.h"

#include "net/websocket/WebSocketException.h"

namespace Morwick::WebSocket
{

std::unique_ptr<WebSocketFrame> WebSocketMessageAssembler::Accept(std::unique_ptr<WebSocketFrame> frame)
{
    if (!frame)
    {
        return nullptr;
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
