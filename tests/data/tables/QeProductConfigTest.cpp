/*
 * Checks how shop offers are read from an XML asset and answered by offer name. Each test puts a
 * document into the bundle through Load, which registers it and has QeProductConfig read it, and
 * then asks the static getters for ids, pictures and texts. Names without a row are answered from
 * one shared null offer, so the getters have a result for them too. The last test needs no asset,
 * as it only sorts enum members into groups.
 */
#include "data/tables/QeProductConfig.h"

#include "core/QeEnum.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

namespace
{

// Offers with the layout's corner cases: a second GEM_250, an offer without its product id, an
// element that names no offer (twice), an offer whose "ResourceType" is written in small letters,
// one without it, and two offers sharing a product id.
constexpr std::string_view kOffers = R"(<?xml version="1.0" encoding="utf-8"?>
<ProductData>
  <!-- bundles -->
  <GEM_250 ProductId="gem_250" ResourceType="Sprite" Atlas="LobbyUI_4th" ResourceName="Shop_Gem_01"/>
  <GEM_250 ProductId="gem_250_again" ResourceType="Texture" ResourceName="Other"/>
  <GEM_500 ResourceType="Sprite" Atlas="LobbyUI_4th" ResourceName="Shop_Gem_02"/>
  <NOT_AN_OFFER ProductId="mystery_1"/>
  <ALSO_NOT_AN_OFFER ProductId="mystery_2"/>
  <BEGINNERS_PACK ProductId="pack_beginner" ResourceType="Texture" ResourceName="Banner_Beginner"
                  Name="Shop/Offer/Beginner" PopupDesc="Shop/Offer/Beginner_Popup" PopupTooltip="Shop/Offer/Beginner_Tip"/>
  <FIRST_IAP ProductId="first_iap" ResourceType="texture" ResourceName="Banner_First"/>
  <OBSERVER ProductId="observer" ResourceName="Observer_Icon" Atlas="Common"/>
  <GOLD_5600 ProductId="gold_shared" ResourceName="Gold_A"/>
  <GOLD_31500 ProductId="gold_shared" ResourceName="Gold_B"/>
  <NICKNAME_CHANGE ProductId="nickname" ResourceType="Texture" ResourceName="Banner_Missing"/>
</ProductData>
)";

// QeProductConfig keeps its offers in static state that outlives a test, so it is reset both
// before and after each one. Neither earlier tests nor later ones then see each other's offers.
class QeProductConfigTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        QeProductConfig::ResetForTests();
    }
    void TearDown() override
    {
        QeProductConfig::ResetForTests();
        ResourceFixture::TearDown();
    }
    // An empty text means that the asset is not added at all, which is how a test gets a missing
    // file. The order matters: the text goes into the bundle, the bundle is registered, and only
    // then is the data loaded.
    void Load(std::string_view offers = kOffers)
    {
        if (!offers.empty())
            bundle->AddText("Data/ProductData.xml", offers);
        Register();
        QeProductConfig::LoadData();
    }

    engine::ScopedFakeServices services;
};

