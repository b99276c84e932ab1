/*
 * Collects the pages and wires the tab buttons once in _Awake; after that each opening and each
 * tab click goes through SetTabUI, which activates the page whose GetSettingType matches and
 * closes the others. _OnBack and _Close walk the same list. The list holds Refs, so a page that
 * has been destroyed is skipped.
 */
#include "lobby/settings/QeUIL_SettingPopup.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/settings/QeUIL_SettingBase.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUITabButton.h"

namespace
{

struct Tab
{
    const char* object;
    const char* textKey;
    void (QeUIL_SettingPopup::*click)();
};
constexpr Tab kTabs[] = {
    {"Btn_Basic", "기본 설정", &QeUIL_SettingPopup::OnClick_Btn_Basic},
    {"Btn_Game", "게임 설정", &QeUIL_SettingPopup::OnClick_Btn_Game},
    {"Btn_Steam", "PC 설정", &QeUIL_SettingPopup::OnClick_Btn_Steam},
};

} // namespace

void QeUIL_SettingPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    QeUIManager& ui = QeUIManager::Instance();
    engine::Ref<QeUIL_SettingPopup> self(this);
    for (const Tab& tab : kTabs)
    {
        // The callback gets its own copy of the member pointer and a Ref to the popup, so a click
        // that comes after the popup is gone does nothing.
        engine::SceneObject* button =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Setting, root, tab.object,
                                      [self, click = tab.click]
                                      {
                                          if (QeUIL_SettingPopup* popup = self.Get())
                                              (popup->*click)();
                                      });
        if (button == nullptr)
            continue;
        (void)ui.SetUILabel(button, "Label", tab.textKey, true);
        (void)ui.SetUILabel(button, "Label_SelectTitle", tab.textKey, true);
    }
    // The PC page is reached only through SetTabUI: its tab never shows.
    if (engine::SceneObject* steam = QeObjectFinder::FindChild(root, "Btn_Steam"))
        steam->SetActive(false);
    (void)ui.SetUILabel(root, "Label_SettingTitle", "LOBBY_COLLAPSED_09", true);

    std::vector<QeUIL_SettingBase*> pages;
    QeObjectFinder::FindComponentsInchild(root, pages);
    _listTabUI.assign(pages.begin(), pages.end());
    // An empty list is only logged here; SetTabUI then finds nothing to show and warns as well.
    if (pages.empty())
        QeLogger::LogError("[QeUIL_SettingPopup] no settings page under " + root->Name());
}

// SetTabUI does not touch the tab buttons, so the basic button is marked in a call of its own.
void QeUIL_SettingPopup::_SetData(const std::any& data)
{
    (void)data;
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Setting, "Btn_Basic");
    SetTabUI(QeE_SettingType::Basic);
}

void QeUIL_SettingPopup::OnClick_Btn_Basic()
{
    SetTabUI(QeE_SettingType::Basic);
}

void QeUIL_SettingPopup::OnClick_Btn_Game()
{
    SetTabUI(QeE_SettingType::Game);
}

void QeUIL_SettingPopup::OnClick_Btn_Steam()
{
    SetTabUI(QeE_SettingType::Steam);
}

void QeUIL_SettingPopup::SetTabUI(QeE_SettingType type)
{
    // A page's Close or Show may change the tree; the list itself never changes after creation.
    bool shown = false;
    // Pages are handled in list order, so a wanted page that stands before the old one is shown
    // before the old one is closed.
    for (const engine::Ref<QeUIL_SettingBase>& entry : _listTabUI)
    {
        QeUIL_SettingBase* page = entry.Get();
        if (page == nullptr)
            continue;
        const bool isType = page->GetSettingType() == type;
        // ActiveSelf has to be read before SetActive below changes it; only a page that was
        // visible gets Close.
        if (!isType && page->Owner()->ActiveSelf())
            page->Close();
        // Activation comes before Show because the first activation runs the page's Awake, which
        // finds the controls that Show fills. Choosing the current type again runs Show without a
        // Close.
        page->Owner()->SetActive(isType);
        if (isType)
        {
            page->Show();
            shown = true;
        }
    }
    if (!shown)
        QeLogger::LogWarning("[QeUIL_SettingPopup] no page of type {0}",
                             engine::Enum<QeE_SettingType>::Name(type));
}

bool QeUIL_SettingPopup::_OnBack()
{
    for (const engine::Ref<QeUIL_SettingBase>& entry : _listTabUI)
        if (QeUIL_SettingBase* page = entry.Get(); page != nullptr && page->OnBack())
            return true;
    return false;
}

void QeUIL_SettingPopup::_Close()
{
    // The closed page is hidden too, so that the next opening does not close it a second time.
    for (const engine::Ref<QeUIL_SettingBase>& entry : _listTabUI)
        if (QeUIL_SettingBase* page = entry.Get(); page != nullptr && page->Owner()->ActiveSelf())
        {
            // Close runs while the page is still active, in the same order as in SetTabUI.
            page->Close();
            page->Owner()->SetActive(false);
        }
}
