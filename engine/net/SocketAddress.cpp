#include "engine/net/SocketAddress.h"

#include <cstring>
#include <netinet/in.h>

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

} // namespace engine
