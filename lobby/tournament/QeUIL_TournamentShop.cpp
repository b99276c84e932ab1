/*
 * Turns the server's shop reply into three linked views: the drop-down, the banner and the product
 * cells. _ChangeScene requests the reply and SetData stores it and passes it on; the later steps
 * read _productList and _bannerProductList, so those have to be filled first. The timer, the
 * swipes and a new list meet in SetBannerData(int), which moves the index, the banner item and the
 * tab markers together. Callbacks that may run later hold an engine::Ref to the shop and test it
 * before use. _CloseScene ends the swipe watch and the pending advance.
 */
#include "lobby/tournament/QeUIL_TournamentShop.h"

#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "lobby/event/banner/BannerPaging.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_TournamentShop_Banner_Item.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/TournamentApi.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <memory>

namespace
{
using Varnholt::Model::GoodsType;
using Varnholt::Model::Product;
using QeE_TYPE = QeUIL_TournamentShop::QeE_TYPE;

constexpr const char* kDropBoxItemTemplate = "UIL_TournamentShop_DropBox_Item";
constexpr const char* kItemTemplate = "UIL_TournamentShop_Item";

// A kind for which GoodsTypeOf gives no goods type accepts every product; otherwise the goods type
// has to match exactly. The drop-down rows and the cells share this test, so a row made for the
// current list has at least one product behind it.
bool IsListedUnder(const Product& product, QeE_TYPE type)
{
    const std::optional<GoodsType> goodsType = QeUIL_Tournament_Shop_DropBox_Item::GoodsTypeOf(type);
    return !goodsType || product.goods.goodsType() == *goodsType;
}
} // namespace

void QeUIL_TournamentShop::_Awake()
{
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Label_Selected", _selectedCategoryLabel);
    (void)QeOverlayChildren::Find(self, "DropBox", _dropBoxPanel);
    // "Grid" is looked up from the panel's object, not from the shop's, so the panel has to be
    // bound first. "Item" further down depends on "Banner" in the same way.
    if (engine::ui::UIPanel* dropBox = _dropBoxPanel.Get())
        (void)QeOverlayChildren::Find(dropBox->Owner(), "Grid", _dropBoxGrid);
    (void)QeOverlayChildren::Find(self, "ScrollView", _goodsScrollView);
    (void)QeOverlayChildren::Find(self, "Banner", _bannerTouchGesture);
    if (TouchGesture* banner = _bannerTouchGesture.Get())
        (void)QeOverlayChildren::Find(banner->Owner(), "Item", _bannerItem);
    (void)QeOverlayChildren::Find(self, "Label_SkinName", _skinNameLabel);
    (void)QeOverlayChildren::Find(self, "Grid_BannerTab", _bannerTabGrid);
    (void)QeOverlayChildren::Find(self, "Sprite_BannerTabLine", _bannerLineSpriteWidget);

    const engine::Ref<QeUIL_TournamentShop> me(this);
    (void)QeUIButton::EventClick(self, "Btn_Select",
                                 [me]
                                 {
                                     if (QeUIL_TournamentShop* shop = me.Get())
                                         shop->OnClick_Btn_Category();
                                 });
    engine::Ref<engine::ui::UILabel> recommend;
    if (engine::ui::UILabel* label = QeOverlayChildren::Find(self, "Label_Recommend", recommend))
        label->SetText(LocalizationDB::Dynamic("TOURNAMENT_44"));
    // Taken before CreateBannerTabItems first shortens the line. Later heights are worked out from
    // this value, so a tab column that grows twice doesn't have its earlier tabs subtracted again.
    if (engine::ui::UIWidget* line = _bannerLineSpriteWidget.Get())
        _default_bannerLineSpriteHeight = line->Height();
}

void QeUIL_TournamentShop::_Start()
{
    QeUIScrollView* view = _goodsScrollView.Get();
    if (view == nullptr)
        return;
    // A missing template is logged and leaves the view without a cell template; the banner and the
    // drop-down don't depend on it.
    if (auto cell = QeResourceManager::Instance().LoadPrefab(kItemTemplate, QeE_PRELOAD_TYPE::None))
        view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(cell)));
    else
        QeLogger::LogError(std::string("[QeUIL_TournamentShop] the cell template ") + kItemTemplate +
                           " is missing");
}

