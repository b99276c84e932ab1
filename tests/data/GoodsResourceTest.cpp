/*
 * Checks how a goods type and a subtype string become a picture reference, and how that reference
 * finds its texture in a bundle. The fixture fills the static GameDB::product holder with a few
 * cosmetic rows; a test then asks GoodsResource::Get and compares either the fields of the
 * reference or the texture it loads. Tests that load pictures add them to the memory bundle first
 * and call Register afterwards. Where no picture matches, the expected answer is the rainbow
 * texture from SetUp. The table holder and the offer configuration are static, so teardown empties
 * both for the next test.
 */
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "engine/log/Log.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Varnholt::Model;
using ArtKind = Varnholt::Resource::ArtResourceType;
using Varnholt::Resource::GoodsResource;
using Varnholt::Resource::QeAnnounceGoodsResource;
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
        products->furniture.push_back({12, "SOFA"});
        products->bgms.push_back({"NIGHT", "Bgm_Night"});
        BackgroundType garden;
        garden.p_type = "GARDEN";
        garden.p_texture = "Bg_Garden";
        products->background.push_back(garden);
        // The third value names the background by its p_type: CARD_GARDEN leads to the GARDEN row
        // above and its Bg_Garden texture. CARD_LOST names a background that has no row, which
        // gives the tests a card whose link leads nowhere.
        products->matchingCards.push_back({3, "CARD_GARDEN", "GARDEN"});
        products->matchingCards.push_back({4, "CARD_LOST", "NO_BACKGROUND"});
        AnnounceType herald;
        herald.p_type = "HERALD";
        herald.p_texture = "Announce_Herald";
        products->announces.push_back(herald);
        MonologueType monologue;
        monologue.p_type = "MONO_ARDEN";
        monologue.p_texture = "Mono_Arden";
        // The monologue's texture is expected to come from this number, padded to five digits
        // ("00101"), and not from p_texture. The two values differ on purpose here, so a mix-up
        // would show.
        monologue.p_characterSkinType = 101;
        products->monologues.push_back(monologue);
        LanternType lantern;
        lantern.p_type = "RED";
        lantern.p_texture = "Lantern_Red";
        products->lanterns.push_back(lantern);
        EmoticonType emoticon;
        emoticon.p_type = "WAVE";
        emoticon.p_texture = "Emote_Wave";
        products->emoticons.push_back(emoticon);
        products->tickets.push_back({1, "EPISODE_1", "Ticket_Ep1"});
        GameDB::product = products;
        rainbow = AddTexture("Image/rainbow.png");
    }
    void TearDown() override
    {
        // Only the change ticket test loads offers, but they sit in static state and would outlive
        // it, so the reset runs after every test.
        QeProductConfig::ResetForTests();
        GameDB::Clear();
        ResourceFixture::TearDown();
    }

    // Get answers the base class, while the thumbnail operations belong to the derived one. The
    // cast gives null for a type whose reference is of another class, and the expectation records
    // that as a failure, so use this only for types registered as thumbnail goods.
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
    // A picture name is GoodsTex_, then the type's prefix, then the name part. For this ticket the
    // prefix is CharProfile_ and the name part is the subtype padded to five digits, so "123" asks
    // for GoodsTex_CharProfile_00123.
    auto ticketPicture = AddTexture("Goods/GoodsTex_CharProfile_00123.png");
    auto sofaPicture = AddTexture("Goods/GoodsTex_12.png");
    auto sofaThumb = AddTexture("Goods/GoodsTex_Thum_12.png");
    auto chairThumb = AddTexture("Goods/GoodsTex_Thum_CHAIR.png");
    Register();

    EXPECT_EQ(Thumbnail(GoodsType::LIVE2D_SKIN_TICKET, "123")->GetThumTexture(), ticketPicture);
    // The SOFA row holds the number 12, which becomes the name part. GetTexture leaves the prefix
    // out and finds GoodsTex_12, while GetThumTexture puts Thum_ in and finds GoodsTex_Thum_12.
    EXPECT_EQ(Thumbnail(GoodsType::FURNITURE, "SOFA")->GetTexture(""), sofaPicture);
    EXPECT_EQ(Thumbnail(GoodsType::FURNITURE, "SOFA")->GetThumTexture(), sofaThumb);
    // Without a row the name part is the subtype.
    EXPECT_EQ(Thumbnail(GoodsType::FURNITURE, "CHAIR")->GetThumTexture(), chairThumb);
    // STOOL has neither a row nor a picture: the name part falls back to the subtype, the bundle
    // has nothing by that name, and the placeholder is the answer.
    EXPECT_EQ(Thumbnail(GoodsType::FURNITURE, "STOOL")->GetThumTexture(), rainbow);
    // A music track has a texture named by its file, none in the bundle.
    EXPECT_EQ(Thumbnail(GoodsType::BGM, "NIGHT")->GetTexture(""), rainbow);
}

