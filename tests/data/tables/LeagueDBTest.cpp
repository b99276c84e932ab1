/*
 * Checks the league table that LeagueDB builds from an XML asset: how attributes become row
 * fields, what missing or bad input leaves behind, and how points, ranges, marks and names are
 * answered. Install puts the text into the in-memory bundle, registers it and then constructs the
 * table, so the asset has to be in place before the constructor runs. The finished table sits in
 * the global GameDB::league, and the tests work through a reference to it. Teardown empties that
 * global so that one test's rows don't reach the next.
 */
#include "data/tables/LeagueDB.h"

#include "data/GameDB.h"
#include "engine/json/RecordRead.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "support/ResourceFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace Varnholt::Model;

namespace
{

// Five rows: a comment between them, an unknown group name, an empty border, a row without its
// gold reward, and the win rewards whose percentages round up.
constexpr std::string_view kSmallTable = R"(<?xml version="1.0" encoding="utf-8"?>
<LeagueTypeData>
  <LeagueData_1 Code="1" LeagueType="HERBIVOROUS" LeagueDownLimit="0" RankPointUpperLimit="49" WinGoldReward="0.1"
                LeagueTypeDetail="MOUSE" LeagueBorder="" LeagueUpPoint="0" NeedUpgradeLeague="false" NeedUpgradePoint="0"/>
  <!-- a note -->
  <LeagueData_2 Code="2" LeagueType="OMNIVOROUS" LeagueDownLimit="0" RankPointUpperLimit="99" WinGoldReward="0.3"
                LeagueTypeDetail="MOUSE" LeagueBorder="" LeagueUpPoint="5" NeedUpgradeLeague="True" NeedUpgradePoint="7"/>
  <LeagueData_26 Code="26" LeagueType="CARNIVOROUS" LeagueDownLimit="10" RankPointUpperLimit="2648"
                 LeagueTypeDetail="FOX" LeagueBorder="FOX" LeagueUpPoint="0" NeedUpgradeLeague="1" NeedUpgradePoint="0"/>
  <LeagueData_27 Code="27" LeagueType="CARNIVOROUS" LeagueDownLimit="10" RankPointUpperLimit="2748" WinGoldReward="0.251"
                 LeagueTypeDetail="FOX" LeagueBorder="FOX" LeagueUpPoint="0" NeedUpgradeLeague="false" NeedUpgradePoint="0"/>
  <LeagueData_28 Code="28" LeagueType="CARNIVOROUS" LeagueDownLimit="10" RankPointUpperLimit="2848" WinGoldReward="0.25"
                 LeagueTypeDetail="FOX" LeagueBorder="FOX" LeagueUpPoint="0" NeedUpgradeLeague="false" NeedUpgradePoint="0"/>
</LeagueTypeData>
)";

