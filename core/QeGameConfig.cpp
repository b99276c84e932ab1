#include "core/QeGameConfig.h"

#include "core/LocalStoreKeys.h"
#include "core/QeLogger.h"
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace
{

std::string QualifiedName(std::string_view name, bool includeUserNum)
{
    std::string key(name);
    QeGameConfig::ConvertKey(key, includeUserNum);
    return key;
}

std::string StoredKey(std::string_view name, bool includeUserNum)
{
    return QeGameConfig::EncodeMD5(QualifiedName(name, includeUserNum));
}

engine::crypto::Bytes CipherKey(engine::TextEncoding encoding)
{
    return engine::crypto::Md5(engine::EncodeText(LocalStoreKeys::Current().preferencePassphrase, encoding));
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

// A decimal float in the invariant form, or with a decimal comma as earlier versions wrote it in
// some device locales ("0,8"). Exponents, "Infinity" and "NaN" are read as the general form writes
// them; a value beyond the float range does not parse.
std::optional<float> ParseFloat(std::string_view text)
{
    std::string number(Trim(text));
    if (!number.empty() && number.front() == '+')
    {
        number.erase(0, 1);
    }
    const size_t comma = number.find(',');
    if (comma != std::string::npos)
    {
        if (number.find('.') != std::string::npos || number.find(',', comma + 1) != std::string::npos)
        {
            return std::nullopt;
        }
        number[comma] = '.';
    }
    if (number == "Infinity" || number == "-Infinity" || number == "NaN")
    {
        return number == "NaN"         ? std::numeric_limits<float>::quiet_NaN()
               : number.front() == '-' ? -std::numeric_limits<float>::infinity()
                                       : std::numeric_limits<float>::infinity();
    }
    const size_t digitsAt = !number.empty() && number.front() == '-' ? 1 : 0;
    if (digitsAt >= number.size() ||
        !((number[digitsAt] >= '0' && number[digitsAt] <= '9') || number[digitsAt] == '.'))
    {
        return std::nullopt;
    }
    float value = 0.0f;
    auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (error != std::errc() || end != number.data() + number.size())
    {
        return std::nullopt;
    }
    return value;
}

template <typename I> bool GetInteger(std::string_view name, I& value, bool includeUserNum)
{
    std::string text;
    if (!QeGameConfig::Get(name, text, includeUserNum))
    {
        return false;
    }
    value = engine::ParseDecimalInteger<I>(Trim(text)).value_or(I{0});
    return true;
}

QeGameConfig::UserNumSource& UserNum()
{
    static QeGameConfig::UserNumSource source;
    return source;
}

} // namespace

void QeGameConfig::Set(std::string_view strName, std::string_view strValue, bool includeUserNum)
{
    engine::Services::Preferences()->SetString(StoredKey(strName, includeUserNum), EncodeTripleDES(strValue));
}

void QeGameConfig::Set(std::string_view strName, float fValue, bool includeUserNum)
{
    Set(strName, std::string_view(engine::FormatValue(fValue)), includeUserNum);
}

void QeGameConfig::Set(std::string_view strName, bool bValue, bool includeUserNum)
{
    Set(strName, std::string_view(bValue ? "True" : "False"), includeUserNum);
}

bool QeGameConfig::Get(std::string_view strName, std::string& strValue, bool includeUserNum)
{
    const std::string key = StoredKey(strName, includeUserNum);
    const auto preferences = engine::Services::Preferences();
    if (!preferences->HasKey(key))
    {
        return false;
    }
    engine::Result<std::string> decoded = DecodeTripleDES(preferences->GetString(key));
    if (decoded.IsError())
    {
        // The name is no secret; the stored value and the passphrase stay out of the log.
        QeLogger::LogError("[QeGameConfig.Get] the stored value of \"" +
                           QualifiedName(strName, includeUserNum) +
                           "\" cannot be deciphered and reads as absent: " + decoded.ErrorMessage());
        return false;
    }
    strValue = decoded.ReleaseValue();
    return true;
}

bool QeGameConfig::Get(std::string_view strName, float& fValue, bool includeUserNum)
{
    std::string text;
    if (!Get(strName, text, includeUserNum))
    {
        return false;
    }
    fValue = ParseFloat(text).value_or(0.0f);
    return true;
}

bool QeGameConfig::Get(std::string_view strName, bool& bValue, bool includeUserNum)
{
    std::string text;
    if (!Get(strName, text, includeUserNum))
    {
        return false;
    }
    bValue = text == "True";
    return true;
}

bool QeGameConfig::Get(std::string_view strName, int32_t& value, bool includeUserNum)
{
    return GetInteger(strName, value, includeUserNum);
}

bool QeGameConfig::Get(std::string_view strName, uint32_t& value, bool includeUserNum)
{
    return GetInteger(strName, value, includeUserNum);
}

bool QeGameConfig::Get(std::string_view strName, int64_t& value, bool includeUserNum)
{
    return GetInteger(strName, value, includeUserNum);
}

bool QeGameConfig::Get(std::string_view strName, uint64_t& value, bool includeUserNum)
{
    return GetInteger(strName, value, includeUserNum);
}

void QeGameConfig::Delete(std::string_view strName, bool includeUserNum)
{
    const std::string key = StoredKey(strName, includeUserNum);
    const auto preferences = engine::Services::Preferences();
    if (preferences->HasKey(key))
    {
        preferences->DeleteKey(key);
    }
}

bool QeGameConfig::Save()
{
    return engine::Services::Preferences()->Save();
}

void QeGameConfig::ConvertKey(std::string& key, bool includeUserNum)
{
    if (!includeUserNum)
    {
        return;
    }
    const int64_t userNum = UserNum() ? UserNum()() : 0;
    key += "_" + std::to_string(userNum);
}

void QeGameConfig::SetUserNumSource(UserNumSource source)
{
    UserNum() = std::move(source);
}

std::string QeGameConfig::EncodeMD5(std::string_view strValue)
{
    std::string text;
    for (uint8_t byte : engine::crypto::Md5(engine::crypto::AsBytes(engine::SanitizeUtf8(strValue))))
    {
        text += std::to_string(byte);
    }
    return text;
}

std::string QeGameConfig::EncodeTripleDES(std::string_view strValue)
{
    return EncodeTripleDES(strValue, engine::TextEncoding::UTF8);
}

engine::Result<std::string> QeGameConfig::DecodeTripleDES(std::string_view strValue)
{
    return DecodeTripleDES(strValue, engine::TextEncoding::UTF8);
}

std::string QeGameConfig::EncodeTripleDES(std::string_view strValue, engine::TextEncoding encodingType)
{
    engine::Result<engine::crypto::Bytes> cipher = engine::crypto::TripleDesEcbEncrypt(
        CipherKey(encodingType), engine::EncodeText(strValue, encodingType));
    // A 16-byte key always enciphers; an empty text is the sign that the cipher itself broke.
    if (cipher.IsError())
    {
        QeLogger::LogError("[QeGameConfig.EncodeTripleDES] " + cipher.ErrorMessage());
        return std::string();
    }
    return engine::crypto::Base64Encode(cipher.Value());
}

engine::Result<std::string> QeGameConfig::DecodeTripleDES(std::string_view strValue,
                                                          engine::TextEncoding encodingType)
{
    if (strValue.empty())
    {
        return std::string();
    }
    engine::Result<engine::crypto::Bytes> cipher = engine::crypto::Base64Decode(strValue);
    if (cipher.IsError())
    {
        return cipher.GetError().WithContext("not Base64");
    }
    engine::Result<engine::crypto::Bytes> plain =
        engine::crypto::TripleDesEcbDecrypt(CipherKey(encodingType), cipher.Value());
    if (plain.IsError())
    {
        return plain.GetError();
    }
    return engine::DecodeText(plain.Value(), encodingType);
}
