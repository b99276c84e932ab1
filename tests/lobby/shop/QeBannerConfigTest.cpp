/*
 * Checks how banner entries are parsed from XML, found by product name, labelled, and turned into
 * the promotion and new-character package lists. Load supplies the banner and product tables and
 * has to run before an entry is looked up; Catalogue then fills GameDB and the product manager for
 * the list tests. The banner cache, the product configuration, the managers and GameDB are shared
 * by the whole process, so the fixture resets them on both sides of a test. A final test without
 * the fixture reads the banner file from the source tree and looks for its pictures on disk.
 */
#include "lobby/shop/QeBannerConfig.h"

#include "core/QeXml.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "support/ResourceFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Varnholt::Model::Product;
using Varnholt::Model::Promotion;

// A banner file with its corner cases: a skin pack group whose children take its look, a second
// FOX entry, a skin pack also written at the top level (which wins), an entry missing its
// "Texture", one without "Title", and a name that is no offer.
constexpr std::string_view kBanners = R"(<?xml version="1.0" encoding="utf-8"?>
<BannerTypeData>
  <LEAGUE_UP_FOX Title="FoxPack" Worth="Worth_Fox" Texture="Shop_Fox" LobbyTexture="Fox" SortOrder="3"/>
  <LEAGUE_UP_FOX Title="Second" Worth="Worth_Second" Texture="Shop_Second" LobbyTexture="Second" SortOrder="9"/>
  <BRISA_ACTUATION_PACK_01 Title="TopLevel" Worth="Worth_Top" Texture="Shop_Top" LobbyTexture="Top" SortOrder="7"/>
  <DAILY_PACK_C Title="DailyPack_C" Worth="Worth_Daily" LobbyTexture="Daily" SortOrder="5"/>
  <CONFIRMED_PICK_UP Worth="" Texture="Shop_PickUp" LobbyTexture="" SortOrder="1"/>
  <NOT_AN_OFFER Title="Mystery" Worth="" Texture="x" LobbyTexture="x" SortOrder="1"/>
  <SkinPack Worth="Worth_Skin" Texture="Shop_Skin" LobbyTexture="Skin">
    <ARDEN_ACTUATION_PACK_01 Title="SkinVoicePack" SkinCode="102" SortOrder="30"/>
    <BRISA_ACTUATION_PACK_01 Title="SkinVoicePack" SkinCode="202" SortOrder="31"/>
  </SkinPack>
</BannerTypeData>
)";

// Ties offer names to the product ids that Catalogue puts on sale, for example LEAGUE_UP_FOX to
// league_up_fox. The ids have to be spelt alike in both places, or a listed product would not lead
// back to its offer name.
constexpr std::string_view kOffers = R"(<ProductData>
  <NEW_CHARACTER_PACK ProductId="pack_new" ResourceType="Texture" ResourceName="x"/>
  <LEAGUE_UP_HORSE ProductId="league_up_horse" ResourceType="Texture" ResourceName="x"/>
  <LEAGUE_UP_FOX ProductId="league_up_fox" ResourceType="Texture" ResourceName="x"/>
  <ARDEN_ACTUATION_PACK_01 ProductId="pack_arden_01" ResourceType="Texture" ResourceName="x"/>
  <DAILY_PACK_A ProductId="daily_pack_a" ResourceType="Texture" ResourceName="x"/>
  <DAILY_PACK_B ProductId="daily_pack_b" ResourceType="Texture" ResourceName="x"/>
  <BEGINNERS_PACK ProductId="pack_beginner" ResourceType="Texture" ResourceName="x"/>
  <GEM_250 ProductId="gem_250" ResourceType="Texture" ResourceName="x"/>
</ProductData>)";

// Builds a product selling one unit of one kind of goods. For a pack, subType is the key that a
// PackData row must carry as its type to give the pack contents.
Product MakeProduct(const std::string& id, GoodsType type, const std::string& subType)
{
    Product product;
    product.productId = id;
    product.goods = Goods(type, subType, 1);
    return product;
}

class QeBannerConfigTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // Entries cached by an earlier test would otherwise answer this test's lookups without its
        // own file being read.
        QeBannerConfig::ResetForTests();
        QeProductConfig::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QePurchaseManager::ResetInstanceForTests();
        GameDB::Clear();
    }
    void TearDown() override
    {
        // Own state is dropped first and the base fixture last, the reverse of SetUp.
        GameDB::Clear();
        QeBannerConfig::ResetForTests();
        QeProductConfig::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        QeProductManager::ResetInstanceForTests();
        QePurchaseManager::ResetInstanceForTests();
        ResourceFixture::TearDown();
    }
    // Supplies the resources for a test. An empty view leaves the banner file out of the bundle
    // altogether, which is how the missing-file case is made; the product table is added either
    // way. Nothing here touches QeBannerConfig, so the banner file is first read by a test's own
    // lookup.
    void Load(std::string_view banners = kBanners)
    {
        if (!banners.empty())
            bundle->AddText("Data/BannerTypeData.xml", banners);
        bundle->AddText("Data/ProductData.xml", kOffers);
        // The bundle is filled before it is registered, and the product configuration is loaded
        // only after that, when its file can be found.
        Register();
        QeProductConfig::LoadData();
    }
    // The shop's catalogue: pack products of every kind, a new-character pack of class 7 and skin
    // 702, and a gem product; each with a promotion ending at the given offset from now (none: no
    // end; a missing product: no promotion).
    void Catalogue(std::map<std::string, std::optional<std::chrono::seconds>> ends,
                   std::vector<std::string> bought = {}, bool newPack = true)
    {
        auto table = std::make_shared<ProductDB>();
        // These packs get sub types such as PACK_league_up_fox, for which no PackData row exists.
        // They are sold as packs but have no contents here; only pack_new has them.
        for (const auto& id : {"league_up_horse", "league_up_fox", "pack_arden_01", "daily_pack_a",
                               "daily_pack_b", "pack_beginner"})
            table->products.push_back(MakeProduct(id, GoodsType::PACK, std::string("PACK_") + id));
        table->products.push_back(MakeProduct("pack_new", GoodsType::PACK, "PACK_NEW"));
        table->products.push_back(MakeProduct("gem_250", GoodsType::ASSET, "GEM"));
        // The row's type matches the sub type of pack_new. The gold is content that is neither a
        // character nor a skin, so the ownership check also meets goods of another kind.
        table->packs.push_back(
            PackData{"PACK_NEW",
                     {Goods(GoodsType::CHARACTER, "7", 1), Goods(GoodsType::CHARACTER_SKIN, "702", 1),
                      Goods(GoodsType::ASSET, "GOLD", 500)}});
        GameDB::product = table;
        // Times are taken from the fake clock, so a test can run a promotion out by advancing it.
        const auto now = services.WallClock().UtcNow();
        std::vector<Promotion> promotions;
        // The map yields ids in alphabetical order, so daily_pack_a is passed on before
        // league_up_horse. The list test expects the horse first, which shows that the order does
        // not come from the promotions.
        for (const auto& [id, end] : ends)
        {
            Promotion promotion;
            promotion.productId = id;
            promotion.beginDtm = now - std::chrono::hours(1);
            if (end)
                promotion.endDtm = now + *end;
            promotions.push_back(promotion);
        }
        std::vector<Varnholt::Model::NewProduct> newProducts;
        if (newPack)
        {
            Varnholt::Model::NewProduct entry;
            entry.productId = "pack_new";
            newProducts.push_back(entry);
        }
        std::vector<Varnholt::Model::PurchaseHistory> histories;
        for (const auto& id : bought)
            histories.push_back({4242, id, now});
        // Whole lists are handed over, so a second Catalogue call within a test takes the place of
        // the first.
        QeProductManager::Instance().UpdateAllProduct(std::move(newProducts), std::move(promotions), {},
                                                      std::move(histories), {}, {}, std::nullopt);
    }

    // As a member it is in place before SetUp runs and lasts until after TearDown.
    engine::ScopedFakeServices services;
};

