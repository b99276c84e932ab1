/*
 * Sets up the item picker around an item browser and returns the chosen item to the preset tab.
 * _Awake prepares the browser, its category tabs and its prefabs once; each opening then resets it
 * to the weapons and restarts the swipe gesture, which closing stops. A tapped cell closes the
 * picker first and then gives its item to the current preset tab.
 */
#include "lobby/experiment/QeUIL_Experiment_Preset_Popup.h"

#include "core/QeLogger.h"
#include "data/tables/ItemDB.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Preset.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUITabButton.h"

namespace
{

// The category tabs: object name, text key, and the browser's category.
struct CategoryTab
{
    const char* name;
    const char* key;
    // A pointer to the browser's own tab method, so that one click handler serves all the rows; a
    // new category needs only a new row in the table.
    void (QeUIL_Dictionary_ItemView::*show)();
};
constexpr CategoryTab kCategoryTabs[] = {
    {"Tab_Weapon", "무기", &QeUIL_Dictionary_ItemView::OnClick_Tab_Weapon},
    {"Tab_Armor", "방어구", &QeUIL_Dictionary_ItemView::OnClick_Tab_Armor},
    {"Tab_Food", "음식", &QeUIL_Dictionary_ItemView::OnClick_Tab_Food},
    {"Tab_Nomal", "도감일반", &QeUIL_Dictionary_ItemView::OnClick_Tab_Normal},
};

} // namespace

void QeUIL_Experiment_Preset_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    // A browser already on the popup object is reused, and one is added only if none is there.
    // Init must run before the tabs and prefabs are connected to it.
    QeUIL_Dictionary_ItemView* view = root->GetComponent<QeUIL_Dictionary_ItemView>();
    if (view == nullptr)
        view = root->AddComponent<QeUIL_Dictionary_ItemView>();
    _itemView = view;
    view->Init();
    for (const CategoryTab& category : kCategoryTabs)
    {
        // The handler copies the row's method pointer and resolves the browser at click time. A
        // tab missing from the layout is skipped, and the others still work.
        engine::SceneObject* tab =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Experiment_Preset_Popup_Item, root, category.name,
                                      [this, show = category.show]
                                      {
                                          if (QeUIL_Dictionary_ItemView* browser = _itemView.Get())
                                              (browser->*show)();
                                      });
        if (tab == nullptr)
            continue;
        (void)QeUIManager::Instance().SetUILabel(tab, "Label", category.key, true);
        (void)QeUIManager::Instance().SetUILabel(tab, "Label_Selected", category.key, true);
    }
    QeResourceManager& resources = QeResourceManager::Instance();
    // The prefabs are set here so that they are in place before _SetData shows the first category.
    view->SetPrefab_SubTab(
        resources.LoadPrefab("UIL_Experiment_Preset_Popup_DetailTab", QeE_PRELOAD_TYPE::None),
        QeE_TOOGLE_GROUP::L_Experiment_Preset_Popup_ItemSub);
    view->SetPrefab_Item(resources.LoadPrefab("UIL_Experiment_Preset_Popup_Item", QeE_PRELOAD_TYPE::None));
}

void QeUIL_Experiment_Preset_Popup::_SetData(const std::any& data)
{
    (void)data;
    QeUIL_Dictionary_ItemView* view = _itemView.Get();
    if (view == nullptr)
        return;
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Experiment_Preset_Popup_Item, "Tab_Weapon");
    view->OnClick_Tab_Weapon();
    // One watcher at a time, also when the picker is opened again while open.
    view->Close();
    view->ExecuteGesture();
}

void QeUIL_Experiment_Preset_Popup::_Close()
{
    if (QeUIL_Dictionary_ItemView* view = _itemView.Get())
        view->Close();
}

void QeUIL_Experiment_Preset_Popup_Item::OnClick_Btn_Info()
{
    // A cell without an item ignores the tap, and the picker stays open.
    const ItemData* item = data();
    if (item == nullptr)
        return;
    // The row belongs to the item table, which closing the picker leaves alone.
    if (QeUIL_Experiment_Preset_Popup* picker = QeUIPopupManager::Instance().p_preset())
        picker->Close();
    // The picker is closed by now, so with no current preset tab the choice is dropped and only
    // the log tells of it.
    if (QeUIL_ExperimentPart_Preset* tab = QeUIL_ExperimentPart_Preset::Current())
        tab->SetData_SelectedItem(*item, nullptr);
    else
        QeLogger::LogError("[QeUIL_Experiment_Preset_Popup_Item] no preset tab takes the item");
}
