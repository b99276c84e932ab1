#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "lobby/tournament/QeUIL_Tournament_Shop_DropBox_Item.h"
#include "model/records/Product.h"
#include "ui/screens/QeUIScene.h"

#include <map>
#include <string>
#include <vector>

class QeUIScrollView;
class QeUIL_TournamentShop_Banner_Item;
class TouchGesture;
namespace engine::ui
{
class UIGrid;
class UILabel;
class UIPanel;
class UIWidget;
} // namespace engine::ui

// The tournament point shop (L_TournamentShop): a drop-down of the goods kinds on sale, a banner
// of featured skins that advances every 5 s and follows swipes, and the product cells of the
// chosen kind, art books first. Every entry asks the server for the list again; drop-down rows
// and banner tabs are made on demand and kept for later entries. The back key refreshes the
// tournament summary and returns to the tournament screen. Main thread only.
//
// Layout: "Btn_Select" with "Label_Selected", the panel "DropBox" with its "Grid",
// "Label_Recommend", the QeUIScrollView "ScrollView", "Banner" (a TouchGesture) with the banner
// item "Item", "Label_SkinName", "Grid_BannerTab" (its first child the tab pattern, with
// "Sprite_Select") and "Sprite_BannerTabLine".
class QeUIL_TournamentShop : public QeUIScene
{
public:
    using QeE_TYPE = QeUIL_Tournament_Shop_DropBox_Item::QeE_TYPE;
    static constexpr double AUTO_SHOW_BANNER_COOLTIME = 5.0;

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override;
    bool _OnBack() override;

    // The shop list's products and featured ids (TournamentApi::TournamentShopResult).
    void SetData(const std::vector<Varnholt::Model::Product>& productList,
                 const std::vector<std::string>& showList);
    void SelectCategory(QeE_TYPE type);
    void ShowNextBanner();
    void ShowPrevBanner();
    void UpdateBannerName(const std::string& name);
    void OnClick_Btn_Category();

    // The products of a category (all for ALL) in the order the cells show them: art books first,
    // then by goods type, then by product id.
    [[nodiscard]] static std::vector<Varnholt::Model::Product>
    ProductsOf(const std::vector<Varnholt::Model::Product>& products, QeE_TYPE type);
    // The strict order of the cells (a < b).
    [[nodiscard]] static bool ComesBefore(const Varnholt::Model::Product& a,
                                          const Varnholt::Model::Product& b);

    [[nodiscard]] QeE_TYPE p_selectCategory() const { return _selectCategory; }
    [[nodiscard]] int p_curBannerProductIdx() const { return _curBannerProductIdx; }
    [[nodiscard]] const std::vector<Varnholt::Model::Product>& p_bannerProductList() const
    {
        return _bannerProductList;
    }
    [[nodiscard]] const std::vector<Varnholt::Model::Product>& p_productList() const { return _productList; }
    [[nodiscard]] const std::map<QeE_TYPE, engine::Ref<QeUIL_Tournament_Shop_DropBox_Item>>&
    p_dropBoxItemDic() const
    {
        return _dropBoxItemDic;
    }
    [[nodiscard]] const std::vector<engine::Ref<engine::SceneObject>>& p_bannerTabSelectObjs() const
    {
        return _bannerTabSelectObj_list;
    }
    [[nodiscard]] QeUIScrollView* p_goodsScrollView() const { return _goodsScrollView.Get(); }
    [[nodiscard]] QeUIL_TournamentShop_Banner_Item* p_bannerItem() const { return _bannerItem.Get(); }
    [[nodiscard]] bool IsDropBoxShown() const;
    [[nodiscard]] bool IsAutoAdvancePending() const { return _autoAdvance != 0; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_TournamentShop>();
    }

private:
    void SetBannerData(const std::vector<std::string>& showList);
    void SetBannerData(int index);
    void CreateBannerTabItems();
    void CreateDropBoxItems();
    void UpdateProducts();
    void AutoShowNextBanner();

    engine::Ref<engine::ui::UILabel> _selectedCategoryLabel;
    engine::Ref<engine::ui::UIPanel> _dropBoxPanel;
    engine::Ref<engine::ui::UIGrid> _dropBoxGrid;
    std::map<QeE_TYPE, engine::Ref<QeUIL_Tournament_Shop_DropBox_Item>> _dropBoxItemDic;
    engine::Ref<QeUIScrollView> _goodsScrollView;
    engine::Ref<TouchGesture> _bannerTouchGesture;
    engine::Ref<QeUIL_TournamentShop_Banner_Item> _bannerItem;
    engine::Ref<engine::ui::UILabel> _skinNameLabel;
    engine::Ref<engine::ui::UIGrid> _bannerTabGrid;
    std::vector<engine::Ref<engine::SceneObject>> _bannerTabSelectObj_list;
    engine::Ref<engine::ui::UIWidget> _bannerLineSpriteWidget;
    QeE_TYPE _selectCategory = static_cast<QeE_TYPE>(0);
    int _default_bannerLineSpriteHeight = 0;
    int _curBannerProductIdx = 0;
    std::vector<Varnholt::Model::Product> _bannerProductList;
    std::vector<Varnholt::Model::Product> _productList;
    engine::TimedCallId _autoAdvance = 0;
    engine::Routine _swipeWatch;
};
