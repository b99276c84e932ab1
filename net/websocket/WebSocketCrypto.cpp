/*
 * Wraps OpenSSL's random, SHA-1 and Base64 calls in functions that take and return standard C++
 * types.
 */
#include "net/websocket/WebSocketCrypto.h"

#include "net/websocket/WebSocketException.h"

#include <climits>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace Morwick::WebSocket::Crypto
{

void StrongRandomBytes(std::span<uint8_t> out)
{
    if (out.empty())
    {
        return;
    }
    // RAND_bytes takes an int count, so the size is checked before the cast; any result but 1 is
    // failure.
    if (out.size() > static_cast<size_t>(INT_MAX) ||
        RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
    {
        throw WebSocketException("Strong random source failed");
    }
}

std::array<uint8_t, 20> Sha1(std::string_view data)
{
    std::array<uint8_t, 20> digest{};
    SHA1(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data());
    return digest;
}

std::string Base64Encode(std::span<const uint8_t> data)
{
    // Each started group of 3 bytes becomes 4 characters: a 20-byte digest gives 4 * (22 / 3) =
    // 28.
    std::string text(4 * ((data.size() + 2) / 3), '\0');
    if (data.empty())
    {
        return text;
    }
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(),
                                        static_cast<int>(data.size()));
    // The returned count leaves out the terminating NUL that EVP_EncodeBlock also writes.
    text.resize(static_cast<size_t>(written));
    return text;
}

} // namespace Morwick::WebSocket::Crypto