TEST_F(GoodsResourceTest, CosmeticCopiesAreFilledFromTheirRows)
{
    struct Case
    {
        GoodsType type;
        const char* subType;
        const char* expectedSubType;
        // No value means that the reference must carry no texture name at all, which is different
        // from an empty name.
        std::optional<std::string> texture;
    };
    const std::vector<Case> cases{
        {GoodsType::BACKGROUND, "GARDEN", "GARDEN", "Bg_Garden"},
        {GoodsType::BACKGROUND, "NO_ROW", "NO_ROW", std::nullopt},
        {GoodsType::LANTERN, "RED", "RED", "Lantern_Red"},
        {GoodsType::EMOTICON, "WAVE", "WAVE", "Emote_Wave"},
        {GoodsType::TICKET, "EPISODE_1", "EPISODE_1", "Ticket_Ep1"},
        {GoodsType::ANNOUNCE, "HERALD", "HERALD", "Announce_Herald"},
        {GoodsType::ANNOUNCE, "NO_ROW", "NO_ROW", std::nullopt},
        {GoodsType::MONOLOGUE, "MONO_ARDEN", "MONO_ARDEN", "00101"},
        // A card is drawn as its background; a card whose background is missing keeps nothing.
        {GoodsType::MATCHING_CARD, "CARD_GARDEN", "GARDEN", "Bg_Garden"},
        {GoodsType::MATCHING_CARD, "CARD_LOST", "", std::nullopt},
        {GoodsType::MATCHING_CARD, "NO_CARD", "", std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subType);
        auto reference = GoodsResource::Get(c.type, c.subType);
        EXPECT_EQ(reference->subType, c.expectedSubType);
        EXPECT_EQ(reference->texture, c.texture);
        // A filled texture name turns the reference into a texture. Without one the kind must stay
        // what the type has before any row is applied, and asking for the subtype "*", which has
        // no row, supplies that kind for comparison.
        EXPECT_EQ(reference->GetArtResourceType(),
                  c.texture ? ArtKind::Texture
                            : GoodsResource::Get(c.type, "*")->GetArtResourceType());
    }
    auto announcer = std::dynamic_pointer_cast<const QeAnnounceGoodsResource>(GoodsResource::Get(GoodsType::ANNOUNCE, "HERALD"));
    ASSERT_NE(announcer, nullptr);
    // An announcer's row fills two fields, the texture and the thumbnail name; the next test shows
    // the latter at work.
    EXPECT_EQ(announcer->thumTexture, "Announce_Herald");
    // A ticket without a row stays a sprite without names.
    EXPECT_EQ(GoodsResource::Get(GoodsType::TICKET, "NO_ROW")->GetArtResourceType(), ArtKind::Sprite);
}

TEST_F(GoodsResourceTest, AnAnnouncerThumbnailFallsBackToItsSubtype)
{
    auto herald = AddTexture("Goods/GoodsTex_Thum_Announce_Herald.png");
    auto plain = AddTexture("Goods/GoodsTex_Thum_PLAIN.png");
    Register();
    // Built by hand so that no row fills thumTexture. The thumbnail name then comes from the
    // subtype, giving GoodsTex_Thum_PLAIN; the texture name is set only to prove that it plays no
    // part.
    QeAnnounceGoodsResource withoutRow;
    withoutRow.SubType("PLAIN");
    withoutRow.Texture("ignored");
    EXPECT_EQ(std::dynamic_pointer_cast<const QeAnnounceGoodsResource>(GoodsResource::Get(GoodsType::ANNOUNCE, "HERALD"))
                  ->GetThumTexture(),
              herald);
    EXPECT_EQ(withoutRow.GetThumTexture(), plain);
}

TEST_F(GoodsResourceTest, AChangeTicketShowsTheIconOfItsOffer)
{
    bundle->AddText("ProductData.xml", R"(<ProductData>
        <NICKNAME_CHANGE_TICKET ProductId="ticket_nick" ResourceType="Sprite" Atlas="LobbyUI_4th" ResourceName="Icon_NickTicket"/>
        </ProductData>)");
    Register();
    QeProductConfig::LoadData();
    // The ticket's icon is found in two steps: the goods lead to the product that sells them, and
    // its productId "ticket_nick" leads to the offer in the XML with its ResourceName. The current
    // table is copied before the product is added, so the rows from SetUp remain.
    auto products = std::make_shared<ProductDB>(*GameDB::product);
    Product ticket;
    ticket.productId = "ticket_nick";
    ticket.goods = Goods(GoodsType::CHANGE_TICKET, "NICKNAME_CHANGE_TICKET", 1);
    products->products.push_back(ticket);
    GameDB::product = products;

    EXPECT_EQ(GoodsLookups::GetSpriteName(Goods(GoodsType::CHANGE_TICKET, "NICKNAME_CHANGE_TICKET", 1)), "Icon_NickTicket");
    EXPECT_EQ(GoodsLookups::GetSpriteName(Goods(GoodsType::CHANGE_TICKET, "NO_PRODUCT", 1)), "");
}

TEST_F(GoodsResourceTest, AskingTheWrongKindLogsAndAnswersThePlaceholderOrNothing)
{
    Register();
    // Drops whatever registering logged, so the check below can only match a line written by the
    // request itself.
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
