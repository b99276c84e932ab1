/*
 * Checks which texture a goods reference answers for a type and subtype, with a bundle in memory
 * standing for the real pictures. The fixture fills the shared product tables and adds the
 * placeholder; a test then adds its own pictures and calls Register() before it asks for any
 * texture. A lookup turns type and subtype into a picture name, through the table row where there
 * is one, and ends at the placeholder when no picture has that name.
 */
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "engine/log/Log.h"
#include "resources/GoodsResource.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;
using Varnholt::Resource::GoodsResource;
using Varnholt::Resource::QeThumbnailGoodsResource;

namespace
{

// Pictures in a memory bundle, the placeholder among them, and a few cosmetic rows.
class GoodsResourceTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        GameDB::Clear();
        auto products = std::make_shared<ProductDB>();
        // Subtype SOFA leads to id 12, and the id is what the picture names carry, as in
        // GoodsTex_12.png.
        products->furniture.push_back({12, "SOFA"});
        products->bgms.push_back({"NIGHT", "Bgm_Night"});
        GameDB::product = products;
        rainbow = AddTexture("Image/rainbow.png");
    }
    void TearDown() override
    {
        // The tables are static, so rows left here would be seen by the next test.
        GameDB::Clear();
        ResourceFixture::TearDown();
    }

    static std::shared_ptr<const QeThumbnailGoodsResource> Thumbnail(GoodsType type, const std::string& subType)
    {
        auto reference = std::dynamic_pointer_cast<const QeThumbnailGoodsResource>(GoodsResource::Get(type, subType));
        EXPECT_NE(reference, nullptr);
        return reference;
    }

    std::shared_ptr<engine::TextureAsset> rainbow;
};

TEST_F(GoodsResourceTest, ThumbnailsAreNamedByPrefixAndNamePartWithThePlaceholderForAMissingPicture)
{
    // The ticket's subtype is padded to five digits: 123 is looked up as 00123.
    auto ticketPicture = AddTexture("Goods/GoodsTex_CharProfile_00123.png");
    auto sofaPicture = AddTexture("Goods/GoodsTex_12.png");
    auto sofaThumb = AddTexture("Goods/GoodsTex_Thum_12.png");
    auto chairThumb = AddTexture("Goods/GoodsTex_Thum_CHAIR.png");
    Register();

    EXPECT_EQ(Thumbnail(GoodsType::LIVE2D_SKIN_TICKET, "123")->GetThumTexture(), ticketPicture);
    EXPECT_EQ(Thumbnail(GoodsType::FURNITURE, "SOFA")->GetTexture(""), sofaPicture);
    EXPECT_EQ(Thumbnail(GoodsType::FURNITURE, "SOFA")->GetThumTexture(), sofaThumb);
    // Without a row the name part is the subtype.
    EXPECT_EQ(Thumbnail(GoodsType::FURNITURE, "CHAIR")->GetThumTexture(), chairThumb);
    EXPECT_EQ(Thumbnail(GoodsType::FURNITURE, "STOOL")->GetThumTexture(), rainbow);
    // A music track has a texture named by its file, none in the bundle.
    EXPECT_EQ(Thumbnail(GoodsType::BGM, "NIGHT")->GetTexture(""), rainbow);
}

TEST_F(GoodsResourceTest, AskingTheWrongKindLogsAndAnswersThePlaceholderOrNothing)
{
    Register();
    // Cleared after Register() so that the messages checked below come from the calls under test.
    logs->Clear();
    EXPECT_EQ(GoodsResource::NONE()->GetTexture(""), rainbow);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "This goods is not texture type."));
    EXPECT_EQ(GoodsResource::NONE()->GetAtlas(), "");

    // A lantern without a row stays a sprite: its thumbnail operations refuse.
    logs->Clear();
    EXPECT_EQ(Thumbnail(GoodsType::LANTERN, "NO_ROW")->GetThumTexture(), rainbow);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error,
                               "[QeThumbnailGoodsResource.GetThumTexture]This goods is not texture type."));
}

} // namespace