TEST_F(QeBannerConfigTest, EntriesComeFromTheFileTheFirstOfANameWinningAndSkinPacksTakeTheirGroupsLook)
{
    Load();
    const QeBannerConfig fox = QeBannerConfig::Find(ProductName::LEAGUE_UP_FOX);
    EXPECT_EQ(fox.GetOrderNum(), 3) << "the first FOX entry";
    EXPECT_EQ(fox.GetTextureString(), "Shop_Fox");

    // Texture and LobbyTexture stand on the SkinPack element, while SkinCode 102 and SortOrder 30
    // stand on the child, so this entry is put together from two nodes.
    const QeBannerConfig arden = QeBannerConfig::Find(ProductName::ARDEN_ACTUATION_PACK_01);
    EXPECT_EQ(arden.GetTextureString(), "Shop_Skin");
    EXPECT_EQ(arden.GetLobbyTextureString(), "Skin");
    EXPECT_EQ(arden.GetSkinCode(), 102);
    EXPECT_EQ(arden.GetOrderNum(), 30) << "the sort order is the child's own";

    // The name occurs twice: order 7 at the top level and 31 inside the group. The 7 stays, and
    // neither Shop_Top nor Shop_Skin becomes its texture.
    const QeBannerConfig brisa = QeBannerConfig::Find(ProductName::BRISA_ACTUATION_PACK_01);
    EXPECT_EQ(brisa.GetOrderNum(), 7) << "the skin group never overrides a top-level entry";
    EXPECT_EQ(brisa.GetTextureString(), "") << "a skin pack reads its look from its parent, here the root";

    EXPECT_EQ(QeBannerConfig::Find(ProductName::NONE).GetOrderNum(), 1)
        << "a name that is no offer lands under NONE";

    // Missing attributes are logged one by one and keep their defaults.
    EXPECT_TRUE(logs->Contains("[QeBannerConfig] QeBannerConfig - DataLoad Failed !!! - Texture"));
    // DAILY_PACK_C lacks its Texture and CONFIRMED_PICK_UP its Title, so the file gives cause for
    // both messages.
    EXPECT_TRUE(logs->Contains("[QeBannerConfig] QeBannerConfig - DataLoad Failed !!! - Title"));
    EXPECT_EQ(QeBannerConfig::Find(ProductName::DAILY_PACK_C).GetTextureString(), "");
}

TEST_F(QeBannerConfigTest, ANameTheFileLacksGetsADefaultEntryAndReadsTheFileAgainAtEachLookup)
{
    Load();
    // Counts file reads indirectly: each parse of the same file logs the same number of missing
    // titles, so the total grows by a fixed step per read.
    const auto misses = [this]
    {
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            count += record.text.find("DataLoad Failed !!! - Title") != std::string::npos ? 1 : 0;
        return count;
    };
    (void)QeBannerConfig::Find(ProductName::LEAGUE_UP_FOX);
    const size_t afterFirst = misses();
    // With no missing title the count would stay 0, and the comparisons below would hold whatever
    // was read.
    ASSERT_GE(afterFirst, 1u);
    (void)QeBannerConfig::Find(ProductName::LEAGUE_UP_FOX);
    EXPECT_EQ(misses(), afterFirst) << "a cached name reads nothing";

    const QeBannerConfig lion = QeBannerConfig::Find(ProductName::LEAGUE_UP_LION);
    EXPECT_EQ(lion.GetProductName(), ProductName::LEAGUE_UP_LION);
    EXPECT_EQ(lion.GetOrderNum(), 0);
    EXPECT_EQ(lion.GetTextureString(), "");
    (void)QeBannerConfig::Find(ProductName::LEAGUE_UP_LION);
    // One read for the fox and one for each of the two lion lookups: if a read logs 1 missing
    // title, the total goes 1, 2, 3. The default entry handed out for the lion therefore does not
    // stop the next read.
    EXPECT_EQ(misses(), afterFirst * 3) << "each lookup of the missing name parsed the file again";
}

TEST_F(QeBannerConfigTest, AMissingFileGivesDefaultEntriesWithTheStandByPicture)
{
    // Added ahead of Load, because Load registers the bundle.
    AddTexture("Data/rainbow.png");
    Load({});
    const QeBannerConfig entry = QeBannerConfig::Find(ProductName::LEAGUE_UP_FOX);
    EXPECT_EQ(entry.GetOrderNum(), 0);
    ASSERT_NE(entry.GetLobbyTexture(), nullptr);
    EXPECT_EQ(entry.GetLobbyTexture()->Name(), "rainbow.png");
    EXPECT_TRUE(logs->Contains("[QeBannerConfig.GetLobbyTexture] _lobbyTexture is Null or Empty"));
}

