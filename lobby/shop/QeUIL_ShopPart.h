#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "ui/screens/QeUIPart.h"

#include <memory>
#include <string>
#include <vector>

class QeUIScrollView;
class QeUIL_ShopCategoryItem;
namespace engine::ui
{
class UITable;
}

// One tab of the shop. It draws into the scroll view the screen binds it to once, and while it is
// open it redraws on QePurchaseManager's onRefresh, so only the shown tab reacts to a purchase.
// Main thread only.
class QeUIL_ShopPart : public QeUIPart
{
public:
    static constexpr const char* BANNER_TEMPLATE = "UIL_ShopBannerViewer";
    static constexpr const char* CATEGORY_TEMPLATE = "UIL_ShopCategoryItem";

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override { return false; }

    virtual void Init(QeUIScrollView* scrollView);
    virtual void SetData();
    virtual void OnRefresh() {}

    QeUIScrollView* p_bindScrollView() const { return _bindScrollView.Get(); }
    bool p_isSubscribed() const { return _onRefresh != nullptr && _onRefresh->IsConnected(); }

protected:
    // Waits one frame, so the cells just shown have their sizes, then lays the view out again.
    void StartDelayReposition();

    engine::Ref<QeUIScrollView> _bindScrollView;

private:
    // Shared so the part stays copyable as a template component; only an open part holds one.
    std::shared_ptr<engine::Subscription> _onRefresh;
};

// A tab that stacks titled blocks of goods cells in the table of the table scroll view. Every
// table tab puts its blocks into that one table and hides them when it closes, so the table shows
// the open tab's blocks only.
class QeUIL_ShopTablePart : public QeUIL_ShopPart
{
public:
    void _ClosePart() override;
    void Init(QeUIScrollView* scrollView) override;
    void OnRefresh() override { SetData(); }

    engine::ui::UITable* p_uiTable() const { return _uiTable.Get(); }

protected:
    // The block in `slot`, made from its template under the table on first need and named
    // `name`; null (logged) without a table or template.
    QeUIL_ShopCategoryItem* Block(engine::Ref<QeUIL_ShopCategoryItem>& slot, const std::string& name);
    void RepositionTable();

    engine::Ref<engine::ui::UITable> _uiTable;
    std::vector<engine::Ref<QeUIL_ShopCategoryItem>> _blocks;
};

// Gold and gem packs: a gem block, then a gold block, each in a fixed order.
class QeUIL_ShopPart_IAP : public QeUIL_ShopTablePart
{
public:
    void SetData() override;

    QeUIL_ShopCategoryItem* p_gemProductCategory() const { return _gemProductCategory.Get(); }
    QeUIL_ShopCategoryItem* p_goldProductCategory() const { return _goldProductCategory.Get(); }

private:
    engine::Ref<QeUIL_ShopCategoryItem> _gemProductCategory;
    engine::Ref<QeUIL_ShopCategoryItem> _goldProductCategory;
    std::vector<engine::Ref<QeUIL_ShopCategoryItem>> _iapCategoryList;
};

// The item block: memberships with their value tags, tickets and memories, and the season votes
// while the server offers them.
class QeUIL_ShopPart_Item : public QeUIL_ShopTablePart
{
public:
    void SetData() override;

    QeUIL_ShopCategoryItem* p_itemCategory() const { return _itemCategory.Get(); }

private:
    engine::Ref<QeUIL_ShopCategoryItem> _itemCategory;
};

// The tabs whose contents are drawn by later work: for now they open on an empty view.
class QeUIL_ShopPart_Recommend : public QeUIL_ShopTablePart
{
};
// Potential skills by play mode: a block for normal play and one for team play. The catalogue's
// potential products are read once, when the shop starts; a purchase reloads the player's
// potentials (which decide the cells' league lock) before the blocks are drawn again.
class QeUIL_ShopPart_Potential : public QeUIL_ShopTablePart
{
public:
    void Init(QeUIScrollView* scrollView) override;
    void SetData() override;
    void OnRefresh() override;

    QeUIL_ShopCategoryItem* p_normalPotentialCategory() const { return _normalPotentialCategory.Get(); }
    QeUIL_ShopCategoryItem* p_teamPotentialCategory() const { return _teamPotentialCategory.Get(); }

private:
    engine::Ref<QeUIL_ShopCategoryItem> _normalPotentialCategory;
    engine::Ref<QeUIL_ShopCategoryItem> _teamPotentialCategory;
    std::vector<engine::Ref<QeUIL_ShopCategoryItem>> _potentialCategoryList;
    // Product ids, in catalogue order.
    std::vector<std::string> _cachePotentialProductList;
};
class QeUIL_ShopPart_Skin : public QeUIL_ShopPart
{
};
class QeUIL_ShopPart_VoicePack : public QeUIL_ShopPart
{
};
