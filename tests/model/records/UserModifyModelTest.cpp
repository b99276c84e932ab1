/*
 * Checks a model that copies eight settings out of a User into typed values and then reads and
 * writes them by setting. The type already stored rules a later write: the new value is converted
 * to it, or refused with a log line while the old value stays. A setting that is null has no type
 * yet and takes that of its first value. Reads do not convert; one that finds no fitting value
 * logs and answers false or an empty optional.
 */
#include "model/records/UserModifyModel.h"

#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/records/User.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using Varnholt::Model::User;
using Kind = UserSettingValue::Kind;

namespace
{

// Seven of the eight settings get a value, with one flag false among three true ones, so a mix-up
// of flags can show.
User SignedIn()
{
    User user;
    user.receivePushMsg = true;
    user.termsAgree = true;
    user.bgm = true;
    user.soundEffect = false;
    user.watchword = "Run!";
    user.appLanguageCode = "en";
    user.voiceLanguageCode = "ko";
    return user; // lastword stays null
}

TEST(UserModifyModel, SnapshotOfTheEightSettings)
{
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    const UserModifyModel model(SignedIn());
    ASSERT_EQ(model.userProperties().size(), 8u);
    EXPECT_EQ(model.userProperties().begin()->first, UserSettingType::Push);
    EXPECT_TRUE(model.GetProperty<bool>(UserSettingType::Push));
    EXPECT_TRUE(model.GetProperty<bool>(UserSettingType::TermArgee));
    EXPECT_TRUE(model.GetProperty<bool>(UserSettingType::Bgm));
    EXPECT_FALSE(model.GetProperty<bool>(UserSettingType::Fx));
    EXPECT_EQ(model.GetProperty<std::string>(UserSettingType::WatchWord), "Run!");
    EXPECT_EQ(model.GetProperty<std::optional<std::string>>(UserSettingType::AppLanguage), "en");
    EXPECT_EQ(model.GetProperty<std::optional<std::string>>(UserSettingType::VoiceLanguage), "ko");
    // Looked up in the map because GetProperty logs a warning for a null value, and the next line
    // expects an empty log.
    EXPECT_TRUE(model.userProperties().at(UserSettingType::LastWord).IsNull());
    EXPECT_EQ(logs->Count(), 0u);
}

TEST(UserModifyModel, NullTextTakesTheTypeOfItsFirstValue)
{
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    UserModifyModel model(SignedIn());
    EXPECT_EQ(model.GetProperty<std::optional<std::string>>(UserSettingType::LastWord), std::nullopt);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning,
                               "[SettingView.UserStting.GetProperty] value is null /  type = LastWord"));
    // There is no type to convert to yet, so the first value is stored as it is and makes the
    // setting a text.
    EXPECT_TRUE(model.SetProperty(UserSettingType::LastWord, "See you"));
    EXPECT_EQ(model.GetProperty<std::optional<std::string>>(UserSettingType::LastWord), "See you");
    // Now a text, a bool converts to it.
    EXPECT_TRUE(model.SetProperty(UserSettingType::LastWord, true));
    EXPECT_EQ(model.GetProperty<std::string>(UserSettingType::LastWord), "True");
}

TEST(UserModifyModel, WritesConvertToTheStoredType)
{
    engine::ScopedFakeServices services;
    struct Case
    {
        UserSettingType setting;
        UserSettingValue value;
        bool stored;
        UserSettingValue after;
    };
    // Bgm starts as true, so a refused write has to leave true. A text is trimmed and compared
    // without case, and a number is false when it is zero.
    const Case cases[] = {
        {UserSettingType::Bgm, "false", true, false},
        {UserSettingType::Bgm, " TRUE ", true, true},
        {UserSettingType::Bgm, 1, true, true},
        {UserSettingType::Bgm, 0.0, true, false},
        {UserSettingType::Bgm, "yes", false, true},
        {UserSettingType::Bgm, "1", false, true}, // a text is a bool only as true or false
        {UserSettingType::AppLanguage, 12, true, "12"},
        {UserSettingType::AppLanguage, false, true, "False"},
    };
    for (const Case& c : cases)
    {
        // c refers into the array, so &c - cases is the index of the row.
        SCOPED_TRACE(std::string(engine::Enum<UserSettingType>::Name(c.setting)) + " case " +
                     std::to_string(&c - cases));
        // Log and model are new for each row, so neither an old line nor an old value can
        // influence the next one.
        engine::ScopedLogCapture logs;
        UserModifyModel model(SignedIn());
        EXPECT_EQ(model.SetProperty(c.setting, c.value), c.stored);
        EXPECT_TRUE(model.userProperties().at(c.setting) == c.after);
        EXPECT_EQ(
            logs->Contains(engine::LogLevel::Error, "[SettingView.UserStting.SetProperty] not converted"),
            !c.stored);
    }
}