TEST_F(QeProductConfigTest, OffersInDocumentOrderTheFirstOfANameWinning)
{
    Load();
    // The document holds GEM_250 twice. The id, art type, atlas and picture all come from the
    // first element, so nothing of gem_250_again or Other is mixed in.
    EXPECT_EQ(QeProductConfig::GetProductId(ProductName::GEM_250), "gem_250");
    EXPECT_EQ(QeProductConfig::GetArtResourceType(ProductName::GEM_250), ArtResourceType::Sprite);
    EXPECT_EQ(QeProductConfig::GetAtlasName(ProductName::GEM_250), "LobbyUI_4th");
    EXPECT_EQ(QeProductConfig::GetSpriteName(ProductName::GEM_250), "Shop_Gem_01");

    // A missing ProductId is logged and leaves the id empty, but the offer itself stays in the
    // list.
    EXPECT_EQ(QeProductConfig::GetProductId(ProductName::GEM_500), "");
    EXPECT_TRUE(logs->Contains("[ProductData-GEM_500] DataLoad Failed !!! - productId"));
    EXPECT_EQ(QeProductConfig::GetSpriteName(ProductName::GEM_500), "Shop_Gem_02")
        << "the rest is still read";

    // Names that are no offer land under NONE, the first of them only.
    EXPECT_EQ(QeProductConfig::GetProductId(ProductName::NONE), "mystery_1");
    EXPECT_TRUE(logs->Contains("[ Fail the Enum Convert ] "));

    EXPECT_EQ(QeProductConfig::GetArtResourceType(ProductName::FIRST_IAP), ArtResourceType::Sprite)
        << "\"texture\" names no member, as written or upper-cased";
    // This offer has no ResourceType at all and ends up as Sprite, like the unreadable one above.
    // The null offer differs: its art type is Texture.
    EXPECT_EQ(QeProductConfig::GetArtResourceType(ProductName::OBSERVER), ArtResourceType::Sprite);

    std::vector<ProductName> order;
    for (const auto& [name, meta] : QeProductConfig::Offers())
        order.push_back(name);
    // Eleven elements leave nine offers: the second GEM_250 and the second unknown name are
    // dropped, since each repeats a name already taken.
    EXPECT_EQ(order, (std::vector<ProductName>{ProductName::GEM_250, ProductName::GEM_500, ProductName::NONE,
                                               ProductName::BEGINNERS_PACK, ProductName::FIRST_IAP,
                                               ProductName::OBSERVER, ProductName::GOLD_5600,
                                               ProductName::GOLD_31500, ProductName::NICKNAME_CHANGE}));
}

TEST_F(QeProductConfigTest, PicturesByArtType)
{
    // Textures have to be added before Load, because Load registers the bundle. The rainbow
    // picture is the stand-by that GetTexture answers when it has nothing better.
    auto banner = AddTexture("Shop/Banner_Beginner.png");
    auto rainbow = AddTexture("Image/rainbow.png");
    Load();

    EXPECT_EQ(QeProductConfig::GetTexture(ProductName::BEGINNERS_PACK), banner);
    // Asking for the wrong kind of art does not fail hard. A texture offer answers an empty sprite
    // name and a null atlas, a sprite offer answers the rainbow texture, and each case logs the
    // offer and its kind.
    EXPECT_EQ(QeProductConfig::GetSpriteName(ProductName::BEGINNERS_PACK), "");
    EXPECT_TRUE(
        logs->Contains("[ProductConfig.GetSpriteName] BEGINNERS_PACK is Texture. There is no sprite name"));
    EXPECT_EQ(QeProductConfig::GetAtlas(ProductName::BEGINNERS_PACK), nullptr);
    EXPECT_TRUE(logs->Contains("[ProductConfig.GetAtlas] BEGINNERS_PACK is Texture. There is no atlas"));

    EXPECT_EQ(QeProductConfig::GetTexture(ProductName::NICKNAME_CHANGE), rainbow)
        << "a texture that is not there";
    EXPECT_EQ(QeProductConfig::GetTexture(ProductName::GEM_250), rainbow);
    EXPECT_TRUE(
        logs->Contains("[ProductConfig.GetTexture] GEM_250 is Sprite. There is no Texture2D resource"));
    // OBSERVER counts as Sprite, so the request passes the check of the art type and gets as far
    // as looking for its atlas, Common.
    EXPECT_EQ(QeProductConfig::GetAtlas(ProductName::OBSERVER), nullptr) << "no such atlas registered";

    // A name without a row answers the null offer.
    EXPECT_EQ(QeProductConfig::GetTexture(ProductName::GEM_80), rainbow);
    EXPECT_EQ(QeProductConfig::GetSpriteName(ProductName::GEM_80), "");
}

