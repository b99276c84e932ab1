#pragma once

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

namespace engine::crypto
{

// Block ciphers with PKCS#7 padding over whole messages. Encrypting always adds padding (a full
// block for input that is already a whole number of blocks). Decrypting never hands back garbage
// as success: a ciphertext that is empty or not a whole number of blocks, or whose padding does not
// check out after deciphering (a wrong key or corrupt data, nearly always), is an Error.

// Triple DES (EDE) in ECB mode, 8-byte blocks. The key is 24 bytes (K1 K2 K3) or 16 bytes, the
// two-key form where K3 = K1.
[[nodiscard]] Result<Bytes> TripleDesEcbEncrypt(ByteView key, ByteView plaintext);
[[nodiscard]] Result<Bytes> TripleDesEcbDecrypt(ByteView key, ByteView ciphertext);

// AES with a 32-byte key in CBC mode with a 16-byte IV, 16-byte blocks.
[[nodiscard]] Result<Bytes> Aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plaintext);
[[nodiscard]] Result<Bytes> Aes256CbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext);

} // namespace engine::crypto
