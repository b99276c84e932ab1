/*
 * Encrypts and decrypts with AES-256-CBC and Triple DES in ECB mode through OpenSSL's EVP
 * interface, as one padded message or in whole-block pieces. The message functions create a
 * BlockCipherStream and pass it, still wrapped in its Result, to Run, which adds or strips the
 * padding around calls to Update. The stream's factories check the key and go through Start, which
 * turns OpenSSL's own padding off; the PKCS#7 bytes are therefore written and checked here. Cipher
 * failures travel back as Error values.
 */
#include "engine/crypto/Cipher.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <string>

namespace engine::crypto
{

namespace
{

struct ContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Reports the oldest queued OpenSSL error and empties the rest of the thread's queue, so that a
// later failure is not explained by leftovers of this one. A code of 0 means nothing was queued,
// and the text then names only the step.
std::string OpenSslReason(const char* step)
{
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string text = std::string(step) + " failed";
    if (code != 0)
    {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        text += std::string(" (") + reason + ")";
    }
    return text;
}

constexpr const char* kBadPadding = "bad padding after decryption (wrong key or corrupt data)";
// Sizes the last-block buffer in Run. AES fills it with 16 bytes and Triple DES uses 8; a cipher
// with larger blocks would overrun it.
constexpr size_t kMaxBlockSize = 16;

// OpenSSL takes key and IV as bare pointers without lengths, so a short one has to be refused
// before it gets there.
Result<void> CheckAesKey(ByteView key, ByteView iv)
{
    if (key.size() != 32)
        return Error("AES-256-CBC: key must be 32 bytes, not " + std::to_string(key.size()));
    if (iv.size() != 16)
        return Error("AES-256-CBC: IV must be 16 bytes, not " + std::to_string(iv.size()));
    return Result<void>{};
}

// One whole message with PKCS#7 padding; the output is allocated once, at its final size (less the
// padding when deciphering).
Result<Bytes> Run(const char* name, Result<BlockCipherStream> stream, ByteView input,
                  CipherDirection direction)
{
    // A factory's error is passed on here, which is why the message functions hand over the Result
    // unchecked.
    if (!stream)
        return stream.GetError();
    const size_t block = stream->BlockSize();
    if (direction == CipherDirection::Decrypt)
    {
        // Empty ciphertext is refused too, because padding makes even an empty message one block
        // long.
        if (input.empty() || input.size() % block != 0)
            return Error(std::string(name) + ": ciphertext length " + std::to_string(input.size()) +
                         " is not a positive multiple of " + std::to_string(block));
        Bytes output(input.size());
        if (auto done = stream->Update(input, output); !done)
            return done.GetError();
        Result<size_t> padding = Pkcs7PaddingLength(output, block);
        if (!padding)
            return Error(std::string(name) + ": " + padding.ErrorMessage());
        // 32 bytes of AES output whose last byte is 5, with valid padding, shrink to 27.
        output.resize(output.size() - padding.Value());
        return output;
    }

    Bytes output(Pkcs7PaddedLength(input.size(), block));
    // For 20 bytes under AES the output is 32: whole is 16, rest is 4, and the last block ends in
    // twelve bytes of value 12. For 16 bytes rest is 0 and the last block is sixteen bytes of
    // value 16.
    const size_t whole = input.size() / block * block;
    if (auto done = stream->Update(input.first(whole), std::span(output).first(whole)); !done)
        return done.GetError();
    // The last block: what is left of the input, then the padding.
    uint8_t last[kMaxBlockSize];
    const size_t rest = input.size() - whole;
    // An empty input may have a null data pointer, which memcpy does not accept even for zero
    // bytes.
    if (rest > 0)
        std::memcpy(last, input.data() + whole, rest);
    std::memset(last + rest, static_cast<int>(block - rest), block - rest);
    // This must follow the Update above, as in CBC mode the last block is chained to the
    // ciphertext before it.
    if (auto done = stream->Update(ByteView(last, block), std::span(output).subspan(whole)); !done)
        return done.GetError();
    return output;
}

} // namespace

struct BlockCipherStream::State
{
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context;
};

BlockCipherStream::BlockCipherStream(std::unique_ptr<State> state, size_t blockSize, const char* name)
    : _state(std::move(state)), _blockSize(blockSize), _name(name)
{
}

// The moves and the destructor are defaulted here, where State is complete, because unique_ptr
// needs that to delete it. A move empties _state but leaves _name and _blockSize in the source, so
// Update can still name the cipher in its error.
BlockCipherStream::BlockCipherStream(BlockCipherStream&&) noexcept = default;
BlockCipherStream& BlockCipherStream::operator=(BlockCipherStream&&) noexcept = default;
BlockCipherStream::~BlockCipherStream() = default;

Result<BlockCipherStream> BlockCipherStream::Aes256Cbc(ByteView key, ByteView iv, CipherDirection direction)
{
    if (auto checked = CheckAesKey(key, iv); !checked)
        return checked.GetError();
    return Start(Algorithm::Aes256Cbc, key, iv, direction);
}

Result<BlockCipherStream> BlockCipherStream::TripleDesEcb(ByteView key, CipherDirection direction)
{
    // The EDE3 cipher reads 24 key bytes whatever the caller gave. A 16-byte key is filled up by
    // repeating its bytes 0 to 7 at 16 to 23.
    uint8_t fullKey[24];
    if (key.size() == 24)
        std::memcpy(fullKey, key.data(), 24);
    else if (key.size() == 16)
    {
        std::memcpy(fullKey, key.data(), 16);
        std::memcpy(fullKey + 16, key.data(), 8);
    }
    else
        return Error("Triple DES: key must be 16 or 24 bytes, not " + std::to_string(key.size()));
    // The local key may go out of scope afterwards, since OpenSSL expands it into the context
    // during Start. ECB has no IV, hence the empty view, which Start turns into a null pointer.
    return Start(Algorithm::TripleDesEde3Ecb, fullKey, {}, direction);
}

Result<BlockCipherStream> BlockCipherStream::Start(Algorithm algorithm, ByteView key, ByteView iv,
                                                   CipherDirection direction)
{
    const bool aes = algorithm == Algorithm::Aes256Cbc;
    const char* name = aes ? "AES-256-CBC" : "Triple DES";
    const EVP_CIPHER* cipher = aes ? EVP_aes_256_cbc() : EVP_des_ede3_ecb();
    auto state = std::make_unique<State>();
    state->context.reset(EVP_CIPHER_CTX_new());
    if (!state->context)
        return Error(OpenSslReason(name));
    if (EVP_CipherInit_ex(state->context.get(), cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(),
                          direction == CipherDirection::Encrypt ? 1 : 0) != 1)
        return Error(OpenSslReason(name));
    // With padding left on, OpenSSL would hold back the last block when decrypting, and Update
    // would fail on its count. With it off and whole blocks only, no final call is needed.
    EVP_CIPHER_CTX_set_padding(state->context.get(), 0);
    return BlockCipherStream(std::move(state), static_cast<size_t>(EVP_CIPHER_get_block_size(cipher)), name);
}

Result<void> BlockCipherStream::Update(ByteView input, std::span<uint8_t> output)
{
    if (!_state)
        return Error(std::string(_name) + ": the stream was moved from");
    // Checked before any byte is processed, so a refused piece leaves the chaining state as it
    // was. An empty piece passes and does nothing.
    if (output.size() != input.size() || input.size() % _blockSize != 0)
        return Error(std::string(_name) + ": a piece of " + std::to_string(input.size()) + " bytes into " +
                     std::to_string(output.size()) + " is not whole blocks of " + std::to_string(_blockSize) +
                     " into as many bytes");
    // OpenSSL counts in int; a larger piece goes through in whole-block chunks.
    const size_t maxChunk = static_cast<size_t>(INT_MAX) / _blockSize * _blockSize;
    while (!input.empty())
    {
        const size_t chunk = std::min(input.size(), maxChunk);
        int written = 0;
        // Without padding and with whole blocks OpenSSL keeps nothing back and writes exactly the
        // bytes it was given, which is what lets callers hand it an exact-size output.
        if (EVP_CipherUpdate(_state->context.get(), output.data(), &written, input.data(),
                             static_cast<int>(chunk)) != 1)
            return Error(OpenSslReason(_name));
        if (static_cast<size_t>(written) != chunk)
            return Error(std::string(_name) + ": the cipher kept bytes back");
        input = input.subspan(chunk);
        output = output.subspan(chunk);
    }
    return Result<void>{};
}

// The last byte states the padding length and each padding byte must repeat it: with 8-byte
// blocks, an ending of 3 3 3 gives 3, while 2 3 3 is an error.
Result<size_t> Pkcs7PaddingLength(ByteView message, size_t blockSize)
{
    if (message.empty() || blockSize == 0 || message.size() % blockSize != 0)
        return Error(kBadPadding);
    const size_t padding = message.back();
    // The upper bound also keeps the loop's start from wrapping below zero, as the message holds
    // at least one block.
    if (padding == 0 || padding > blockSize)
        return Error(kBadPadding);
    for (size_t i = message.size() - padding; i < message.size(); ++i)
    {
        if (message[i] != padding)
            return Error(kBadPadding);
    }
    return padding;
}

// In these four functions the direction given to the factory and to Run must agree: the first
// fixes what the cipher does, the second whether padding is added or stripped.
Result<Bytes> TripleDesEcbEncrypt(ByteView key, ByteView plaintext)
{
    return Run("Triple DES", BlockCipherStream::TripleDesEcb(key, CipherDirection::Encrypt), plaintext,
               CipherDirection::Encrypt);
}

Result<Bytes> TripleDesEcbDecrypt(ByteView key, ByteView ciphertext)
{
    return Run("Triple DES", BlockCipherStream::TripleDesEcb(key, CipherDirection::Decrypt), ciphertext,
               CipherDirection::Decrypt);
}

Result<Bytes> Aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plaintext)
{
    return Run("AES-256-CBC", BlockCipherStream::Aes256Cbc(key, iv, CipherDirection::Encrypt), plaintext,
               CipherDirection::Encrypt);
}

Result<Bytes> Aes256CbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext)
{
    return Run("AES-256-CBC", BlockCipherStream::Aes256Cbc(key, iv, CipherDirection::Decrypt), ciphertext,
               CipherDirection::Decrypt);
}

} // namespace engine::crypto
