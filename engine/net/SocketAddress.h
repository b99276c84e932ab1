#pragma once

#include "engine/net/IpAddress.h"

#include <cstdint>
#include <string>
#include <sys/socket.h>

namespace engine
{

// The socket form of an address and port, for bind and connect; returns its length.
socklen_t ToSocketAddress(const IpAddress& address, uint16_t port, sockaddr_storage& storage);

// The system's text for an errno value.
std::string ErrnoText(int code);

} // namespace engine
