#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <span>

// The text encodings GetEncodingType tells apart.
enum class QeTextEncoding
{
    UTF8,
    BigEndianUnicode, // UTF-16, big-endian
    Unicode,          // UTF-16, little-endian
    Default,          // the platform's default encoding
};

class QeResourceUtil
{
public:
    // UTF-8 when the bytes are valid UTF-8 (see IsUTF8Bytes) or begin with EF BB BF; big-endian
    // UTF-16 when they begin FE FF 00; little-endian UTF-16 when they begin FF FE; else the
    // platform's default. Bytes whose last UTF-8 sequence is cut off are logged and judged by
    // their first bytes alone.
    static QeTextEncoding GetEncodingType(std::span<const uint8_t> bytes);

    // Bytes below 80 hex stand alone; a lead byte with 2 to 6 leading one bits is followed by that
    // many minus one bytes of the form 10xxxxxx; any other byte makes the text not UTF-8. A
    // sequence cut off by the end of the data is the error "Error byte format".
    static engine::Result<bool> IsUTF8Bytes(std::span<const uint8_t> bytes);
};