void QeUIL_TournamentShop::_ChangeScene(QeE_UI_PART partType)
{
    (void)partType;
    const engine::Ref<QeUIL_TournamentShop> me(this);
    ApiEndpointRequest<TournamentApi::TournamentShopResult>(
        TournamentApi::getTournamentShopProducts(),
        [me](std::shared_ptr<TournamentApi::TournamentShopResult> result)
        {
            // The reply can arrive after the shop is gone, hence the test of the reference. A null
            // reply leaves the stored products and banners as they were, while a list absent from
            // a valid reply counts as empty.
            QeUIL_TournamentShop* shop = me.Get();
            if (shop == nullptr || result == nullptr)
                return;
            shop->SetData(result->productList.value_or(std::vector<Product>{}),
                          result->showList.value_or(std::vector<std::string>{}));
        });
}

void QeUIL_TournamentShop::_CloseScene()
{
    if (_swipeWatch)
        StopRoutine(_swipeWatch);
    // An empty Routine makes the handle test false, so the next SetBannerData doesn't try to stop
    // a watch that has already ended.
    _swipeWatch = engine::Routine();
    BannerPaging::CancelAdvance(*this, _autoAdvance);
}

bool QeUIL_TournamentShop::_OnBack()
{
    // The scene change sits in the summary's callback, so the tournament screen isn't opened ahead
    // of it; the return below doesn't wait for either.
    QeTournamentManager::Instance().RequestApi_Summary(
        [] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Tournament, QeE_UI_PART::None); });
    return true;
}

void QeUIL_TournamentShop::SetData(const std::vector<Product>& productList,
                                   const std::vector<std::string>& showList)
{
    // Stored first because CreateDropBoxItems and UpdateProducts read the member, not the
    // parameter.
    _productList = productList;
    SetBannerData(showList);
    CreateDropBoxItems();
    SelectCategory(QeE_TYPE::ALL);
}

// Adds a row for each kind that has a product on sale and no row yet, then fits the panel to the
// number of rows.
void QeUIL_TournamentShop::CreateDropBoxItems()
{
    engine::ui::UIGrid* grid = _dropBoxGrid.Get();
    if (grid == nullptr)
        return;
    const std::shared_ptr<engine::ObjectTemplate> rowTemplate =
        QeResourceManager::Instance().LoadPrefab(kDropBoxItemTemplate, QeE_PRELOAD_TYPE::None);
    if (rowTemplate == nullptr)
    {
        QeLogger::LogError(std::string("[QeUIL_TournamentShop] the row template ") + kDropBoxItemTemplate +
                           " is missing");
        return;
    }
    const engine::Ref<QeUIL_TournamentShop> me(this);
    for (QeE_TYPE type : engine::Enum<QeE_TYPE>::Values())
    {
        // The map holds one row per kind, so a second entry makes no duplicates. A row stays even
        // when its kind has left the list.
        if (_dropBoxItemDic.contains(type))
            continue;
        const bool listed =
            std::any_of(_productList.begin(), _productList.end(),
                        [type](const Product& product) { return IsListedUnder(product, type); });
        if (!listed)
            continue;
        engine::SceneObject* object = rowTemplate->Instantiate(grid->Owner());
        if (object == nullptr)
            continue;
        auto* row = object->GetComponent<QeUIL_Tournament_Shop_DropBox_Item>();
        // The template may come without the row component, in which case it is added to the new
        // object here.
        if (row == nullptr)
            row = object->AddComponent<QeUIL_Tournament_Shop_DropBox_Item>();
        row->SetData(type,
                     [me](QeE_TYPE chosen)
                     {
                         if (QeUIL_TournamentShop* shop = me.Get())
                             shop->SelectCategory(chosen);
                     });
        _dropBoxItemDic[type] = engine::Ref<QeUIL_Tournament_Shop_DropBox_Item>(row);
    }
    grid->Reposition();
    if (engine::ui::UIPanel* panel = _dropBoxPanel.Get())
    {
        const engine::ui::AnchorPoint& bottom = panel->Anchor(engine::ui::Side::Bottom);
        // The bottom edge is placed below its anchor by the height of all rows plus 2, older rows
        // included. With a cell height of 40 and 3 rows the offset is -(40 * 3 + 2) = -122; the
        // cast below drops any fraction.
        const float offset = -(grid->CellHeight() * static_cast<float>(_dropBoxItemDic.size()) + 2.0f);
        panel->SetAnchorPosition(engine::ui::Side::Bottom, bottom.relative,
                                 static_cast<float>(static_cast<int>(offset)));
    }
}

