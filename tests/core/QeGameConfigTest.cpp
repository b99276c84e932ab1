#include "core/QeGameConfig.h"

#include "StoreFixture.h"
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"

#include <cmath>
#include <limits>

namespace
{

using QeGameConfigTest = StoreFixture;

// The stored text under the stored key of a name, as the platform store holds it.
std::string RawEntry(engine::FakePreferences& preferences, std::string_view qualifiedName)
{
    return preferences.GetString(QeGameConfig::EncodeMD5(qualifiedName));
}

TEST_F(QeGameConfigTest, StoredKeyIsTheDecimalDigestAndTheValueIsTwoKeyTripleDesInBase64)
{
    // MD5("abc") = 90 01 50 98 3c d2 4f b0 d6 96 3f 7d 28 e1 7f 72, each byte in decimal.
    EXPECT_EQ(QeGameConfig::EncodeMD5("abc"), "14418015260210791762141506312540225127114");

    // Vectors from an independent Triple DES (two-key EDE, ECB) keyed by MD5("QuarveTipsol").
    EXPECT_EQ(QeGameConfig::EncodeTripleDES("0.8"), "5eNt5GiPNW8=");
    EXPECT_EQ(QeGameConfig::EncodeTripleDES("True"), "P1BkvOw3eEY=");
    EXPECT_EQ(QeGameConfig::EncodeTripleDES(""), "U562+9lhJbA=") << "an empty value is one block of padding";

    QeGameConfig::Set("LobbyBlurValue", 0.8f);
    EXPECT_EQ(RawEntry(services.Preferences(), "LobbyBlurValue"), "5eNt5GiPNW8=");
    auto decoded = QeGameConfig::DecodeTripleDES("5eNt5GiPNW8=");
    ASSERT_TRUE(decoded) << decoded.ErrorMessage();
    EXPECT_EQ(*decoded, "0.8");
}

TEST_F(QeGameConfigTest, TypedValuesRoundTripThroughTheirInvariantTexts)
{
    QeGameConfig::Set("text", "한국어 text");
    QeGameConfig::Set("float", 0.8f);
    QeGameConfig::Set("small", 1.5e-6f);
    QeGameConfig::Set("int", int32_t{-12});
    QeGameConfig::Set("uint", uint32_t{4000000000u});
    QeGameConfig::Set("long", int64_t{-9000000000000000000});
    QeGameConfig::Set("ulong", uint64_t{18000000000000000000u});
    QeGameConfig::Set("flag", true);

    std::string text;
    float f = 0, small = 0;
    int32_t i = 0;
    uint32_t u = 0;
    int64_t l = 0;
    uint64_t ul = 0;
    bool flag = false;
    ASSERT_TRUE(QeGameConfig::Get("text", text));
    ASSERT_TRUE(QeGameConfig::Get("float", f));
    ASSERT_TRUE(QeGameConfig::Get("small", small));
    ASSERT_TRUE(QeGameConfig::Get("int", i));
    ASSERT_TRUE(QeGameConfig::Get("uint", u));
    ASSERT_TRUE(QeGameConfig::Get("long", l));
    ASSERT_TRUE(QeGameConfig::Get("ulong", ul));
    ASSERT_TRUE(QeGameConfig::Get("flag", flag));
    EXPECT_EQ(text, "한국어 text");
    EXPECT_EQ(f, 0.8f);
    EXPECT_EQ(small, 1.5e-6f);
    EXPECT_EQ(i, -12);
    EXPECT_EQ(u, 4000000000u);
    EXPECT_EQ(l, -9000000000000000000);
    EXPECT_EQ(ul, 18000000000000000000u);
    EXPECT_TRUE(flag);

    std::string stored;
    ASSERT_TRUE(QeGameConfig::Get("float", stored));
    EXPECT_EQ(stored, "0.8");
    ASSERT_TRUE(QeGameConfig::Get("flag", stored));
    EXPECT_EQ(stored, "True");
    QeGameConfig::Set("flag", false);
    ASSERT_TRUE(QeGameConfig::Get("flag", stored));
    EXPECT_EQ(stored, "False");
}

TEST_F(QeGameConfigTest, NumbersReadInvariantlyAndAcceptTheDecimalCommaOfOlderVersions)
{
    const struct
    {
        const char* stored;
        float expected;
    } floats[] = {
        {"0.8", 0.8f},    {"0,8", 0.8f},        {" -1,25 ", -1.25f}, {"+2.5", 2.5f},
        {"1E-05", 1e-5f}, {"1,5E-05", 1.5e-5f}, {"abc", 0.0f},       {"1.2.3", 0.0f},
        {"1,2,3", 0.0f},  {"1,234.5", 0.0f},    {"1e999", 0.0f},     {"", 0.0f},
    };
    for (const auto& c : floats)
    {
        QeGameConfig::Set("f", c.stored);
        float value = 99.0f;
        EXPECT_TRUE(QeGameConfig::Get("f", value)) << c.stored;
        EXPECT_EQ(value, c.expected) << c.stored;
    }

    const struct
    {
        const char* stored;
        int32_t expected;
    } ints[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"abc", 0},
        {"1.5", 0},
        {"1,000", 0},
        {"--1", 0},
        {"", 0},
    };
    for (const auto& c : ints)
    {
        QeGameConfig::Set("i", c.stored);
        int32_t value = 99;
        EXPECT_TRUE(QeGameConfig::Get("i", value))
            << "a number that does not parse is a stored 0: " << c.stored;
        EXPECT_EQ(value, c.expected) << c.stored;
    }

