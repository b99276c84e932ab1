#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIL_DropDown_Panel.h"

#include <functional>
#include <string>
#include <vector>

class QeUIScrollView;
class QeUIL_SimpleComboBox;
class QeUIL_ShopPart;
class QeUIL_ShopPart_Recommend;
class QeUIL_ShopPart_IAP;
class QeUIL_ShopPart_Item;
class QeUIL_ShopPart_Skin;
class QeUIL_ShopPart_VoicePack;
class QeUIL_ShopPart_Potential;
namespace engine::ui
{
class UIGrid;
class UILabel;
} // namespace engine::ui

// The shop (L_Shop): a row of six tabs, one part each. The recommend, gold-and-gem, item and
// potential tabs stack category blocks in the table scroll view; the skin and voice-pack tabs bind
// a filtered list to the pooled wrap scroll view under a title row with a filter box. Other
// screens open it on a tab with ChangeScene(L_Shop, part). Main thread only.
class QeUIL_Shop : public QeUIScene
{
public:
    struct TabInfo
    {
        QeE_UI_PART part;
        const char* partObject;
        const char* tabButton;
        const char* titleKey;
        bool wrap;
    };
    // The tabs in the order they are wired.
    static const std::vector<TabInfo>& TabInfoList();

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

    void OnClickTabButton(QeE_UI_PART part, const std::string& tabButtonName);
    // Shows the title row over the wrap view and fills the filter box, selecting its first entry
    // at once (so `callback` runs before this returns).
    void ShowWrapContentCategory(const std::string& categoryName,
                                 const std::vector<QeUIL_DropDown_Panel::DropDownData>& entries,
                                 std::function<void(QeDropDownValue)> callback);
    // The part's scroll view is shown and the other hidden; a part that is not a tab changes nothing.
    void ShowScrollViewAnchor(QeE_UI_PART part);

    QeUIL_SimpleComboBox* p_shopComboBox() const { return _shopComboBox.Get(); }
    engine::SceneObject* p_tableAnchor() const { return _tabelScrollViewAnchorObj.Get(); }
    engine::SceneObject* p_wrapAnchor() const { return _wrapScrollViewAnchorObj.Get(); }
    engine::SceneObject* p_wrapTitle() const { return _wrapScrollTitle.Get(); }
    QeUIScrollView* p_tableScrollView() const { return _tableScrollView.Get(); }
    QeUIScrollView* p_wrapScrollView() const { return _wrapScrollView.Get(); }
    QeUIL_ShopPart* Part(QeE_UI_PART part) const;

private:
    engine::Ref<engine::SceneObject> _tabelScrollViewAnchorObj;
    engine::Ref<QeUIScrollView> _tableScrollView;
    engine::Ref<engine::SceneObject> _wrapScrollViewAnchorObj;
    engine::Ref<QeUIScrollView> _wrapScrollView;
    engine::Ref<engine::SceneObject> _wrapScrollTitle;
    engine::Ref<engine::ui::UILabel> _wrapScrollTitleLabel;
    engine::Ref<QeUIL_SimpleComboBox> _shopComboBox;
    engine::Ref<engine::ui::UIGrid> _tabGrid;
    bool _started = false;
};
