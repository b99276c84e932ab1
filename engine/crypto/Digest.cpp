#include "engine/crypto/Digest.h"

#include <cstdlib>
#include <openssl/evp.h>

namespace engine::crypto
{

namespace
{

const EVP_MD* MessageDigest(DigestAlgorithm algorithm)
{
    switch (algorithm)
    {
    case DigestAlgorithm::Md5:
        return EVP_md5();
    case DigestAlgorithm::Sha1:
        return EVP_sha1();
    case DigestAlgorithm::Sha256:
        return EVP_sha256();
    }
    return EVP_sha256();
}

// The built-in digests cannot fail short of memory exhaustion; carrying on with a wrong digest
// would be worse than stopping.
void Require(int ok)
{
    if (ok != 1)
        std::abort();
}

} // namespace

struct Digest::State
{
    EVP_MD_CTX* context = nullptr;
    ~State() { EVP_MD_CTX_free(context); }
};

size_t DigestLength(DigestAlgorithm algorithm)
{
    return static_cast<size_t>(EVP_MD_get_size(MessageDigest(algorithm)));
}

Digest::Digest(DigestAlgorithm algorithm) : _algorithm(algorithm), _state(std::make_unique<State>())
{
    _state->context = EVP_MD_CTX_new();
    if (_state->context == nullptr)
        std::abort();
    Require(EVP_DigestInit_ex(_state->context, MessageDigest(algorithm), nullptr));
}

Digest::~Digest() = default;
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;

void Digest::Update(ByteView data)
{
    if (!data.empty())
        Require(EVP_DigestUpdate(_state->context, data.data(), data.size()));
}

Bytes Digest::Finish()
{
    Bytes digest(static_cast<size_t>(EVP_MAX_MD_SIZE));
    unsigned int length = 0;
    Require(EVP_DigestFinal_ex(_state->context, digest.data(), &length));
    digest.resize(length);
    Require(EVP_DigestInit_ex(_state->context, MessageDigest(_algorithm), nullptr));
    return digest;
}

Bytes ComputeDigest(DigestAlgorithm algorithm, ByteView data)
{
    Digest digest(algorithm);
    digest.Update(data);
    return digest.Finish();
}

} // namespace engine::crypto
