// The shop's goods cell and its builder: the price row and its lock, discounts and grade marks of
// the cell itself; then each renderer's lock order (a later reason wins), the sale marks, and the
// clicks that lead through the confirmation to the purchase on the test server.
#include "core/QeXml.h"
#include "data/XmlTable.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SmallTables.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/math/Rect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/offer/OfferFixture.h"
#include "lobby/shop/ProductRenderer.h"
#include "lobby/shop/QeShopItemBuildManager.h"
#include "lobby/shop/QeUIL_ShopCategoryItem.h"
#include "lobby/shop/QeUIL_ShopItem.h"
#include "lobby/shop/QeUIL_Simple_Purchase_Popup.h"
#include "lobby/shop/ShopComponents.h"
#include "model/records/Goods.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace offertest;
using Varnholt::Model::Character;
using Varnholt::Model::CharacterSkin;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Varnholt::Model::PurchaseHistory;

// The one test character and its skins. SetUp repeats these codes in its XML rows, and the
// character sale test spells 31 as a goods subtype, so a change here has to be made in those texts
// too.
constexpr int kArden = 31;
constexpr int kBaseSkin = 3101;
constexpr int kRareSkin = 3102;
constexpr int kChildSkin = 3103;

// Starts from the fixture's MakeProduct and then replaces the goods, so one call states both how a
// product is paid for and what it grants. Some cells draw the amount: a potential's shown days are
// worked out from it.
Product Goods_(const std::string& id, PurchaseMethod method, float price, GoodsType type,
               const std::string& subType, int amount = 1)
{
    Product product = MakeProduct(id, method, price);
    product.goods = Goods(type, subType, amount);
    return product;
}

// The owned flag sits on the skin record handed to RenderSkin and is separate from the owned skins
// given to Catalogue. A parent of 0 means that no base skin is needed.
CharacterSkin Skin(int type, bool owned = false, int parent = 0)
{
    CharacterSkin skin;
    skin.characterClass = kArden;
    skin.characterSkinType = type;
    skin.owned = owned;
    skin.parentSkin = parent;
    return skin;
}