    QeGameConfig::Set("u", "-1");
    uint32_t unsignedValue = 5;
    EXPECT_TRUE(QeGameConfig::Get("u", unsignedValue));
    EXPECT_EQ(unsignedValue, 0u);
}

TEST_F(QeGameConfigTest, BoolsAreTrueOnlyForTheExactText)
{
    for (const char* text : {"true", "TRUE", " True", "1", ""})
    {
        QeGameConfig::Set("b", text);
        bool value = true;
        EXPECT_TRUE(QeGameConfig::Get("b", value));
        EXPECT_FALSE(value) << text;
    }
}

TEST_F(QeGameConfigTest, AbsentEntriesLeaveTheOutArgumentAndDeleteOfAnAbsentEntryChangesNothing)
{
    std::string text = "untouched";
    int32_t number = 17;
    EXPECT_FALSE(QeGameConfig::Get("missing", text));
    EXPECT_FALSE(QeGameConfig::Get("missing", number));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(number, 17);

    QeGameConfig::Set("kept", "x");
    const auto before = services.Preferences().Snapshot();
    QeGameConfig::Delete("missing");
    EXPECT_EQ(services.Preferences().Snapshot(), before);

    QeGameConfig::Delete("kept");
    EXPECT_FALSE(QeGameConfig::Get("kept", text));

    QeGameConfig::Set("empty", "");
    EXPECT_TRUE(QeGameConfig::Get("empty", text));
    EXPECT_EQ(text, "");
}

TEST_F(QeGameConfigTest, PerUserEntriesUseTheSignedInUserNumberAndZeroBeforeSignIn)
{
    QeGameConfig::Set("day", int32_t{3}, true);
    EXPECT_FALSE(RawEntry(services.Preferences(), "day_0").empty());
    EXPECT_FALSE(services.Preferences().HasKey(QeGameConfig::EncodeMD5("day")));

    SignIn(9007199254740993);
    std::string key = "day";
    QeGameConfig::ConvertKey(key, true);
    EXPECT_EQ(key, "day_9007199254740993");
    int32_t day = 0;
    EXPECT_FALSE(QeGameConfig::Get("day", day, true)) << "after sign-in the name reads another entry";
    QeGameConfig::Set("day", int32_t{5}, true);
    ASSERT_TRUE(QeGameConfig::Get("day", day, true));
    EXPECT_EQ(day, 5);

    SignOut();
    ASSERT_TRUE(QeGameConfig::Get("day", day, true));
    EXPECT_EQ(day, 3);
}

