/*
 * Runs the opening, closing and redrawing of a shop tab, and fills the tabs that stack product
 * blocks in a table. Init binds the scroll view and has to come before _ChangePart, which
 * subscribes to purchase refreshes and then calls SetData. A table tab's SetData gets its blocks
 * through Block, hands each its products and ends with RepositionTable. Refreshes lead back to
 * SetData, at once or after a server reply, so it must stand being repeated: blocks are kept in
 * their slots and only given their data again.
 */
#include "lobby/shop/QeUIL_ShopPart.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SmallTables.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITable.h"
#include "lobby/shop/QeUIL_ShopCategoryItem.h"
#include "model/records/Goods.h"
#include "model/records/PlayMode.h"
#include "model/state/QePurchaseManager.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIScrollView.h"

#include <array>
#include <string>

namespace
{

using P = ProductName;

// Array order is the order in which the block receives the products. The size is deduced, so a new
// entry needs no count changed here or in IdsOf.
constexpr std::array kGemProducts{P::GEM_80,   P::GEM_250,  P::GEM_500,  P::GEM_1200,
                                  P::GEM_2500, P::GEM_6500, P::GEM_14000};
constexpr std::array kGoldProducts{P::GOLD_5600, P::GOLD_31500, P::GOLD_70000, P::GOLD_154000};
// These go to the block as ProductName values, not as ids like the gem and gold packs.
constexpr std::array kItemProducts{P::EXPERT_RESEARCH_SUPPORT,
                                   P::RESEARCH_SUPPORT,
                                   P::TOURNAMENT_TICKET_SUPPORT,
                                   P::EXPERIMENT_MEMORY_500,
                                   P::EXPERIMENT_MEMORY_2000,
                                   P::EXPERIMENT_MEMORY_5000,
                                   P::REVIVE_1000,
                                   P::TOURNAMENT_TICKET_1,
                                   P::TOURNAMENT_TICKET_10,
                                   P::NICKNAME_CHANGE_TICKET,
                                   P::SEASON_VOTE_BY_GOLD_1,
                                   P::SEASON_VOTE_BY_GEM_1,
                                   P::SEASON_VOTE_BY_GORRIN_POINT_1,
                                   P::SEASON_VOTE_BY_GOLD_10,
                                   P::SEASON_VOTE_BY_GEM_10,
                                   P::SEASON_VOTE_BY_GORRIN_POINT_10,
                                   P::SEASON_VOTE_BY_GOLD_100,
                                   P::SEASON_VOTE_BY_GEM_100,
                                   P::SEASON_VOTE_BY_GORRIN_POINT_100};

// Gives one id per name in the same order, so the four gold packs yield four ids.
template <size_t N> std::vector<std::string> IdsOf(const std::array<ProductName, N>& names)
{
    std::vector<std::string> ids;
    ids.reserve(N);
    for (ProductName name : names)
        ids.push_back(QeProductConfig::GetProductId(name));
    return ids;
}

// The bread-finding skill every character has from the start: the shop never sells it.
constexpr int32_t kFindBreadSpecialty = 6001;

// The view is taken by value because the coroutine outlives the call that starts it; a reference
// parameter could dangle after the wait. The view may also be destroyed during that frame, so it
// is resolved only afterwards.
engine::Routine DelayReposition(engine::Ref<QeUIScrollView> view)
{
    co_await engine::NextFrame{};
    if (QeUIScrollView* scrollView = view.Get())
        scrollView->RePosition();
}

} // namespace

void QeUIL_ShopPart::_ChangePart()
{
    // The callback holds a Ref, not a raw pointer, so a refresh that comes after the part is
    // destroyed finds null and does nothing.
    const engine::Ref<QeUIL_ShopPart> self(this);
    _onRefresh = std::make_shared<engine::Subscription>(QePurchaseManager::Instance().AddOnRefresh(
        [self]
        {
            if (QeUIL_ShopPart* part = self.Get())
                part->OnRefresh();
        }));
    if (QeUIScene* scene = p_scene())
        scene->_ChangeScene(scene->p_curPart());
    // Virtual: this draws the derived tab's content.
    SetData();
}

void QeUIL_ShopPart::_ClosePart()
{
    // Cancel comes before the reset because a copy of the part would share this subscription, and
    // letting go of one pointer would not end it. The null check allows closing a tab that was
    // never opened.
    if (_onRefresh)
        _onRefresh->Cancel();
    _onRefresh.reset();
}

void QeUIL_ShopPart::Init(QeUIScrollView* scrollView)
{
    _bindScrollView = engine::Ref<QeUIScrollView>(scrollView);
}

void QeUIL_ShopPart::SetData()
{
    StartDelayReposition();
}

void QeUIL_ShopPart::StartDelayReposition()
{
    (void)StartRoutine(DelayReposition(_bindScrollView));
}

void QeUIL_ShopTablePart::Init(QeUIScrollView* scrollView)
{
    QeUIL_ShopPart::Init(scrollView);
    if (scrollView != nullptr && scrollView->Owner() != nullptr)
        _uiTable = engine::Ref<engine::ui::UITable>(
            scrollView->Owner()->GetComponentInChildren<engine::ui::UITable>(true));
    // Init carries on after logging; Block then returns null on each draw and the tab stays
    // without blocks.
    if (_uiTable.Get() == nullptr)
        QeLogger::LogError("[QeUIL_ShopPart.Init] no table in the bound scroll view of " + Name());
}

