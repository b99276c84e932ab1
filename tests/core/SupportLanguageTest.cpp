/*
 * Checks the mapping between the game's languages and their app codes, names, descriptions,
 * voices, logos and the languages that the device or store client reports. Lookups answer with
 * English when they know no match, so the cases are chosen to tell a real hit from that fallback.
 * The store client is asked through a replaceable source, and the device language steps in when
 * that source has no answer.
 */
#include "core/SupportLanguage.h"

#include "engine/platform/FakeServices.h"

#include <gtest/gtest.h>

namespace
{

TEST(SupportLanguageTest, CodesNamesAndDescriptionsFollowTheTable)
{
    EXPECT_EQ(engine::Enum<SupportLanguage>::Count(), 15u);
    // The last value equals the count, so numbering starts at 1; 0 and 16 serve below as values
    // outside the enum.
    EXPECT_EQ(static_cast<int>(SupportLanguage::Polish), 15);
    // The round trip catches a new language without a table row, since its code would come back as
    // English.
    for (SupportLanguage language : engine::Enum<SupportLanguage>::Values())
    {
        EXPECT_EQ(SupportLanguageExtension::FromAppLanguageCode(
                      SupportLanguageExtension::FromAppLanguage(language)),
                  language);
        EXPECT_EQ(SupportLanguageExtension::FromStringCode(engine::Enum<SupportLanguage>::Name(language)),
                  language);
    }
    EXPECT_EQ(SupportLanguageExtension::FromAppLanguage(SupportLanguage::ChineseTraditional), "zh_TW");
    // This is the older code for Indonesian, not "id", and the lookup in the other direction
    // relies on the same spelling.
    EXPECT_EQ(SupportLanguageExtension::FromAppLanguage(SupportLanguage::Indonesian), "in");
    EXPECT_EQ(SupportLanguageExtension::FromAppLanguage(static_cast<SupportLanguage>(0)), "en");
    EXPECT_EQ(SupportLanguageExtension::FromDesc(SupportLanguage::Korean), "한국어");
    // The bytes are spelled out because a Cyrillic capital looks the same on screen but would
    // begin with byte D0.
    EXPECT_EQ(SupportLanguageExtension::FromDesc(SupportLanguage::Russian),
              "P\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9(BETA)")
        << "the first letter is the Latin capital P";
    EXPECT_EQ(SupportLanguageExtension::FromDesc(static_cast<SupportLanguage>(16)), "English");

    // Lookups are case-sensitive: "KO" and "zh_cn" are unknown and fall back to English.
    EXPECT_EQ(SupportLanguageExtension::FromAppLanguageCode("KO"), SupportLanguage::English);
    EXPECT_EQ(SupportLanguageExtension::FromAppLanguageCode("zh_cn"), SupportLanguage::English);
    EXPECT_EQ(SupportLanguageExtension::FromStringCode("korean"), SupportLanguage::English);
}

TEST(SupportLanguageTest, VoiceLogoAndAsiaRules)
{
    // Voice has its own fallbacks: Simplified Chinese borrows Japanese while Traditional Chinese
    // gets English, and neither follows from the logo rule.
    EXPECT_EQ(SupportLanguageExtension::GetSupportedVoice(SupportLanguage::Korean), SupportLanguage::Korean);
    EXPECT_EQ(SupportLanguageExtension::GetSupportedVoice(SupportLanguage::ChineseSimplified),
              SupportLanguage::Japanese);
    EXPECT_EQ(SupportLanguageExtension::GetSupportedVoice(SupportLanguage::ChineseTraditional),
              SupportLanguage::English);
    EXPECT_EQ(SupportLanguageExtension::GetSupportedLogo(SupportLanguage::ChineseSimplified),
              SupportLanguage::ChineseSimplified);
    EXPECT_EQ(SupportLanguageExtension::GetSupportedLogo(SupportLanguage::Thai), SupportLanguage::English);
    EXPECT_TRUE(SupportLanguageExtension::IsAsiaLanguage(SupportLanguage::ChineseTraditional));
    // The rule follows its own list rather than geography, so Thai is not part of it.
    EXPECT_FALSE(SupportLanguageExtension::IsAsiaLanguage(SupportLanguage::Thai));
}

TEST(SupportLanguageTest, SystemAndStoreClientLanguages)
{
    engine::ScopedFakeServices services;
    // The system's plain Chinese does not say which script is meant and ends in English, like a
    // language the game lacks.
    const struct
    {
        engine::SystemLanguage system;
        SupportLanguage expected;
    } cases[] = {
        {engine::SystemLanguage::Korean, SupportLanguage::Korean},
        {engine::SystemLanguage::ChineseSimplified, SupportLanguage::ChineseSimplified},
        {engine::SystemLanguage::ChineseTraditional, SupportLanguage::ChineseTraditional},
        {engine::SystemLanguage::Chinese, SupportLanguage::English},
        {engine::SystemLanguage::Indonesian, SupportLanguage::Indonesian},
        {engine::SystemLanguage::Dutch, SupportLanguage::English},
        {engine::SystemLanguage::Unknown, SupportLanguage::English},
    };
    for (const auto& c : cases)
    {
        services.Device().SetLanguage(c.system);
        EXPECT_EQ(SupportLanguageExtension::FromSystemLanguage(), c.expected)
            << engine::SystemLanguageName(c.system);
    }

    // German can be told apart from the English fallback, which shows whether the device language
    // was really used.
    services.Device().SetLanguage(engine::SystemLanguage::German);
    EXPECT_EQ(SupportLanguageExtension::FromSteamCurrentGameLanguage(), SupportLanguage::German)
        << "without a running store client the system language holds";
    std::optional<std::string> storeLanguage = "koreana";
    // The lambda holds the variable by reference, so each later assignment changes the store's
    // answer without setting the source again.
    SupportLanguageExtension::SetStoreClientLanguageSource([&] { return storeLanguage; });
    EXPECT_EQ(SupportLanguageExtension::FromSteamCurrentGameLanguage(), SupportLanguage::Korean);
    storeLanguage = "tchinese";
    EXPECT_EQ(SupportLanguageExtension::FromSteamCurrentGameLanguage(), SupportLanguage::ChineseTraditional);
    storeLanguage = "indonesian";
    // Once the store client has answered, an unknown name gives English; the German of the device
    // is not consulted.
    EXPECT_EQ(SupportLanguageExtension::FromSteamCurrentGameLanguage(), SupportLanguage::English);
    storeLanguage = "";
    EXPECT_EQ(SupportLanguageExtension::FromSteamCurrentGameLanguage(), SupportLanguage::English)
        << "an empty name is not the store column of Indonesian";
    // No value means no running store client, unlike an empty name, and brings the device language
    // back.
    storeLanguage.reset();
    EXPECT_EQ(SupportLanguageExtension::FromSteamCurrentGameLanguage(), SupportLanguage::German);
    // The source outlives this test but refers to a local variable, so it must be removed before
    // the function returns.
    SupportLanguageExtension::SetStoreClientLanguageSource(nullptr);
}

} // namespace
