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

// A non-blocking stream socket of the address's family, with the address and port written into
// `storage` for its bind or connect; -1 (errno set) when the system gives none.
int OpenStreamSocket(const IpAddress& address, uint16_t port, sockaddr_storage& storage, socklen_t& length);

// Puts `text` into `error` when one is asked for; false, for a failing call to return.
bool Failed(std::string* error, std::string text);

} // namespace engine