TEST_F(QeBannerConfigTest, LabelsFollowTheEntrysKind)
{
    Load();
    // The Title attribute is only the tail of a key, so FoxPack is looked up under a separate
    // prefix for title, promotion and description. The Worth attribute is the whole key.
    ScopedTextRows texts{{"Lobby_LUI/Shop_Banner_Title/FoxPack", "Fox pack"},
                         {"Lobby_LUI/Shop_Banner_Promotion/FoxPack", "Fox deal"},
                         {"Lobby_LUI/Shop_Banner_Desc/FoxPack", "Fox desc"},
                         {"Worth_Fox", "Worth 3x"},
                         {"DECIDED_PICKUP_MINI_BANNER_TITLE", "Pick-up draw"},
                         {"Lobby_LUI/Shop_Banner_Promotion/SkinVoicePack", "Skin deal"},
                         {"Lobby_LUI/Shop_Banner_Title/SkinVoicePack", "{0} pack"}};
    const QeBannerConfig fox = QeBannerConfig::Find(ProductName::LEAGUE_UP_FOX);
    EXPECT_EQ(fox.GetLabel(QeE_BannerLabelType::TITLE), "Fox pack");
    EXPECT_EQ(fox.GetLabel(QeE_BannerLabelType::PROMOTION), "Fox deal");
    EXPECT_EQ(fox.GetLabel(QeE_BannerLabelType::DESCRIPTION), "Fox desc");
    EXPECT_EQ(fox.GetLabel(QeE_BannerLabelType::WORTH), "Worth 3x");
    EXPECT_EQ(fox.GetLabel(QeE_BannerLabelType::NONE), "");
    EXPECT_EQ(QeBannerConfig::Find(ProductName::CONFIRMED_PICK_UP).GetLabel(QeE_BannerLabelType::TITLE),
              "Pick-up draw")
        << "the pick-up banner's name, not the file's title";
    EXPECT_EQ(QeBannerConfig::Find(ProductName::CONFIRMED_PICK_UP).GetLabel(QeE_BannerLabelType::WORTH), "");
    const QeBannerConfig arden = QeBannerConfig::Find(ProductName::ARDEN_ACTUATION_PACK_01);
    EXPECT_EQ(arden.GetLabel(QeE_BannerLabelType::PROMOTION), "Skin deal");
    // Only the fixed part of "{0} pack" is checked; the text filled in for the placeholder is left
    // open.
    EXPECT_NE(arden.GetName().find(" pack"), std::string::npos) << arden.GetName();
}

TEST_F(QeBannerConfigTest, ThePromotionPackListTakesRunningPromotionsOfLeagueUpSkinAndDailyPacks)
{
    Load();
    using std::chrono::seconds;
    // The horse pack gets just 1 s so that the clock can be moved onto its end later in the test.
    Catalogue({{"league_up_horse", seconds(1)},
               {"league_up_fox", std::nullopt},
               {"pack_arden_01", seconds(3600)},
               {"daily_pack_a", seconds(60)},
               {"daily_pack_b", seconds(-1)},
               {"pack_beginner", seconds(60)},
               {"gem_250", seconds(60)}},
              {"daily_pack_a"});
    // The defaulted comparison lets whole lists be compared at once, order and flags included.
    struct Listed
    {
        ProductName name;
        bool bought;
        bool operator==(const Listed&) const = default;
    };
    auto listed = []
    {
        std::vector<Listed> out;
        for (const auto& pack : QeBannerConfig::GetPackageList_PromotionPack())
            out.push_back({pack.productName, pack.isOwned});
        return out;
    };
    // Table order; the fox pack without an end, the ended daily pack, the beginner pack (no
    // league-up, skin or daily pack) and the gem (no pack) are left out; a bought pack is listed
    // with its flag.
    EXPECT_EQ(listed(), (std::vector<Listed>{{ProductName::LEAGUE_UP_HORSE, false},
                                             {ProductName::ARDEN_ACTUATION_PACK_01, false},
                                             {ProductName::DAILY_PACK_A, true}}));
    // The clock now stands exactly on the horse promotion's end, not past it, so a promotion no
    // longer runs at the very moment it ends.
    services.WallClock().Advance(std::chrono::seconds(1));
    EXPECT_EQ(listed().front().name, ProductName::ARDEN_ACTUATION_PACK_01)
        << "at its end the horse pack drops out";
}

