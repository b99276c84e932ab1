#pragma once

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

#include <cstdint>

namespace engine::crypto
{

// PBKDF2 with HMAC-SHA1 (RFC 8018). Iterations and length must be at least 1.
[[nodiscard]] Result<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, uint32_t iterations,
                                           size_t length);

struct KeyAndIv
{
    Bytes key; // 32 bytes
    Bytes iv;  // 16 bytes
};

// The SHA-1 chain derivation our encrypted files have always used (an extension of PBKDF1):
//   base    = SHA-1 applied (iterations - 1) times, starting from password followed by salt;
//   block 0 = SHA-1(base); block k = SHA-1(decimal text of k, then base) for k = 1, 2, ...;
//   key     = block 0 followed by the first 12 bytes of block 1;
//   IV      = bytes 8 to 15 of block 0 followed by the first 8 bytes of block 2.
// So the IV's first half repeats key bytes 8 to 15; files depend on exactly this layout. Iterations
// must be at least 2.
[[nodiscard]] Result<KeyAndIv> DeriveSha1ChainKeyAndIv(ByteView password, ByteView salt, uint32_t iterations);

} // namespace engine::crypto
