/*
 * Builds a two-row product table in memory, publishes it through the GameDB holder and reads
 * background rows and pictures back through the lookups, which are handed just the lab goods. The
 * holder is shared static state, so the test clears it before filling it and again at the end.
 */
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/LabGoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/records/LabGoods.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;

namespace
{

TEST(LabGoods, BackgroundRowAndPicture)
{
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
    GameDB::Clear();
    auto products = std::make_shared<ProductDB>();
    products->background.push_back({"GARDEN", "Bg_Garden", true});
    products->background.push_back({"ROOF", "Bg_Roof", false});
    GameDB::product = products;

    LabGoods lab;
    lab.bgSubType = "ROOF";
    ASSERT_NE(LabGoodsLookups::Background(lab), nullptr);
    EXPECT_EQ(LabGoodsLookups::Background(lab)->p_texture, "Bg_Roof");
    EXPECT_FALSE(LabGoodsLookups::Background(lab)->p_hasFurniture);
    const auto picture = LabGoodsLookups::BackGroundResource(lab);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->subType, "ROOF");
    EXPECT_EQ(picture->GetArtResourceType(), Varnholt::Resource::ArtResourceType::Texture);

    // No row has the subtype CAVE, so the row lookup answers null and logs the subtype it was
    // asked for.
    lab.bgSubType = "CAVE";
    EXPECT_EQ(LabGoodsLookups::Background(lab), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductDB.FindBackground data is null] subType = CAVE"));
    GameDB::Clear();
}

} // namespace
