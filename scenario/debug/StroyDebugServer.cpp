/*
 * Runs a small connection cycle driven by Poll: accept one client, start a read into the shared
 * buffer, hand each finished read to the subscribers, then start the next read. A failure along
 * the way ends in Disconnect, which leaves the listener open so that a later Poll can accept
 * again. Init and Release open and close the listener, and the port setting is shared by all
 * instances.
 */
#include "scenario/debug/StroyDebugServer.h"

#include "core/QeLogger.h"
#include "engine/net/IpAddress.h"
#include "engine/net/TcpListener.h"
#include "engine/net/TcpSocket.h"

#include <span>

namespace
{

// A function-local static is initialised on first use, so SetPort may be called before any server
// exists.
int32_t& Configured()
{
    static int32_t port = StroyDebugServer::DEBUG_PORT;
    return port;
}

} // namespace

StroyDebugServer::StroyDebugServer() : buffer(BUFFER_SIZE) {}

StroyDebugServer::~StroyDebugServer()
{
    // Closes the client while the buffer still exists. Members are destroyed in reverse order, so
    // the buffer would otherwise go before the socket that reads into it.
    Release();
}

void StroyDebugServer::SetPort(int32_t port)
{
    Configured() = port;
}

int32_t StroyDebugServer::ConfiguredPort()
{
    return Configured();
}

void StroyDebugServer::Init()
{
    Release();
    const int32_t port = Configured();
    // The port is kept as int32_t so that a bad value is caught here; the cast below would turn
    // 70000 into 4464. Port 0 passes.
    if (port < 0 || port > 65535)
    {
        QeLogger::LogError("[StroyDebugServer] {0} is no port", port);
        return;
    }
    auto listener = std::make_unique<engine::TcpListener>();
    std::string error;
    if (!listener->Listen(*engine::IpAddress::Parse("127.0.0.1"), static_cast<uint16_t>(port), &error))
    {
        QeLogger::LogError("[StroyDebugServer] cannot listen on 127.0.0.1:{0}: {1}", port, error);
        return;
    }
    // Stored only after Listen succeeds, so a failed Init leaves server null and Poll returns at
    // once.
    server = std::move(listener);
    QeLogger::Debug("ServerStart");
    // Logs the listener's own port, because a configured 0 says nothing about the port taken.
    QeLogger::Log("[StroyDebugServer] listening on 127.0.0.1:{0}", static_cast<int32_t>(server->Port()));
}

void StroyDebugServer::Poll()
{
    if (server == nullptr)
        return;
    if (debuggerClient == nullptr)
    {
        // Reached only while no client is held, so a second debugger is not accepted until the
        // first one is gone.
        debuggerClient = server->Accept();
        if (debuggerClient == nullptr)
            return;
        QeLogger::Debug("Accept Start");
        // BeginRead may drop the client and a handler may release the server, which is why the
        // loop below tests debuggerClient again.
        BeginRead();
        DebuggerAttached();
    }
    // Everything that has arrived, one message per read, until nothing more waits.
    while (debuggerClient != nullptr)
    {
        const engine::ReadPoll read = debuggerClient->PollRead();
        if (read.status == engine::ReadPoll::Status::Pending)
            return;
        if (read.status == engine::ReadPoll::Status::Data)
        {
            // The bytes are copied out before the next BeginRead reuses the buffer. Since one read
            // holds at most 8192 bytes, a text of 10000 bytes reaches the handlers as at least two
            // messages. A handler may disconnect, hence the check that follows.
            ReceiveData(std::string(reinterpret_cast<const char*>(buffer.data()), read.count));
            if (debuggerClient != nullptr)
                BeginRead();
            continue;
        }
        // Any status other than Pending and Data ends the connection, but only Failed is worth a
        // warning.
        if (read.status == engine::ReadPoll::Status::Failed)
            QeLogger::LogWarning("[StroyDebugServer] the debugger's connection failed: {0}", read.error);
        Disconnect();
    }
}

void StroyDebugServer::BeginRead()
{
    if (debuggerClient != nullptr &&
        !debuggerClient->BeginRead(std::span<uint8_t>(buffer.data(), buffer.size())))
        Disconnect();
}

void StroyDebugServer::Send(std::string_view data)
{
    if (debuggerClient == nullptr || !debuggerClient->IsConnected())
        return;
    const engine::WriteResult written = debuggerClient->Write(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), 1000);
    if (!written.Ok())
    {
        QeLogger::LogWarning("[StroyDebugServer] writing to the debugger failed: {0}", written.error);
        Disconnect();
    }
}

void StroyDebugServer::Disconnect()
{
    if (debuggerClient != nullptr)
    {
        debuggerClient->Close();
        debuggerClient.reset();
    }
}

void StroyDebugServer::Release()
{
    Disconnect();
    if (server != nullptr)
    {
        server->Close();
        server.reset();
    }
}

void StroyDebugServer::DebuggerAttached()
{
    // A snapshot: a handler may subscribe or release the server.
    const std::vector<DebuggerAttachedHandler> handlers = OnDebuggerAttached;
    for (const DebuggerAttachedHandler& handler : handlers)
        handler();
}

void StroyDebugServer::ReceiveData(const std::string& data)
{
    // Copied for the same reason as in DebuggerAttached: changing the vector during the loop would
    // invalidate its iterators. A handler removed meanwhile is still called in this round.
    const std::vector<ReceiveDataHandler> handlers = OnReceiveData;
    for (const ReceiveDataHandler& handler : handlers)
        handler(data);
}

bool StroyDebugServer::IsListening() const
{
    return server != nullptr && server->IsListening();
}

bool StroyDebugServer::IsConnected() const
{
    // Tells only whether a client is held; Send also asks the socket itself.
    return debuggerClient != nullptr;
}

uint16_t StroyDebugServer::Port() const
{
    return server != nullptr ? server->Port() : 0;
}
