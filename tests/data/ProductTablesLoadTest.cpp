/*
 * Runs the real table loader over served fixture payloads and the XML assets, and checks what ends
 * up in the GameDB holders. A test first sets up its assets, then calls Serve with the job
 * versions, then starts the load and pumps until it either finishes or shows a failure box. The
 * cases cover a cold start, a warm start from cached copies, and assets that are missing or
 * malformed. The holders, the offer configuration and the loader's progress are shared state, so a
 * second load within a test has to clear what it wants to see rebuilt.
 */
#include "GameDBFixture.h"
#include "data/tables/MiniLeagueDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/RadarChartDB.h"
#include "data/tables/SnsDB.h"
#include "data/tables/TutorialDB.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using namespace gamedb_test;
using Varnholt::Model::MiniLeagueStatus;
using Varnholt::Model::MiniLeagueTier;

// The served table's own row count: every screen adds the products it sells, and the load must keep
// each of them, whatever their number.
size_t ServedProductRows()
{
    // Parsing is told not to throw, so an unreadable file counts as 0 rows. Callers therefore
    // assert a count above 0 before comparing; otherwise an empty loaded table would match an
    // unreadable file.
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/server/metaData/product.json");
    const auto table = nlohmann::json::parse(in, nullptr, false);
    return table.is_discarded() ? 0 : table.value("products", nlohmann::json::array()).size();
}

// The "product" job with its twelve cosmetic assets, the fixed-offer configuration beside the jobs,
// and the lobby tables, over the fixture payloads and the repository's XML assets.
class ProductTablesLoadTest : public GameDBFixture
{
protected:
    void SetUp() override
    {
        GameDBFixture::SetUp();
        // The configuration must be empty before the load, because one test checks that no product
        // id is known while the jobs are being queued.
        QeProductConfig::ResetForTests();
    }
    void TearDown() override
    {
        QeProductConfig::ResetForTests();
        GameDBFixture::TearDown();
    }
    bool LoadToEnd()
    {
        (void)Loader().Load();
        // A failure box ends the wait as well, so true means only that the load came to an end.
        // Callers look at isInitialized to learn which way it went.
        return PumpUntil([this] { return Loader().isInitialized || !boxes->boxes.empty(); });
    }
};

TEST_F(ProductTablesLoadTest, TheConfigurationLoadsAfterTheJobsAreQueuedAndBeforeTheFirstStarts)
{
    // A plain job that notes what the configuration held when it was queued and when it ran.
    static std::string atQueue;
    static std::string atStart;
    // The strings are static so that the job's lambdas can reach them without a capture, and they
    // keep their values between runs. The marker also tells "never ran" apart from the empty id
    // that is expected at queue time.
    atQueue = atStart = "(not yet)";
    // The outer function runs when the job is queued, the inner entry when its turn comes. The
    // configuration must load between the two, so the same question is answered with "" first and
    // "gem_250" later.
    static const GameDBJob probe{"probe", [](GameDBLoader& loader)
                                 {
                                     atQueue = QeProductConfig::GetProductId(ProductName::GEM_250);
                                     loader.AddEntry(
                                         [&loader]
                                         {
                                             atStart = QeProductConfig::GetProductId(ProductName::GEM_250);
                                             loader.CompleteJob();
                                         });
                                 }};
    Serve({{"probe", 1}});
    (void)Loader().Load(std::span<const GameDBJob>(&probe, 1));
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    EXPECT_EQ(atQueue, "");
    EXPECT_EQ(atStart, "gem_250");
    EXPECT_FLOAT_EQ(Loader().totalCount, 1.0f) << "the configuration is no job";
}

TEST_F(ProductTablesLoadTest, TheProductAndLobbyTablesLoadFromTheirPayloads)
{
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    ASSERT_TRUE(GameDB::product);
    ASSERT_GT(ServedProductRows(), 0u);
    EXPECT_EQ(GameDB::product->products.size(), ServedProductRows());
    EXPECT_EQ(GameDB::product->furniture.size(), 4u);
    EXPECT_EQ(GameDB::product->matchingCards.size(), 4u);
    ASSERT_TRUE(GameDB::miniLeague);
    EXPECT_EQ(GameDB::miniLeague->GetMiniLeagueStatus(MiniLeagueTier::READY, 8),
              MiniLeagueStatus::RELEGATION);
    ASSERT_TRUE(GameDB::tutorial);
    EXPECT_NE(GameDB::tutorial->Find_TutorialReward(1), nullptr);
    EXPECT_TRUE(boxes->boxes.empty());
}

