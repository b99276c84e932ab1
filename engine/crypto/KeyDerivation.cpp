#include "engine/crypto/KeyDerivation.h"

#include "engine/crypto/Digest.h"

#include <climits>
#include <openssl/evp.h>
#include <string>

namespace engine::crypto
{

Result<Bytes> Pbkdf2HmacSha1(ByteView password, ByteView salt, uint32_t iterations, size_t length)
{
    if (iterations < 1 || iterations > static_cast<uint32_t>(INT_MAX))
        return Error("PBKDF2: iterations must be between 1 and " + std::to_string(INT_MAX));
    if (length < 1 || length > static_cast<size_t>(INT_MAX))
        return Error("PBKDF2: length must be between 1 and " + std::to_string(INT_MAX));
    if (password.size() > static_cast<size_t>(INT_MAX) || salt.size() > static_cast<size_t>(INT_MAX))
        return Error("PBKDF2: password or salt too large");
    Bytes output(length);
    // A null pointer with length 0 is what OpenSSL expects for an empty password.
    static const char kEmpty = 0;
    const char* passwordData = password.empty() ? &kEmpty : reinterpret_cast<const char*>(password.data());
    static const unsigned char kEmptySalt = 0;
    const unsigned char* saltData = salt.empty() ? &kEmptySalt : salt.data();
    if (PKCS5_PBKDF2_HMAC(passwordData, static_cast<int>(password.size()), saltData,
                          static_cast<int>(salt.size()), static_cast<int>(iterations), EVP_sha1(),
                          static_cast<int>(length), output.data()) != 1)
        return Error("PBKDF2: derivation failed");
    return output;
}

Result<KeyAndIv> DeriveSha1ChainKeyAndIv(ByteView password, ByteView salt, uint32_t iterations)
{
    if (iterations < 2)
        return Error("SHA-1 chain derivation: iterations must be at least 2");
    Digest sha1(DigestAlgorithm::Sha1);
    sha1.Update(password);
    sha1.Update(salt);
    Bytes base = sha1.Finish();
    for (uint32_t i = 2; i < iterations; ++i)
    {
        sha1.Update(base);
        base = sha1.Finish();
    }
    auto block = [&](uint32_t index)
    {
        if (index > 0)
            sha1.Update(std::to_string(index));
        sha1.Update(base);
        return sha1.Finish();
    };
    Bytes block0 = block(0);
    Bytes block1 = block(1);
    Bytes block2 = block(2);

    KeyAndIv result;
    result.key.assign(block0.begin(), block0.end());
    result.key.insert(result.key.end(), block1.begin(), block1.begin() + 12);
    result.iv.assign(block0.begin() + 8, block0.begin() + 16);
    result.iv.insert(result.iv.end(), block2.begin(), block2.begin() + 8);
    return result;
}

} // namespace engine::crypto
