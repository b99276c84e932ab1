// The tournament point shop against the test server: the list it asks for, the drop-down of the
// kinds on sale, the order of the cells, the featured banner with its tabs, timer, slides and tap
// rule, ownership, and a purchase through the buy dialog down to the owned mark.
#include "data/lookups/GoodsLookups.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/platform/InputState.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "lobby/offer/OfferFixture.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "lobby/shop/ShopComponents.h"
#include "lobby/tournament/QeUIL_TournamentShop.h"
#include "lobby/tournament/QeUIL_TournamentShop_Banner_Item.h"
#include "lobby/tournament/QeUIL_TournamentShop_Item.h"
#include "lobby/tournament/TournamentShopComponents.h"
#include "model/records/Goods.h"
#include "model/state/QeInvenManager.h"
#include "net/api/TournamentApi.h"
#include "net/http/HttpRequest.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace offertest;
using Varnholt::Model::CharacterSkin;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;
using Type = QeUIL_TournamentShop::QeE_TYPE;

// The kind a product falls under comes from the goods type and its sub type, so the goods is built
// here with an amount of 1 and assigned after MakeProduct has set the id, the payment method and
// the price.
Product Sold(const std::string& id, GoodsType type, const std::string& subType, float price = 100.0f)
{
    Product product = MakeProduct(id, PurchaseMethod::TOURNAMENT_POINT, price);
    product.goods = Goods(type, subType, 1);
    return product;
}

// Two art books, two skins, a live skin, a statue and a title, listed out of order.
std::vector<Product> Catalogue()
{
    // Positions matter as well as contents: tests take skin_4702 as entry 1 and skin_104 as entry
    // 6, and the re-entry test drops entry 0, the title. The prices are checked too: 600 on the
    // live skin's cell, and 500 for book_a, which halves the player's 1000 points.
    return {Sold("title", GoodsType::RESEARCHER_TITLE, "TITLE_FIELD", 250.0f),
            Sold("skin_4702", GoodsType::CHARACTER_SKIN, "4702", 300.0f),
            Sold("book_b", GoodsType::OFFLINE, "ARTBOOK_02", 400.0f),
            Sold("statue", GoodsType::POWCAMP_DECO, "DECO_FLAG_01", 150.0f),
            Sold("live_402", GoodsType::LIVE2D_SKIN, "402", 600.0f),
            Sold("book_a", GoodsType::OFFLINE, "ARTBOOK_01", 500.0f),
            Sold("skin_104", GoodsType::CHARACTER_SKIN, "104", 200.0f)};
}

// Turns a product into the JSON handed to the test server. The goods code is dereferenced, so the
// product must carry one, as those from Sold do. The amount is written as 1 whatever the goods
// holds, which matches Sold.
json ProductJson(const Product& product)
{
    return {{"pid", product.productId}, {"iap", ""}, {"pm", static_cast<int>(product.purchaseMethod)},
            {"pri", product.price},     {"scp", 0},  {"gs", {{"c", *product.goods.goodsCode}, {"a", 1}}}};
}

// Each test starts with the same catalogue on both sides, the client's product table and the
// server's, and with 1000 points on both. A test that needs other data calls Serve again before
// Open, or hands a list straight to the screen's SetData.
class TournamentShopTest : public OfferFixture
{
protected:
    // The base fixture goes first because the later lines use what it prepares. The components are
    // registered before any test opens the screen, whose objects are built from them.
    void SetUp() override
    {
        OfferFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterShopComponents();
        RegisterTournamentShopComponents();
        UseProducts(Catalogue());
        // The client's own balance, separate from the one Serve gives the server. The shortage
        // test lowers this one alone to make the two disagree.
        QePlayerInfo::Instance().p_user()->tournamentPoint = 1000;
        Serve(Catalogue(), {"skin_104"});
    }

    // The server's shop list, its product table and the player's 1000 points.
    static void Serve(const std::vector<Product>& products, const std::vector<std::string>& showList)
    {
        json list = json::array();
        for (const Product& product : products)
            list.push_back(ProductJson(product));
        // The one list is sent twice, as the server's product table and as the shop's product
        // list, so whatever the shop offers can also be found when it is bought. The show list
        // names the products for the banner by id.
        server->Control("POST", "game/lobby",
                        {{"products", list},
                         {"user", {{"unm", kMe}, {"tp", 1000}}},
                         {"tournament", {{"shop", {{"productList", list}, {"showList", showList}}}}}});
    }