TEST_F(ProductTablesLoadTest, AWarmStartBuildsTheTablesFromTheirCachedCopies)
{
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    // The holders are emptied but the versions served next are the same, so the tables can only
    // come from what the first load stored. The empty list of requests to the meta server confirms
    // that nothing was fetched again.
    ResetWorld();
    GameDB::Clear();
    api().Control("POST", "reset");
    meta().Control("POST", "reset");
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    EXPECT_TRUE(Asked(meta()).empty());
    ASSERT_TRUE(GameDB::product);
    EXPECT_EQ(GameDB::product->FindCharacterSkin(102)->productId, "skin_102");
    EXPECT_EQ(GameDB::product->skinTicket.size(), 3u) << "two for gems, one for mileage";
    const RouletteData* draw = GameDB::product->FindRouletteData("GORRINPOINT_ROULETTE");
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->endDtm, engine::json::FromEpochMilliseconds(4070908800000));
    EXPECT_EQ(draw->pmf.at(0).goods.rouletteGoodsGrade.credit, 50);
    ASSERT_TRUE(GameDB::sns);
    EXPECT_EQ(GameDB::sns->FindLink("community", "Ja"), "https://community.example.invalid/en");
    ASSERT_TRUE(GameDB::radarChart);
    EXPECT_EQ(GameDB::radarChart->radarMinMax.size(), 15u);
    ASSERT_NE(GameDB::radarChart->GetData(static_cast<Varnholt::Model::League>(33), "Mastery"), nullptr);
    EXPECT_EQ(GameDB::radarChart->GetData(static_cast<Varnholt::Model::League>(33), "Mastery")->GetMax(),
              100);
}

TEST_F(ProductTablesLoadTest, AMissingCosmeticAssetFailsTheLoadUntilItIsBack)
{
    // Naming an asset here registers the set without it.
    RegisterTableAssets("BgmTypeData.xml");
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    // Pumping on after the box gives a late finish or a second box time to appear, so the checks
    // for no initialization and exactly one box mean something.
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(Loader().isInitialized);
    ASSERT_EQ(boxes->boxes.size(), 1u);
    EXPECT_EQ(boxes->boxes[0].title, "알림");
    EXPECT_FALSE(GameDB::product);
    EXPECT_TRUE(logs->Contains("the XML table asset BgmTypeData.xml is missing"));

    // The asset has to be back before the box is confirmed, since confirming starts the load
    // again.
    RegisterTableAssets();
    boxes->Confirm();
    ASSERT_TRUE(PumpUntil([] { return Loader().isInitialized; }));
    ASSERT_TRUE(GameDB::product);
    EXPECT_EQ(GameDB::product->bgms.size(), 3u) << "the default music and two to choose";
}

TEST_F(ProductTablesLoadTest, AMalformedCosmeticAssetEmptiesOnlyItsTable)
{
    // The text breaks off inside an attribute. Unlike a missing asset, a malformed one does not
    // stop the load: announces stays empty while the other cosmetic tables and the served products
    // are filled.
    RegisterTableAssets({{"AnnounceTypeData.xml", "<AnnounceTypeData><AnnounceType_X Type="}});
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    ASSERT_TRUE(GameDB::product);
    EXPECT_TRUE(GameDB::product->announces.empty());
    EXPECT_EQ(GameDB::product->monologues.size(), 2u);
    ASSERT_GT(ServedProductRows(), 0u);
    EXPECT_EQ(GameDB::product->products.size(), ServedProductRows());
}

TEST_F(ProductTablesLoadTest, WithoutTheOfferAssetTheLoadGoesOnWithTheNullOffer)
{
    RegisterTableAssets("ProductData.xml");
    Serve(EveryJobVersion());
    ASSERT_TRUE(LoadToEnd());
    ASSERT_TRUE(Loader().isInitialized);
    EXPECT_TRUE(boxes->boxes.empty());
    EXPECT_TRUE(QeProductConfig::Offers().empty());
    // Compared by address: a name without an offer must answer the one shared null object, not an
    // equal copy.
    EXPECT_EQ(&QeProductConfig::MetaFind(ProductName::GEM_250), &QeProductConfig::NULL_META);
}

} // namespace
