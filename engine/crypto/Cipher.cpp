#include "engine/crypto/Cipher.h"

#include <climits>
#include <memory>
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

// One whole-message pass through the cipher. `name` goes into error messages.
Result<Bytes> Run(const char* name, const EVP_CIPHER* cipher, ByteView key, ByteView iv, ByteView input,
                  bool encrypt)
{
    const size_t block = static_cast<size_t>(EVP_CIPHER_get_block_size(cipher));
    if (!encrypt && (input.empty() || input.size() % block != 0))
        return Error(std::string(name) + ": ciphertext length " + std::to_string(input.size()) +
                     " is not a positive multiple of " + std::to_string(block));
    if (input.size() > static_cast<size_t>(INT_MAX) - block)
        return Error(std::string(name) + ": input too large");

    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return Error(OpenSslReason(name));
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data(),
                          encrypt ? 1 : 0) != 1)
        return Error(OpenSslReason(name));
    EVP_CIPHER_CTX_set_padding(context.get(), 1);

    Bytes output(input.size() + block);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        return Error(OpenSslReason(name));
    int last = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
    {
        ERR_clear_error();
        if (encrypt)
            return Error(std::string(name) + ": encryption failed");
        return Error(std::string(name) + ": bad padding after decryption (wrong key or corrupt data)");
    }
    output.resize(static_cast<size_t>(written + last));
    return output;
}

Result<Bytes> TripleDes(ByteView key, ByteView input, bool encrypt)
{
    Bytes fullKey;
    if (key.size() == 24)
        fullKey.assign(key.begin(), key.end());
    else if (key.size() == 16)
    {
        fullKey.assign(key.begin(), key.end());
        fullKey.insert(fullKey.end(), key.begin(), key.begin() + 8);
    }
    else
        return Error("Triple DES: key must be 16 or 24 bytes, not " + std::to_string(key.size()));
    return Run("Triple DES", EVP_des_ede3_ecb(), fullKey, {}, input, encrypt);
}

Result<Bytes> Aes256Cbc(ByteView key, ByteView iv, ByteView input, bool encrypt)
{
    if (key.size() != 32)
        return Error("AES-256-CBC: key must be 32 bytes, not " + std::to_string(key.size()));
    if (iv.size() != 16)
        return Error("AES-256-CBC: IV must be 16 bytes, not " + std::to_string(iv.size()));
    return Run("AES-256-CBC", EVP_aes_256_cbc(), key, iv, input, encrypt);
}

} // namespace

Result<Bytes> TripleDesEcbEncrypt(ByteView key, ByteView plaintext)
{
    return TripleDes(key, plaintext, true);
}

Result<Bytes> TripleDesEcbDecrypt(ByteView key, ByteView ciphertext)
{
    return TripleDes(key, ciphertext, false);
}

Result<Bytes> Aes256CbcEncrypt(ByteView key, ByteView iv, ByteView plaintext)
{
    return Aes256Cbc(key, iv, plaintext, true);
}

Result<Bytes> Aes256CbcDecrypt(ByteView key, ByteView iv, ByteView ciphertext)
{
    return Aes256Cbc(key, iv, ciphertext, false);
}

} // namespace engine::crypto
