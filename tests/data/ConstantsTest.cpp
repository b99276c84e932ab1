/*
 * Checks constants from three sources: a table read from JSON, a season number taken from version
 * text, and values fixed in code. The table test carries JSON through a Model into the table and
 * back to text. The season test tries the parser on plain strings first, then reads the version
 * through the fake device service. The last test settles its type checks while compiling.
 */
#include "core/VhConstants.h"
#include "data/ConstantsDB.h"
#include "data/GlobalConfig.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/FakeServices.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace
{

TEST(ConstantsDB, TheTableIsBuiltFromItsOwnModel)
{
    // The extra member "other" must neither fail the read nor appear in the text written back.
    auto model = engine::json::ReadText<ConstantsDB::Model>(R"({"FREE_GRP_ROULETTE_HOURS": 12, "other": 1})");
    ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
    const ConstantsDB table(model.Value());
    EXPECT_EQ(table.FREE_GRP_ROULETTE_HOURS, 12);
    // The cache file keeps the one member the table has.
    EXPECT_EQ(nlohmann::json::parse(engine::json::WriteText(table)),
              nlohmann::json::parse(R"({"FREE_GRP_ROULETTE_HOURS": 12})"));

    // An answer without the member, and the parameterless table, give 0.
    auto empty = engine::json::ReadText<ConstantsDB::Model>("{}");
    ASSERT_TRUE(empty.HasValue());
    EXPECT_EQ(ConstantsDB(empty.Value()).FREE_GRP_ROULETTE_HOURS, 0);
    EXPECT_EQ(ConstantsDB().FREE_GRP_ROULETTE_HOURS, 0);

    // A value of the wrong kind fails the table as any table's does.
    EXPECT_TRUE(engine::json::ReadText<ConstantsDB::Model>(R"({"FREE_GRP_ROULETTE_HOURS": "12"})").IsError());
    // A fraction is an error too; it is not cut down to 1.
    EXPECT_TRUE(engine::json::ReadText<ConstantsDB::Model>(R"({"FREE_GRP_ROULETTE_HOURS": 1.5})").IsError());
}

TEST(VhConstants, TheSeasonIsTheNumberBeforeTheFirstDot)
{
    // Declared before the loop, since the check after it reads what SeasonOf logged there.
    engine::ScopedLogCapture logs;
    // The whole part before the dot must be a number, so "9a.1" gives 0, not 9. Season 0 is also a
    // real result, as "0.9.1" shows.
    const struct
    {
        const char* version;
        int32_t season;
    } cases[] = {{"9.2.00", 9}, {"12.0.1", 12}, {"9", 9},  {"0.9.1", 0},
                 {"", 0},       {"beta.1", 0},  {".2", 0}, {"9a.1", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(VhConstants::SeasonOf(c.version), c.season) << c.version;
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "no season in the version text \"beta.1\""));

    engine::ScopedFakeServices services;
    services.Device().SetAppVersion("9.2.00");
    EXPECT_EQ(VhConstants::appVersion(), "9.2.00");
    EXPECT_EQ(VhConstants::CurrentSeason(), 9);
    EXPECT_EQ(VhConstants::serverAppVersion, "9.2.00");
}

TEST(GlobalConfig, ValuesAreSinglePrecisionAndTheBannedAreasKeepTheirNumbers)
{
    static_assert(std::is_same_v<decltype(GlobalConfig::InitScale.x), float>);
    // decltype keeps a constant's const, so it is stripped before comparing.
    static_assert(std::is_same_v<std::remove_cv_t<decltype(GlobalConfig::scale_X_CharacterDefault)>, float>);
    int32_t numbers[6] = {};
    for (size_t i = 0; i < GlobalConfig::arrFieldType_BanMap_Tuto_2_3.size(); ++i)
        numbers[i] = engine::Enum<FieldType>::ToUnderlying(GlobalConfig::arrFieldType_BanMap_Tuto_2_3[i]);
    // Order counts here, not just membership.
    EXPECT_EQ(std::vector<int32_t>(std::begin(numbers), std::end(numbers)),
              (std::vector<int32_t>{14, 17, 2, 5, 19, 16}));
    EXPECT_EQ(GlobalConfig::arrTaskNumbIncludeCutScene.size(), 11u);
    EXPECT_EQ(GlobalConfig::TOTAL_FILED_TYPE_COUNT, 24);
}

} // namespace
