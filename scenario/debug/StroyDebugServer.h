#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TcpListener;
class TcpSocket;
} // namespace engine

// The listener a scenario author's debugger program connects to: one debugger at a time, raw
// UTF-8 text both ways without framing, each completed read of at most BUFFER_SIZE bytes handed to
// the listeners as one message. It listens on the loopback address only (a development tool must
// not take scenario text from the network) and is polled from its owner's per-frame step, so that
// the text never leaves the main thread. A failed read or write disconnects the debugger and
// accepting starts again. Main thread only.
class StroyDebugServer
{
public:
    static constexpr int32_t DEBUG_PORT = 10414;
    static constexpr int32_t BUFFER_SIZE = 8192;

    using DebuggerAttachedHandler = std::function<void()>;
    using ReceiveDataHandler = std::function<void(const std::string& data)>;

    StroyDebugServer();
    ~StroyDebugServer();
    StroyDebugServer(const StroyDebugServer&) = delete;
    StroyDebugServer& operator=(const StroyDebugServer&) = delete;

    // The port the next Init listens on: DEBUG_PORT unless the command line chose another (0 lets
    // the system choose).
    static void SetPort(int32_t port);
    [[nodiscard]] static int32_t ConfiguredPort();

    // Starts listening on 127.0.0.1 at the configured port; logs "ServerStart" and the port taken.
    // A port that cannot be taken is one logged error and leaves the server without a listener.
    void Init();
    // Accepts a waiting debugger when none is connected, then takes what it sent; raises the
    // events for what happened.
    void Poll();
    void Send(std::string_view data);
    void Disconnect();
    // Disconnects and stops listening.
    void Release();

    void DebuggerAttached();
    void ReceiveData(const std::string& data);

    [[nodiscard]] bool IsListening() const;
    [[nodiscard]] bool IsConnected() const;
    // The port listened on; 0 without a listener.
    [[nodiscard]] uint16_t Port() const;

    std::vector<DebuggerAttachedHandler> OnDebuggerAttached;
    std::vector<ReceiveDataHandler> OnReceiveData;

private:
    void BeginRead();

    std::unique_ptr<engine::TcpListener> server;
    std::unique_ptr<engine::TcpSocket> debuggerClient;
    std::vector<uint8_t> buffer;
};
