/*
 * Guesses a text's encoding from its bytes. A structural UTF-8 scan of the whole span runs first;
 * the leading bytes are compared with byte-order marks only when that scan fails or ends inside a
 * sequence.
 */
#include "resources/QeResourceUtil.h"

#include "core/QeLogger.h"

namespace
{
int LeadingOnes(uint8_t byte)
{
    int count = 0;
    for (uint8_t mask = 0x80; mask != 0 && (byte & mask) != 0; mask >>= 1)
        ++count;
    return count;
}
} // namespace

engine::Result<bool> QeResourceUtil::IsUTF8Bytes(std::span<const uint8_t> bytes)
{
    int following = 0;
    for (uint8_t byte : bytes)
    {
        if (following > 0)
        {
            if ((byte & 0xC0) != 0x80)
                return false;
            --following;
            continue;
        }
        if (byte < 0x80)
            continue;
        const int ones = LeadingOnes(byte);
        // A single leading one bit is a continuation byte without a lead; FE and FF count 7 and 8,
        // so UTF-16 byte-order marks fail here.
        if (ones < 2 || ones > 6)
            return false;
        following = ones - 1;
    }
    if (following > 0)
        return engine::Error("Error byte format");
    return true;
}

QeTextEncoding QeResourceUtil::GetEncodingType(std::span<const uint8_t> bytes)
{
    auto utf8 = IsUTF8Bytes(bytes);
    if (utf8.IsError())
        QeLogger::LogError("[QeResourceUtil] " + utf8.ErrorMessage());
    else if (utf8.Value())
        return QeTextEncoding::UTF8;
    // EF BB BF is itself a valid three-byte sequence, so this matters only when later bytes broke
    // the scan.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return QeTextEncoding::UTF8;
    if (bytes.size() >= 3 && bytes[0] == 0xFE && bytes[1] == 0xFF && bytes[2] == 0x00)
        return QeTextEncoding::BigEndianUnicode;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return QeTextEncoding::Unicode;
    return QeTextEncoding::Default;
}
