#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIPart.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"

#include <memory>
#include <string>
#include <vector>

class QeUIScrollView;
class QeUIL_ShopBannerViewer;
class QeUIL_ShopCategoryItem;
enum class QeE_CATEGORY_TYPE : int32_t;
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

// The featured tab: the banner strip and the daily block always, then the special-period and
// newly arrived products, and the characters and skins on sale, each while it has something to
// show. A purchase reloads the catalogue before the tab is drawn again.
class QeUIL_ShopPart_Recommend : public QeUIL_ShopTablePart
{
public:
    void _ClosePart() override;
    void SetData() override;
    void OnRefresh() override;

    QeUIL_ShopBannerViewer* p_shopBannerViewer() const { return _shopBannerViewer.Get(); }
    QeUIL_ShopCategoryItem* p_dailyProductCategory() const { return _dailyProductCategory.Get(); }
    QeUIL_ShopCategoryItem* p_specialProductCategory() const { return _specialProductCategory.Get(); }
    QeUIL_ShopCategoryItem* p_newProductCategory() const { return _newProductCategory.Get(); }
    QeUIL_ShopCategoryItem* p_saleCharacterCategory() const { return _saleCharacterCategory.Get(); }
    QeUIL_ShopCategoryItem* p_saleSkinCategory() const { return _saleSkinCategory.Get(); }
    // The blocks the latest draw showed, in table order.
    const std::vector<engine::Ref<QeUIL_ShopCategoryItem>>& p_recommendCategoryList() const
    {
        return _recommendCategoryList;
    }

private:
    void SetNewProduct(engine::Ref<QeUIL_ShopCategoryItem>& slot, QeE_CATEGORY_TYPE category,
                       Varnholt::Model::NewProductType type);
    void SetSaleProduct(engine::Ref<QeUIL_ShopCategoryItem>& slot, QeE_CATEGORY_TYPE category,
                        Varnholt::Model::GoodsType goodsType);
    QeUIL_ShopBannerViewer* BannerViewer();

    engine::Ref<QeUIL_ShopBannerViewer> _shopBannerViewer;
    engine::Ref<QeUIL_ShopCategoryItem> _dailyProductCategory;
    engine::Ref<QeUIL_ShopCategoryItem> _specialProductCategory;
    engine::Ref<QeUIL_ShopCategoryItem> _newProductCategory;
    engine::Ref<QeUIL_ShopCategoryItem> _saleCharacterCategory;
    engine::Ref<QeUIL_ShopCategoryItem> _saleSkinCategory;
    std::vector<engine::Ref<QeUIL_ShopCategoryItem>> _recommendCategoryList;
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
// Character skins priced in gems, in the wrap view under a filter box: all of them (the buyable
// first), the buyable ones, the held ones, the ones on sale. The filter chosen stays across a
// purchase; reopening the tab starts again from all.
class QeUIL_ShopPart_Skin : public QeUIL_ShopPart
{
public:
    VH_NESTED_ENUM(QeE_SkinFilteringType, int32_t, NONE = 0, ALL = 1, BUY = 2, OWN = 3, SALE = 4)

    void _ChangePart() override;
    void Init(QeUIScrollView* scrollView) override;
    void SetData() override;
    void OnRefresh() override;
    void SelectComboBoxItem(QeDropDownValue value);
    void CacheAllGemSkinList();
    static bool SkinDefaultSortRule(const Varnholt::Model::CharacterSkin& x,
                                    const Varnholt::Model::CharacterSkin& y);
    // The filter's list over `gemSkins` (the catalogue's skins for SALE), against the account.
    static std::vector<Varnholt::Model::CharacterSkin>
    Filter(QeE_SkinFilteringType type, const std::vector<Varnholt::Model::CharacterSkin>& gemSkins);

    const std::vector<Varnholt::Model::CharacterSkin>& p_cacheAllGemSkinList() const
    {
        return _cacheAllGemSkinList;
    }
    const std::vector<Varnholt::Model::CharacterSkin>& p_filteredSkinList() const
    {
        return *_filteredSkinList;
    }
    static const std::vector<QeUIL_DropDown_Panel::DropDownData>& ComboBoxItemList();

private:
    std::vector<Varnholt::Model::CharacterSkin> _cacheAllGemSkinList;
    std::shared_ptr<std::vector<Varnholt::Model::CharacterSkin>> _filteredSkinList =
        std::make_shared<std::vector<Varnholt::Model::CharacterSkin>>();
};

// Character voice packs in the wrap view under a filter box: all (the ones still to buy first),
// the buyable ones, the held ones. The filter chosen stays across a purchase.
class QeUIL_ShopPart_VoicePack : public QeUIL_ShopPart
{
public:
    VH_NESTED_ENUM(QeE_VoicePackFilteringType, int32_t, ALL = 0, BUY = 1, OWN = 2)

    void _ChangePart() override;
    void SetData() override;
    void OnRefresh() override;
    void SelectComboBoxItem(QeDropDownValue value);
    static bool VoicePackDefaultSortRule(const Varnholt::Model::Product& x,
                                         const Varnholt::Model::Product& y);

    const std::vector<Varnholt::Model::Product>& p_filteredVoicePackList() const
    {
        return *_filteredVoicePackList;
    }
    static const std::vector<QeUIL_DropDown_Panel::DropDownData>& ComboBoxItemList();

protected:
    void Start() override;

private:
    void ReadLists();
    void EnsureCellTemplate();
    bool IsHeld(const Varnholt::Model::Product& product) const;

    std::vector<Varnholt::Model::Product> _voicePackList;
    std::vector<Varnholt::Model::InvenGoods> _ownVoicePackList;
    bool _cellTemplateSet = false;
    std::shared_ptr<std::vector<Varnholt::Model::Product>> _filteredVoicePackList =
        std::make_shared<std::vector<Varnholt::Model::Product>>();
};