    // Enters the shop and returns once its list has been answered and a further frame has run, so
    // cells and banner can be read at once. It uses EXPECT and returns null on failure, because
    // gtest's ASSERT macros need a void function; callers therefore assert on the result.
    QeUIL_TournamentShop* Open()
    {
        UI().ChangeScene(QeE_UI_SCENE::L_TournamentShop);
        Step(0.0);
        QeUIL_TournamentShop* shop = UI().p_tournamentShop();
        EXPECT_NE(shop, nullptr) << logs->Text();
        if (shop != nullptr)
        {
            EXPECT_TRUE(AwaitAnswer()) << logs->Text();
        }
        // One more frame after the answer, so that what the screen does with the list is in place
        // before a test reads it.
        Step(0.0);
        return shop;
    }
    static std::vector<std::string> Ids(const std::vector<Product>& products)
    {
        std::vector<std::string> ids;
        for (const Product& product : products)
            ids.push_back(product.productId);
        return ids;
    }
    // The cells that show a product, in list order.
    static std::vector<QeUIL_TournamentShop_Item*> Cells(QeUIL_TournamentShop* shop)
    {
        // A scroll view without a list yields no cells instead of failing. Cells that are inactive
        // or hold no product are left out, so leftovers from a longer list do not count as shown.
        std::vector<QeUIL_TournamentShop_Item*> shown;
        for (QeUIL_TournamentShop_Item* cell :
             shop->p_goodsScrollView()->GetItemList<QeUIL_TournamentShop_Item>().value_or(
                 std::vector<QeUIL_TournamentShop_Item*>{}))
            if (cell->Owner()->ActiveSelf() && cell->p_product())
                shown.push_back(cell);
        return shown;
    }
    static std::vector<std::string> CellIds(QeUIL_TournamentShop* shop)
    {
        std::vector<std::string> ids;
        for (QeUIL_TournamentShop_Item* cell : Cells(shop))
            ids.push_back(cell->p_product()->productId);
        return ids;
    }
    // Searches just the cells on show, so a product hidden by the chosen kind gives null even
    // though it is on sale.
    static QeUIL_TournamentShop_Item* CellOf(QeUIL_TournamentShop* shop, const std::string& id)
    {
        for (QeUIL_TournamentShop_Item* cell : Cells(shop))
            if (cell->p_product()->productId == id)
                return cell;
        return nullptr;
    }
    // Looks at the object's own active flag and not at its parents'. A name that does not exist
    // also gives false, so a negative result does not tell a hidden object from an absent one.
    static bool Shown(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* object = root->FindDescendant(name);
        return object != nullptr && object->ActiveSelf();
    }
    // A missing object or label comes back as a marked text such as "<no Label_TP>", never as an
    // empty string. The banner test depends on this when it expects the skin name to be exactly
    // empty.
    static std::string LabelText(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* object = root->FindDescendant(name);
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no " + name + ">";
    }
    static bool DialogShown() { return QeUIPopupManager::Instance().GetActivePopup<QeUIL_Purchase_Popup>(); }
    // Reads the animator's recorded requests in the order they were made and keeps the triggers.
    // The record is not cleared here, so a second call returns the earlier triggers again with any
    // new ones after them.
    static std::vector<std::string> Triggers(QeUIL_TournamentShop_Banner_Item* item)
    {
        std::vector<std::string> fired;
        for (const engine::AnimatorRequest& request :
             item->Owner()->GetComponent<engine::Animator>()->Requests())
            if (request.kind == engine::AnimatorRequest::Kind::SetTrigger)
                fired.push_back(request.name);
        return fired;
    }
    static engine::InputState& Input() { return *engine::Services::Input(); }
    static bool PurchasePathsEmpty()
    {
        // Kept in a local so that begin and end come from the same vector. With no requests at all
        // none_of is true, which is the wanted answer.
        const std::vector<std::string> paths = Paths();
        return std::none_of(paths.begin(), paths.end(),
                            [](const std::string& path)
                            { return path.find("/purchase/") != std::string::npos; });
    }
};

