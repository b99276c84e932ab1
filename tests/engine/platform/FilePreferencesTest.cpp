#include "engine/platform/FilePreferences.h"

#include "engine/log/Log.h"
#include "engine/platform/FakePreferences.h"
#include "engine/platform/Files.h"
#include "support/TempFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine
{
namespace
{

class FilePreferencesTest : public ::testing::Test
{
protected:
    vh_test::TempFolder folder;
    std::string path = folder / "preferences.dat";

    std::string FileText() const
    {
        auto text = Files::Read(path);
        EXPECT_TRUE(text.HasValue()) << text.ErrorMessage();
        return text ? text.Value() : std::string();
    }
};

TEST_F(FilePreferencesTest, ValuesSurviveARestartWithoutAnExplicitSave)
{
    {
        FilePreferences preferences(path);
        preferences.SetString("VhLanguage", "Korean");
        preferences.SetInt("MetaVersion/Item", -42);
        preferences.SetFloat("Volume", 0.8f);
        preferences.SetString("odd key\twith\nbreaks\\", std::string("tab\there\r\nnul\0end", 18));
        preferences.SetString("empty", "");
        preferences.SetString("unicode", "한국어 ✓");
    }
    FilePreferences reopened(path);
    EXPECT_EQ(reopened.GetString("VhLanguage"), "Korean");
    EXPECT_EQ(reopened.GetInt("MetaVersion/Item"), -42);
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.8f);
    EXPECT_EQ(reopened.GetString("odd key\twith\nbreaks\\"), std::string("tab\there\r\nnul\0end", 18));
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "fallback"), "");
    EXPECT_EQ(reopened.GetString("unicode"), "한국어 ✓");
}

TEST_F(FilePreferencesTest, NumbersAreStoredInTheInvariantShortestForm)
{
    {
        FilePreferences preferences(path);
        preferences.SetFloat("f", 0.8f);
        preferences.SetInt("i", -2147483647 - 1);
    }
    std::string text = FileText();
    EXPECT_NE(text.find("f\tf\t0.8\n"), std::string::npos) << text;
    EXPECT_NE(text.find("i\ti\t-2147483648\n"), std::string::npos) << text;
}

TEST_F(FilePreferencesTest, FloatsRoundTripExactly)
{
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f / 3.0f,
                            1e-40f, // subnormal
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            123456.789f};
    {
        FilePreferences preferences(path);
        for (size_t i = 0; i < std::size(values); ++i)
            preferences.SetFloat("v" + std::to_string(i), values[i]);
        preferences.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    FilePreferences reopened(path);
    for (size_t i = 0; i < std::size(values); ++i)
    {
        float read = reopened.GetFloat("v" + std::to_string(i), 99.0f);
        EXPECT_EQ(read, values[i]) << i;
        EXPECT_EQ(std::signbit(read), std::signbit(values[i])) << i;
    }
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
}

TEST_F(FilePreferencesTest, ReadingAnotherTypeOrAnAbsentKeyGivesTheFallback)
{
    FilePreferences preferences(path);
    preferences.SetString("text", "12");
    preferences.SetInt("number", 12);
    EXPECT_EQ(preferences.GetInt("text", -1), -1);
    EXPECT_EQ(preferences.GetFloat("number", -1.0f), -1.0f);
    EXPECT_EQ(preferences.GetString("number", "none"), "none");
    EXPECT_EQ(preferences.GetInt("absent", 7), 7);
    // Setting another type replaces the value and its type.
    preferences.SetFloat("text", 1.5f);
    EXPECT_EQ(preferences.GetFloat("text"), 1.5f);
    EXPECT_EQ(preferences.GetString("text", "gone"), "gone");
}

TEST_F(FilePreferencesTest, DeletesArePersisted)
{
    {
        FilePreferences preferences(path);
        preferences.SetInt("a", 1);
        preferences.SetInt("b", 2);
        preferences.DeleteKey("a");
        preferences.DeleteKey("never there");
    }
    {
        FilePreferences preferences(path);
        EXPECT_FALSE(preferences.HasKey("a"));
        EXPECT_EQ(preferences.GetInt("b"), 2);
        preferences.DeleteAll();
    }
    FilePreferences preferences(path);
    EXPECT_TRUE(preferences.Snapshot().empty());
}