void QeUIL_ShopTablePart::_ClosePart()
{
    QeUIL_ShopPart::_ClosePart();
    // Blocks are hidden, not destroyed, so the next opening finds them in their slots. Block
    // registers each one it makes in _blocks, so a derived tab has nothing to add here for a new
    // slot.
    for (const engine::Ref<QeUIL_ShopCategoryItem>& block : _blocks)
        if (QeUIL_ShopCategoryItem* live = block.Get())
            live->Owner()->SetActive(false);
}

QeUIL_ShopCategoryItem* QeUIL_ShopTablePart::Block(engine::Ref<QeUIL_ShopCategoryItem>& slot,
                                                   const std::string& name)
{
    // A live block is returned as it is, still inactive if _ClosePart hid it. If the block was
    // destroyed, the slot reads null and a new one is made.
    if (QeUIL_ShopCategoryItem* block = slot.Get())
        return block;
    engine::ui::UITable* table = _uiTable.Get();
    if (table == nullptr)
        return nullptr;
    auto* block = QeUIManager::Instance().CreateUI<QeUIL_ShopCategoryItem>(table->Owner(), CATEGORY_TEMPLATE);
    if (block == nullptr)
    {
        QeLogger::LogError(std::string("[QeUIL_ShopPart] no block template ") + CATEGORY_TEMPLATE);
        return nullptr;
    }
    // The tabs share one table: a name per block keeps their paths apart.
    block->Owner()->SetName(name);
    block->Init();
    // The slot is filled only after creation succeeded, so a failed attempt leaves it empty and
    // the next SetData tries again.
    slot = engine::Ref<QeUIL_ShopCategoryItem>(block);
    _blocks.push_back(slot);
    return block;
}

void QeUIL_ShopTablePart::RepositionTable()
{
    // The table is laid out at once, the scroll view around it a frame later.
    if (engine::ui::UITable* table = _uiTable.Get())
        table->Reposition();
    StartDelayReposition();
}

void QeUIL_ShopPart_IAP::SetData()
{
    // Emptied on each draw; otherwise every refresh would append the same two blocks again.
    _iapCategoryList.clear();
    if (QeUIL_ShopCategoryItem* gem = Block(_gemProductCategory, "Category_GEM"))
    {
        gem->SetData(QeE_CATEGORY_TYPE::GEM, IdsOf(kGemProducts));
        _iapCategoryList.push_back(_gemProductCategory);
    }
    if (QeUIL_ShopCategoryItem* gold = Block(_goldProductCategory, "Category_GOLD"))
    {
        gold->SetData(QeE_CATEGORY_TYPE::GOLD, IdsOf(kGoldProducts));
        _iapCategoryList.push_back(_goldProductCategory);
    }
    RepositionTable();
}

void QeUIL_ShopPart_Item::SetData()
{
    if (QeUIL_ShopCategoryItem* item = Block(_itemCategory, "Category_ITEM"))
        item->SetData(QeE_CATEGORY_TYPE::ITEM,
                      std::vector<ProductName>(kItemProducts.begin(), kItemProducts.end()));
    RepositionTable();
}

void QeUIL_ShopPart_Potential::Init(QeUIScrollView* scrollView)
{
    QeUIL_ShopTablePart::Init(scrollView);
    // A second Init replaces the cached ids instead of doubling them.
    _cachePotentialProductList.clear();
    if (const ProductDB* products = GameDB::product.get())
        for (const Varnholt::Model::Product* product :
             products->FindAllByType(Varnholt::Model::GoodsType::POTENTIAL_SKILL))
            if (product != nullptr)
                _cachePotentialProductList.push_back(product->productId);
}

void QeUIL_ShopPart_Potential::SetData()
{
    _potentialCategoryList.clear();
    std::vector<std::string> normal;
    std::vector<std::string> team;
    const ProductDB* products = GameDB::product.get();
    for (const std::string& id : _cachePotentialProductList)
    {
        // Only ids are cached, so the product and its skill row are looked up afresh on each draw.
        // A missing table, product or row all end in a null row, and that id is skipped.
        const Varnholt::Model::Product* product = products != nullptr ? products->Find(id) : nullptr;
        const PotentialSkillData* row =
            product != nullptr ? products->FindPotentialSkillData(product->goods.subType()) : nullptr;
        if (row == nullptr)
            continue;
        // Team play is tested first, so the specialty filter applies only to the other rows: a row
        // with specialty 6001 lands in the team list if its mode is TEAM and in neither list
        // otherwise.
        if (row->playMode == PlayMode::TEAM)
            team.push_back(id);
        else if (row->characterSpecialty != kFindBreadSpecialty)
            normal.push_back(id);
    }
    if (QeUIL_ShopCategoryItem* block = Block(_normalPotentialCategory, "Category_POTENTIAL_NORMAL"))
    {
        // The list is passed even when empty, so the block is always told the current state.
        block->SetData(QeE_CATEGORY_TYPE::POTENTIAL_NORMAL, std::move(normal));
        _potentialCategoryList.push_back(_normalPotentialCategory);
    }
    if (QeUIL_ShopCategoryItem* block = Block(_teamPotentialCategory, "Category_POTENTIAL_TEAM"))
    {
        block->SetData(QeE_CATEGORY_TYPE::POTENTIAL_TEAM, std::move(team));
        _potentialCategoryList.push_back(_teamPotentialCategory);
    }
    RepositionTable();
}

void QeUIL_ShopPart_Potential::OnRefresh()
{
    const engine::Ref<QeUIL_ShopPart_Potential> self(this);
    // Replaces the table tab's immediate redraw: SetData waits for the reply. The result is not
    // read here, so the redraw does not depend on what it holds.
    UserApi::RequestPotentialList(
        [self](std::shared_ptr<UserApi::PotentialSkillListResult>)
        {
            if (QeUIL_ShopPart_Potential* part = self.Get())
                part->SetData();
        });
}