// Reads the whole file in binary mode, so line endings arrive untouched. A file that can't be
// opened gives an empty string, which Install takes as "no asset"; the test then stops at its
// check for 50 rows.
std::string ShippedTable()
{
    std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/tables/Tables/LeagueTypeData.xml", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class LeagueDBTest : public ResourceFixture
{
protected:
    // The global tables go first, while the base fixture and the fake services still exist. The
    // services member is destroyed later, with the test object.
    void TearDown() override
    {
        GameDB::Clear();
        ResourceFixture::TearDown();
    }

    // Registers the asset (none for an empty text) and installs the table built from it.
    const LeagueDB& Install(std::string_view xml)
    {
        if (!xml.empty())
            bundle->AddText("Tables/LeagueTypeData.xml", xml);
        // Registration comes after AddText and before the constructor below, because the
        // constructor is what looks the asset up.
        Register();
        // The model handed over is empty on purpose: rows come from the asset, as
        // ThePayloadIsIgnored proves.
        GameDB::league = std::make_shared<const LeagueDB>(LeagueDB::Model{});
        // The reference lives as long as GameDB::league holds this table. Another Install swaps
        // the pointer, so a reference from an earlier call must not be used afterwards.
        return *GameDB::league;
    }

    engine::ScopedFakeServices services;
};

// Five elements give five rows in document order, and the XML comment between them takes no index.
// A bad attribute costs its own field, not the row.
TEST_F(LeagueDBTest, RowsFollowTheDocumentAndTheAttributeRules)
{
    const LeagueDB& table = Install(kSmallTable);
    ASSERT_EQ(table.leaguers.size(), 5u);
    EXPECT_EQ(table.leaguers[1].p_code(), 2);

    const LeagueData& first = table.leaguers[0];
    EXPECT_EQ(first.p_leagueType(), LeagueType::HERBIVOROUS);
    EXPECT_EQ(first.p_leagueTypeDetail(), LeagueTypeDetail::MOUSE);
    EXPECT_EQ(first.p_leagueBorder(), LeagueBorder::NONE) << "an empty text leaves NONE";

    const LeagueData& second = table.leaguers[1];
    // OMNIVOROUS matches no enumerator, so the field falls back to NONE and the failure is logged,
    // while the other attributes of the row are still read.
    EXPECT_EQ(second.p_leagueType(), LeagueType::NONE) << "a name that is no member";
    EXPECT_TRUE(logs->Contains("[ Fail the Enum Convert ] "));
    EXPECT_TRUE(second.p_needUpgradeLeague()) << "any letter case of TRUE";
    // The bonus comes from the attribute LeagueUpPoint; accessor and attribute names differ here.
    EXPECT_EQ(second.p_leagueUpBonus(), 5);
    EXPECT_EQ(second.p_needUpgradePoint(), 7);

    const LeagueData& fox = table.leaguers[2];
    EXPECT_FALSE(fox.p_needUpgradeLeague()) << "\"1\" is not TRUE";
    // Row 26 has no WinGoldReward. The field stays 0, the log names the attribute, and the fields
    // checked below are still filled.
    EXPECT_EQ(fox.p_winGoldReward(), 0.0f);
    EXPECT_TRUE(logs->Contains("[DataLoad] LeagueData - DataLoad Failed !!! -  WinGoldReward"));
    EXPECT_EQ(fox.p_leagueBorder(), LeagueBorder::FOX);
    EXPECT_EQ(fox.p_leagueDownLimitt(), 10);
}

TEST_F(LeagueDBTest, WinGoldPercentRoundsUpInSinglePrecision)
{
    const LeagueDB& table = Install(kSmallTable);
    const std::pair<League, float> cases[] = {
        {League::MOUSE5, 10.0f}, {League::MOUSE4, 31.0f}, {League::FOX4, 26.0f}, {League::FOX3, 25.0f}};
    for (const auto& [league, percent] : cases)
    {
        // Find returns null for a league without a row, so this has to stop the test before the
        // next line dereferences it.
        ASSERT_NE(table.Find(league), nullptr);
        EXPECT_EQ(table.Find(league)->GetWinGoldPercent(), percent) << engine::Enum<League>::Name(league);
    }
}

// Both inputs must end in the same state: no rows, null or empty lookups, and NONE for points,
// with no exception from the constructor.
TEST_F(LeagueDBTest, MissingOrMalformedAssetLeavesTheTableEmpty)
{
    // The default string_view is empty, so no asset is added at all; the second text breaks off
    // inside an attribute.
    for (std::string_view xml : {std::string_view(), std::string_view("<LeagueTypeData><LeagueData_1 Code=")})
    {
        const LeagueDB& table = Install(xml);
        EXPECT_TRUE(table.leaguers.empty());
        EXPECT_EQ(table.Find(League::MOUSE5), nullptr);
        EXPECT_TRUE(table.Find(LeagueType::HERBIVOROUS).empty());
        EXPECT_EQ(table.GetLeagueByPoint(0), League::NONE);
        EXPECT_EQ(table.GetLevelMarkSprite(League::MOUSE5), "");
        // Each pass needs a fresh manager and an empty bundle, or the next text would go into the
        // bundle that this pass has already registered.
        QeResourceManager::ResetInstanceForTests();
        Resources().Init();
        bundle = std::make_shared<engine::MemoryAssetSource>("bundleB");
    }
}

TEST_F(LeagueDBTest, ThePayloadIsIgnored)
{
    auto model = engine::json::ReadText<LeagueDB::Model>(R"({"leaguers": [{"Code": 1}, {"p_code": 2}]})");
    ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
    // Shows that the payload was parsed into two rows, so the empty table below can't be blamed on
    // a failed read.
    EXPECT_EQ(model.Value().leaguers.size(), 2u);
    Register();
    const LeagueDB table(std::move(model.Value()));
    EXPECT_TRUE(table.leaguers.empty()) << "the rows come from the asset alone";
}

TEST_F(LeagueDBTest, ShippedTableAnswersPointsRangesAndMarks)
{
    const LeagueDB& table = Install(ShippedTable());
    ASSERT_EQ(table.leaguers.size(), 50u);
    // Codes run from 1 to 50 without gaps, so a row's index is its code minus one.
    for (size_t i = 0; i < table.leaguers.size(); ++i)
        EXPECT_EQ(table.leaguers[i].p_code(), static_cast<int32_t>(i) + 1) << "ascending league order";

    // The first league whose upper limit reaches the points; above every limit, none.
    const std::pair<int32_t, League> byPoint[] = {{0, League::MOUSE5},  {49, League::MOUSE5},
                                                  {50, League::MOUSE4}, {2548, League::ELEPHANT1},
                                                  {2549, League::FOX5}, {100000, League::NONE}};
    for (const auto& [point, league] : byPoint)
        EXPECT_EQ(table.GetLeagueByPoint(point), league) << point;

    const std::pair<League, std::string> marks[] = {{League::MOUSE5, "05"}, {League::MOUSE1, "01"},
                                                    {League::FOX3, "03"}, {League::DRAGON1, "01"}};
    for (const auto& [league, digits] : marks)
        EXPECT_EQ(table.GetLevelMarkSprite(league), "Common_Main_Leage_Loading_Result_Icon_number_" + digits);

    // Ranges: MOUSE5 has no row below it; the carnivore group counts from the herbivore top.
    const std::pair<League, std::string> ranges[] = {{League::MOUSE5, "0 ~ 50"},
                                                     {League::MOUSE4, "50 ~ 100"},
                                                     {League::FOX5, "0 ~ 99"},
                                                     {League::DRAGON1, "3850 ~ MAX"}};
    for (const auto& [league, range] : ranges)
        EXPECT_EQ(table.Find(league)->GetExpRange(), range) << engine::Enum<League>::Name(league);
    // For MOUSE5 the text and this limit agree on 50. For FOX5 the text ends at 99 while the limit
    // is 100, so one can't stand in for the other.
    EXPECT_EQ(table.Find(League::MOUSE5)->UpperLimitPoint(), 50);
    EXPECT_EQ(table.Find(League::FOX5)->UpperLimitPoint(), 100);

    const std::vector<const LeagueData*> carnivores = table.Find(LeagueType::CARNIVOROUS);
    ASSERT_EQ(carnivores.size(), 25u);
    EXPECT_EQ(carnivores.front()->p_code(), 26);
    EXPECT_EQ(table.Find(League::WOLF3)->p_leagueBorder(), LeagueBorder::WOLF);

    // The flag marks carnivore points, which are shown relative to the herbivore top: ELEPHANT1
    // ends at 2548, so 3000 becomes 3000 - 2548 = 452. Without the flag the number passes through.
    EXPECT_EQ(table.GetPointFromServer(false, 3000), 3000);
    EXPECT_EQ(table.GetPointFromServer(true, 3000), 452);
}

TEST_F(LeagueDBTest, CarnivorePointsWithoutTheHerbivoreTopAreShownAsSent)
{
    const LeagueDB& table = Install(kSmallTable);
    // The small table has no ELEPHANT1 row and so no offset to subtract; the points come back
    // unchanged and the gap is logged.
    EXPECT_EQ(table.GetPointFromServer(true, 3000), 3000);
    EXPECT_TRUE(logs->Contains("[LeagueDB.GetPointFromServer] no ELEPHANT1 row"));
}

TEST_F(LeagueDBTest, NamesAreTheGroupTextAndTheTierDigit)
{
    ScopedTextRows texts{{"Lobby_LUI/League/FOX", "Fox "}};
    const LeagueDB& table = Install(kSmallTable);
    // The space belongs to the text row "Fox ", and the name appends just the digit. A translation
    // without the trailing space would give "Fox3".
    EXPECT_EQ(table.Find(League::FOX3)->name(), "Fox 3");
    // A default-made row belongs to no league, so it answers with a fixed mark or an empty text
    // instead of failing.
    EXPECT_EQ(LeagueData().name(), "????");
    EXPECT_EQ(LeagueData().GetLevelMarkSprite(), "");
    EXPECT_EQ(LeagueData().GetExpRange(), "");
}

} // namespace