TEST_F(FilePreferencesTest, WritesLeaveNoTemporaryFilesAndCreateTheFolder)
{
    std::string nested = folder / "deep/er/preferences.dat";
    FilePreferences preferences(nested);
    for (int i = 0; i < 20; ++i)
        preferences.SetInt("counter", i);
    EXPECT_TRUE(preferences.Save());
    auto names = Files::List(folder / "deep/er", "*", {FileEntryKind::Files, true});
    ASSERT_TRUE(names.HasValue());
    EXPECT_EQ(names.Value(), std::vector<std::string>{"preferences.dat"});
    EXPECT_EQ(FilePreferences(nested).GetInt("counter"), 19);
}

TEST_F(FilePreferencesTest, ACorruptFileIsLoggedKeptAsideAndReplacedByTheNextWrite)
{
    std::string valid = FilePreferences::Serialize({{"kept", PreferenceValue(int32_t{5})}});
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", "\x01\x02 not preferences at all"},
        {"empty", ""},
        {"header only", "VHPREFS 1\n"},
        {"cut off", valid.substr(0, valid.size() - 3)},
        {"wrong count", "VHPREFS 1\ni\ta\t1\nEND 2\n"},
        {"bad integer", "VHPREFS 1\ni\ta\t1x\nEND 1\n"},
        {"integer out of range", "VHPREFS 1\ni\ta\t99999999999\nEND 1\n"},
        {"bad float", "VHPREFS 1\nf\ta\t0,8\nEND 1\n"},
        {"bad escape", "VHPREFS 1\ns\ta\t\\q\nEND 1\n"},
        {"unknown type", "VHPREFS 1\nx\ta\t1\nEND 1\n"},
        {"repeated key", "VHPREFS 1\ni\ta\t1\ni\ta\t2\nEND 2\n"},
        {"trailing data", "VHPREFS 1\nEND 0\nmore\n"},
        {"future version", "VHPREFS 2\nEND 0\n"},
    };
    for (const auto& [label, content] : cases)
    {
        SCOPED_TRACE(label);
        ASSERT_TRUE(Files::Write(path, content).HasValue());
        ScopedLogCapture log;
        FilePreferences preferences(path);
        EXPECT_TRUE(preferences.Snapshot().empty());
        EXPECT_TRUE(log->Contains(LogLevel::Error, "is corrupt"));
        auto aside = Files::Read(path + ".corrupt");
        ASSERT_TRUE(aside.HasValue());
        EXPECT_EQ(aside.Value(), content);

        preferences.SetInt("fresh", 1);
        FilePreferences reopened(path);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_FALSE(reopened.HasKey("kept"));
    }
}

TEST_F(FilePreferencesTest, AWellFormedFileParses)
{
    auto parsed = FilePreferences::Parse("VHPREFS 1\ns\tk\\tey\tv\\\\al\\n\ni\tn\t-3\nf\tf\t2.5\nEND 3\n");
    ASSERT_TRUE(parsed.HasValue()) << parsed.ErrorMessage();
    EXPECT_EQ(std::get<std::string>(parsed.Value().at("k\tey")), "v\\al\n");
    EXPECT_EQ(std::get<int32_t>(parsed.Value().at("n")), -3);
    EXPECT_EQ(std::get<float>(parsed.Value().at("f")), 2.5f);
}

TEST(FakePreferencesTest, RecordsCallsAndCanFailSaves)
{
    FakePreferences preferences;
    preferences.SetInt("keySetting", 3);
    EXPECT_EQ(preferences.GetInt("keySetting"), 3);
    EXPECT_TRUE(preferences.Save());
    preferences.SetSaveFails(true);
    EXPECT_FALSE(preferences.Save());
    auto calls = preferences.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, "SetInt");
    EXPECT_EQ(calls[0].key, "keySetting");
    EXPECT_EQ(calls[1].operation, "GetInt");
    EXPECT_EQ(preferences.CountOf("Save"), 2u);
}

} // namespace
} // namespace engine