TEST(UserModifyModel, MissingKeysNullValuesAndWrongTypesOnlyLog)
{
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    UserModifyModel model(SignedIn());
    // This has to be a copy: a reference would compare the map with itself at the end.
    const auto before = model.userProperties();

    EXPECT_FALSE(model.SetProperty(UserSettingType::Local_Cache, true));
    EXPECT_TRUE(logs->Contains("[SettingView.UserStting.SetProperty] not found key / type = Local_Cache"));
    EXPECT_FALSE(model.SetProperty(UserSettingType::Push, nullptr));
    EXPECT_TRUE(logs->Contains("[SettingView.UserStting.SetProperty] value is null / type = Push"));
    // An empty optional and a null char pointer both become the null value and are refused like
    // nullptr.
    EXPECT_FALSE(model.SetProperty(UserSettingType::WatchWord, std::optional<std::string>()));
    const char* noText = nullptr;
    EXPECT_FALSE(model.SetProperty(UserSettingType::WatchWord, noText));
    EXPECT_TRUE(model.userProperties() == before);

    EXPECT_EQ(model.GetProperty<std::optional<std::string>>(UserSettingType::Bgm), std::nullopt);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[SettingView.UserStting.GetProperty] not matched type = Bgm"));
    // A wrong type or a missing key reads as false, which a caller cannot tell from a stored false
    // except by the log.
    EXPECT_FALSE(model.GetProperty<bool>(UserSettingType::WatchWord));
    EXPECT_FALSE(model.GetProperty<bool>(UserSettingType::NotchUI));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[SettingView.UserStting.GetProperty] not found key = NotchUI"));
}

TEST(UserSettingValue, Conversions)
{
    struct Case
    {
        UserSettingValue from;
        Kind to;
        std::optional<UserSettingValue> result; // none: an error
    };
    // Reals round to the nearest integer with ties to even, and 1e30 is an error because it does
    // not fit 64 bits. A text is trimmed but must be a number as a whole, so "4x" and "" fail.
    // Null converts neither to text nor from it.
    const Case cases[] = {
        {2.5, Kind::Integer, int64_t{2}}, // half to even
        {3.5, Kind::Integer, int64_t{4}},    {-0.4, Kind::Integer, int64_t{0}},
        {1e30, Kind::Integer, std::nullopt}, {" -42 ", Kind::Integer, int64_t{-42}},
        {"4x", Kind::Integer, std::nullopt}, {"", Kind::Integer, std::nullopt},
        {"0.25", Kind::Real, 0.25},          {true, Kind::Real, 1.0},
        {int64_t{-7}, Kind::Text, "-7"},     {0.5, Kind::Text, "0.5"},
        {"False", Kind::Bool, false},        {UserSettingValue(), Kind::Text, std::nullopt},
        {"x", Kind::Null, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("case " + std::to_string(&c - cases));
        const engine::Result<UserSettingValue> converted = c.from.ConvertTo(c.to);
        // Success is compared with the expectation first, so Value() is opened below only when
        // there is a result.
        ASSERT_EQ(converted.HasValue(), c.result.has_value());
        if (c.result)
        {
            EXPECT_TRUE(converted.Value() == *c.result);
        }
    }
}

} // namespace