// SetUp gives each test a fresh cell, the character table and the format texts. Products and
// ownership are left to the tests, which put them in place before they render, because the builder
// looks them up while it draws.
class ShopItemTest : public OfferFixture
{
protected:
    void SetUp() override
    {
        OfferFixture::SetUp();
        // NewCell, at the end of SetUp, looks for a QeUIL_ShopItem on the object it creates, so
        // the shop's components are registered first.
        RegisterShopComponents();
        QeXml xml;
        // Three skins of one character, each with its own grade. 3103 names 3102 as its parent,
        // which gives the lock test a skin whose base skin can be missing.
        xml.LoadXml(R"(<CharacterSkinData>
            <S1 SkinCode="3101" CharacterType="31" DefaultSkin="true" Grade="Common"/>
            <S2 SkinCode="3102" CharacterType="31" Grade="Rare"/>
            <S3 SkinCode="3103" CharacterType="31" ParentSkinKey="3102" Grade="Uncommon"/>
            </CharacterSkinData>)");
        // The class row has to agree with the XML above: its default skin is one of the listed
        // skins, and each listed code has a row.
        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData arden;
        arden.characterNum = kArden;
        arden.defaultSkinCode = kBaseSkin;
        arden.skins = {kBaseSkin, kRareSkin, kChildSkin};
        characters->characterClasses.push_back(arden);
        for (const QeXmlNode& node : xml.GetAllChildData("CharacterSkinData"))
            characters->characterSkins.emplace_back(XmlRow(node, "CharacterSkinData"));
        // GameDB::character is shared by all tests. Assigning it in SetUp gives each test its own
        // table instead of one left by an earlier test.
        GameDB::character = characters;
        // The format rows the cells fill in: a text without its row is shown unformatted.
        std::string rows;
        // The doubled backslash keeps the line break inside the league text as two characters. A
        // real newline there would cut the row in two, since a newline ends a row.
        for (const char* key : {"{0}일", "x5 {0}", "x4.5 {0}", "{0} 리그부터\\n구매 가능", "{0}%"})
        {
            rows += key;
            // A row is the key followed by fifteen copies of itself, joined by the separator's
            // three UTF-8 bytes. Whichever column is read gives the key back, so a test can expect
            // the key with {0} filled in, as "1일" from "{0}일".
            for (int column = 0; column < 15; ++column)
                rows += std::string("\xE2\x94\x83") + key;
            rows += "\n";
        }
        LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>(
            "StartGameText.txt", std::vector<uint8_t>(rows.begin(), rows.end())));
        // The tests compare Korean texts, so the language is set here instead of being left to a
        // default.
        LocalizationDB::SetLanguage(SupportLanguage::Korean);
        cell = NewCell();
    }

    // Uses EXPECT because gtest's fatal ASSERT works only in functions that return void. A cell
    // object that could not be created is reported and comes back as null, which is why many tests
    // assert the cell first.
    QeUIL_ShopItem* NewCell()
    {
        engine::SceneObject* object = UI().CreateUI(UI().p_goUIRoot(), "UIL_ShopItem");
        EXPECT_NE(object, nullptr) << logs->Text();
        if (object == nullptr)
            return nullptr;
        auto* item = object->GetComponent<QeUIL_ShopItem>();
        EXPECT_NE(item, nullptr);
        item->Init();
        return item;
    }
    // The catalogue as the product answer leaves it.
    static void Catalogue(std::vector<Promotion> promotions, std::vector<PurchaseHistory> histories = {},
                          std::vector<int> ownClasses = {}, std::vector<CharacterSkin> ownSkins = {})
    {
        // Owned characters are given as bare class numbers and wrapped here, with only the class
        // set. Skins come as whole records because their own flags matter.
        std::vector<Character> owned;
        for (int characterClass : ownClasses)
        {
            Character character;
            character.characterClass = characterClass;
            owned.push_back(character);
        }
        // The call replaces the earlier state, and an argument left out arrives as an empty list.
        // The skin lock test relies on that: its rows go from an owned character to none within
        // one test.
        QeProductManager::Instance().UpdateAllProduct({}, std::move(promotions), {}, std::move(histories),
                                                      std::move(owned), std::move(ownSkins), std::nullopt);
    }
    // Only the product id is set; the other fields keep their defaults.
    static PurchaseHistory Bought(const std::string& id)
    {
        PurchaseHistory history;
        history.productId = id;
        return history;
    }
    // A popup that exists but is hidden counts as not open. A check for null therefore holds both
    // when no popup was made and when one was closed earlier, as in the character sale test.
    static QeUIL_Simple_Purchase_Popup* Confirmation()
    {
        QeUIL_Simple_Purchase_Popup* popup = QeUIPopupManager::Instance().p_simplePurchase();
        return popup != nullptr && popup->Owner()->ActiveInHierarchy() ? popup : nullptr;
    }
    // Reads the object's own active flag and not that of its parents, so a tag inside a hidden
    // cell can still count as shown. A null object counts as not shown.
    static bool Shown(engine::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }
    // Sends a click through the cell's real button, so the wiring is tested along with the
    // handler. A failed ASSERT in here leaves only this helper, not the calling test.
    void ClickCell()
    {
        auto* button = cell->Owner()->GetComponent<QeUIButton>();
        ASSERT_NE(button, nullptr) << "the cell is wired as a button";
        // With no delay the click needs no time to pass, which matters because the Step below
        // advances the clock by 0.0.
        button->_delayTime = 0.0f;
        button->OnClick();
        Step(0.0);
    }
    // No purchase request reached the server.
    static bool PurchasePathsEmpty()
    {
        // Requests are matched by the word "purchase" anywhere in the path, so the check does not
        // depend on the rest of the address. With no requests at all the answer is true.
        const std::vector<std::string> paths = Paths();
        return std::none_of(paths.begin(), paths.end(),
                            [](const std::string& path)
                            { return path.find("purchase") != std::string::npos; });
    }
    static QeShopItemBuildManager& Builder() { return QeShopItemBuildManager::Instance(); }

    // Null until SetUp has made the cell. The tests render into this one cell again and again, so
    // what a render fails to reset shows up in the next check.
    QeUIL_ShopItem* cell = nullptr;
};

