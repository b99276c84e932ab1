/*
 * Holds a user's server-kept settings as typed values and lets them be changed while keeping their
 * type. The constructor fills the map from the user, and SetProperty neither adds nor removes
 * entries, so the keys set at construction decide which settings are accepted. SetProperty looks
 * up the entry, converts the new value to the kind held there through ConvertTo, and replaces it
 * only on success. Find and the two log helpers serve the typed reads of the GetProperty template.
 */
#include "model/records/UserModifyModel.h"

#include "core/QeLogger.h"
#include "engine/text/AsciiText.h"
#include "model/records/User.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace
{

std::string_view Trimmed(std::string_view text)
{
    // isspace is undefined for negative values other than EOF, and a plain char can be negative
    // for non-ASCII bytes, hence the cast.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

template <typename N> std::optional<N> ParseNumber(std::string_view text)
{
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first: " +12
    // " reads as 12.
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    N number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The parse has to use up the whole text, so "12abc" fails, and so does "3.5" when read as an
    // integer.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::string Name(UserSettingType settingType)
{
    return std::string(engine::Enum<UserSettingType>::Name(
        settingType, std::to_string(engine::Enum<UserSettingType>::ToUnderlying(settingType))));
}

} // namespace

engine::Result<UserSettingValue> UserSettingValue::ConvertTo(Kind kind) const
{
    using R = engine::Result<UserSettingValue>;
    // A value already of the wanted kind is copied as it is. Null is left out here so that
    // converting null to Null reaches the error below.
    if (GetKind() == kind && kind != Kind::Null)
        return R(*this);
    if (IsNull() || kind == Kind::Null)
        return engine::Error("a null value has no conversion");
    switch (kind)
    {
    case Kind::Bool:
        if (const int64_t* number = Get<int64_t>())
            return R(UserSettingValue(*number != 0));
        if (const double* real = Get<double>())
            return R(UserSettingValue(*real != 0.0));
        if (const std::string* text = Get<std::string>())
        {
            if (engine::EqualsIgnoreAsciiCase(Trimmed(*text), "true"))
                return R(UserSettingValue(true));
            if (engine::EqualsIgnoreAsciiCase(Trimmed(*text), "false"))
                return R(UserSettingValue(false));
            return engine::Error("\"" + *text + "\" is not a boolean");
        }
        break;
    case Kind::Integer:
        if (const bool* flag = Get<bool>())
            return R(UserSettingValue(int64_t{*flag ? 1 : 0}));
        if (const double* real = Get<double>())
        {
            const double rounded = std::nearbyint(*real); // the default rounding: half to even
            // Casting a double outside the int64_t range is undefined. The lower bound, -2^63, is
            // itself a valid integer, while 2^63 is one too many, so the first comparison lets its
            // bound through and the second does not.
            if (!std::isfinite(rounded) || rounded < -9223372036854775808.0 ||
                rounded >= 9223372036854775808.0)
                return engine::Error("the number is out of range of an integer");
            return R(UserSettingValue(static_cast<int64_t>(rounded)));
        }
        if (const std::string* text = Get<std::string>())
        {
            if (std::optional<int64_t> number = ParseNumber<int64_t>(*text))
                return R(UserSettingValue(*number));
            return engine::Error("\"" + *text + "\" is not an integer");
        }
        break;
    case Kind::Real:
        if (const bool* flag = Get<bool>())
            return R(UserSettingValue(*flag ? 1.0 : 0.0));
        if (const int64_t* number = Get<int64_t>())
            return R(UserSettingValue(static_cast<double>(*number)));
        if (const std::string* text = Get<std::string>())
        {
            if (std::optional<double> number = ParseNumber<double>(*text))
                return R(UserSettingValue(*number));
            return engine::Error("\"" + *text + "\" is not a number");
        }
        break;
    case Kind::Text:
        if (const bool* flag = Get<bool>())
            return R(UserSettingValue(*flag ? "True" : "False"));
        if (const int64_t* number = Get<int64_t>())
            return R(UserSettingValue(std::to_string(*number)));
        if (const double* real = Get<double>())
        {
            // to_chars writes the shortest text that reads back as the same number, which fits
            // well within 64 characters. It adds no terminating zero, so the string is built from
            // the range.
            char buffer[64];
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *real);
            (void)error;
            return R(UserSettingValue(std::string(buffer, end)));
        }
        break;
    case Kind::Null:
        break;
    }
    return engine::Error("no conversion");
}

// An absent text still gets an entry, holding null, so SetProperty can tell a setting the user
// never set from one the snapshot does not hold.
UserModifyModel::UserModifyModel(const Varnholt::Model::User& user)
{
    _userProperties.emplace(UserSettingType::Push, user.receivePushMsg);
    _userProperties.emplace(UserSettingType::TermArgee, user.termsAgree);
    _userProperties.emplace(UserSettingType::Bgm, user.bgm);
    _userProperties.emplace(UserSettingType::Fx, user.soundEffect);
    _userProperties.emplace(UserSettingType::LastWord, user.lastword);
    _userProperties.emplace(UserSettingType::WatchWord, user.watchword);
    _userProperties.emplace(UserSettingType::AppLanguage, user.appLanguageCode);
    _userProperties.emplace(UserSettingType::VoiceLanguage, user.voiceLanguageCode);
}

bool UserModifyModel::SetProperty(UserSettingType settingType, UserSettingValue value)
{
    if (value.IsNull())
    {
        QeLogger::LogError("[SettingView.UserStting.SetProperty] value is null / type = {0}",
                           Name(settingType));
        return false;
    }
    auto found = _userProperties.find(settingType);
    if (found == _userProperties.end())
    {
        QeLogger::LogError("[SettingView.UserStting.SetProperty] not found key / type = {0}",
                           Name(settingType));
        return false;
    }
    // A null entry has no kind to convert to, so the value goes in as it is, and its kind then
    // rules later calls.
    if (found->second.IsNull())
    {
        found->second = std::move(value);
        return true;
    }
    // If Push holds true, the integer 0 is stored as false, while the text "yes" fails and leaves
    // true in place.
    engine::Result<UserSettingValue> converted = value.ConvertTo(found->second.GetKind());
    if (converted.IsError())
    {
        // Callers pass the setting's own type; a value that does not convert keeps the old one.
        QeLogger::LogError("[SettingView.UserStting.SetProperty] not converted / type = {0} : {1}",
                           Name(settingType), converted.GetError().Message());
        return false;
    }
    found->second = std::move(converted.Value());
    return true;
}

// The pointer aims into the map, so a later SetProperty on the same setting changes what it shows.
// The operation name is used only in the log.
const UserSettingValue* UserModifyModel::Find(UserSettingType settingType, std::string_view operation) const
{
    auto found = _userProperties.find(settingType);
    if (found == _userProperties.end())
    {
        QeLogger::LogError("[SettingView.UserStting.{0}] not found key = {1}", operation, Name(settingType));
        return nullptr;
    }
    return &found->second;
}

void UserModifyModel::LogNull(UserSettingType settingType)
{
    QeLogger::LogWarning("[SettingView.UserStting.GetProperty] value is null /  type = {0}",
                         Name(settingType));
}

void UserModifyModel::LogMismatch(UserSettingType settingType)
{
    QeLogger::LogError("[SettingView.UserStting.GetProperty] not matched type = {0}", Name(settingType));
}