TEST_F(TournamentShopTest, EnteringListsTheKindsOnSaleAndEveryProductArtBooksFirst)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // The whole request record is compared, so a second request on entry would fail as surely as a
    // wrong one.
    EXPECT_EQ(Paths(), std::vector<std::string>{"GET /api/tournament/shop"});
    EXPECT_EQ(shop->p_selectCategory(), Type::ALL);
    EXPECT_EQ(LabelText(shop->Owner(), "Label_Selected"),
              LocalizationDB::Dynamic("TOURNAMENT_SHOP_DROPDOWN_ALL"));
    EXPECT_EQ(LabelText(shop->Owner(), "Label_Recommend"), LocalizationDB::Dynamic("TOURNAMENT_44"));
    // Both art books lead in id order, the rest by goods type and then id.
    const std::vector<std::string> all{"book_a",   "book_b", "skin_104", "skin_4702",
                                       "live_402", "statue", "title"};
    EXPECT_EQ(CellIds(shop), all);

    // One row per kind on sale, in the drop-down's order, the chosen one marked.
    std::vector<Type> rows;
    // Walking the dictionary gives its keys in their stored order, so the comparison covers which
    // kinds have a row as well as their sequence. MONOLOGUE is a kind too, but with nothing of it
    // on sale it gets no row.
    for (const auto& [type, row] : shop->p_dropBoxItemDic())
        rows.push_back(type);
    EXPECT_EQ(rows, (std::vector<Type>{Type::ALL, Type::ART_BOOK, Type::LIVE2D_SKIN, Type::CHARACTER_SKIN,
                                       Type::RESEARCHER_TITLE, Type::STATUE}));
    engine::SceneObject* grid = shop->Owner()->FindDescendant("DropBox")->FindDescendant("Grid");
    // The grid must hold exactly one child per dictionary entry; a spare row left in it would
    // shift the index used next, where child 0 is ALL and child 1 is ART_BOOK.
    ASSERT_EQ(grid->ChildCount(), rows.size());
    EXPECT_EQ(LabelText(grid->Child(1), "Label"),
              LocalizationDB::Dynamic("TOURNAMENT_SHOP_DROPDOWN_ART_BOOK"));
    EXPECT_TRUE(shop->p_dropBoxItemDic().at(Type::ALL)->IsSelected());
    EXPECT_FALSE(shop->p_dropBoxItemDic().at(Type::STATUE)->IsSelected());
    auto* dropBox = shop->Owner()->FindDescendant("DropBox")->GetComponent<engine::ui::UIPanel>();
    // The panel's bottom edge follows the number of rows: six rows of 50 plus a margin of 2 put it
    // at -302. A catalogue with another number of kinds changes this figure.
    EXPECT_EQ(dropBox->Anchor(engine::ui::Side::Bottom).absolute, -(50.0f * 6 + 2));

    // The drop-down opens and closes on its button; a row chooses and closes it.
    EXPECT_FALSE(shop->IsDropBoxShown());
    shop->OnClick_Btn_Category();
    EXPECT_TRUE(shop->IsDropBoxShown());
    shop->p_dropBoxItemDic().at(Type::STATUE)->OnClick();
    EXPECT_FALSE(shop->IsDropBoxShown());
    EXPECT_EQ(shop->p_selectCategory(), Type::STATUE);
    EXPECT_TRUE(shop->p_dropBoxItemDic().at(Type::STATUE)->IsSelected());
    EXPECT_FALSE(shop->p_dropBoxItemDic().at(Type::ALL)->IsSelected());
    // The statue is sold as POWCAMP_DECO, so this also checks the mapping from goods type to
    // drop-down kind.
    EXPECT_EQ(CellIds(shop), std::vector<std::string>{"statue"});
    EXPECT_EQ(LabelText(shop->Owner(), "Label_Selected"),
              LocalizationDB::Dynamic("TOURNAMENT_SHOP_DROPDOWN_STATUE"));
    // The statue keeps its frame without a picture, and its tap opens nothing.
    QeUIL_TournamentShop_Item* statue = CellOf(shop, "statue");
    ASSERT_NE(statue, nullptr);
    EXPECT_TRUE(Shown(statue->Owner(), "Skin"));
    EXPECT_EQ(statue->Owner()
                  ->FindDescendant("Texture_Goods")
                  ->GetComponent<engine::ui::UITexture>()
                  ->MainTexture(),
              nullptr);
    statue->OnClick_Btn();
    EXPECT_FALSE(DialogShown());

    // Goes through the remaining kinds in one open screen, so each choice must replace the cells
    // of the one before. book_a is expected ahead of book_b although the catalogue lists them the
    // other way round.
    for (const auto& [type, expected] : std::vector<std::pair<Type, std::vector<std::string>>>{
             {Type::ART_BOOK, {"book_a", "book_b"}},
             {Type::CHARACTER_SKIN, {"skin_104", "skin_4702"}},
             {Type::LIVE2D_SKIN, {"live_402"}},
             {Type::RESEARCHER_TITLE, {"title"}}})
    {
        shop->SelectCategory(type);
        EXPECT_EQ(CellIds(shop), expected) << engine::Enum<Type>::Name(type);
    }
}