TEST_F(QeProductConfigTest, TextsFromOwnKeysOrTheDefaultKeysOfTheProductId)
{
    // Only some keys get a row. The default keys are a fixed prefix plus the product id, as in
    // Lobby_LUI/Shop_Item_Name/gem_250, while BEGINNERS_PACK names keys of its own for everything
    // but the description.
    ScopedTextRows texts{{{"Shop/Offer/Beginner", "Starter bundle"},
                          {"Shop/Offer/Beginner_Popup", "Everything to begin"},
                          {"Lobby_LUI/Shop_Item_Desc/pack_beginner", "A pack for new researchers"},
                          {"Lobby_LUI/Shop_Item_Name/gem_250", "250 gems"},
                          {"Lobby_LUI/Shop_Item_PopUp_Tooltip/gem_250", "Gems buy skins"}}};
    Load();
    EXPECT_EQ(QeProductConfig::GetLocalizationName(ProductName::BEGINNERS_PACK), "Starter bundle");
    EXPECT_EQ(QeProductConfig::GetLocalizationPopupDesc(ProductName::BEGINNERS_PACK), "Everything to begin");
    EXPECT_EQ(QeProductConfig::GetLocalizationDesc(ProductName::BEGINNERS_PACK), "A pack for new researchers")
        << "the description always takes the default key";
    // The Key variant returns the key itself and not its text, so it works although no row exists
    // for Beginner_Tip.
    EXPECT_EQ(QeProductConfig::GetLocalizationPopupTooltipKey(ProductName::BEGINNERS_PACK),
              "Shop/Offer/Beginner_Tip");
    EXPECT_EQ(QeProductConfig::GetLocalizationName(ProductName::GEM_250), "250 gems");
    EXPECT_EQ(QeProductConfig::GetLocalizationPopupTooltip(ProductName::GEM_250), "Gems buy skins");
    // GEM_80 has no row, so there is no product id to append and the default key ends at its
    // slash.
    EXPECT_EQ(QeProductConfig::GetLocalizationPopupTooltipKey(ProductName::GEM_80),
              "Lobby_LUI/Shop_Item_PopUp_Tooltip/");
}

TEST_F(QeProductConfigTest, ProductNamesByIdAreRememberedAcrossReloads)
{
    Load();
    EXPECT_EQ(QeProductConfig::GetProductName("gold_shared"), ProductName::GOLD_5600)
        << "the first in the file";
    // The lookup takes product ids with their exact case. GEM_250 is the name of an offer, while
    // its id is gem_250, so the answer is NONE.
    EXPECT_EQ(QeProductConfig::GetProductName("GEM_250"), ProductName::NONE);
    EXPECT_EQ(QeProductConfig::GetProductName("gem_250_again"), ProductName::NONE) << "the skipped element";

    // The next load binds the ids otherwise: the answered id keeps its name, the unanswered one
    // (not remembered) finds its new offer.
    ResourceFixture::SetUp();
    // The base SetUp is called directly because the fixture's own one would also call
    // ResetForTests, and this test needs the state to carry over from the first load.
    Load(
        R"(<ProductData><GOLD_70000 ProductId="gold_shared"/><GEM_6500 ProductId="GEM_250"/></ProductData>)");
    EXPECT_EQ(QeProductConfig::GetProductId(ProductName::GOLD_5600), "")
        << "the offers themselves are rebuilt";
    // The new file gives gold_shared to GOLD_70000, yet the earlier answer GOLD_5600 stands.
    // GEM_250 was answered with NONE before, so it is looked up afresh and now gives GEM_6500.
    EXPECT_EQ(QeProductConfig::GetProductName("gold_shared"), ProductName::GOLD_5600);
    EXPECT_EQ(QeProductConfig::GetProductName("GEM_250"), ProductName::GEM_6500);
}

