#pragma once

#include "engine/crypto/Bytes.h"
#include "engine/crypto/Encoding.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::crypto
{

enum class DigestAlgorithm
{
    Md5,    // 16 bytes
    Sha1,   // 20 bytes
    Sha256, // 32 bytes
};

size_t DigestLength(DigestAlgorithm algorithm);

// A running digest for data that arrives in pieces (a download, a file). Not thread-safe; one
// owner feeds it. After Finish the digest starts over, empty.
class Digest
{
public:
    explicit Digest(DigestAlgorithm algorithm);
    ~Digest();
    Digest(Digest&&) noexcept;
    Digest& operator=(Digest&&) noexcept;
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    DigestAlgorithm Algorithm() const { return _algorithm; }
    void Update(ByteView data);
    void Update(std::string_view text) { Update(AsBytes(text)); }
    Bytes Finish();

private:
    struct State;
    DigestAlgorithm _algorithm;
    std::unique_ptr<State> _state;
};

Bytes ComputeDigest(DigestAlgorithm algorithm, ByteView data);

inline Bytes Md5(ByteView data)
{
    return ComputeDigest(DigestAlgorithm::Md5, data);
}
inline Bytes Md5(std::string_view text)
{
    return Md5(AsBytes(text));
}
inline Bytes Sha1(ByteView data)
{
    return ComputeDigest(DigestAlgorithm::Sha1, data);
}
inline Bytes Sha1(std::string_view text)
{
    return Sha1(AsBytes(text));
}
inline Bytes Sha256(ByteView data)
{
    return ComputeDigest(DigestAlgorithm::Sha256, data);
}
inline Bytes Sha256(std::string_view text)
{
    return Sha256(AsBytes(text));
}

// The digest as hexadecimal text, lower case unless asked otherwise.
inline std::string Md5Hex(std::string_view text, HexCase letterCase = HexCase::Lower)
{
    return HexEncode(Md5(text), letterCase);
}
inline std::string Sha1Hex(std::string_view text, HexCase letterCase = HexCase::Lower)
{
    return HexEncode(Sha1(text), letterCase);
}
inline std::string Sha256Hex(std::string_view text, HexCase letterCase = HexCase::Lower)
{
    return HexEncode(Sha256(text), letterCase);
}

} // namespace engine::crypto
