#pragma once

#include "engine/json/Instant.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

enum class QeE_CATEGORY_TYPE : int32_t;
enum class ProductName : int32_t;
class QeUIL_ExpiredTimeLabel;
class QeUIL_ShopItem;
namespace engine::ui
{
class UILabel;
class UITable;
} // namespace engine::ui

// A titled block of goods cells in the shop's table: a list of product ids, or for the item
// category a list of product names, fills one pooled cell each. The pool only grows: cells beyond
// the list are hidden, never destroyed, so redrawing after a purchase makes nothing new. An empty
// or missing list hides the block. An optional countdown shows under the title. Main thread only.
class QeUIL_ShopCategoryItem : public engine::Component
{
public:
    static constexpr const char* SHOP_ITEM_TEMPLATE = "UIL_ShopItem";

    QeUIL_ShopCategoryItem() = default;
    QeUIL_ShopCategoryItem(const QeUIL_ShopCategoryItem& other);

    // Finds the title, the countdown and the table; called once after the block is made.
    virtual void Init();
    // `data` holds a std::vector<std::string> of product ids or, for ITEM, a
    // std::vector<ProductName>; other data fills nothing.
    virtual void SetData(QeE_CATEGORY_TYPE category, const std::any& data);
    // The time left until the next midnight in Korea, or until `expiry`.
    void SetTimer();
    void SetTimer(engine::json::Instant expiry);

    const std::vector<engine::Ref<QeUIL_ShopItem>>& p_shopItemList() const { return _shopItemList; }
    engine::ui::UILabel* TitleLabel() const { return _titleLabel.Get(); }
    engine::SceneObject* Timer() const { return _timer.Get(); }
    QeUIL_ExpiredTimeLabel* ExpiredTimeLabel() const { return _expiredTimeLabel.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_ShopCategoryItem>(*this);
    }

protected:
    // Grows the pool to the list's length; false (logged, block hidden) for an empty list.
    bool SetShopItemTable(size_t count);
    void SetDataByIds(const std::vector<std::string>& ids);
    void SetDataByNames(const std::vector<ProductName>& names);
    void RepositionTable();

    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::SceneObject> _timer;
    engine::Ref<QeUIL_ExpiredTimeLabel> _expiredTimeLabel;
    engine::Ref<engine::ui::UITable> _table;
    std::vector<engine::Ref<QeUIL_ShopItem>> _shopItemList;
};
