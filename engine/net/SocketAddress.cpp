/*
 * Turns an engine address and port into the form the socket calls take, and holds the small
 * helpers that the listener and the client socket share. OpenStreamSocket fills the address before
 * it makes the socket, so its caller can go straight on to bind or connect.
 */
#include "engine/net/SocketAddress.h"

#include <cstring>
#include <netinet/in.h>
#include <utility>

namespace engine
{

socklen_t ToSocketAddress(const IpAddress& address, uint16_t port, sockaddr_storage& storage)
{
    storage = {};
    if (address.Family() == AddressFamily::IPv4)
    {
        sockaddr_in in{};
        in.sin_family = AF_INET;
        in.sin_port = htons(port);
        std::memcpy(&in.sin_addr, address.Bytes().data(), 4);
        std::memcpy(&storage, &in, sizeof(in));
        return sizeof(in);
    }
    // Every family other than IPv4 is written as IPv6; OpenStreamSocket makes the same choice, so
    // the socket and its address agree.
    sockaddr_in6 in6{};
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(port);
    std::memcpy(&in6.sin6_addr, address.Bytes().data(), 16);
    in6.sin6_scope_id = address.ScopeId();
    std::memcpy(&storage, &in6, sizeof(in6));
    return sizeof(in6);
}

std::string ErrnoText(int code)
{
    char text[256] = {};
    // The GNU form returns a pointer that may or may not be the buffer.
    return strerror_r(code, text, sizeof(text));
}

int OpenStreamSocket(const IpAddress& address, uint16_t port, sockaddr_storage& storage, socklen_t& length)
{
    length = ToSocketAddress(address, port, storage);
    const int family = address.Family() == AddressFamily::IPv4 ? AF_INET : AF_INET6;
    return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

bool Failed(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
    return false;
}

} // namespace engine