void QeUIL_TournamentShop::SelectCategory(QeE_TYPE type)
{
    if (type == _selectCategory)
        return;
    _selectCategory = type;
    // Visits every row, so the former choice loses its mark in the same pass that marks the new
    // one.
    for (const auto& [category, row] : _dropBoxItemDic)
        if (QeUIL_Tournament_Shop_DropBox_Item* item = row.Get())
            item->SetSelected(category == type);
    if (engine::ui::UIPanel* panel = _dropBoxPanel.Get())
        QeOverlayChildren::SetActive(panel->Owner(), false);
    if (engine::ui::UILabel* label = _selectedCategoryLabel.Get())
        label->SetText(LocalizationDB::Dynamic(QeUIL_Tournament_Shop_DropBox_Item::TextKey(type)));
    UpdateProducts();
}

bool QeUIL_TournamentShop::ComesBefore(const Product& a, const Product& b)
{
    // Art books lead; among equals the goods type and then the product id decide, so that the
    // order is strict and total whatever the list holds.
    const bool aBook = a.goods.goodsType() == GoodsType::OFFLINE;
    const bool bBook = b.goods.goodsType() == GoodsType::OFFLINE;
    // Has to come before the numeric comparison, or art books would stand wherever the value of
    // OFFLINE puts them. If both or neither are books, the test falls through to the type and the
    // id.
    if (aBook != bBook)
        return aBook;
    const auto aType = static_cast<int32_t>(a.goods.goodsType());
    const auto bType = static_cast<int32_t>(b.goods.goodsType());
    if (aType != bType)
        return aType < bType;
    return a.productId < b.productId;
}

// Filters into a copy and sorts that, so the caller's list keeps the server's order.
std::vector<Product> QeUIL_TournamentShop::ProductsOf(const std::vector<Product>& products, QeE_TYPE type)
{
    std::vector<Product> listed;
    for (const Product& product : products)
        if (IsListedUnder(product, type))
            listed.push_back(product);
    std::sort(listed.begin(), listed.end(), ComesBefore);
    return listed;
}

void QeUIL_TournamentShop::UpdateProducts()
{
    // The view gets a list of its own; a later change to _productList reaches the cells only
    // through another call of this method.
    if (QeUIScrollView* view = _goodsScrollView.Get())
        view->SetData(std::make_shared<std::vector<Product>>(ProductsOf(_productList, _selectCategory)));
}

// Builds the banner list from the featured ids and restarts paging at the first banner. The ids
// are resolved against the local product table, not the server's product list, and an id the table
// doesn't know is skipped.
void QeUIL_TournamentShop::SetBannerData(const std::vector<std::string>& showList)
{
    _bannerProductList.clear();
    const ProductDB* table = GameDB::product.get();
    for (const std::string& id : showList)
    {
        // Without the product table no id can be resolved, so the banner list stays empty.
        if (table == nullptr)
            break;
        const auto found = std::find_if(table->products.begin(), table->products.end(),
                                        [&id](const Product& product) { return product.productId == id; });
        if (found == table->products.end())
            continue;
        const GoodsType type = found->goods.goodsType();
        if (type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN)
            _bannerProductList.push_back(*found);
    }
    // Reversed before the cut, so the ids at the end of the show list survive it. Four skins A, B,
    // C, D with a grid limit of 3 become D, C, B, and A is dropped.
    std::reverse(_bannerProductList.begin(), _bannerProductList.end());
    if (engine::ui::UIGrid* grid = _bannerTabGrid.Get())
    {
        // A negative limit is raised to 0 before the cast, which would otherwise turn it into a
        // huge size. A limit of 0 leaves no banner at all.
        const size_t cap = static_cast<size_t>(std::max(grid->MaxPerLine(), 0));
        if (_bannerProductList.size() > cap)
            _bannerProductList.resize(cap);
    }
    CreateBannerTabItems();

    if (_bannerProductList.empty())
    {
        if (engine::ui::UILabel* name = _skinNameLabel.Get())
            name->SetText("");
        return;
    }
    _curBannerProductIdx = 0;
    SetBannerData(0);
    AutoShowNextBanner();
    // An earlier watch is stopped before a new one starts, or a single swipe would be answered by
    // both and skip a banner.
    if (_swipeWatch)
        StopRoutine(_swipeWatch);
    if (TouchGesture* gesture = _bannerTouchGesture.Get())
    {
        const engine::Ref<QeUIL_TournamentShop> me(this);
        _swipeWatch = StartRoutine(gesture->CheckHorizontalSwipes(
            "Item",
            [me]
            {
                if (QeUIL_TournamentShop* shop = me.Get())
                    shop->ShowNextBanner();
            },
            [me]
            {
                if (QeUIL_TournamentShop* shop = me.Get())
                    shop->ShowPrevBanner();
            },
            false));
    }
}