TEST_F(TournamentShopTest, TheOrderIsStrictAmongArtBooksAndWhateverTheInputOrder)
{
    const std::vector<Product> products = Catalogue();
    for (const Product& a : products)
    {
        // No product may come before itself. Standard sorting needs a strict order, and a
        // comparison that is true for equal elements makes its behaviour undefined.
        EXPECT_FALSE(QeUIL_TournamentShop::ComesBefore(a, a)) << a.productId;
        for (const Product& b : products)
            if (a.productId != b.productId)
            {
                // Exactly one of the two directions must hold for each pair of different products.
                // If both were false, the pair would count as equal and its order could depend on
                // how the server listed it.
                EXPECT_NE(QeUIL_TournamentShop::ComesBefore(a, b), QeUIL_TournamentShop::ComesBefore(b, a))
                    << a.productId << " " << b.productId;
            }
    }
    std::vector<Product> reversed(products.rbegin(), products.rend());
    EXPECT_EQ(Ids(QeUIL_TournamentShop::ProductsOf(products, Type::ALL)),
              Ids(QeUIL_TournamentShop::ProductsOf(reversed, Type::ALL)));
    // A kind with nothing on sale gives an empty list, not the whole catalogue.
    EXPECT_TRUE(QeUIL_TournamentShop::ProductsOf(products, Type::MONOLOGUE).empty());
}

TEST_F(TournamentShopTest, TheBannerFeaturesTheListedSkinsReversedAndCappedByItsTabs)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    auto* tabs = shop->Owner()->FindDescendant("Grid_BannerTab")->GetComponent<engine::ui::UIGrid>();
    auto* line = shop->Owner()->FindDescendant("Sprite_BannerTabLine")->GetComponent<engine::ui::UIWidget>();
    // The one featured skin of the entry fits the layout's one tab: nothing copied, nothing marked.
    EXPECT_EQ(Ids(shop->p_bannerProductList()), std::vector<std::string>{"skin_104"});
    // The layout starts with a single tab, so the cap on featured products is one until a test
    // raises the grid's limit.
    EXPECT_EQ(tabs->Owner()->ChildCount(), 1u);
    EXPECT_TRUE(shop->p_bannerTabSelectObjs().empty());
    EXPECT_FALSE(Shown(tabs->Owner()->Child(0), "Sprite_Select"));
    // Entry 6 of the catalogue is skin_104, the product the show list names.
    EXPECT_EQ(LabelText(shop->Owner(), "Label_SkinName"),
              Varnholt::Model::GoodsLookups::GetName(Catalogue()[6].goods));
    // Taken while there is one tab, as the base for the comparison after a second tab has been
    // added.
    const int lineHeight = line->Height();

    // Ids a, b, c of skins with two tabs a line feature c and b; an unknown id and a goods that is
    // no skin are skipped.
    tabs->SetMaxPerLine(2);
    // Of the five ids, skin_104, skin_4702 and live_402 remain. Reversed they are live_402,
    // skin_4702, skin_104, and the limit of two drops skin_104, the earliest listed.
    shop->SetData(Catalogue(), {"skin_104", "nothing", "statue", "skin_4702", "live_402"});
    EXPECT_EQ(Ids(shop->p_bannerProductList()), (std::vector<std::string>{"live_402", "skin_4702"}));
    EXPECT_EQ(tabs->Owner()->ChildCount(), 2u);
    ASSERT_EQ(shop->p_bannerTabSelectObjs().size(), 2u);
    EXPECT_TRUE(shop->p_bannerTabSelectObjs()[0]->ActiveSelf());
    EXPECT_FALSE(shop->p_bannerTabSelectObjs()[1]->ActiveSelf());
    // One tab more than before shortens the line by one cell height.
    EXPECT_EQ(line->Height(), lineHeight - static_cast<int>(tabs->CellHeight()));

    // No featured skin: the name is emptied and the tabs stay.
    shop->SetData(Catalogue(), {"statue"});
    EXPECT_TRUE(shop->p_bannerProductList().empty());
    EXPECT_EQ(LabelText(shop->Owner(), "Label_SkinName"), "");
    // Tabs made for an earlier list are not removed when a later one features nothing, so their
    // number can exceed that of the featured products.
    EXPECT_EQ(tabs->Owner()->ChildCount(), 2u);
}

