// The shop screen as the lobby opens it: the tab row, which scroll view each tab shows, the wrap
// title row with its filter box, and the open tab alone redrawing after a purchase.
#include "data/tables/ProductRows.h"
#include "data/tables/SmallTables.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "lobby/offer/OfferFixture.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "lobby/shop/QeUIL_Shop.h"
#include "lobby/shop/QeUIL_ShopCategoryItem.h"
#include "lobby/shop/QeUIL_ShopItem.h"
#include "lobby/shop/QeUIL_ShopPart.h"
#include "lobby/shop/ShopComponents.h"
#include "model/records/Goods.h"
#include "model/records/PlayMode.h"
#include "ui/widgets/QeUITabButton.h"

#include <string>
#include <vector>

namespace
{

using namespace offertest;
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;

// Makes a product paid with gems that grants one piece. Despite the name, the tests also use it
// for memberships and potentials, since the type is passed in.
Product Ticket(const std::string& id, float price, GoodsType type, const std::string& subType)
{
    Product product = MakeProduct(id, PurchaseMethod::GEM, price);
    product.goods = Goods(type, subType, 1);
    return product;
}

// Each test opens the screen itself, so it can first put other tables in place. The potential test
// needs this, as it replaces the products before the shop draws them.
class ShopScreenTest : public OfferFixture
{
protected:
    void SetUp() override
    {
        OfferFixture::SetUp();
        RegisterLobbyShellComponents();
        RegisterShopComponents();
        // Only three products are sold here, fewer than the item tab lists, so the tests can tell
        // cells that exist from cells that are shown.
        UseProducts({Ticket("nick_ticket", 300.0f, GoodsType::TICKET, "NICKNAME_CHANGE"),
                     Ticket("support", 900.0f, GoodsType::MEMBERSHIP, "RESEARCH_SUPPORT"),
                     Ticket("expert", 2700.0f, GoodsType::MEMBERSHIP, "EXPERT_RESEARCH_SUPPORT")});
    }

