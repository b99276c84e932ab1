/*
 * Fills one titled block of the shop with goods cells. SetData looks at the type held in the
 * std::any to choose ids or names, grows the cell pool to the list's length, has
 * QeShopItemBuildManager draw the cells and hides the surplus. Init must come first, because the
 * other methods use the widgets it finds. SetTimer belongs after SetData, which hides the
 * countdown each time.
 */
#include "lobby/shop/QeUIL_ShopCategoryItem.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SmallTables.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "lobby/shop/QeShopItemBuildManager.h"
#include "lobby/shop/QeUIL_ShopItem.h"
#include "model/state/QeProductManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

// A copy made from the template finds its own widgets and starts with an empty pool.
QeUIL_ShopCategoryItem::QeUIL_ShopCategoryItem(const QeUIL_ShopCategoryItem& other) : engine::Component(other)
{
}

void QeUIL_ShopCategoryItem::Init()
{
    engine::SceneObject* root = Owner();
    // Title and table are found by type, not by name, so the template's layout decides which label
    // becomes the title.
    _titleLabel = engine::Ref<engine::ui::UILabel>(root->GetComponentInChildren<engine::ui::UILabel>(true));
    _timer = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Timer"));
    if (engine::SceneObject* timer = _timer.Get())
    {
        _expiredTimeLabel =
            engine::Ref<QeUIL_ExpiredTimeLabel>(timer->GetComponentInChildren<QeUIL_ExpiredTimeLabel>(true));
        // The countdown stays hidden until SetTimer is called.
        timer->SetActive(false);
    }
    _table = engine::Ref<engine::ui::UITable>(root->GetComponentInChildren<engine::ui::UITable>(true));
}

void QeUIL_ShopCategoryItem::SetData(QeE_CATEGORY_TYPE category, const std::any& data)
{
    if (engine::ui::UILabel* title = _titleLabel.Get())
        title->SetText(CategoryTypeExtension::GetCategoryName(category));
    // The pointer form of any_cast gives null on another type instead of throwing, and the type
    // must match exactly. Names count only for ITEM; with any other data the cells stay as they
    // were, and just the title, layout and countdown are updated.
    if (const auto* ids = std::any_cast<std::vector<std::string>>(&data))
        SetDataByIds(*ids);
    else if (const auto* names = std::any_cast<std::vector<ProductName>>(&data);
             names != nullptr && category == QeE_CATEGORY_TYPE::ITEM)
        SetDataByNames(*names);
    RepositionTable();
    if (engine::SceneObject* timer = _timer.Get())
        timer->SetActive(false);
}

// On false the block is already hidden and the caller has to stop. True does not promise `count`
// cells, since the pool stays shorter when the template fails, so callers loop over the pool and
// not over their list.
bool QeUIL_ShopCategoryItem::SetShopItemTable(size_t count)
{
    engine::ui::UITable* table = _table.Get();
    if (table == nullptr)
    {
        QeLogger::LogError("[QeUIL_ShopCategoryItem.SetShopItemList] objectList or _shopItemList is Null");
        Owner()->SetActive(false);
        return false;
    }
    if (count == 0)
    {
        QeLogger::LogError("[QeUIL_ShopCategoryItem.SetShopItemList] Count is Zero");
        Owner()->SetActive(false);
        return false;
    }
    while (_shopItemList.size() < count)
    {
        QeUIL_ShopItem* cell =
            QeUIManager::Instance().CreateUI<QeUIL_ShopItem>(table->Owner(), SHOP_ITEM_TEMPLATE, false);
        if (cell == nullptr)
        {
            // Without the template no cell can be made: show what the pool holds.
            QeLogger::LogError("[QeUIL_ShopCategoryItem.SetShopItemList] no cell template " +
                               std::string(SHOP_ITEM_TEMPLATE));
            break;
        }
        // Numbered as the pooled rows of a scroll view are, so each cell has a path of its own.
        cell->Owner()->SetName(std::string(SHOP_ITEM_TEMPLATE) + std::to_string(_shopItemList.size()));
        _shopItemList.emplace_back(cell);
        // Runs once per cell, when it joins the pool; later redraws reuse the cell without it.
        cell->Init();
    }
    return true;
}

void QeUIL_ShopCategoryItem::SetDataByIds(const std::vector<std::string>& ids)
{
    if (!SetShopItemTable(ids.size()))
        return;
    // Brings back a block that an earlier empty list had hidden.
    Owner()->SetActive(true);
    // Walks the whole pool: with six cells and four ids, cells 0 to 3 are drawn and 4 and 5
    // hidden.
    for (size_t index = 0; index < _shopItemList.size(); ++index)
    {
        QeUIL_ShopItem* cell = _shopItemList[index].Get();
        if (cell == nullptr)
            continue;
        if (index >= ids.size())
            cell->Owner()->SetActive(false);
        else
            QeShopItemBuildManager::Instance().RenderCategoryShopItem(cell, ids[index]);
    }
}

// Works as SetDataByIds does, but the name allows two special cases: memberships have their own
// drawing, and some products are hidden while not available.
void QeUIL_ShopCategoryItem::SetDataByNames(const std::vector<ProductName>& names)
{
    if (!SetShopItemTable(names.size()))
        return;
    Owner()->SetActive(true);
    QeShopItemBuildManager& builder = QeShopItemBuildManager::Instance();
    for (size_t index = 0; index < _shopItemList.size(); ++index)
    {
        QeUIL_ShopItem* cell = _shopItemList[index].Get();
        if (cell == nullptr)
            continue;
        if (index >= names.size())
        {
            cell->Owner()->SetActive(false);
            continue;
        }
        const ProductName name = names[index];
        if (QeProductConfig::IsMembershipProduct(name))
        {
            // The {0} takes the localized word, so EXPERT_RESEARCH_SUPPORT reads "x5" followed by
            // that word and every other membership "x4.5".
            const char* format = name == ProductName::EXPERT_RESEARCH_SUPPORT ? "x5 {0}" : "x4.5 {0}";
            builder.RenderMembership(cell, name,
                                     LocalizationDB::StringFormat(format, LocalizationDB::Dynamic("가치")));
            // Memberships skip the availability test below.
            continue;
        }
        const std::string& productId = QeProductConfig::GetProductId(name);
        builder.RenderCategoryShopItem(cell, productId);
        // Tested after drawing, so that hiding has the last word on the cell. The manager is asked
        // only for names that need the check.
        if (QeProductConfig::needCheckAvailable(name) &&
            !QeProductManager::Instance().IsAvailableProduct(productId))
            cell->Owner()->SetActive(false);
    }
}

// Called once the cells are drawn or hidden, so the table is laid out for the new set.
void QeUIL_ShopCategoryItem::RepositionTable()
{
    if (engine::ui::UITable* table = _table.Get())
        table->Reposition();
}

void QeUIL_ShopCategoryItem::SetTimer()
{
    if (QeUIL_ExpiredTimeLabel* label = _expiredTimeLabel.Get())
    {
        // _timer needs no test of its own: Init looks for the label only beneath a timer it has
        // found.
        _timer->SetActive(true);
        label->SetTimer(QeTimer::GetRemainingTimeUntilMidnightInKst(), false, false);
    }
}

// Same steps as the overload above, but counting to a moment chosen by the caller, such as the end
// of a sale.
void QeUIL_ShopCategoryItem::SetTimer(engine::json::Instant expiry)
{
    if (QeUIL_ExpiredTimeLabel* label = _expiredTimeLabel.Get())
    {
        _timer->SetActive(true);
        label->SetTimer(expiry, false, false);
    }
}
