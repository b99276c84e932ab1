#pragma once

#include "engine/core/Result.h"
#include "engine/text/TextEncoding.h"

#include <concepts>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// The encrypted preference store: named settings kept in the platform's preference store so that
// neither their names nor their values can be read there.
//
// Stored entry of a setting:
//   key    the 16 bytes of MD5(UTF-8 of the qualified name), each as its unsigned decimal number
//          without padding, concatenated (16 to 48 ASCII digits);
//   value  Base64 of Triple DES (two-key, ECB, PKCS#7) of the UTF-8 value text, keyed by the MD5 of
//          the passphrase (LocalStoreKeys::preferencePassphrase).
// The qualified name is the name itself, or for a per-user setting (includeUserNum) the name, "_" and
// the signed-in player's user number (0 before sign-in).
//
// Value texts: integers in decimal; floats in the general form with at most 7 significant digits
// ("0.8"); bools "True" or "False"; always the invariant forms. Reading accepts white space around a
// number and a leading sign, and a decimal comma in place of the point, as values written by earlier
// versions in the device's number format may hold. A number that does not parse reads as 0; a bool
// is true only for exactly "True".
//
// An entry that cannot be deciphered (a changed passphrase, a damaged value) is logged and read as
// absent, so the caller's default applies; the entry itself stays until the next Set replaces it.
// Main thread only, like the preference store.
class QeGameConfig
{
public:
    // The signed-in player's user number for per-user settings. The player state installs it when
    // it is made; without one every per-user name takes 0, as before sign-in.
    using UserNumSource = std::function<int64_t()>;
    static void SetUserNumSource(UserNumSource source);

    template <typename I>
    static constexpr bool kStoredInteger =
        std::same_as<I, int32_t> || std::same_as<I, uint32_t> || std::same_as<I, int64_t> ||
        std::same_as<I, uint64_t> || std::same_as<I, long long> || std::same_as<I, unsigned long long>;

    static void Set(std::string_view strName, std::string_view strValue, bool includeUserNum = false);
    static void Set(std::string_view strName, const char* strValue, bool includeUserNum = false)
    {
        Set(strName, std::string_view(strValue ? strValue : ""), includeUserNum);
    }
    static void Set(std::string_view strName, const std::string& strValue, bool includeUserNum = false)
    {
        Set(strName, std::string_view(strValue), includeUserNum);
    }
    static void Set(std::string_view strName, float fValue, bool includeUserNum = false);
    static void Set(std::string_view strName, bool bValue, bool includeUserNum = false);
    template <typename I>
    requires kStoredInteger<I>
    static void Set(std::string_view strName, I value, bool includeUserNum = false)
    {
        Set(strName, std::string_view(std::to_string(value)), includeUserNum);
    }

    // True when the entry exists and could be deciphered; then the value is written to the out
    // argument. Otherwise false, and the out argument is left as it was.
    static bool Get(std::string_view strName, std::string& strValue, bool includeUserNum = false);
    static bool Get(std::string_view strName, float& fValue, bool includeUserNum = false);
    static bool Get(std::string_view strName, bool& bValue, bool includeUserNum = false);
    static bool Get(std::string_view strName, int32_t& value, bool includeUserNum = false);
    static bool Get(std::string_view strName, uint32_t& value, bool includeUserNum = false);
    static bool Get(std::string_view strName, int64_t& value, bool includeUserNum = false);
    static bool Get(std::string_view strName, uint64_t& value, bool includeUserNum = false);

    // Removes the entry; nothing happens when it is absent.
    static void Delete(std::string_view strName, bool includeUserNum = false);
    // Asks the preference store to write its contents now; false when that failed (it logs why).
    static bool Save();

    // The per-user qualified name when includeUserNum, else the key unchanged.
    static void ConvertKey(std::string& key, bool includeUserNum);
    // The stored key of a qualified name (see above).
    static std::string EncodeMD5(std::string_view strValue);
    // The stored value of a value text.
    static std::string EncodeTripleDES(std::string_view strValue);
    // The value text of a stored value; the empty text gives the empty text. Fails on a text that is
    // not Base64, not whole 8-byte blocks, or whose padding does not check out.
    [[nodiscard]] static engine::Result<std::string> DecodeTripleDES(std::string_view strValue);
    // The same with the given encoding in place of UTF-8, for the passphrase bytes and the value.
    static std::string EncodeTripleDES(std::string_view strValue, engine::TextEncoding encodingType);
    [[nodiscard]] static engine::Result<std::string> DecodeTripleDES(std::string_view strValue,
                                                                     engine::TextEncoding encodingType);
};