TEST_F(QeProductConfigTest, WithoutTheAssetEveryNameIsTheNullOffer)
{
    // The empty text leaves the asset out and the second text breaks off inside an attribute. Both
    // must end in the same state, so each pass starts from a fresh reset and set-up.
    for (std::string_view broken : {std::string_view(), std::string_view("<ProductData><GEM_250 ProductId=")})
    {
        QeProductConfig::ResetForTests();
        ResourceFixture::SetUp();
        Load(broken);
        EXPECT_TRUE(QeProductConfig::Offers().empty());
        const ProductMeta& meta = QeProductConfig::MetaFind(ProductName::GEM_250);
        // The addresses are compared: MetaFind hands out a reference to the one shared null offer,
        // not a copy of it.
        EXPECT_EQ(&meta, &QeProductConfig::NULL_META);
        EXPECT_EQ(meta.productId, "");
        EXPECT_EQ(meta.artResourceType, ArtResourceType::Texture);
        EXPECT_EQ(meta.resourceName, "rainbow");
        EXPECT_EQ(meta.atlas, "");
        EXPECT_EQ(QeProductConfig::GetLocalizationPopupTooltipKey(ProductName::GEM_250),
                  "Lobby_LUI/Shop_Item_PopUp_Tooltip/");
    }
}

TEST(QeProductConfigNames, Classifications)
{
    EXPECT_TRUE(QeProductConfig::needCheckAvailable(ProductName::SEASON_VOTE_BY_GEM_1));
    EXPECT_TRUE(QeProductConfig::needCheckAvailable(ProductName::SEASON_VOTE_BY_GORRIN_POINT_100));
    EXPECT_FALSE(QeProductConfig::needCheckAvailable(ProductName::EXPERIMENT_MEMORY_500));
    EXPECT_TRUE(QeProductConfig::IsLeagueUpProduct(ProductName::LEAGUE_UP_HORSE));
    EXPECT_TRUE(QeProductConfig::IsLeagueUpProduct(ProductName::LEAGUE_UP_DRAGON));
    EXPECT_FALSE(QeProductConfig::IsLeagueUpProduct(ProductName::FIRST_IAP));
    EXPECT_TRUE(QeProductConfig::IsActuationSkinProduct(ProductName::ARDEN_ACTUATION_PACK_01));
    EXPECT_FALSE(QeProductConfig::IsActuationSkinProduct(ProductName::CHARACTER_PACK));
    EXPECT_TRUE(QeProductConfig::IsDailyPackage(ProductName::DAILY_PACK_B));
    // The group is narrower than the names suggest: a daily pack belongs to it, a daily gold offer
    // does not.
    EXPECT_FALSE(QeProductConfig::IsDailyPackage(ProductName::DALIY_GOLD_1000));
    EXPECT_TRUE(QeProductConfig::IsMembershipProduct(ProductName::EXPERT_RESEARCH_SUPPORT));
    EXPECT_FALSE(QeProductConfig::IsMembershipProduct(ProductName::REVIVE_1000));
    // A value cast from a bare number is simply answered with false.
    EXPECT_FALSE(QeProductConfig::IsMembershipProduct(static_cast<ProductName>(500)));

    // The 34 character packs follow the character classes from 76 on.
    int packs = 0;
    for (ProductName name : QeEnum::GetValues<ProductName>())
        packs += QeProductConfig::IsActuationSkinProduct(name) ? 1 : 0;
    // The packs run without a gap from 76 to 109, and 109 - 76 + 1 = 34. A member inserted before
    // or among them would shift the numbers checked below.
    EXPECT_EQ(packs, 34);
    EXPECT_EQ(engine::Enum<ProductName>::ToUnderlying(ProductName::HESTER_ACTUATION_PACK_01), 109);
    EXPECT_EQ(engine::Enum<ProductName>::ToUnderlying(ProductName::DAILY_PACK_C), 113);
}

} // namespace
