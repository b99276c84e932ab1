#pragma once

#include "engine/core/ByteArray.h"
#include "net/websocket/WebSocketEvent.h"
#include "net/websocket/WebSocketStates.h"
#include "net/websocket/WebSocketStatusCodes.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morwick::WebSocket
{

class WebSocketFrame;
using ByteArray = engine::ByteArray;

// The client end of one WebSocket connection (RFC 6455, version 13) over plain TCP.
//
// Nothing here waits for the network except name resolution and writes: the connect and every
// read are started on a non-blocking socket and then polled once per frame by a routine that
// runs on the persistent WebSocketUpdater, on the main thread. Every event is raised on the main
// thread, from that routine (whose first pass runs inside Open) or from inside Send and Close.
//
//     socket.OnMessage += {this, &MatchSocket::HandleMessage};
//     socket.OnClose += {this, &MatchSocket::HandleClose};
//     if (!socket.Open("ws://match.example:9000/room?key=1")) ...
//
// A socket is opened once; a new connection takes a new object. Every operation is for the main
// thread; subscribing and unsubscribing are safe from any thread. A handler may call any
// operation of the socket, or destroy it: what the socket does after the handler returns then
// raises nothing more. An exception thrown by a handler is logged, and the socket and the other
// handlers of that event carry on.
//
// Closing:
// - Close while Connecting or Handshaking ends at once: Closed, then OnClose(false, 4001, "").
// - Close while Open sends a close frame (Normal 1000, "Normal Close") and waits in Closing for
//   the peer to close the connection (OnClose(true, 1000, "Normal Close")) or CloseTimeout to pass
//   (OnError with "Closing timed out", then OnClose(false, 1000, "Normal Close")).
// - A peer's close frame while Open is answered the same way; OnClose reports the peer's code and
//   reason.
// - Protocol errors in what arrives while Open (an unknown opcode, a continuation without a start,
//   a new fragmented message during one, a frame or message longer than MaxMessageLength) send a
//   close frame with the error's code (Unsupported 1003, ProtocolError 1002, TooLarge 1009) and
//   then close as above; what followed the bad frame in the stream is dropped.
// - Every other failure (refused or timed-out connect, host not found, a failed handshake, a
//   failed read or write) ends at once: Closed, OnError, then OnClose(false, 4001, the error's
//   message), or with the recorded close frame's code and reason when one was sent or received.
// - The peer closing the connection ends it with no error; wasClean is true when a close frame
//   was sent or received before.
// Destroying the socket closes the connection at once and raises nothing.
class WebSocket
{
public:
    using HeaderList = std::vector<std::pair<std::string, std::string>>;

    using StateChangeEvent = WebSocketEvent<WebSocket&>;
    using OpenEvent = WebSocketEvent<WebSocket&>;
    // The text lives for the duration of the call; a handler that keeps it copies it.
    using MessageEvent = WebSocketEvent<WebSocket&, std::string_view>;
    using BinaryEvent = WebSocketEvent<WebSocket&, const ByteArray&>;
    // The error: a WebSocketException for the protocol's own failures (time-outs, handshake,
    // close codes), another std::exception for what the system reports (refused, not found).
    using ErrorEvent = WebSocketEvent<WebSocket&, const std::exception&>;
    // wasClean, the close code and the reason.
    using CloseEvent = WebSocketEvent<WebSocket&, bool, WebSocketStatusCodes, const std::string&>;

    using StateChangeHandler = StateChangeEvent::Handler;
    using OpenHandler = OpenEvent::Handler;
    using MessageHandler = MessageEvent::Handler;
    using BinaryHandler = BinaryEvent::Handler;
    using ErrorHandler = ErrorEvent::Handler;
    using CloseHandler = CloseEvent::Handler;

    static constexpr int32_t DefaultConnectTimeout = 5000;
    static constexpr int32_t DefaultResponseTimeout = 5000;
    static constexpr int32_t DefaultPingTimeout = 3000;
    static constexpr int32_t DefaultCloseTimeout = 200;
    static constexpr size_t BufferSize = 8192;
    static constexpr int64_t DefaultMaxMessageLength = int64_t{64} << 20;

    // Raised once for every change of State.
    StateChangeEvent OnStateChange;
    // The handshake succeeded; frames the server sent behind its response follow.
    OpenEvent OnOpen;
    // A whole text message (fragments already joined), always valid UTF-8.
    MessageEvent OnMessage;
    // A whole binary message.
    BinaryEvent OnBinary;
    // Raised just before OnClose when the connection ended because of an error.
    ErrorEvent OnError;
    // The connection is over; raised once per connection.
    CloseEvent OnClose;

    WebSocket();
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Builds the opening request for the URL and starts connecting, over plain TCP whatever the
    // scheme (WebSocketUrl::Parse: "ws" and "http" default to port 80, another scheme needs a
    // port). True when the connect was started; false when it could not be, and then:
    // - with no event when the URL cannot be parsed or is refused (wss:// and https://, which this
    //   client cannot speak without sending in the clear what was meant to be encrypted; a scheme
    //   without a default port and no port given), when a header is malformed, or when the
    //   socket was opened before (all logged);
    // - after Connecting, Closed, OnError and OnClose(false, 4001, the message) when the host
    //   name cannot be resolved or no socket can be made.
    // `extraHeaders` are added to the request after the HTTP layer's default headers for the
    // host, replacing values of names already present.
    [[nodiscard]] bool Open(std::string_view url, const HeaderList& extraHeaders = {});

    // One final text frame (UTF-8; invalid bytes are sent as U+FFFD). False without writing
    // unless Open; false when the write failed, which ends the connection with the error.
    [[nodiscard]] bool Send(std::string_view text);
    // One final binary frame; as above.
    [[nodiscard]] bool Send(std::span<const uint8_t> data);
    // Any frame; as above. A close frame moves the socket to Closing before it is written.
    [[nodiscard]] bool Send(const WebSocketFrame& frame);

    // See "Closing" above; nothing in Closing or Closed.
    void Close();

    WebSocketStates State() const;
    const std::string& Url() const;
    void SetUrl(std::string url);
    // The text form of the server's first resolved address; empty before it is resolved and
    // when resolution failed. For the users' latency probe, read in their open handler.
    const std::string& PingHost() const;

    // Milliseconds; read when the step they limit begins.
    int32_t ConnectTimeout() const;
    void SetConnectTimeout(int32_t milliseconds);
    int32_t ResponseTimeout() const;
    void SetResponseTimeout(int32_t milliseconds);
    int32_t PingTimeout() const;
    void SetPingTimeout(int32_t milliseconds);
    int32_t CloseTimeout() const;
    void SetCloseTimeout(int32_t milliseconds);

    // The longest frame or assembled message taken, in bytes; DefaultMaxMessageLength (64 MiB) on
    // construction. A header that announces more, alone or with the fragments before it, closes
    // the socket with TooLarge 1009 before anything is allocated for it. Read when Open is called;
    // clamped to 0 .. 2^31 - 1, the protocol's own bound.
    int64_t MaxMessageLength() const;
    void SetMaxMessageLength(int64_t bytes);

private:
    class Core;

    // Shared with the routine, which holds it weakly between frames and strongly during a pass,
    // so that a handler that destroys the socket does not pull the state from under the pass.
    std::shared_ptr<Core> _core;
};

} // namespace Morwick::WebSocket