// A lock has two parts, a text on the cell and a flag. SetPriceLabel looks at the flag: if it is
// set, the call clears it, keeps the lock text and writes no price; if it is clear, the price is
// written and the lock text goes.
TEST_F(ShopItemTest, ThePriceRowLocksOnAnEmptyPriceAndKeepsALockSetJustBefore)
{
    ASSERT_NE(cell, nullptr);
    // Having no price can be spelled in two ways, as an empty text or as "0", and both must lock
    // the cell.
    for (const char* price : {"", "0"})
    {
        SCOPED_TRACE(price);
        cell->RenderItem("Ticket", "Common", "N", "desc", price, "Common_Icon_Gem", false);
        EXPECT_EQ(cell->LockText(), "구매불가");
        EXPECT_FALSE(Shown(cell->AssetIcon()->Owner())) << "no currency icon beside a lock";
        EXPECT_EQ(cell->PriceText(), "");
    }

    // The loop left the cell locked, so a real price here also shows that the next render brings
    // back both the price and its icon.
    cell->RenderItem("Ticket", "Common", "N", "desc", "300", "Common_Icon_Gem", false);
    EXPECT_EQ(cell->LockText(), "");
    EXPECT_EQ(cell->PriceText(), "300");
    EXPECT_TRUE(Shown(cell->AssetIcon()->Owner()));
    EXPECT_EQ(cell->AssetIcon()->SpriteName(), "Common_Icon_Gem");

    // The two price calls are identical, yet the first is used up by the lock and only the second
    // writes 500. Code that wants the lock to last must not set the price twice after it.
    cell->SetActiveLock("보유중");
    cell->SetPriceLabel("500", "Common_Icon_Gold");
    EXPECT_EQ(cell->LockText(), "보유중") << "the price call only clears the lock flag";
    EXPECT_EQ(cell->PriceText(), "");
    EXPECT_FALSE(cell->IsActiveLock());
    cell->SetPriceLabel("500", "Common_Icon_Gold");
    EXPECT_EQ(cell->PriceText(), "500") << "a second call writes the price";

    // A lock set before RenderItem is lost, so it has to be set after the render to stay.
    cell->SetActiveLock("보유중");
    cell->RenderItem("Ticket", "Common", "N", "desc", "300", "Common_Icon_Gem", false);
    EXPECT_EQ(cell->LockText(), "") << "a render begins by clearing the lock";
    EXPECT_EQ(cell->PriceText(), "300");
}

// SetDiscount receives only the new price. The old one, 1000, comes from what the render before it
// left in the cell, so a render has to come first.
TEST_F(ShopItemTest, ADiscountStrikesTheOldPriceUnlessTheCellIsLocked)
{
    ASSERT_NE(cell, nullptr);
    cell->RenderItem("Pack", "Common", "G", "", "1000", "Common_Icon_Gold", false);
    cell->SetDiscount(800);
    EXPECT_TRUE(Shown(cell->Discount()));
    // The cell closes the strike markup with [-], while the confirmation popup closes it with
    // [/s]. Both texts are compared exactly, so the two forms cannot be exchanged.
    EXPECT_EQ(cell->DiscountLabel()->Text(), "[s]1000[-]");
    EXPECT_EQ(cell->PriceText(), "800");

    cell->RenderItem("Pack", "Common", "G", "", "1000", "Common_Icon_Gold", false);
    EXPECT_FALSE(Shown(cell->Discount())) << "a render hides the discount";
    // Placed after the render, which would otherwise clear the lock. Neither the rendered 1000 nor
    // the discounted 800 may show beside the lock text.
    cell->SetActiveLock("보유중");
    cell->SetDiscount(800);
    EXPECT_FALSE(Shown(cell->Discount()));
    EXPECT_EQ(cell->PriceText(), "");
}