TEST_F(QeBannerConfigTest, TheNewCharacterPackIsListedWhileNewAndPromotedAndFlaggedOnceAnyContentIsOwned)
{
    Load();
    using std::chrono::seconds;
    Catalogue({{"pack_new", seconds(60)}});
    auto list = QeBannerConfig::GetNewCharacterPackageList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].productName, ProductName::NEW_CHARACTER_PACK);
    EXPECT_EQ(list[0].product.productId, "pack_new");
    EXPECT_FALSE(list[0].isOwned);

    // Owning the skin of the pack sets the flag.
    Varnholt::Model::CharacterSkin skin;
    skin.characterSkinType = 702;
    // Only skin 702 is held, not the character of class 7, so a single piece of the pack's
    // contents is enough for the flag.
    QePlayerInfo::Instance().p_characterSkins = std::vector<Varnholt::Model::CharacterSkin>{skin};
    EXPECT_TRUE(QeBannerConfig::GetNewCharacterPackageList().at(0).isOwned);
    EXPECT_TRUE(QeBannerConfig::IsOwnSkin(Goods(GoodsType::CHARACTER_SKIN, "702", 1)));
    // The code 702 alone does not count: the goods must also be of the skin type.
    EXPECT_FALSE(QeBannerConfig::IsOwnSkin(Goods(GoodsType::CHARACTER, "702", 1)));

    // Each of the three cases takes away one condition: the new-product entry, then a promotion
    // still running, then the promotion itself.
    Catalogue({{"pack_new", seconds(60)}}, {}, false);
    EXPECT_TRUE(QeBannerConfig::GetNewCharacterPackageList().empty()) << "no longer among the new products";
    Catalogue({{"pack_new", seconds(-5)}});
    EXPECT_TRUE(QeBannerConfig::GetNewCharacterPackageList().empty()) << "its promotion ended";
    Catalogue({});
    EXPECT_TRUE(QeBannerConfig::GetNewCharacterPackageList().empty()) << "without a promotion";
}

} // namespace

namespace
{

// Every lobby picture the shipped banner file names is in the lobby's textures, for the strip and
// for the offer pages, so no shipped banner or page falls back to the stand-by picture.
TEST(BannerTypeDataContent, EveryLobbyPictureItNamesShips)
{
    QeXml xml;
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/tables/Tables/BannerTypeData.xml");
    std::stringstream text;
    text << in.rdbuf();
    xml.LoadXml(text.str());
    std::vector<std::string> pictures;
    for (const QeXmlNode& node : xml.GetAllChildData("BannerTypeData"))
    {
        std::string lobbyTexture;
        // Nodes without a LobbyTexture of their own are passed over, so they add no picture to
        // look for.
        if (node.GetAttr("LobbyTexture", lobbyTexture))
            pictures.push_back(lobbyTexture);
    }
    // A file that could not be opened gives empty text and no pictures. Without this check the
    // loop below would have nothing to test and the test would pass.
    ASSERT_GE(pictures.size(), 10u);
    const std::string textures = std::string(VH_SOURCE_DIR) + "/content/lobby/Textures/";
    // Each name stands for two files: Fox needs UIL_EventBanner_Fox.png and
    // ShopBanner/Popup_EventBanner_Fox.png. The checks do not stop at the first failure, so one
    // run reports every missing picture.
    for (const std::string& picture : pictures)
    {
        EXPECT_TRUE(std::filesystem::exists(textures + "UIL_EventBanner_" + picture + ".png")) << picture;
        EXPECT_TRUE(std::filesystem::exists(textures + "ShopBanner/Popup_EventBanner_" + picture + ".png"))
            << picture;
    }
}

} // namespace
