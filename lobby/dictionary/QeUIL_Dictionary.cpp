/*
 * Binds the encyclopedia screen to its five parts and drives the item browser. A click on a main
 * tab only asks the UI manager to change part; lighting the matching tab is left to _ChangeScene.
 * The item part sets up a browser view, whose gesture watcher must be closed before it is started
 * again. A cell opens the detail popup and closes the view, and the popup carries an action that
 * starts the watcher again.
 */
#include "lobby/dictionary/QeUIL_Dictionary.h"

#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_Area.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_Guide.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_WildAnimals.h"
#include "lobby/dictionary/QeUIL_Dictionary_ItemDetailPopup.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUITabButton.h"

namespace
{

struct Tab
{
    QeE_UI_PART part;
    const char* partObject;
    const char* tabObject;
    const char* key;
};
// The same table wires the clicks in _Awake and picks the tab to light in _ChangeScene, so a new
// tab needs one entry for both.
constexpr Tab kTabs[] = {
    {QeE_UI_PART::L_Dictionary_Item, "Part_Item", "Btn_Item", "아이템"},
    {QeE_UI_PART::L_Dictionary_Area, "Part_Area", "Btn_Area", "지역"},
    {QeE_UI_PART::L_Dictionary_WildAnimals, "Part_WildAnimals", "Btn_WildAnimals", "야생동물"},
    {QeE_UI_PART::L_Dictionary_Guide, "Part_Guide", "Btn_Guide", "가이드"},
    {QeE_UI_PART::L_Dictionary_ResearchBackground, "Part_ResearchBackground", "Btn_ResearchBackground",
     "lobby_scenario/main_menu/background"},
};

struct CategoryTab
{
    const char* object;
    const char* key;
    // The view's method for this category; it needs a view object to be called on, which the click
    // handler in Create supplies.
    void (QeUIL_Dictionary_ItemView::*show)();
};
constexpr CategoryTab kCategoryTabs[] = {
    {"Tab_Normal", "도감일반", &QeUIL_Dictionary_ItemView::OnClick_Tab_Normal},
    {"Tab_Food", "음식", &QeUIL_Dictionary_ItemView::OnClick_Tab_Food},
    {"Tab_Armor", "방어구", &QeUIL_Dictionary_ItemView::OnClick_Tab_Armor},
    {"Tab_Weapon", "무기", &QeUIL_Dictionary_ItemView::OnClick_Tab_Weapon},
};

// A tab has one label for each of its two looks. Both get the same key, so the text does not
// change when the tab is selected.
void SetTabLabels(engine::SceneObject* tab, const std::string& key)
{
    QeUIManager& ui = QeUIManager::Instance();
    (void)ui.SetUILabel(tab, "Label_Selected", key, true);
    (void)ui.SetUILabel(tab, "Label_UnSelected", key, true);
}

} // namespace

void QeUIL_Dictionary::_Awake()
{
    engine::SceneObject* root = Owner();
    // A part missing from the layout leaves its handle empty and its Create is skipped. All five
    // handles are set before the first Create, so a part that asks the screen for another one
    // during Create finds it already bound.
    _partItem = engine::Ref<QeUIL_DictionaryPart_Item>(
        FindPart<QeUIL_DictionaryPart_Item>(QeE_UI_PART::L_Dictionary_Item, "Part_Item"));
    _partArea = engine::Ref<QeUIL_DictionaryPart_Area>(
        FindPart<QeUIL_DictionaryPart_Area>(QeE_UI_PART::L_Dictionary_Area, "Part_Area"));
    _partWildAnimals =
        engine::Ref<QeUIL_DictionaryPart_WildAnimals>(FindPart<QeUIL_DictionaryPart_WildAnimals>(
            QeE_UI_PART::L_Dictionary_WildAnimals, "Part_WildAnimals"));
    _partGuide = engine::Ref<QeUIL_DictionaryPart_Guide>(
        FindPart<QeUIL_DictionaryPart_Guide>(QeE_UI_PART::L_Dictionary_Guide, "Part_Guide"));
    _partResearchBackground = engine::Ref<QeUIL_DictionaryPart_ResearchBackground>(
        FindPart<QeUIL_DictionaryPart_ResearchBackground>(QeE_UI_PART::L_Dictionary_ResearchBackground,
                                                          "Part_ResearchBackground"));
    if (auto* part = _partItem.Get())
        part->Create();
    if (auto* part = _partArea.Get())
        part->Create();
    if (auto* part = _partWildAnimals.Get())
        part->Create();
    if (auto* part = _partGuide.Get())
        part->Create();
    if (auto* part = _partResearchBackground.Get())
        part->Create();
    for (const Tab& tab : kTabs)
    {
        const QeE_UI_PART part = tab.part;
        engine::SceneObject* button = QeUITabButton::EventClick(
            QeE_TOOGLE_GROUP::L_Dictionary, root, tab.tabObject,
            [part] { QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Dictionary, part); });
        if (button != nullptr)
            SetTabLabels(button, tab.key);
    }
}

