/*
 * Runs the shop's tab row and keeps the visible scroll view in step with the chosen tab. One
 * static table drives most of it: _Start takes the buttons, titles and scroll view choice from it,
 * and ShowScrollViewAnchor reads its wrap flag. _Awake has to run before _Start, because _Start
 * hands the scroll views found there to the parts. A tab press and a scene change from elsewhere
 * both end in the same highlight and the same switch of anchors.
 */
#include "lobby/shop/QeUIL_Shop.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "lobby/shop/QeUIL_ShopPart.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

namespace
{
using Part = QeE_UI_PART;

// The pointer leads into the static table, so it stays valid for the rest of the run. Null means
// the part has no tab, and callers must test for it.
const QeUIL_Shop::TabInfo* InfoOf(QeE_UI_PART part)
{
    for (const QeUIL_Shop::TabInfo& info : QeUIL_Shop::TabInfoList())
        if (info.part == part)
            return &info;
    return nullptr;
}
} // namespace

const std::vector<QeUIL_Shop::TabInfo>& QeUIL_Shop::TabInfoList()
{
    static const std::vector<TabInfo> list{
        {Part::L_Shop_Recommend, "Part_Recommend", "BTN_Recommend", "추천", false},
        {Part::L_Shop_IAP, "Part_IAP", "BTN_IAP", "금화&보석", false},
        {Part::L_Shop_Item, "Part_Item", "BTN_Item", "아이템", false},
        {Part::L_Shop_Skin, "Part_Skin", "BTN_Skin", "스킨", true},
        {Part::L_Shop_VoicePack, "Part_VoicePack", "BTN_VoicePack", "GoodsType/Name/CHARACTER_VOICE", true},
        {Part::L_Shop_Potential, "Part_Potential", "BTN_Potential", "잠재력", false},
    };
    return list;
}

void QeUIL_Shop::_Awake()
{
    engine::SceneObject* root = Owner();
    // Both anchors hold a child called "ScrollView", so each search starts at its own anchor and
    // not at the root. An anchor that is not found leaves its references empty, and later uses go
    // through Get() and a null test.
    if (engine::SceneObject* table = QeOverlayChildren::Child(root, "TableScrollViewAnchor"))
    {
        _tabelScrollViewAnchorObj = engine::Ref<engine::SceneObject>(table);
        (void)QeOverlayChildren::Find(table, "ScrollView", _tableScrollView);
    }
    if (engine::SceneObject* wrap = QeOverlayChildren::Child(root, "WrapScrollViewAnchor"))
    {
        _wrapScrollViewAnchorObj = engine::Ref<engine::SceneObject>(wrap);
        (void)QeOverlayChildren::Find(wrap, "ScrollView", _wrapScrollView);
        if (engine::SceneObject* title = QeOverlayChildren::Child(wrap, "WrapScrollViewTitle"))
        {
            _wrapScrollTitle = engine::Ref<engine::SceneObject>(title);
            (void)QeOverlayChildren::Find(title, "Label_Title", _wrapScrollTitleLabel);
            (void)QeOverlayChildren::Find(title, "DropDownBox", _shopComboBox);
        }
    }
    (void)QeOverlayChildren::Find(root, "Grid_Tab", _tabGrid);
    (void)FindPart<QeUIL_ShopPart_Recommend>(Part::L_Shop_Recommend, "Part_Recommend");
    (void)FindPart<QeUIL_ShopPart_IAP>(Part::L_Shop_IAP, "Part_IAP");
    (void)FindPart<QeUIL_ShopPart_Item>(Part::L_Shop_Item, "Part_Item");
    (void)FindPart<QeUIL_ShopPart_Skin>(Part::L_Shop_Skin, "Part_Skin");
    (void)FindPart<QeUIL_ShopPart_VoicePack>(Part::L_Shop_VoicePack, "Part_VoicePack");
    (void)FindPart<QeUIL_ShopPart_Potential>(Part::L_Shop_Potential, "Part_Potential");
}