// The texture window's origin belongs to the skin and its size to the cell. The grade decides only
// the frame: it is hidden for Common and drawn with the grade's own sprite for Rare.
TEST_F(ShopItemTest, SkinCellsShowTheGradeFrameAboveCommonAndMoveOnlyTheWindowOrigin)
{
    ASSERT_NE(cell, nullptr);
    // Taken before the first render, because both renders below are compared with the window as it
    // was created.
    const engine::Rect before = cell->ProductTexture()->UVRect();
    cell->RenderCharacterSkinItem("Base", nullptr, "100", "Common_Icon_Gem",
                                  static_cast<int>(CharacterSkinData::QeE_GRADE::Common), engine::Rect{});
    EXPECT_FALSE(Shown(cell->GradeBg()->Owner()));
    EXPECT_FALSE(Shown(cell->GradeLine()->Owner()));
    EXPECT_EQ(cell->ProductTexture()->UVRect().xMin, before.xMin) << "an empty rectangle leaves the window";
    EXPECT_EQ(cell->ProductTexture()->UVRect().Width(), before.Width());
    EXPECT_EQ(cell->ProductTexture()->Owner()->LocalPosition().x, 4.0f);

    // The rectangle's size of 0.3 by 0.3 is given so that it can be seen to have no effect: only
    // its corner, 0.25 and 0.5, reaches the window.
    cell->RenderCharacterSkinItem("Rare", nullptr, "100", "Common_Icon_Gem",
                                  static_cast<int>(CharacterSkinData::QeE_GRADE::Rare),
                                  engine::Rect::FromMinSize({0.25f, 0.5f}, {0.3f, 0.3f}));
    EXPECT_TRUE(Shown(cell->GradeBg()->Owner()));
    EXPECT_TRUE(Shown(cell->GradeLine()->Owner()));
    EXPECT_EQ(cell->GradeBg()->SpriteName(),
              CharacterDB::GetSkinGradeBgSprite(CharacterSkinData::QeE_GRADE::Rare));
    EXPECT_EQ(cell->ProductTexture()->UVRect().xMin, 0.25f);
    EXPECT_EQ(cell->ProductTexture()->UVRect().yMin, 0.5f);
    EXPECT_FLOAT_EQ(cell->ProductTexture()->UVRect().Width(), before.Width()) << "the window keeps its size";

    // A skin render moves the texture to x = 4. Since the same cell can draw goods next, the goods
    // render has to set 0 again or its picture would stay shifted.
    cell->RenderItem("Ticket", "Common", "N", "", "1", "", false);
    EXPECT_EQ(cell->ProductTexture()->Owner()->LocalPosition().x, 0.0f)
        << "a goods cell puts the texture back";
}

// The builder hides the cell both for a product it does not draw as a cell, a pack, and for an id
// that is not in the table. Only the missing product is checked for a log line.
TEST_F(ShopItemTest, PacksAndMissingProductsHideTheirCell)
{
    ASSERT_NE(cell, nullptr);
    UseProducts({Goods_("pack_1", PurchaseMethod::GEM, 500.0f, GoodsType::PACK, "PACK_1")});
    Builder().RenderCategoryShopItem(cell, "pack_1");
    EXPECT_FALSE(cell->Owner()->ActiveSelf());

    // The pack has just hidden the cell. Without switching it on again, the next check would pass
    // even if the builder did nothing.
    cell->Owner()->SetActive(true);
    Builder().RenderCategoryShopItem(cell, "no_such_product");
    EXPECT_FALSE(cell->Owner()->ActiveSelf());
    EXPECT_TRUE(logs->Contains("[QeShopItemBuildManager.RenderCategoryItem] product is Null"));
}

