/*
 * Gives tests a real local port to connect to, with the socket owned by the object from
 * construction until Close or destruction.
 */
#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

// A listening TCP socket on 127.0.0.1, on a port the system picks; closed when destroyed.
// Throws std::runtime_error when it cannot listen.
class LoopbackListener
{
public:
    explicit LoopbackListener(int backlog = 1) : _fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // The port was left at zero for bind, so getsockname must run last to fill in the one
        // actually assigned.
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(_fd, backlog) != 0 ||
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            // A constructor that throws gets no destructor call, so the descriptor has to be
            // released here.
            Close();
            throw std::runtime_error("cannot listen on loopback");
        }
        _port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { Close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int Fd() const { return _fd; }
    uint16_t Port() const { return _port; }
    void Close()
    {
        if (_fd >= 0)
        {
            ::close(_fd);
            // Makes a second Close harmless, such as the destructor's after an explicit one; the
            // number may by then belong to another file.
            _fd = -1;
        }
    }

private:
    int _fd;
    uint16_t _port = 0;
};