void QeUIL_Shop::_Start()
{
    // A second run would wire the tab clicks and initialise the parts again.
    if (_started)
        return;
    _started = true;
    if (QeUIL_SimpleComboBox* box = _shopComboBox.Get())
        box->Init(true);
    engine::SceneObject* root = Owner();
    // The click handlers hold this reference instead of a bare pointer, so a press that arrives
    // after the shop is gone finds null and does nothing.
    const engine::Ref<QeUIL_Shop> self(this);
    QeUIManager& ui = QeUIManager::Instance();
    for (const TabInfo& info : TabInfoList())
    {
        const QeE_UI_PART part = info.part;
        const std::string button = info.tabButton;
        engine::SceneObject* tab = QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Shop, root, button,
                                                             [self, part, button]
                                                             {
                                                                 if (QeUIL_Shop* shop = self.Get())
                                                                     shop->OnClickTabButton(part, button);
                                                             });
        // A missing button only skips its titles. Its part is still initialised, because that
        // happens in a loop of its own below.
        if (tab == nullptr)
            continue;
        (void)ui.SetUILabel(tab, "Label_Selected", std::string(info.titleKey));
        (void)ui.SetUILabel(tab, "Label_UnSelected", std::string(info.titleKey));
    }
    // The wrap flag picks the view: the skin part gets the wrap scroll view, the item part the
    // table one.
    for (const TabInfo& info : TabInfoList())
        if (QeUIL_ShopPart* part = Part(info.part))
            part->Init(info.wrap ? _wrapScrollView.Get() : _tableScrollView.Get());
    if (engine::ui::UIGrid* grid = _tabGrid.Get())
        grid->Reposition();
}

QeUIL_ShopPart* QeUIL_Shop::Part(QeE_UI_PART part) const
{
    // The map is keyed by the enum's integer value. The cast also gives null for an empty
    // reference or for a part that is not a shop part, so one null test covers every case.
    const auto found = UIPartList.find(static_cast<int>(part));
    return found == UIPartList.end() ? nullptr : dynamic_cast<QeUIL_ShopPart*>(found->second.Get());
}

void QeUIL_Shop::OnClickTabButton(QeE_UI_PART part, const std::string& tabButtonName)
{
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Shop, tabButtonName);
    // The highlight and the anchor are set here as well as in _ChangeScene; setting them twice
    // gives the same result.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Shop, part);
    ShowScrollViewAnchor(part);
}

void QeUIL_Shop::_ChangeScene(QeE_UI_PART partType)
{
    // This must not call ChangeScene itself, since it is the reaction to a scene change. A part
    // without a tab keeps the present highlight and view.
    if (const TabInfo* info = InfoOf(partType))
    {
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Shop, info->tabButton);
        ShowScrollViewAnchor(partType);
    }
}

void QeUIL_Shop::ShowScrollViewAnchor(QeE_UI_PART part)
{
    const TabInfo* info = InfoOf(part);
    if (info == nullptr)
        return;
    // Both anchors are set from the one flag, so they are never shown together: for the skin tab
    // the table goes off and the wrap view on.
    QeOverlayChildren::SetActive(_tabelScrollViewAnchorObj.Get(), !info->wrap);
    QeOverlayChildren::SetActive(_wrapScrollViewAnchorObj.Get(), info->wrap);
}

void QeUIL_Shop::ShowWrapContentCategory(const std::string& categoryName,
                                         const std::vector<QeUIL_DropDown_Panel::DropDownData>& entries,
                                         std::function<void(QeDropDownValue)> callback)
{
    QeOverlayChildren::SetActive(_wrapScrollTitle.Get(), true);
    if (engine::ui::UILabel* label = _wrapScrollTitleLabel.Get())
        label->SetText(categoryName);
    // Comes last because the callback already runs inside SetData, and by then the title row is
    // complete. Without a box the callback is dropped and never runs.
    if (QeUIL_SimpleComboBox* box = _shopComboBox.Get())
        box->SetData(entries, std::move(callback), true, engine::ui::TextAlignment::Left, 0);
}
