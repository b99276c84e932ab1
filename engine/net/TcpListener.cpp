/*
 * Opens a listening socket and turns each arrival into a TcpSocket that owns its descriptor.
 * Listen works on a local descriptor and stores it only once bind and listen have succeeded, so a
 * failed call leaves the listener closed and free to try again. Accept and Close go by that stored
 * descriptor, where -1 means closed.
 */
#include "engine/net/TcpListener.h"

#include "engine/net/SocketAddress.h"
#include "engine/net/TcpSocket.h"

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine
{

TcpListener::~TcpListener()
{
    Close();
}

bool TcpListener::Listen(const IpAddress& address, uint16_t port, std::string* error)
{
    auto fail = [error](std::string text) { return Failed(error, std::move(text)); };
    if (_fd >= 0)
    {
        return fail("Listener already in use");
    }
    sockaddr_storage storage{};
    socklen_t length = 0;
    const int fd = OpenStreamSocket(address, port, storage, length);
    if (fd < 0)
    {
        return fail(ErrnoText(errno));
    }
    // A restarted tool takes its port again at once instead of waiting out TIME_WAIT.
    const int on = 1;
    (void)setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&storage), length) != 0 || ::listen(fd, 4) != 0)
    {
        // Saved first, since close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return fail(ErrnoText(code));
    }
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof(bound);
    // Asks the system for the port it bound: with port 0 the number is known only now.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength) == 0)
    {
        _port = address.Family() == AddressFamily::IPv4
                    ? ntohs(reinterpret_cast<const sockaddr_in*>(&bound)->sin_port)
                    : ntohs(reinterpret_cast<const sockaddr_in6*>(&bound)->sin6_port);
    }
    else
    {
        _port = port;
    }
    _fd = fd;
    return true;
}

std::unique_ptr<TcpSocket> TcpListener::Accept()
{
    if (_fd < 0)
    {
        return nullptr;
    }
    // An accepted socket does not take O_NONBLOCK from the listener on Linux, so the flags are
    // given again.
    const int fd = ::accept4(_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
    {
        return nullptr;
    }
    auto socket = std::make_unique<TcpSocket>();
    // Adopt closes the descriptor itself when it refuses, so nothing is left to close here.
    if (!socket->Adopt(fd))
    {
        return nullptr;
    }
    return socket;
}

void TcpListener::Close()
{
    if (_fd >= 0)
    {
        ::close(_fd);
        _fd = -1;
    }
    _port = 0;
}

} // namespace engine
