/*
 * Checks a lab room's JSON keys, the components placed in it and the lookup of its background.
 * Components are added with a lab number and goods, then filtered by goods type. The background
 * test fills the shared GameDB tables itself and clears them before and after.
 */
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/LabGoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "engine/json/Record.h"
#include "engine/platform/FakeServices.h"
#include "model/records/LabGoods.h"
#include "data/GoodsResource.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;

namespace
{

TEST(LabGoods, ReadsAndWritesItsShortKeys)
{
    // 9000000000 does not fit in 32 bits, so lab numbers need 64.
    const auto lab = engine::json::ReadText<LabGoods>(
        R"({"unm":42,"lnm":9000000000,"ltp":2,"sbt":"GARDEN","acti":true,"cpli":[{"lnm":9000000000,"gds":16,"sbt":"SOFA"}]})");
    ASSERT_TRUE(lab.HasValue()) << lab.GetError().Message();
    EXPECT_EQ(lab.Value().labNum, 9000000000);
    EXPECT_EQ(lab.Value().labType, LabType::AVATAR);
    ASSERT_TRUE(lab.Value().labComponentList);
    EXPECT_EQ((*lab.Value().labComponentList)[0].goodsType, GoodsType::FURNITURE);
    EXPECT_EQ(engine::json::WriteText(lab.Value()),
              R"({"unm":42,"lnm":9000000000,"ltp":2,"sbt":"GARDEN","acti":true,"cpli":[{"lnm":9000000000,"gds":16,"sbt":"SOFA"}]})");
}

TEST(LabGoods, ARoomWithoutComponentsHasNoListUntilOneIsPlaced)
{
    LabGoods lab;
    // No list at all is told apart from a list without a match, which the last check of this test
    // covers.
    EXPECT_FALSE(lab.GetComponents(GoodsType::FURNITURE).has_value());

    lab.AddComponent(3, Goods(GoodsType::FURNITURE, "SOFA", 1));
    lab.AddComponent(3, Goods(GoodsType::AVATAR, "CAT", 1));
    lab.AddComponent(3, Goods(GoodsType::FURNITURE, "LAMP", 1));
    // The filter skips the avatar and keeps the order of placing, so index 1 is the lamp.
    const auto furniture = lab.GetComponents(GoodsType::FURNITURE);
    ASSERT_TRUE(furniture.has_value());
    ASSERT_EQ(furniture->size(), 2u);
    EXPECT_EQ((*furniture)[1].subType, "LAMP");
    EXPECT_EQ((*furniture)[1].labNum, 3);
    EXPECT_TRUE(lab.GetComponents(GoodsType::BACKGROUND)->empty());
}

TEST(LabGoods, TheBackgroundIsReadFromItsRow)
{
    engine::ScopedFakeServices services;
    GameDB::Clear();
    auto products = std::make_shared<ProductDB>();
    BackgroundType garden;
    garden.p_type = "GARDEN";
    garden.p_texture = "Bg_Garden";
    products->background.push_back(garden);
    GameDB::product = products;

    LabGoods lab;
    lab.bgSubType = "GARDEN";
    ASSERT_NE(LabGoodsLookups::Background(lab), nullptr);
    EXPECT_EQ(LabGoodsLookups::Background(lab)->p_texture, "Bg_Garden");
    EXPECT_EQ(LabGoodsLookups::BackGroundResource(lab)->texture, "Bg_Garden");
    lab.bgSubType = "NONE_SUCH";
    // A subtype without a row gives a null row, yet the resource object is still returned, with
    // its texture unset.
    EXPECT_EQ(LabGoodsLookups::Background(lab), nullptr);
    EXPECT_FALSE(LabGoodsLookups::BackGroundResource(lab)->texture);
    GameDB::Clear();
}

} // namespace