TEST_F(TournamentShopTest, TheBannerWrapsAdvancesEveryFiveSecondsAndASwipeRestartsTheCount)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // The limit has to be raised before SetData, since the list is cut to the number of tabs when
    // it is set. With the layout's single tab there would be nothing to move through.
    shop->Owner()->FindDescendant("Grid_BannerTab")->GetComponent<engine::ui::UIGrid>()->SetMaxPerLine(3);
    shop->SetData(Catalogue(), {"skin_104", "skin_4702", "live_402"});
    ASSERT_EQ(Ids(shop->p_bannerProductList()),
              (std::vector<std::string>{"live_402", "skin_4702", "skin_104"}));
    QeUIL_TournamentShop_Banner_Item* item = shop->p_bannerItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(shop->p_curBannerProductIdx(), 0);

    // Back from the first is the last; on from the last is the first.
    shop->ShowPrevBanner();
    EXPECT_EQ(shop->p_curBannerProductIdx(), 2);
    shop->ShowNextBanner();
    EXPECT_EQ(shop->p_curBannerProductIdx(), 0);
    EXPECT_TRUE(shop->p_bannerTabSelectObjs()[0]->ActiveSelf());
    EXPECT_FALSE(shop->p_bannerTabSelectObjs()[2]->ActiveSelf());

    // Five quiet seconds advance once; a move at 4 s starts the count again.
    RunFor(4.9);
    EXPECT_EQ(shop->p_curBannerProductIdx(), 0);
    RunFor(0.2);
    EXPECT_EQ(shop->p_curBannerProductIdx(), 1);
    // About 4.1 seconds have passed since the last advance when the manual move comes. Had the old
    // count gone on, it would have run out within the next second, so index 2 still standing after
    // another 4.9 seconds proves the restart.
    RunFor(4.0);
    shop->ShowNextBanner();
    EXPECT_EQ(shop->p_curBannerProductIdx(), 2);
    RunFor(4.9);
    EXPECT_EQ(shop->p_curBannerProductIdx(), 2);
    // The timer's own step wraps like the manual one: from index 2, the last of three, to 0.
    RunFor(0.2);
    EXPECT_EQ(shop->p_curBannerProductIdx(), 0);

    // Leaving stops the count.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step(0.0);
    // The screen object outlives the scene change, which is why it can still be asked here, and
    // why a count left pending could go on moving a banner nobody sees.
    EXPECT_FALSE(shop->IsAutoAdvancePending());
}

TEST_F(TournamentShopTest, ASlideFillsTheOtherSlotAndNamesTheSkinOnceItHasPlayed)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    shop->Owner()->FindDescendant("Grid_BannerTab")->GetComponent<engine::ui::UIGrid>()->SetMaxPerLine(2);
    QeUIL_TournamentShop_Banner_Item* item = shop->p_bannerItem();
    ASSERT_NE(item, nullptr);
    // The entry's product filled slot 0 at once and named itself without a slide.
    EXPECT_NE(item->p_texture(0)->MainTexture(), nullptr);
    // This number is the slot the next product goes into, so 1 means slot 0 has just been filled.
    EXPECT_EQ(item->p_nextSetTextureNum(), 1);
    EXPECT_TRUE(Triggers(item).empty());

    shop->SetData(Catalogue(), {"skin_104", "skin_4702"});
    // The featured list is reversed, so skin_4702, entry 1 of the catalogue, comes first and
    // skin_104, entry 6, second.
    const std::string first = Varnholt::Model::GoodsLookups::GetName(Catalogue()[1].goods);
    const std::string second = Varnholt::Model::GoodsLookups::GetName(Catalogue()[6].goods);
    // Slot 1 filled: the slide back to slot 0 plays (Move01) and the name follows it.
    EXPECT_EQ(Triggers(item), std::vector<std::string>{"Move01"});
    EXPECT_NE(item->p_texture(1)->MainTexture(), nullptr);
    EXPECT_EQ(item->p_nextSetTextureNum(), 0);
    // The picture is loaded at once but the label still names skin_104, the product shown before.
    // The checks at 1.4 and 1.6 seconds bracket the moment at which the name changes.
    EXPECT_EQ(LabelText(shop->Owner(), "Label_SkinName"), second);
    RunFor(1.4);
    EXPECT_EQ(LabelText(shop->Owner(), "Label_SkinName"), second);
    RunFor(0.2);
    EXPECT_EQ(LabelText(shop->Owner(), "Label_SkinName"), first);
    // The slots alternate: this product goes into slot 0, so the other trigger fires. The earlier
    // Move01 is still in the record.
    shop->ShowNextBanner();
    EXPECT_EQ(Triggers(item), (std::vector<std::string>{"Move01", "Move02"}));

    // Disabling resets the item: the next product shows at once again, in slot 0.
    item->Owner()->SetActive(false);
    EXPECT_EQ(item->p_texture(0)->MainTexture(), nullptr);
    EXPECT_EQ(item->p_texture(1)->MainTexture(), nullptr);
    item->Owner()->SetActive(true);
    // The name callback is empty because this last part looks at slots and triggers.
    item->SetData(Catalogue()[6], [](const std::string&) {});
    EXPECT_EQ(item->p_nextSetTextureNum(), 1);
    // Still the two triggers from before the reset, so the product was shown without a slide.
    EXPECT_EQ(Triggers(item).size(), 2u);
}

