#include "engine/crypto/Digest.h"

#include <cstdlib>
#include <openssl/evp.h>

namespace engine::crypto
{

namespace
{

// Fetched from the provider once per process and kept: initialising a context with the built-in
// handles (EVP_sha1() ...) looks the implementation up again on every init, which costs more than
// digesting a short message. The fetched objects live until exit.
const EVP_MD* Fetched(const char* name, const EVP_MD* builtIn)
{
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, name, nullptr);
    return fetched != nullptr ? fetched : builtIn;
}

const EVP_MD* MessageDigest(DigestAlgorithm algorithm)
{
    switch (algorithm)
    {
    case DigestAlgorithm::Md5:
    {
        static const EVP_MD* const md5 = Fetched("MD5", EVP_md5());
        return md5;
    }
    case DigestAlgorithm::Sha1:
    {
        static const EVP_MD* const sha1 = Fetched("SHA1", EVP_sha1());
        return sha1;
    }
    case DigestAlgorithm::Sha256:
        break;
    }
    static const EVP_MD* const sha256 = Fetched("SHA256", EVP_sha256());
    return sha256;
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
