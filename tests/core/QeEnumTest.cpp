#include "core/QeEnum.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace
{

VH_ENUM(ServerKind, int32_t, NONE = 0, DEV = 1, Live = 2, QA_TEST = 5, Broken = -1)
VH_ENUM(lowerKind, int32_t, zero = 0, alpha = 1, beta_two = 2)
VH_ENUM(ByteKind, uint8_t, Off = 0, On = 1)
VH_ENUM(BigKind, int64_t, Small = 0, Large = 5000000000)

TEST(QeEnumTest, ValuesAscendAsUnsignedNumbers)
{
    EXPECT_EQ(QeEnum::GetValues<ServerKind>(),
              (std::vector<ServerKind>{ServerKind::NONE, ServerKind::DEV, ServerKind::Live,
                                       ServerKind::QA_TEST, ServerKind::Broken}));
}

TEST(QeEnumTest, ConvertTakesExactNamesAndNumbers)
{
    engine::ScopedLogCapture log;
    EXPECT_EQ(QeEnum::Convert<ServerKind>("DEV"), ServerKind::DEV);
    EXPECT_EQ(QeEnum::Convert<ServerKind>("7"), static_cast<ServerKind>(7))
        << "a number need not name a value";
    EXPECT_EQ(QeEnum::Convert<ServerKind>("-1"), ServerKind::Broken);
    EXPECT_EQ(log->Count(), 0u);

    const struct
    {
        std::optional<std::string_view> text;
        const char* shown;
    } failures[] = {
        {"dev", "dev"}, {"", ""}, {std::nullopt, ""}, {"1x", "1x"}, {"99999999999", "99999999999"}};
    for (const auto& c : failures)
    {
        log->Clear();
        EXPECT_EQ(QeEnum::Convert<ServerKind>(c.text), ServerKind::NONE) << c.shown;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, std::string("[ Fail the Enum Convert ] \"") +
                                                               c.shown +
                                                               "\" is can't convert to the \"ServerKind\""))
            << c.shown;
    }
    EXPECT_EQ(QeEnum::Convert<ByteKind>("300"), ByteKind::Off) << "beyond the underlying range";
}

TEST(QeEnumTest, ConvertAllCaseTriesTitleThenUpperCase)
{
    engine::ScopedLogCapture log;
    EXPECT_EQ(QeEnum::ConvertAllCase<ServerKind>("dev"), ServerKind::DEV);
    EXPECT_EQ(QeEnum::ConvertAllCase<ServerKind>("LIVE"), ServerKind::Live);
    EXPECT_EQ(QeEnum::ConvertAllCase<ServerKind>("qa_test"), ServerKind::QA_TEST);
    EXPECT_EQ(QeEnum::ConvertAllCase<ServerKind>("nothing"), ServerKind::NONE);
    EXPECT_EQ(QeEnum::ConvertAllCase<ServerKind>("2"), ServerKind::NONE) << "numbers name no value here";
    EXPECT_EQ(log->Count(), 0u) << "a text no form matches is not reported";

    EXPECT_EQ(QeEnum::ConvertAllCase<ServerKind>(std::nullopt), ServerKind::NONE);
    EXPECT_TRUE(
        log->Contains(engine::LogLevel::Error,
                      "[ Fail the Enum Convert All Case ] \"\" is can't convert to the \"ServerKind\""));

    // Names in lower case: the all-case test accepts the lower-case form, the conversion does not.
    EXPECT_TRUE(QeEnum::IsDefinedAllCase<lowerKind>("Alpha"));
    EXPECT_EQ(QeEnum::ConvertAllCase<lowerKind>("Alpha"), lowerKind::zero);
}

TEST(QeEnumTest, IntegerConversionAndDefinitionTests)
{
    engine::ScopedLogCapture log;
    EXPECT_EQ(QeEnum::ConvertInt<ServerKind>(5), ServerKind::QA_TEST);
    EXPECT_EQ(QeEnum::ConvertInt<ServerKind>(7), ServerKind::NONE);
    EXPECT_EQ(log->Count(), 0u);
    EXPECT_EQ(QeEnum::ConvertInt<ByteKind>(1), ByteKind::Off);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                              "[ Fail the Enum Convert int ] \"1\" is can't convert to the \"ByteKind\""));
    EXPECT_FALSE(QeEnum::IsDefinedInt<BigKind>(0));

    ServerKind out = ServerKind::Live;
    EXPECT_FALSE(QeEnum::IsDefinedInt<ServerKind>(42, out));
    EXPECT_EQ(out, ServerKind::NONE);
    EXPECT_TRUE(QeEnum::IsDefinedInt<ServerKind>(-1, out));
    EXPECT_EQ(out, ServerKind::Broken);

    EXPECT_TRUE(QeEnum::IsDefined<ServerKind>("Live"));
    EXPECT_FALSE(QeEnum::IsDefined<ServerKind>("live"));
    EXPECT_TRUE(QeEnum::IsDefined(ServerKind::DEV));
    EXPECT_FALSE(QeEnum::IsDefined(static_cast<ServerKind>(3)));
    EXPECT_TRUE(QeEnum::IsDefinedAllCase<ServerKind>("live"));
    EXPECT_TRUE(QeEnum::IsDefinedAllCase<ServerKind>("dev"));
    EXPECT_FALSE(QeEnum::IsDefinedAllCase<ServerKind>("li ve"));
    EXPECT_TRUE(QeEnum::IsDefault(ServerKind::NONE));
    EXPECT_FALSE(QeEnum::IsDefault(ServerKind::Broken));
}

} // namespace