TEST_F(TournamentShopTest, ABannerTapBuysButAPressThatMovedFurtherThanATapDoesNot)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    QeUIL_TournamentShop_Banner_Item* item = shop->p_bannerItem();
    ASSERT_NE(item, nullptr);
    // The pointer's presses reach the frames as the app's input does.
    engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
    Step();
    struct Case
    {
        const char* name;
        float moved;
        bool opens;
    };
    // A travel of 10 counts as a tap and 15 does not, so the limit lies between them. The refused
    // case runs first, which shows as well that the distance of one press does not carry over into
    // the next.
    for (const Case& c :
         std::vector<Case>{{"moved 15", 15.0f, false}, {"moved 10", 10.0f, true}, {"still", 0.0f, true}})
    {
        SCOPED_TRACE(c.name);
        // Removes the dialog a previous case may have opened, so that the check speaks for this
        // case alone.
        QeUIPopupManager::Instance().Clear();
        Input().MoveMouse({200.0f, 200.0f});
        Input().PressMouseButton(0);
        // Press, move and release each get a frame of their own, so that the input is seen as a
        // press that travels and not as one merged change.
        Step();
        Input().MoveMouse({200.0f + c.moved, 200.0f});
        Step();
        Input().ReleaseMouseButton(0);
        Step();
        // The handler is called directly after the release, so it has to judge by the travel of
        // the press that has just ended.
        item->OnClick_Btn();
        EXPECT_EQ(DialogShown(), c.opens) << logs->Text();
    }
    // While the slide plays the tap waits for it.
    QeUIPopupManager::Instance().Clear();
    shop->Owner()->FindDescendant("Grid_BannerTab")->GetComponent<engine::ui::UIGrid>()->SetMaxPerLine(2);
    // Two featured skins make the banner change its product, which starts a slide.
    shop->SetData(Catalogue(), {"skin_104", "skin_4702"});
    Step();
    item->OnClick_Btn();
    // The last press did not move, so this refusal comes from the running slide and not from the
    // travel rule.
    EXPECT_FALSE(DialogShown());
    // The slide is over by 1.6 seconds, and the same call then opens the dialog without a new
    // press.
    RunFor(1.6);
    item->OnClick_Btn();
    EXPECT_TRUE(DialogShown());
    // The runtime is a single instance shared by the tests, so the hook is taken out again here.
    engine::Runtime::Instance().SetInputHook({});
}

