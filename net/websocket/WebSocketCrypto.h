#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The few cryptographic services the WebSocket layer needs, kept behind this header so that the
// OpenSSL calls stay in one .cpp and can move to the engine's crypto services in one place.
namespace Morwick::WebSocket::Crypto
{

// Fills the bytes from the operating system's strong random source. Throws WebSocketException
// when the source fails, rather than hand out predictable bytes.
void StrongRandomBytes(std::span<uint8_t> out);

std::array<uint8_t, 20> Sha1(std::string_view data);

// Standard Base64 with padding and no line breaks.
std::string Base64Encode(std::span<const uint8_t> data);

} // namespace Morwick::WebSocket::Crypto