TEST_F(QeGameConfigTest, AnEntryThatCannotBeDecipheredIsLoggedAndReadsAsAbsent)
{
    auto& preferences = services.Preferences();
    const std::string key = QeGameConfig::EncodeMD5("VolumeBGM");
    const char* damaged[] = {
        "not base64!",  // not Base64
        "AAAAAAA=",     // 5 bytes: not whole blocks
        "AAAAAAAAAAA=", // one block whose padding does not check out
    };
    for (const char* stored : damaged)
    {
        preferences.SetString(key, stored);
        log->Clear();
        std::string text = "default";
        float volume = 1.0f;
        EXPECT_FALSE(QeGameConfig::Get("VolumeBGM", text)) << stored;
        EXPECT_FALSE(QeGameConfig::Get("VolumeBGM", volume)) << stored;
        EXPECT_EQ(text, "default");
        EXPECT_EQ(volume, 1.0f);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[QeGameConfig.Get]")) << stored;
        EXPECT_TRUE(log->Contains("VolumeBGM"));
        EXPECT_EQ(preferences.GetString(key), stored) << "the entry stays for the next Set to replace";
    }
}

TEST_F(QeGameConfigTest, ThePassphraseIsASettingAndNeverReachesTheLog)
{
    QeGameConfig::Set("name", "s3cretValue");

    LocalStoreKeys other;
    other.preferencePassphrase = "OtherPhrase1";
    LocalStoreKeys::Configure(other);
    std::string text;
    EXPECT_FALSE(QeGameConfig::Get("name", text)) << "another passphrase cannot read the entry";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[QeGameConfig.Get]"));
    QeGameConfig::Set("name", "new value");
    ASSERT_TRUE(QeGameConfig::Get("name", text));
    EXPECT_EQ(text, "new value");

    for (const auto& record : log->Records())
    {
        EXPECT_EQ(record.text.find("OtherPhrase1"), std::string::npos);
        EXPECT_EQ(record.text.find("QuarveTipsol"), std::string::npos);
        EXPECT_EQ(record.text.find("s3cretValue"), std::string::npos) << "no stored value is logged";
    }
}

TEST_F(QeGameConfigTest, TheEncodingVariantsUseTheEncodingForKeyAndValue)
{
    for (auto encoding :
         {engine::TextEncoding::UTF8, engine::TextEncoding::Unicode, engine::TextEncoding::EucKr})
    {
        const std::string cipher = QeGameConfig::EncodeTripleDES("설정 value", encoding);
        auto plain = QeGameConfig::DecodeTripleDES(cipher, encoding);
        ASSERT_TRUE(plain) << plain.ErrorMessage();
        EXPECT_EQ(*plain, "설정 value");
    }
    EXPECT_EQ(QeGameConfig::EncodeTripleDES("abc", engine::TextEncoding::UTF8),
              QeGameConfig::EncodeTripleDES("abc"));

    // UTF-16: the key is MD5 of the passphrase's UTF-16 bytes and the value is enciphered as UTF-16.
    const engine::crypto::Bytes key =
        engine::crypto::Md5(engine::EncodeText("QuarveTipsol", engine::TextEncoding::Unicode));
    auto expected =
        engine::crypto::TripleDesEcbEncrypt(key, engine::EncodeText("abc", engine::TextEncoding::Unicode));
    ASSERT_TRUE(expected);
    EXPECT_EQ(QeGameConfig::EncodeTripleDES("abc", engine::TextEncoding::Unicode),
              engine::crypto::Base64Encode(*expected));
}

TEST_F(QeGameConfigTest, SaveAsksThePlatformStoreAndReportsItsFailure)
{
    EXPECT_TRUE(QeGameConfig::Save());
    services.Preferences().SetSaveFails(true);
    EXPECT_FALSE(QeGameConfig::Save());
    EXPECT_EQ(services.Preferences().CountOf("Save"), 2u);
}

} // namespace