// Several reasons can hold at once, and each later one overwrites the text of the earlier. A child
// skin without its character and its base skin meets two of them and ends with the base skin's
// text.
TEST_F(ShopItemTest, SkinLocksRunInOrderAndTheLaterReasonWins)
{
    // The last two fields are the expected texts. In each row exactly one of them is filled,
    // because a lock empties the price.
    struct Case
    {
        const char* name;
        PurchaseMethod method;
        CharacterSkin skin;
        std::vector<int> ownClasses;
        std::vector<CharacterSkin> ownSkins;
        std::string lock;
        std::string price;
    };
    // The last row is open and follows a locked one, so it also proves that a lock text does not
    // stay on the reused cell.
    const Case cases[] = {
        {"a gem skin of an owned character is open",
         PurchaseMethod::GEM,
         Skin(kRareSkin),
         {kArden},
         {},
         "",
         "900"},
        {"a gold skin shows no lock of its price but ends limited",
         PurchaseMethod::GOLD,
         Skin(kRareSkin),
         {kArden},
         {},
         "한정 스킨",
         ""},
        {"a held gem skin", PurchaseMethod::GEM, Skin(kRareSkin, true), {kArden}, {}, "보유중", ""},
        {"without the character", PurchaseMethod::GEM, Skin(kRareSkin), {}, {}, "캐릭터 미보유", ""},
        {"without the character and the base skin",
         PurchaseMethod::GEM,
         Skin(kChildSkin, false, kRareSkin),
         {},
         {},
         "스킨 미보유",
         ""},
        {"with the base skin",
         PurchaseMethod::GEM,
         Skin(kChildSkin, false, kRareSkin),
         {kArden},
         {Skin(kRareSkin, true)},
         "",
         "900"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // RenderSkin is given no product id, so the product must be found through the skin: its
        // code written as text, such as "3102", is the goods subtype.
        UseProducts({Goods_("skin", c.method, 900.0f, GoodsType::CHARACTER_SKIN,
                            std::to_string(c.skin.characterSkinType))});
        Catalogue({}, {}, c.ownClasses, c.ownSkins);
        Builder().RenderSkin(cell, c.skin);
        EXPECT_TRUE(cell->Owner()->ActiveSelf());
        EXPECT_EQ(cell->LockText(), c.lock);
        EXPECT_EQ(cell->PriceText(), c.price);
    }
}

TEST_F(ShopItemTest, ACharacterOnSaleStrikesItsPriceOnlyWhileNotOwned)
{
    const Product arden = Goods_("char_arden", PurchaseMethod::GOLD, 1000.0f, GoodsType::CHARACTER, "31");
    UseProducts({arden});
    // A rate of 20 takes a fifth off: 1000 - 200 = 800. No owned classes are passed, so the
    // character counts as not owned and the discount may show.
    Catalogue({MakePromotion("char_arden", 20)});
    Builder().RenderCategoryShopItem(cell, "char_arden");
    EXPECT_TRUE(Shown(cell->SaleTag()));
    EXPECT_TRUE(Shown(cell->Discount()));
    EXPECT_EQ(cell->DiscountLabel()->Text(), "[s]1000[-]");
    EXPECT_EQ(cell->PriceText(), "800");

    ClickCell();
    QeUIL_Simple_Purchase_Popup* popup = Confirmation();
    ASSERT_NE(popup, nullptr) << logs->Text();
    // The popup carries both prices in one text, where the cell spreads them over two labels.
    EXPECT_EQ(popup->p_data().price, "[s]1000[/s] 800");
    EXPECT_EQ(popup->p_data().spriteName, "Lobby_Shop_Characterpack_Icon");
    // The popup has to be gone before the second half, which expects that a click on an owned
    // character opens none.
    popup->Close();
    Settle();

    // The promotion is the same and only ownership changes. The sale tag follows the promotion and
    // stays, while the lock for an owned character keeps the discount off the cell.
    Catalogue({MakePromotion("char_arden", 20)}, {}, {kArden});
    Builder().RenderCategoryShopItem(cell, "char_arden");
    EXPECT_TRUE(Shown(cell->SaleTag()));
    EXPECT_FALSE(Shown(cell->Discount()));
    EXPECT_EQ(cell->LockText(), "보유중");
    ClickCell();
    EXPECT_EQ(Confirmation(), nullptr);
    EXPECT_EQ(BoxText(), "이미 보유중인 캐릭터입니다.");
}

// A purchase is known from two lists. Today's list locks the cell when it is drawn; the general
// history leaves the cell open and stops the purchase only at the click.
TEST_F(ShopItemTest, DailyProductsBoughtTodayAndSoldOutPacks)
{
    UseProducts({Goods_("daily_gold", PurchaseMethod::GEM, 30.0f, GoodsType::ASSET, "GOLD", 1000),
                 Goods_("daily_b", PurchaseMethod::GEM, 120.0f, GoodsType::ASSET, "GOLD", 5000)});
    QePurchaseManager::Instance().AddTodayPurchaseHistory("daily_gold");
    Builder().RenderCategoryShopItem(cell, "daily_gold");
    // Shown as bought: the lock text over the cover, the picture it draws (the sprite) grey.
    EXPECT_EQ(cell->LockText(), "구매완료");
    EXPECT_TRUE(Shown(cell->FadeLock())) << "the lock keeps the cover";
    EXPECT_TRUE(Shown(cell->ProductSprite()->Owner()));
    EXPECT_TRUE(cell->ProductSprite()->IsGrey());
    EXPECT_FALSE(Shown(cell->AssetIcon()->Owner()));

    // The first product left the cell locked, covered and grey, so drawing the second one in the
    // same cell also checks that a render undoes all three.
    QePurchaseManager::Instance().AddPurchaseHistory({Bought("daily_b")});
    Builder().RenderCategoryShopItem(cell, "daily_b");
    EXPECT_EQ(cell->LockText(), "") << "only today's purchases lock the cell";
    EXPECT_FALSE(Shown(cell->FadeLock()));
    EXPECT_FALSE(cell->ProductSprite()->IsGrey()) << "the reused cell is in colour again";
    // The cell looks open, so the refusal has to come from the click itself: a message box, no
    // confirmation and no request.
    ClickCell();
    EXPECT_EQ(Confirmation(), nullptr);
    // No row for this text is loaded in SetUp, so the box shows the key as it stands.
    EXPECT_EQ(BoxText(), "Lobby_LUI/Shop_Soldout_PopUp_Desc/DailyPack");
    EXPECT_TRUE(PurchasePathsEmpty());
}

TEST_F(ShopItemTest, TheFreeDailyMemoryShowsFreeWithoutAnIconInCellAndConfirmation)
{
    // The product has a price of 10, but that number must appear nowhere: both the cell and the
    // confirmation show the word for free.
    UseProducts({Goods_("daily_em", PurchaseMethod::EXPERIMENT_MEMORY, 10.0f, GoodsType::ASSET,
                        "EXPERIMENT_MEMORY", 3)});
    Builder().RenderCategoryShopItem(cell, "daily_em");
    EXPECT_EQ(cell->PriceText(), "무료");
    EXPECT_FALSE(Shown(cell->AssetIcon()->Owner()));
    ClickCell();
    QeUIL_Simple_Purchase_Popup* popup = Confirmation();
    ASSERT_NE(popup, nullptr) << logs->Text();
    EXPECT_EQ(popup->p_data().price, "무료");
    EXPECT_TRUE(popup->p_data().isFree);
}

TEST_F(ShopItemTest, APotentialShowsItsDaysAndIsCoveredBelowItsLeague)
{
    // Built by hand because the league check needs a potential row beside the product. The two are
    // tied by name: the row's type equals the product's subtype.
    auto products = std::make_shared<ProductDB>();
    products->products = {
        Goods_("pot_bread", PurchaseMethod::GOLD, 1500.0f, GoodsType::POTENTIAL_SKILL, "FINDBREAD", 3)};
    PotentialSkillData row;
    row.type = "FINDBREAD";
    row.characterSpecialty = 7;
    row.minimumLeague = Varnholt::Model::League::FOX1;
    products->potentialSkills = {row};
    GameDB::product = products;
    // NONE lies below the row's minimum, FOX1, so the cell is covered. The cover is not a price
    // lock: the price of 1500 stays readable under it.
    QePlayerInfo::Instance().p_user()->league = Varnholt::Model::League::NONE;
    Builder().RenderCategoryShopItem(cell, "pot_bread");
    EXPECT_EQ(cell->DescLabel()->Text(), "1일") << "max(1, 3 - 2)";
    EXPECT_EQ(cell->PriceText(), "1500");
    EXPECT_TRUE(Shown(cell->FadeLock()));
    // Only the fixed part of the text is looked for, since the league's name is filled in ahead of
    // it.
    EXPECT_NE(cell->FadeLockLabel()->Text().find("리그부터"), std::string::npos)
        << cell->FadeLockLabel()->Text();

    // The change is made in the table that GameDB::product already points to, so the next render
    // sees it. An amount of 9 gives 9 - 2 = 7 days, well above the lower limit of 1.
    products->products[0].goods = Goods(GoodsType::POTENTIAL_SKILL, "FINDBREAD", 9);
    // Exactly the minimum league is enough to lift the cover, so the bound is inclusive.
    QePlayerInfo::Instance().p_user()->league = Varnholt::Model::League::FOX1;
    Builder().RenderCategoryShopItem(cell, "pot_bread");
    EXPECT_EQ(cell->DescLabel()->Text(), "7일");
    EXPECT_FALSE(Shown(cell->FadeLock()));
}

// Follows one purchase from the cell through the confirmation to the server. The request list is
// read on both sides of the popup's button to show that the button, and not the cell, sends the
// request.
TEST_F(ShopItemTest, AnItemClickConfirmsAndBuysOnTheServer)
{
    UseProducts(
        {Goods_("nick_ticket", PurchaseMethod::GEM, 300.0f, GoodsType::TICKET, "NICKNAME_CHANGE", 1)});
    Shop({{"purchases", {{"nick_ticket", {{"method", "NONE"}}}}}});
    Builder().RenderCategoryShopItem(cell, "nick_ticket");
    EXPECT_EQ(cell->PriceText(), "300");
    EXPECT_EQ(cell->AssetIcon()->SpriteName(), PurcharseMethodExtension::GetSpriteName(PurchaseMethod::GEM));
    ClickCell();
    QeUIL_Simple_Purchase_Popup* popup = Confirmation();
    ASSERT_NE(popup, nullptr) << logs->Text();
    EXPECT_EQ(popup->p_data().price, "300");
    EXPECT_TRUE(PurchasePathsEmpty()) << "nothing is bought before the confirmation";
    popup->OnClick_Btn_Purchase();
    // The request is answered later, so the paths are checked only once the answer has come.
    ASSERT_TRUE(AwaitAnswer()) << logs->Text();
    EXPECT_FALSE(PurchasePathsEmpty());
}

// Returns null without calling Init if the block could not be created, so the tests assert the
// result before they use it.
QeUIL_ShopCategoryItem* NewBlock()
{
    auto* block = QeUIManager::Instance().CreateUI<QeUIL_ShopCategoryItem>(
        QeUIManager::Instance().p_goUIRoot(), "UIL_ShopCategoryItem", false);
    if (block != nullptr)
        block->Init();
    return block;
}

// Counts the active cells, not the slots. Cells beyond a shorter list stay in the block but are
// switched off, so this can be lower than the list's size, as with 4 of 6 below.
size_t ShownCells(const QeUIL_ShopCategoryItem& block)
{
    size_t shown = 0;
    for (const auto& cell : block.p_shopItemList())
        shown += cell.Get() != nullptr && cell->Owner()->ActiveSelf() ? 1 : 0;
    return shown;
}

TEST_F(ShopItemTest, ABlockKeepsItsCellsAndHidesThoseBeyondAShorterList)
{
    std::vector<Product> products;
    std::vector<std::string> ids;
    // Prices run from 100 to 105, so a cell can be recognised by its price: the fourth one must
    // show 103.
    for (int index = 0; index < 6; ++index)
    {
        ids.push_back("ticket_" + std::to_string(index));
        products.push_back(
            Goods_(ids.back(), PurchaseMethod::GEM, 100.0f + index, GoodsType::TICKET, "T", 1));
    }
    UseProducts(products);
    QeUIL_ShopCategoryItem* block = NewBlock();
    ASSERT_NE(block, nullptr) << logs->Text();
    // The list travels in a std::any, so its exact type matters: product ids as strings for this
    // category, but ProductName values for the item category in the next test.
    block->SetData(QeE_CATEGORY_TYPE::SPECIAL, std::any(ids));
    EXPECT_TRUE(block->Owner()->ActiveSelf());
    EXPECT_EQ(block->TitleLabel()->Text(),
              CategoryTypeExtension::GetCategoryName(QeE_CATEGORY_TYPE::SPECIAL));
    ASSERT_EQ(block->p_shopItemList().size(), 6u);
    EXPECT_EQ(ShownCells(*block), 6u);
    // Kept to compare addresses later: the same cell object must serve the second list, not a new
    // one that looks alike.
    const QeUIL_ShopItem* first = block->p_shopItemList()[0].Get();

    ids.resize(4);
    block->SetData(QeE_CATEGORY_TYPE::SPECIAL, std::any(ids));
    EXPECT_EQ(block->p_shopItemList().size(), 6u) << "cells are pooled, never destroyed";
    EXPECT_EQ(block->p_shopItemList()[0].Get(), first);
    EXPECT_EQ(ShownCells(*block), 4u);
    EXPECT_EQ(block->p_shopItemList()[3]->PriceText(), "103");

    // An empty list hides the whole block, not only its cells, and leaves a log line.
    block->SetData(QeE_CATEGORY_TYPE::SPECIAL, std::any(std::vector<std::string>{}));
    EXPECT_FALSE(block->Owner()->ActiveSelf());
    EXPECT_TRUE(logs->Contains("[QeUIL_ShopCategoryItem.SetShopItemList] Count is Zero"));
    EXPECT_FALSE(Shown(block->Timer()));
}

TEST_F(ShopItemTest, AnItemBlockTagsTheSupportMembershipsWithTheirValue)
{
    UseProducts(
        {Goods_("support", PurchaseMethod::GEM, 900.0f, GoodsType::MEMBERSHIP, "RESEARCH_SUPPORT", 30),
         Goods_("expert", PurchaseMethod::GEM, 2700.0f, GoodsType::MEMBERSHIP, "EXPERT_RESEARCH_SUPPORT",
                30)});
    QeUIL_ShopCategoryItem* block = NewBlock();
    ASSERT_NE(block, nullptr);
    // The cells follow the order of this list and not that of the products above, so the expert
    // membership takes the first cell.
    block->SetData(QeE_CATEGORY_TYPE::ITEM,
                   std::any(std::vector<ProductName>{ProductName::EXPERT_RESEARCH_SUPPORT,
                                                     ProductName::RESEARCH_SUPPORT}));
    ASSERT_EQ(block->p_shopItemList().size(), 2u);
    // The text comes from the format row "x5 {0}" loaded in SetUp, with the word for value filled
    // in.
    EXPECT_EQ(block->p_shopItemList()[0]->ValueTagLabel()->Text(), "x5 가치");
    EXPECT_EQ(block->p_shopItemList()[1]->ValueTagLabel()->Text(), "x4.5 가치");
    EXPECT_TRUE(Shown(block->p_shopItemList()[0]->ValueTag()));
}

// Three widths cover the three outcomes: 64 is scaled by 1.25 and drawn 80 wide, 250 is scaled by
// 0.8 and drawn 200 wide, and 96 keeps its size.
TEST_F(ShopItemTest, AProductPictureTakesItsSizeAndScalesSmallPicturesUpAndWideOnesDown)
{
    engine::SceneObject* holder = engine::SceneObject::Create("Picture", UI().p_goUIRoot());
    auto* picture = holder->AddComponent<ProductRenderer>();
    // The component needs a step before its sprite and its texture exist. The holder itself was
    // created empty.
    Step(0.0);
    ASSERT_NE(picture->p_sprite(), nullptr);
    ASSERT_NE(picture->p_texture(), nullptr);
    EXPECT_EQ(picture->p_sprite()->Owner()->Name(), "sprite");
    EXPECT_EQ(picture->p_texture()->Owner()->Name(), "texture");
    EXPECT_FALSE(picture->p_sprite()->Owner()->ActiveSelf()) << "nothing is shown before a picture is set";

    // Sets a size that differs from the picture's, so the width of 64 further down shows that
    // AutoResize took it from the sprite.
    picture->SetDimensions(120, 120);
    picture->SetSprite("Common", "Tag_Sale");
    EXPECT_EQ(picture->p_renderMode(), ProductRenderer::RenderMode::Sprite);
    EXPECT_TRUE(picture->p_sprite()->Owner()->ActiveSelf());
    EXPECT_FALSE(picture->p_texture()->Owner()->ActiveSelf());
    EXPECT_EQ(picture->p_sprite()->Depth(), picture->Depth() + 1);
    picture->AutoResize();
    EXPECT_EQ(picture->Width(), 64) << "the atlas cell's own size";
    EXPECT_FLOAT_EQ(picture->p_sprite()->Owner()->LocalScale().x, 1.25f);

    // Setting a texture switches the mode and hides the sprite, so that the two pictures are not
    // drawn together.
    picture->SetTexture(std::make_shared<engine::TextureAsset>(engine::Texture2D{"Wide", 250, 120, {}}));
    EXPECT_EQ(picture->p_renderMode(), ProductRenderer::RenderMode::Texture);
    EXPECT_FALSE(picture->p_sprite()->Owner()->ActiveSelf());
    picture->AutoResize();
    EXPECT_EQ(picture->Width(), 250);
    EXPECT_FLOAT_EQ(picture->p_texture()->Owner()->LocalScale().x, 0.8f);

    // The texture object still has the scale of 0.8 from the wide picture, so a result of 1 shows
    // that the scale is worked out anew each time.
    picture->SetTexture(std::make_shared<engine::TextureAsset>(engine::Texture2D{"Square", 96, 96, {}}));
    picture->AutoResize();
    EXPECT_FLOAT_EQ(picture->p_texture()->Owner()->LocalScale().x, 1.0f);

    // Reset also lets go of the texture, so this renderer does not keep an old picture in use.
    picture->Reset();
    EXPECT_FALSE(picture->p_texture()->Owner()->ActiveSelf());
    EXPECT_EQ(picture->p_texture()->MainTexture(), nullptr);
}

} // namespace
