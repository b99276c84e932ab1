#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Cryptographically strong random bytes from OpenSSL's generator (seeded by the OS). Any
// thread.
class StrongRandom
{
public:
    // False only if the generator fails, which leaves the buffer unusable.
    [[nodiscard]] static bool Fill(std::span<uint8_t> buffer);
    // Throws std::runtime_error if the generator fails: a caller must never go on with weak bytes.
    static std::vector<uint8_t> Bytes(size_t count);
};

// A 128-bit identifier. New ones are random (version 4, RFC 4122 variant).
class Guid
{
public:
    Guid() = default; // all zero
    explicit Guid(const std::array<uint8_t, 16>& bytes) : _bytes(bytes) {}

    // Throws std::runtime_error if the strong generator fails.
    static Guid NewGuid();
    // Reads the "D" form (with or without braces) or the "N" form, any letter case.
    static std::optional<Guid> Parse(std::string_view text);

    // "D" (default): 8-4-4-4-12 lower-case hex digits; "N": 32 digits without dashes.
    std::string ToString(std::string_view format = "D") const;
    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }
    int Version() const { return _bytes[6] >> 4; }

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

} // namespace engine
