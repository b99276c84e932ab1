#pragma once

#include "engine/net/IpAddress.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

class TcpSocket;

// A TCP listening socket over non-blocking POSIX sockets, made for a loop that polls once per
// frame: Accept never blocks. It listens on the one address given (a tool's listener takes the
// loopback address, so that no other machine reaches it); port 0 lets the system choose, and Port
// answers the port it took. Main thread only (not thread-safe).
class TcpListener
{
public:
    TcpListener() = default;
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds and listens. False (with `error` filled: the system's text, "Address already in use")
    // when the listener is already open or the address cannot be taken.
    [[nodiscard]] bool Listen(const IpAddress& address, uint16_t port, std::string* error = nullptr);
    // A connection that has arrived, as a connected socket; null when none is waiting (or the
    // listener is closed). A failed accept of one arrival is dropped, the next poll tries again.
    [[nodiscard]] std::unique_ptr<TcpSocket> Accept();
    // Stops listening; safe to call more than once.
    void Close();

    [[nodiscard]] bool IsListening() const { return _fd >= 0; }
    // The port listened on (the system's choice for port 0); 0 when closed.
    [[nodiscard]] uint16_t Port() const { return _port; }

private:
    int _fd = -1;
    uint16_t _port = 0;
};

} // namespace engine
