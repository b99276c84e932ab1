/*
 * Builds the recommended page of the shop as a stack of blocks in one table: a banner strip, the
 * daily products, the new products and the products on sale. SetData redraws the page, filling the
 * blocks that have something to show and noting them in _recommendCategoryList. Blocks in _blocks
 * that are missing from that list are hidden, and the table is laid out last. OnRefresh asks the
 * product manager to update its data and redraws from the callback, while _ClosePart hides the
 * blocks of the latest draw.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SmallTables.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITable.h"
#include "lobby/shop/QeUIL_ShopBannerViewer.h"
#include "lobby/shop/QeUIL_ShopCategoryItem.h"
#include "lobby/shop/QeUIL_ShopPart.h"
#include "model/state/QeProductManager.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <array>

namespace M = Varnholt::Model;

namespace
{
// Resolved to product ids at each draw; the ids reach the daily block in this order.
constexpr std::array kDailyProducts{ProductName::DALIY_CHARACTER_EXP, ProductName::DALIY_GOLD_1000,
                                    ProductName::DALIY_EM_3};
} // namespace

// Reuses the viewer while its reference still resolves and otherwise creates one under the table.
// A null result means the table or the template is not available; SetData then draws without the
// banner, and the next draw tries again.
QeUIL_ShopBannerViewer* QeUIL_ShopPart_Recommend::BannerViewer()
{
    if (QeUIL_ShopBannerViewer* viewer = _shopBannerViewer.Get())
        return viewer;
    engine::ui::UITable* table = _uiTable.Get();
    if (table == nullptr)
        return nullptr;
    auto* viewer = QeUIManager::Instance().CreateUI<QeUIL_ShopBannerViewer>(table->Owner(), BANNER_TEMPLATE);
    if (viewer == nullptr)
    {
        QeLogger::LogError(std::string("[QeUIL_ShopPart_Recommend] no strip template ") + BANNER_TEMPLATE);
        return nullptr;
    }
    viewer->Owner()->SetName("Category_BANNER");
    viewer->Init();
    _shopBannerViewer = engine::Ref<QeUIL_ShopBannerViewer>(viewer);
    // Being in _blocks puts the viewer under the hide pass of SetData. An entry whose object is
    // gone resolves to null and is skipped there.
    _blocks.emplace_back(viewer);
    return viewer;
}

// The steps run in the order the list takes: banner, daily, special, new, sale characters, sale
// skins. The list must be emptied first, because being in it is what keeps a block visible at the
// end.
void QeUIL_ShopPart_Recommend::SetData()
{
    _recommendCategoryList.clear();
    if (QeUIL_ShopBannerViewer* viewer = BannerViewer())
    {
        viewer->SetData(QeE_CATEGORY_TYPE::BANNER, std::any());
        _recommendCategoryList.emplace_back(viewer);
    }
    if (QeUIL_ShopCategoryItem* daily = Block(_dailyProductCategory, "Category_DAILY"))
    {
        std::vector<std::string> ids;
        for (ProductName name : kDailyProducts)
            ids.push_back(QeProductConfig::GetProductId(name));
        daily->SetData(QeE_CATEGORY_TYPE::DAILY, std::move(ids));
        daily->SetTimer();
        _recommendCategoryList.push_back(_dailyProductCategory);
    }
    QeProductManager& catalogue = QeProductManager::Instance();
    if (const auto& newProducts = catalogue.GetNewProducts())
    {
        // Tested before SetNewProduct is called: with no entry of the type, that method would
        // still fill a block made earlier with an empty id list and count it as shown.
        auto any = [&newProducts](M::NewProductType type)
        {
            return std::any_of(newProducts->begin(), newProducts->end(),
                               [type](const M::NewProduct& entry) { return entry.type == type; });
        };
        if (any(M::NewProductType::SPECIAL))
            SetNewProduct(_specialProductCategory, QeE_CATEGORY_TYPE::SPECIAL, M::NewProductType::SPECIAL);
        if (any(M::NewProductType::NEW))
            SetNewProduct(_newProductCategory, QeE_CATEGORY_TYPE::NEW, M::NewProductType::NEW);
    }
    if (catalogue.GetAllPromotion())
    {
        SetSaleProduct(_saleCharacterCategory, QeE_CATEGORY_TYPE::SALE_CHARACTER, M::GoodsType::CHARACTER);
        SetSaleProduct(_saleSkinCategory, QeE_CATEGORY_TYPE::SALE_SKIN, M::GoodsType::CHARACTER_SKIN);
    }
    // A category with nothing to show in this draw keeps its block, hidden.
    for (const engine::Ref<QeUIL_ShopCategoryItem>& block : _blocks)
    {
        // With banner, daily and new in _blocks but just banner and daily listed, the new block is
        // switched off here.
        QeUIL_ShopCategoryItem* live = block.Get();
        if (live != nullptr && std::find(_recommendCategoryList.begin(), _recommendCategoryList.end(),
                                         block) == _recommendCategoryList.end())
            live->Owner()->SetActive(false);
    }
    // Comes after the hide pass, so that the layout works with the final set of active blocks.
    RepositionTable();
}

// Of three entries with one inside its period, a new block is made and gets three ids. With none
// inside its period no block is made, yet one made earlier still gets the three.
void QeUIL_ShopPart_Recommend::SetNewProduct(engine::Ref<QeUIL_ShopCategoryItem>& slot,
                                             QeE_CATEGORY_TYPE category, M::NewProductType type)
{
    std::vector<const M::NewProduct*> selection;
    if (const auto& newProducts = QeProductManager::Instance().GetNewProducts())
        for (const M::NewProduct& entry : *newProducts)
            if (entry.type == type)
                selection.push_back(&entry);
    // The block is made only once one of its products is in its period; once made, it lists the
    // whole selection, those outside their period included.
    if (!slot && std::any_of(selection.begin(), selection.end(),
                             [](const M::NewProduct* entry) { return entry->IsWithinPeriod(); }))
        (void)Block(slot, "Category_" + std::string(engine::Enum<QeE_CATEGORY_TYPE>::Name(category)));
    // Read from the slot, so a block from an earlier draw and one just made take the same path.
    // Null means that no block was ever needed or that none could be made.
    QeUIL_ShopCategoryItem* block = slot.Get();
    if (block == nullptr)
        return;
    std::vector<std::string> ids;
    ids.reserve(selection.size());
    for (const M::NewProduct* entry : selection)
        ids.push_back(entry->productId);
    block->SetData(category, std::move(ids));
    _recommendCategoryList.push_back(slot);
}

// Needs one matching promotion to make the block and applies no period test of its own. A
// promotion whose product is not in the table is passed over, since its goods type cannot be read.
void QeUIL_ShopPart_Recommend::SetSaleProduct(engine::Ref<QeUIL_ShopCategoryItem>& slot,
                                              QeE_CATEGORY_TYPE category, M::GoodsType goodsType)
{
    const ProductDB* products = GameDB::product.get();
    const auto& promotions = QeProductManager::Instance().GetAllPromotion();
    if (products == nullptr || !promotions)
        return;
    std::vector<const M::Promotion*> selection;
    for (const M::Promotion& promotion : *promotions)
    {
        const M::Product* product = products->Find(promotion.productId);
        if (product != nullptr && product->goods.goodsType() == goodsType)
            selection.push_back(&promotion);
    }
    // Leaves the slot off the list, so SetData hides a block from an earlier draw. Past this point
    // front() is valid.
    if (selection.empty())
        return;
    QeUIL_ShopCategoryItem* block =
        Block(slot, "Category_" + std::string(engine::Enum<QeE_CATEGORY_TYPE>::Name(category)));
    if (block == nullptr)
        return;
    std::vector<std::string> ids;
    ids.reserve(selection.size());
    for (const M::Promotion* promotion : selection)
        ids.push_back(promotion->productId);
    block->SetData(category, std::move(ids));
    // The countdown of the first promotion in the catalogue's order, not of the earliest end.
    if (selection.front()->endDtm)
        block->SetTimer(*selection.front()->endDtm);
    _recommendCategoryList.push_back(slot);
}

// The callback holds a reference instead of this, because the part may be gone when the answer
// arrives. Its result argument is not read: SetData takes the data from the product manager.
void QeUIL_ShopPart_Recommend::OnRefresh()
{
    const engine::Ref<QeUIL_ShopPart_Recommend> self(this);
    QeProductManager::Instance().UpdateAllProduct(
        [self](std::shared_ptr<ProductApi::ProductAllResult>)
        {
            if (QeUIL_ShopPart_Recommend* part = self.Get())
                part->SetData();
        });
}

// Walking the list of the latest draw is enough, as SetData has already hidden the other blocks.
void QeUIL_ShopPart_Recommend::_ClosePart()
{
    QeUIL_ShopTablePart::_ClosePart();
    for (const engine::Ref<QeUIL_ShopCategoryItem>& block : _recommendCategoryList)
        if (QeUIL_ShopCategoryItem* live = block.Get())
            live->Owner()->SetActive(false);
}