TEST_F(TournamentShopTest, OwnershipFollowsTheSkinListAndTheInventory)
{
    // Builds one skin record, taking the class from the code by integer division: 104 gives 1 and
    // 4702 gives 47.
    auto skin = [](int code, bool owned, bool live)
    {
        CharacterSkin entry;
        entry.characterSkinType = code;
        entry.characterClass = code / 100;
        entry.owned = owned;
        entry.activeLive2D = live;
        return entry;
    };
    // The records cover the combinations: 104 and 402 are owned without a live picture, 902 has
    // the live picture without being owned, and 4702 has neither. They are set before Open because
    // the cells take their owned mark from them.
    QePlayerInfo::Instance().p_characterSkins = std::vector<CharacterSkin>{
        skin(104, true, false), skin(402, true, false), skin(902, false, true), skin(4702, false, false)};
    ASSERT_NE(QePlayerInfo::Instance().p_invenManager(), nullptr);
    QePlayerInfo::Instance().p_invenManager()->Update(
        Varnholt::Model::InvenGoods(GoodsType::OFFLINE, "ARTBOOK_01", 1, kMe), true);
    struct Case
    {
        GoodsType type;
        const char* subType;
        bool owned;
    };
    // Skins are decided by the skin list and art books by the inventory. Skin 501 has no record at
    // all and counts as not owned. A live skin needs both flags, so 402 and 902 each fail for lack
    // of one.
    for (const Case& c : std::vector<Case>{{GoodsType::CHARACTER_SKIN, "104", true},
                                           {GoodsType::CHARACTER_SKIN, "4702", false},
                                           {GoodsType::CHARACTER_SKIN, "501", false},
                                           // owned, but its live picture is not active
                                           {GoodsType::LIVE2D_SKIN, "402", false},
                                           // a ticket asks only for the live picture
                                           {GoodsType::LIVE2D_SKIN_TICKET, "902", true},
                                           {GoodsType::LIVE2D_SKIN, "902", false},
                                           {GoodsType::OFFLINE, "ARTBOOK_01", true},
                                           {GoodsType::OFFLINE, "ARTBOOK_02", false}})
        EXPECT_EQ(QeUIL_TournamentShop_Item::IsHaveGoods(Goods(c.type, c.subType, 1)), c.owned)
            << engine::Enum<GoodsType>::Name(c.type) << " " << c.subType;

    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    QeUIL_TournamentShop_Item* live = CellOf(shop, "live_402");
    ASSERT_NE(live, nullptr);
    // live_402 is refused the owned mark although its skin is owned, so the price stays. The mark
    // and the price exclude each other, as the cell of skin_104 shows the other way round.
    EXPECT_FALSE(Shown(live->Owner(), "Label_Have"));
    EXPECT_TRUE(Shown(live->Owner(), "TP"));
    EXPECT_EQ(LabelText(live->Owner(), "Label_TP"), "600");
    EXPECT_TRUE(Shown(live->Owner(), "Sprite_LiveTag"));
    QeUIL_TournamentShop_Item* owned = CellOf(shop, "skin_104");
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(Shown(owned->Owner(), "Label_Have"));
    EXPECT_EQ(LabelText(owned->Owner(), "Label_Have"), LocalizationDB::Dynamic("보유중"));
    EXPECT_FALSE(Shown(owned->Owner(), "TP"));
    EXPECT_FALSE(Shown(owned->Owner(), "Sprite_LiveTag"));
    // An art book uses a different part of the cell from a skin; the two are swapped, not laid
    // over each other.
    EXPECT_TRUE(Shown(CellOf(shop, "book_a")->Owner(), "OfflineGoods"));
    EXPECT_FALSE(Shown(CellOf(shop, "book_a")->Owner(), "Skin"));
}

TEST_F(TournamentShopTest, ABoughtArtBookSendsOnePurchaseAndThenShowsAsOwned)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    QeUIL_TournamentShop_Item* book = CellOf(shop, "book_a");
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(Shown(book->Owner(), "TP"));
    book->OnClick_Btn();
    ASSERT_TRUE(DialogShown()) << logs->Text();
    QeUIL_Purchase_Popup* dialog = QeUIPopupManager::Instance().p_purchase();
    ASSERT_TRUE(dialog->IsPurchaseShown()) << dialog->p_info();
    Click(dialog->Owner(), "Button_Purchase");
    // The box comes up when the purchase has been answered, so frames are run until then rather
    // than for a fixed number.
    ASSERT_TRUE(PumpUntil([&] { return BoxShown(); })) << logs->Text();
    BoxOK();
    Step(0.0);
    const std::vector<std::string> paths = Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "GET /api/tournament/shop/purchase/book_a"), 1);
    // The same cell object is read as before the purchase: the mark has to change in place,
    // without the screen being opened again.
    EXPECT_TRUE(Shown(book->Owner(), "Label_Have")) << logs->Text();
    EXPECT_FALSE(Shown(book->Owner(), "TP"));
    EXPECT_EQ(QePlayerInfo::Instance().p_user()->tournamentPoint, 500) << "the balance the server reported";
}

