#pragma once

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

#include <cstddef>
#include <memory>
#include <span>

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

inline constexpr size_t kAesBlockSize = 16;

// The length of a message of `length` bytes once PKCS#7 padding is added: the next whole number of
// blocks above it (a full block of padding when it already is one).
constexpr size_t Pkcs7PaddedLength(size_t length, size_t blockSize)
{
    return (length / blockSize + 1) * blockSize;
}

// How many bytes of PKCS#7 padding end a deciphered message of whole blocks (1 to blockSize), or an
// Error when the padding does not check out.
[[nodiscard]] Result<size_t> Pkcs7PaddingLength(ByteView message, size_t blockSize);

enum class CipherDirection
{
    Encrypt,
    Decrypt,
};

// One message through a block cipher in pieces, without padding, for callers that lay the message
// out in its final place themselves (no joined copy of the input, no oversized or zero-filled
// output). Every Update takes a whole number of blocks and writes exactly that many bytes to its
// output; the chaining state carries over from one Update to the next, so the pieces together are
// the same as one pass over the joined input. Padding is the caller's (Pkcs7PaddedLength,
// Pkcs7PaddingLength). One stream serves one message on one thread.
class BlockCipherStream
{
public:
    // The key and IV as for Aes256CbcEncrypt.
    [[nodiscard]] static Result<BlockCipherStream> Aes256Cbc(ByteView key, ByteView iv,
                                                             CipherDirection direction);
    // The key as for TripleDesEcbEncrypt.
    [[nodiscard]] static Result<BlockCipherStream> TripleDesEcb(ByteView key, CipherDirection direction);

    BlockCipherStream(BlockCipherStream&&) noexcept;
    BlockCipherStream& operator=(BlockCipherStream&&) noexcept;
    ~BlockCipherStream();

    size_t BlockSize() const { return _blockSize; }

    // `output` must be exactly as long as `input`, and `input` a whole number of blocks. The two may
    // be the same bytes (deciphering in place) but must not otherwise overlap.
    [[nodiscard]] Result<void> Update(ByteView input, std::span<uint8_t> output);

private:
    enum class Algorithm
    {
        Aes256Cbc,
        TripleDesEde3Ecb,
    };
    struct State;
    BlockCipherStream(std::unique_ptr<State> state, size_t blockSize, const char* name);
    static Result<BlockCipherStream> Start(Algorithm algorithm, ByteView key, ByteView iv,
                                           CipherDirection direction);

    std::unique_ptr<State> _state;
    size_t _blockSize = 0;
    const char* _name = "";
};

} // namespace engine::crypto