void QeUIL_Dictionary::_ChangeScene(QeE_UI_PART partType)
{
    // A part without an entry in the table leaves the tabs as they were.
    for (const Tab& tab : kTabs)
        if (tab.part == partType)
            (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Dictionary, tab.tabObject);
}

// ---- The item part ----

void QeUIL_DictionaryPart_Item::Create()
{
    engine::SceneObject* root = Owner();
    // A view already on the object is used as it is; otherwise one is added, so the layout need
    // not contain it.
    auto* view = root->GetComponent<QeUIL_Dictionary_ItemView>();
    if (view == nullptr)
        view = root->AddComponent<QeUIL_Dictionary_ItemView>();
    _dicItemView = engine::Ref<QeUIL_Dictionary_ItemView>(view);
    view->Init();
    // The sub-tab and the cell are templates of their own, so the part's layout stays small.
    QeResourceManager& resources = QeResourceManager::Instance();
    view->SetPrefab_SubTab(resources.LoadPrefab("UIL_Dictionary_SubTab", QeE_PRELOAD_TYPE::None),
                           QeE_TOOGLE_GROUP::L_Dictionary_ItemSub);
    view->SetPrefab_Item(resources.LoadPrefab("UIL_Dictionary_SearchItem", QeE_PRELOAD_TYPE::None));
    const engine::Ref<QeUIL_Dictionary_ItemView> weak(view);
    for (const CategoryTab& category : kCategoryTabs)
    {
        engine::SceneObject* tab =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Dictionary_Item, root, category.object,
                                      [weak, show = category.show]
                                      {
                                          // A click after the view is gone does nothing. For
                                          // "Tab_Food", show holds OnClick_Tab_Food, so one
                                          // handler serves all four categories.
                                          if (QeUIL_Dictionary_ItemView* browser = weak.Get())
                                              (browser->*show)();
                                      });
        if (tab != nullptr)
            SetTabLabels(tab, category.key);
    }
}

void QeUIL_DictionaryPart_Item::_ChangePart()
{
    QeUIL_Dictionary_ItemView* view = _dicItemView.Get();
    if (view == nullptr)
        return;
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Dictionary_Item, "Tab_Weapon");
    // The part opens on weapons each time, whatever category was showing before. The lit tab and
    // the sub-tab range are set separately, so both have to name the same category.
    view->SetSubTabUI(QeUIL_Dictionary_ItemView::QeE_SEARCH_TYPE::BLADE,
                      QeUIL_Dictionary_ItemView::QeE_SEARCH_TYPE::WeaponCount);
    // One watcher at a time: the part is shown again only after it was closed.
    view->Close();
    view->ExecuteGesture();
}

void QeUIL_DictionaryPart_Item::_ClosePart()
{
    if (QeUIL_Dictionary_ItemView* view = _dicItemView.Get())
        view->Close();
}

// ---- A cell ----

std::unique_ptr<engine::Component> QeUIL_DictionaryPart_SearchItem::Clone() const
{
    // The clone is a default cell, not a copy: the source cell's data is not carried over and has
    // to be set on the clone.
    return std::make_unique<QeUIL_DictionaryPart_SearchItem>();
}

// One function shared by all cells. It looks up the screen, part and view when it runs and does
// nothing if one is missing, so it does not depend on the clicked cell still existing when the
// popup closes.
const std::function<void()>& QeUIL_DictionaryPart_SearchItem::CloseAction()
{
    static const std::function<void()> action = []
    {
        QeUIL_Dictionary* screen = QeUIManager::Instance().p_dictionaryUI();
        QeUIL_DictionaryPart_Item* part = screen != nullptr ? screen->p_partItem() : nullptr;
        if (QeUIL_Dictionary_ItemView* view = part != nullptr ? part->p_dicItemView() : nullptr)
        {
            // Closing first keeps a second watcher from starting beside one that is still running.
            view->Close();
            view->ExecuteGesture();
        }
    };
    return action;
}

void QeUIL_DictionaryPart_SearchItem::OnClick_Btn_Info()
{
    // A cell without data ignores the click and leaves the view's watcher running.
    if (_data == nullptr)
        return;
    if (QeUIL_Dictionary_ItemDetailPopup* popup = QeUIPopupManager::Instance().p_itemDetail())
        popup->SetData(QeUIL_Dictionary_ItemDetailPopup::QeDataInfo{_listData, _data, CloseAction()});
    // The watcher stays closed while the popup is open; the CloseAction handed over above starts
    // it again.
    QeUIL_Dictionary* screen = QeUIManager::Instance().p_dictionaryUI();
    QeUIL_DictionaryPart_Item* part = screen != nullptr ? screen->p_partItem() : nullptr;
    if (QeUIL_Dictionary_ItemView* view = part != nullptr ? part->p_dicItemView() : nullptr)
        view->Close();
}
