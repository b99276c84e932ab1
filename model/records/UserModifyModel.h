#pragma once

#include "engine/core/Result.h"
#include "engine/reflect/Enum.h"

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Varnholt::Model
{
struct User;
}

// The user settings. Push to VoiceLanguage (1 to 8) are kept by the server in the user record;
// the others are kept only on the device and never enter a UserModifyModel.
VH_ENUM(UserSettingType, int32_t, None = 0, Push = 1, TermArgee = 2, Bgm = 3, Fx = 4, LastWord = 5,
        WatchWord = 6, AppLanguage = 7, VoiceLanguage = 8, TutorialProgress = 9, Local_Overlay = 10,
        Local_Social = 11, Local_Cache = 12, Live2D = 13, MatchingVibration = 14, SkillEffect = 15,
        VeteranAlert = 16, InviteRoom = 17, AddFriend = 18, NotchUI = 19, InvenTypeAutoChange = 20)

// One setting's value: null, a bool, an integer, a real number or a text.
class UserSettingValue
{
public:
    enum class Kind
    {
        Null,
        Bool,
        Integer,
        Real,
        Text,
    };

    UserSettingValue() = default;
    UserSettingValue(std::nullptr_t) {}
    UserSettingValue(bool value) : _value(value) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) UserSettingValue(I value) : _value(static_cast<int64_t>(value)) {}
    UserSettingValue(double value) : _value(value) {}
    UserSettingValue(std::string value) : _value(std::move(value)) {}
    // A null pointer is null.
    UserSettingValue(const char* value)
    {
        if (value != nullptr)
            _value = std::string(value);
    }
    // An absent text is null.
    UserSettingValue(std::optional<std::string> value)
    {
        if (value)
            _value = std::move(*value);
    }

    [[nodiscard]] Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    [[nodiscard]] bool IsNull() const { return GetKind() == Kind::Null; }
    // The held value when it is of that type, else null.
    template <typename T> [[nodiscard]] const T* Get() const { return std::get_if<T>(&_value); }

    // The standard conversion to another kind: a text "true" or "false" (in any case, blanks
    // around it ignored) and any non-zero number are bools; bools are 1 and 0 and the texts
    // "True" and "False"; texts are read as decimal numbers; real numbers become integers
    // rounded half to even. Anything else (a text that is no such value, a number out of range,
    // null) is an error, and so is converting to Null.
    [[nodiscard]] engine::Result<UserSettingValue> ConvertTo(Kind kind) const;

    friend bool operator==(const UserSettingValue&, const UserSettingValue&) = default;

private:
    // In the order of Kind.
    std::variant<std::monostate, bool, int64_t, double, std::string> _value;
};

// A settings snapshot of a user for the user-modify request: the eight server-kept settings,
// each keeping the type it was made with. Reads check the type; writes convert to it.
class UserModifyModel
{
public:
    // Push, TermArgee, Bgm and Fx as bools; LastWord, WatchWord, AppLanguage and VoiceLanguage
    // as texts, null where the user has none.
    explicit UserModifyModel(const Varnholt::Model::User& user);

    // Stores the value converted to the setting's type (a setting whose value is null takes the
    // type of the value). A null value, a setting the snapshot does not hold, and a value that does
    // not convert are logged and change nothing; true when stored.
    bool SetProperty(UserSettingType settingType, UserSettingValue value);

    // The value as T (bool, int64_t, double, std::string, or std::optional<std::string> for a
    // text that may be null); the default of T, logged, when the setting is missing, null or of
    // another type.
    template <typename T> [[nodiscard]] T GetProperty(UserSettingType settingType) const
    {
        const UserSettingValue* value = Find(settingType, "GetProperty");
        if (value == nullptr)
            return T{};
        if (value->IsNull())
        {
            LogNull(settingType);
            return T{};
        }
        using Held = std::conditional_t<std::is_same_v<T, std::optional<std::string>>, std::string, T>;
        const Held* held = value->Get<Held>();
        if (held == nullptr)
        {
            LogMismatch(settingType);
            return T{};
        }
        return T(*held);
    }

    [[nodiscard]] const std::map<UserSettingType, UserSettingValue>& userProperties() const
    {
        return _userProperties;
    }

private:
    const UserSettingValue* Find(UserSettingType settingType, std::string_view operation) const;
    static void LogNull(UserSettingType settingType);
    static void LogMismatch(UserSettingType settingType);

    std::map<UserSettingType, UserSettingValue> _userProperties;
};