void QeUIL_TournamentShop::CreateBannerTabItems()
{
    engine::ui::UIGrid* grid = _bannerTabGrid.Get();
    if (grid == nullptr)
        return;
    engine::SceneObject* holder = grid->Owner();
    // Tabs are only ever added, so a list no longer than the present column needs no work.
    if (holder->ChildCount() >= _bannerProductList.size())
        return;
    engine::SceneObject* pattern = holder->Child(0);
    if (pattern == nullptr)
    {
        QeLogger::LogError("[QeUIL_TournamentShop] the banner tab grid has no tab to copy");
        return;
    }
    // The pattern is itself the first tab, so its marker takes index 0 and the copies follow in
    // child order. The emptiness test keeps it from being entered again when the column grows
    // later.
    if (_bannerTabSelectObj_list.empty())
        _bannerTabSelectObj_list.emplace_back(QeOverlayChildren::Child(pattern, "Sprite_Select"));
    while (holder->ChildCount() < _bannerProductList.size())
    {
        engine::SceneObject* copy = pattern->Clone(holder);
        _bannerTabSelectObj_list.emplace_back(QeOverlayChildren::Child(copy, "Sprite_Select"));
    }
    grid->Reposition();
    // Each tab beyond the first takes one cell height off the line. A default height of 300, a
    // cell height of 40 and 4 tabs give 300 - 40 * 3 = 180.
    if (engine::ui::UIWidget* line = _bannerLineSpriteWidget.Get())
        line->SetHeight(_default_bannerLineSpriteHeight -
                        static_cast<int>(grid->CellHeight()) * static_cast<int>(holder->ChildCount() - 1));
}

void QeUIL_TournamentShop::SetBannerData(int index)
{
    const int count = static_cast<int>(_bannerProductList.size());
    if (count == 0)
        return;
    // The callers pass the current index plus or minus one unchecked, so -1 or count can arrive
    // here. It has to be brought into range before it indexes the list below.
    _curBannerProductIdx = BannerPaging::WrapIndex(index, count);
    if (QeUIL_TournamentShop_Banner_Item* item = _bannerItem.Get())
    {
        const engine::Ref<QeUIL_TournamentShop> me(this);
        item->SetData(_bannerProductList[static_cast<size_t>(_curBannerProductIdx)],
                      [me](const std::string& name)
                      {
                          if (QeUIL_TournamentShop* shop = me.Get())
                              shop->UpdateBannerName(name);
                      });
    }
    // Runs over all markers, including those of tabs beyond the current list, so a mark left from
    // a longer list is cleared.
    for (size_t i = 0; i < _bannerTabSelectObj_list.size(); ++i)
        QeOverlayChildren::SetActive(_bannerTabSelectObj_list[i].Get(),
                                     static_cast<int>(i) == _curBannerProductIdx);
}

void QeUIL_TournamentShop::AutoShowNextBanner()
{
    const engine::Ref<QeUIL_TournamentShop> me(this);
    BannerPaging::RestartAdvance(
        *this, _autoAdvance,
        [me]
        {
            if (QeUIL_TournamentShop* shop = me.Get())
            {
                // The call has fired, so its id is dropped before ShowNextBanner arms the next
                // one; 0 is what IsAutoAdvancePending reads as none pending.
                shop->_autoAdvance = 0;
                shop->ShowNextBanner();
            }
        },
        AUTO_SHOW_BANNER_COOLTIME);
}

void QeUIL_TournamentShop::ShowNextBanner()
{
    // Restarting the timer here gives a banner reached by a swipe the full
    // AUTO_SHOW_BANNER_COOLTIME too, and keeps the automatic advance going from one banner to the
    // next.
    AutoShowNextBanner();
    SetBannerData(_curBannerProductIdx + 1);
}

void QeUIL_TournamentShop::ShowPrevBanner()
{
    AutoShowNextBanner();
    SetBannerData(_curBannerProductIdx - 1);
}

void QeUIL_TournamentShop::UpdateBannerName(const std::string& name)
{
    if (engine::ui::UILabel* label = _skinNameLabel.Get())
        label->SetText(name);
}

void QeUIL_TournamentShop::OnClick_Btn_Category()
{
    if (engine::ui::UIPanel* panel = _dropBoxPanel.Get())
        QeOverlayChildren::SetActive(panel->Owner(), !panel->Owner()->ActiveSelf());
}

bool QeUIL_TournamentShop::IsDropBoxShown() const
{
    // Without a bound panel the drop-down counts as hidden.
    return _dropBoxPanel && _dropBoxPanel->Owner()->ActiveSelf();
}