TEST_F(TournamentShopTest, TooFewPointsOrAFailedPurchaseLeaveTheCellForSale)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // The server still holds 1000 points, so it would accept the purchase. The shortage has to be
    // noticed by the client, and the empty purchase record below proves that nothing was sent.
    QePlayerInfo::Instance().p_user()->tournamentPoint = 100;
    QeUIL_TournamentShop_Item* book = CellOf(shop, "book_a");
    ASSERT_NE(book, nullptr);
    book->OnClick_Btn();
    Click(QeUIPopupManager::Instance().p_purchase()->Owner(), "Button_Purchase");
    Step(0.0);
    EXPECT_TRUE(BoxShown()) << "the shortage is told";
    EXPECT_TRUE(PurchasePathsEmpty());

    // The server refuses (it holds the points): the error box, and the cell still sells.
    QePlayerInfo::Instance().p_user()->tournamentPoint = 1000;
    // Makes the server fail the purchase route. The client's balance is back at 1000 first, since
    // otherwise the client would stop the purchase itself.
    server->Control("POST", "game/lobby/fail", {{"route", "/tournament/shop/purchase/{id}"}, {"cod", 9139}});
    // The shortage box is still open and has to be closed before the second attempt.
    BoxOK();
    Step(0.0);
    book->OnClick_Btn();
    Click(QeUIPopupManager::Instance().p_purchase()->Owner(), "Button_Purchase");
    ASSERT_TRUE(PumpUntil([&] { return !PurchasePathsEmpty(); }));
    // The wait above ends when the request has been recorded, which can be before its answer has
    // been handled. The extra half second lets the refusal reach the cell; without it the checks
    // could pass too early.
    RunFor(0.5);
    EXPECT_FALSE(Shown(book->Owner(), "Label_Have"));
    EXPECT_TRUE(Shown(book->Owner(), "TP"));
}

TEST_F(TournamentShopTest, TheProductIdTravelsAsOnePercentEncodedSegment)
{
    // Each id would break the path if sent raw: a slash adds a segment, a question mark starts the
    // query, and two dots are a step up that URL handling may remove. Dots need no escaping by the
    // usual rules, so that case has to be treated on purpose.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a/b", "/api/tournament/shop/purchase/a%2Fb"},
        {"x?y=1", "/api/tournament/shop/purchase/x%3Fy%3D1"},
        {"..", "/api/tournament/shop/purchase/%2E%2E"}};
    json purchases = json::object();
    // The answers are stored under the raw ids, so the server has to decode the segment back to
    // the whole id to find one.
    for (const auto& [id, path] : cases)
        purchases[id] = {{"titleCode", 0}, {"provideResult", nullptr}};
    server->Control("POST", "game/lobby", {{"tournament", {{"purchases", purchases}}}});
    for (const auto& [id, path] : cases)
    {
        SCOPED_TRACE(id);
        auto request = TournamentApi::purchase(id);
        ASSERT_NE(request, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return request->IsDone(); }));
        const std::vector<std::string> paths = Paths();
        ASSERT_FALSE(paths.empty());
        // The record grows with each case, so the latest request is the last entry.
        EXPECT_EQ(paths.back(), "GET " + path);
        EXPECT_EQ(request->StatusCode(), 200) << "the server found the product by the whole id";
    }
}

TEST_F(TournamentShopTest, TheBackKeyRefreshesTheSummaryBeforeLeaving)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    // Empties what entering left in the presenter's loading record before the back key starts its
    // own request.
    presenter->loading.clear();
    EXPECT_TRUE(shop->_OnBack()) << "always consumed";
    ASSERT_TRUE(AwaitAnswer());
    const std::vector<std::string> paths = Paths();
    // The last request has to be the summary, so the back key does not simply change the scene.
    EXPECT_EQ(paths.back(), "GET /api/tournament/summary");
}

TEST_F(TournamentShopTest, ReenteringWhileAllIsChosenKeepsThePreviousCellsUntilAnotherKindIsChosen)
{
    QeUIL_TournamentShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(CellIds(shop).size(), 7u);
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step(0.0);
    std::vector<Product> fewer = Catalogue();
    // Drops the title, which leaves six products for the second visit.
    fewer.erase(fewer.begin());
    Serve(fewer, {"skin_104"});
    presenter->loading.clear();
    ASSERT_EQ(Open(), shop) << "the screen object is kept";
    EXPECT_EQ(shop->p_productList().size(), 6u) << "the list is asked again";
    // ALL is still the chosen kind from the first visit, and choosing the current kind again
    // returns without rebuilding the cells. The product list already holds six entries while seven
    // cells are shown.
    EXPECT_EQ(CellIds(shop).size(), 7u) << "choosing ALL again changes nothing";
    // The detour through another kind makes ALL a real change again, and the cells are then filled
    // from the new list.
    shop->SelectCategory(Type::ART_BOOK);
    shop->SelectCategory(Type::ALL);
    EXPECT_EQ(CellIds(shop).size(), 6u);
}

} // namespace