    // Enters through the scene change, as the lobby does, and steps once before it reads the
    // screen. A missing screen is reported and returned as null, so the tests assert the result.
    QeUIL_Shop* Open(QeE_UI_PART part)
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Shop, part);
        Step(0.0);
        QeUIL_Shop* shop = UI().p_shopUI();
        EXPECT_NE(shop, nullptr) << logs->Text();
        return shop;
    }
    // Looks at the parents as well, because an anchor counts as visible only if nothing above it
    // is switched off.
    static bool Shown(engine::SceneObject* object)
    {
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Uses each cell's own flag, so the count does not depend on whether the block around the
    // cells is visible.
    static size_t ShownCells(const QeUIL_ShopCategoryItem& block)
    {
        size_t shown = 0;
        for (const auto& cell : block.p_shopItemList())
            shown += cell.Get() != nullptr && cell->Owner()->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // A missing button or label gives a marker text with both names, so the comparison fails with
    // a readable message instead of a null access.
    static std::string TabText(QeUIL_Shop* shop, const std::string& tab, const std::string& label)
    {
        engine::SceneObject* button = shop->Owner()->FindDescendant(tab);
        engine::SceneObject* object = button != nullptr ? button->FindDescendant(label) : nullptr;
        auto* text = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return text != nullptr ? text->Text() : "<no " + tab + "/" + label + ">";
    }
    void ClickTab(QeUIL_Shop* shop, const std::string& tab)
    {
        engine::SceneObject* object = shop->Owner()->FindDescendant(tab);
        ASSERT_NE(object, nullptr) << tab;
        auto* button = object->GetComponent<QeUITabButton>();
        ASSERT_NE(button, nullptr) << tab << " is wired as a tab";
        // Lets the click count without any time passing, as the Step that follows advances by 0.0.
        button->_delayTime = 0.0f;
        button->OnClick();
        Step(0.0);
    }
};

TEST_F(ShopScreenTest, EveryTabIsTitledAndBoundToItsScrollView)
{
    QeUIL_Shop* shop = Open(QeE_UI_PART::L_Shop_Item);
    ASSERT_NE(shop, nullptr);
    // The loop runs over the shop's own tab list, so a tab added there is checked without a change
    // here.
    for (const QeUIL_Shop::TabInfo& info : QeUIL_Shop::TabInfoList())
    {
        SCOPED_TRACE(info.tabButton);
        // The selected and the unselected look have a label each, and both need the title or it
        // would vanish when the tab changes state.
        EXPECT_EQ(TabText(shop, info.tabButton, "Label_Selected"), LocalizationDB::Dynamic(info.titleKey));
        EXPECT_EQ(TabText(shop, info.tabButton, "Label_UnSelected"), LocalizationDB::Dynamic(info.titleKey));
        QeUIL_ShopPart* part = shop->Part(info.part);
        ASSERT_NE(part, nullptr) << logs->Text();
        // The tabs share two scroll views, and the wrap flag decides which of them a part must be
        // bound to.
        EXPECT_EQ(part->p_bindScrollView(), info.wrap ? shop->p_wrapScrollView() : shop->p_tableScrollView());
    }
    // Without this check the loop would also pass if both views were the same object or both were
    // null.
    EXPECT_NE(shop->p_tableScrollView(), shop->p_wrapScrollView());
}

// Starts on the skin tab so that the click has to swap the views: one anchor goes on and the other
// off, and they are not shown together.
TEST_F(ShopScreenTest, TheSkinTabShowsTheWrapViewAndTheItemTabTheTable)
{
    QeUIL_Shop* shop = Open(QeE_UI_PART::L_Shop_Skin);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(Shown(shop->p_wrapAnchor()));
    EXPECT_FALSE(Shown(shop->p_tableAnchor()));
    EXPECT_EQ(shop->p_curPart(), QeE_UI_PART::L_Shop_Skin);

    ClickTab(shop, "BTN_Item");
    EXPECT_EQ(shop->p_curPart(), QeE_UI_PART::L_Shop_Item);
    EXPECT_TRUE(Shown(shop->p_tableAnchor()));
    EXPECT_FALSE(Shown(shop->p_wrapAnchor()));

    // A part that is no tab leaves the views as they are.
    shop->ShowScrollViewAnchor(QeE_UI_PART::L_Character_All);
    EXPECT_TRUE(Shown(shop->p_tableAnchor()));
    EXPECT_FALSE(Shown(shop->p_wrapAnchor()));
}

TEST_F(ShopScreenTest, TheItemTabFillsItsBlockAndOnlyTheOpenTabRedrawsOnAPurchase)
{
    QeUIL_Shop* shop = Open(QeE_UI_PART::L_Shop_Item);
    ASSERT_NE(shop, nullptr);
    // Part hands out the base type, so the cast also checks that the right kind of part sits
    // behind this tab.
    auto* items = dynamic_cast<QeUIL_ShopPart_Item*>(shop->Part(QeE_UI_PART::L_Shop_Item));
    ASSERT_NE(items, nullptr);
    QeUIL_ShopCategoryItem* block = items->p_itemCategory();
    ASSERT_NE(block, nullptr) << logs->Text();
    EXPECT_EQ(block->Owner()->Parent(), items->p_uiTable()->Owner()) << "blocks stack in the shared table";
    // A cell is made for each entry of the tab's own list, sold or not. With three products in the
    // table, 3 of the 19 cells are shown and the other 16 stay hidden.
    EXPECT_EQ(block->p_shopItemList().size(), 19u) << "one cell per listed item";
    EXPECT_EQ(ShownCells(*block), 3u) << "only the products the catalogue sells are shown, memberships too";
    EXPECT_EQ(block->p_shopItemList()[0]->PriceText(), "2700");
    EXPECT_TRUE(items->p_isSubscribed());

    ClickTab(shop, "BTN_IAP");
    auto* iap = dynamic_cast<QeUIL_ShopPart_IAP*>(shop->Part(QeE_UI_PART::L_Shop_IAP));
    ASSERT_NE(iap, nullptr);
    EXPECT_FALSE(items->p_isSubscribed()) << "a closed tab no longer listens";
    EXPECT_TRUE(iap->p_isSubscribed());
    EXPECT_FALSE(block->Owner()->ActiveSelf()) << "a closed tab hides its blocks";

    // The redraw after a purchase reaches the open tab only: the item block stays hidden, and the
    // gold-and-gem tab draws the new price.
    UseProducts({Ticket("nick_ticket", 300.0f, GoodsType::TICKET, "NICKNAME_CHANGE"),
                 Ticket("support", 950.0f, GoodsType::MEMBERSHIP, "RESEARCH_SUPPORT"),
                 Ticket("expert", 2800.0f, GoodsType::MEMBERSHIP, "EXPERT_RESEARCH_SUPPORT")});
    // Swapping the product table draws nothing by itself. The refresh tells the listeners, and by
    // now the item tab is no longer one of them.
    QePurchaseManager::Instance().ForceRefresh();
    Step(0.0);
    EXPECT_FALSE(block->Owner()->ActiveSelf());
    // The table already says 2800, so the old 2700 in the hidden block is the proof that the
    // closed tab did not redraw.
    EXPECT_EQ(block->p_shopItemList()[0]->PriceText(), "2700");

    ClickTab(shop, "BTN_Item");
    EXPECT_TRUE(block->Owner()->ActiveSelf());
    EXPECT_EQ(block->p_shopItemList()[0]->PriceText(), "2800") << "reopening draws afresh";
    EXPECT_EQ(items->p_itemCategory(), block) << "the block is made once and reused";
    EXPECT_EQ(block->p_shopItemList().size(), 19u);
}

TEST_F(ShopScreenTest, TheWrapTitleRowFillsItsFilterBoxAndSelectsTheFirstEntryAtOnce)
{
    QeUIL_Shop* shop = Open(QeE_UI_PART::L_Shop_Skin);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->p_shopComboBox(), nullptr) << logs->Text();
    // Collects each call of the callback, so the size check below shows that it ran exactly once.
    std::vector<QeDropDownValue> chosen;
    // Each entry pairs a value with its label. The first one is selected inside this call, so its
    // value reaches the callback before anyone touches the box.
    shop->ShowWrapContentCategory("스킨",
                                  {{QeE_UI_PART::L_Shop_Skin, "보유"}, {QeE_UI_PART::L_Shop_Item, "전체"}},
                                  [&chosen](QeDropDownValue value) { chosen.push_back(value); });
    EXPECT_TRUE(Shown(shop->p_wrapTitle()));
    engine::SceneObject* title = shop->p_wrapTitle()->FindDescendant("Label_Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::ui::UILabel>()->Text(), "스킨");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(chosen[0] == QeDropDownValue(QeE_UI_PART::L_Shop_Skin));
    EXPECT_EQ(shop->p_shopComboBox()->p_cacheDataList().size(), 2u);
}

// The type ties the row to the product whose subtype has the same text. A product without such a
// row appears in neither block.
PotentialSkillData Potential(const std::string& type, int32_t specialty, PlayMode mode)
{
    PotentialSkillData row;
    row.type = type;
    row.characterSpecialty = specialty;
    row.playMode = mode;
    return row;
}

// Of six products three are sold: DETECT for normal play, WIDE_HEAL and TEAM_BREAD for team play.
// FINDBREAD and TEAM_BREAD share the specialty 6001, yet only the normal-play row is dropped.
TEST_F(ShopScreenTest, PotentialsSplitByPlayModeAndTheBreadFinderIsNeverSoldForNormalPlay)
{
    auto table = std::make_shared<ProductDB>();
    // The last two products belong in neither block: one is a potential without a row, the other
    // is a ticket and no potential at all.
    table->products = {Ticket("pot_bread", 2.5f, GoodsType::POTENTIAL_SKILL, "FINDBREAD"),
                       Ticket("pot_detect", 2.5f, GoodsType::POTENTIAL_SKILL, "DETECT"),
                       Ticket("pot_heal", 2.5f, GoodsType::POTENTIAL_SKILL, "WIDE_HEAL"),
                       Ticket("pot_team_bread", 2.5f, GoodsType::POTENTIAL_SKILL, "TEAM_BREAD"),
                       Ticket("pot_unlisted", 2.5f, GoodsType::POTENTIAL_SKILL, "NO_ROW"),
                       Ticket("nick_ticket", 300.0f, GoodsType::TICKET, "NICKNAME_CHANGE")};
    table->potentialSkills = {Potential("FINDBREAD", 6001, PlayMode::NORMAL),
                              Potential("DETECT", 6002, PlayMode::NORMAL),
                              Potential("WIDE_HEAL", 6003, PlayMode::TEAM),
                              // A team-play row is sold whatever its skill.
                              Potential("TEAM_BREAD", 6001, PlayMode::TEAM)};
    // Has to be in place before the shop opens, because the blocks are checked straight after
    // opening and nothing refreshes them in between.
    GameDB::product = table;
    QeUIL_Shop* shop = Open(QeE_UI_PART::L_Shop_Potential);
    ASSERT_NE(shop, nullptr);
    auto* potentials = dynamic_cast<QeUIL_ShopPart_Potential*>(shop->Part(QeE_UI_PART::L_Shop_Potential));
    ASSERT_NE(potentials, nullptr);
    QeUIL_ShopCategoryItem* normal = potentials->p_normalPotentialCategory();
    QeUIL_ShopCategoryItem* team = potentials->p_teamPotentialCategory();
    ASSERT_NE(normal, nullptr) << logs->Text();
    ASSERT_NE(team, nullptr);
    // Counts the cells made, not those shown, so a product that is left out must not get even a
    // hidden cell.
    EXPECT_EQ(normal->p_shopItemList().size(), 1u)
        << "the bread finder and the product without a row left out";
    EXPECT_EQ(team->p_shopItemList().size(), 2u);
    EXPECT_EQ(normal->TitleLabel()->Text(),
              CategoryTypeExtension::GetCategoryName(QeE_CATEGORY_TYPE::POTENTIAL_NORMAL));
    EXPECT_EQ(team->TitleLabel()->Text(),
              CategoryTypeExtension::GetCategoryName(QeE_CATEGORY_TYPE::POTENTIAL_TEAM));
    EXPECT_TRUE(normal->Owner()->ActiveSelf());
    EXPECT_TRUE(team->Owner()->ActiveSelf());
}

} // namespace
