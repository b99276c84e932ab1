#include "ui/screens/QeUIPopup.h"

#include "core/QeObjectFinder.h"
#include "engine/ui/UIPanel.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeFadeControl.h"
#include "ui/screens/QeModalBackdrop.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <vector>

namespace
{
constexpr float kPopupFadeTime = 0.3f;
}

void QeUIPopup::Initialize()
{
    _fade = GetComponent<QeFadeControl>();
    if (!_fade)
        _fade = Owner()->AddComponent<QeFadeControl>();
    SetCloseButton(kBackdrop);
    SetCloseButton("Button_Close");
    _Awake();
}

void QeUIPopup::SetData(std::any data)
{
    SetPanelDepth();
    Owner()->SetActive(true);
    // Over the screen and every popup below this one: a tap beside the popup closes it (its dark
    // backdrop) or does nothing, but never reaches what it covers.
    (void)QeModalBackdrop::Cover(*Owner(), kBackdrop);
    QeUIPopupManager::Instance().ActivePopup(this, true);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_POPUP_OPEN);
    _SetData(data);
    if (QeFadeControl* fade = _fade.Get())
        fade->FadeIn({}, kPopupFadeTime);
}

void QeUIPopup::Close()
{
    QeUIPopupManager::Instance().ActivePopup(this, false);
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE);
    engine::Ref<QeUIPopup> self(this);
    auto finish = [self]
    {
        if (QeUIPopup* popup = self.Get())
        {
            popup->_Close();
            popup->ReturnPopupDepth();
            popup->Owner()->SetActive(false);
        }
    };
    if (QeFadeControl* fade = _fade.Get(); fade != nullptr && Owner()->ActiveInHierarchy())
        fade->FadeOut(finish, kPopupFadeTime);
    else
        finish();
}

bool QeUIPopup::OnBack()
{
    if (_OnBack())
        return true;
    if (!Owner()->ActiveSelf())
        return false;
    Close();
    return true;
}

void QeUIPopup::SetCloseButton(const std::string& btnName)
{
    // Most popups have only one of the close buttons: a missing one is not an error.
    engine::SceneObject* target = QeObjectFinder::FindChild(Owner(), btnName);
    if (target == nullptr || target == Owner())
        return;
    // The game's button with its click sound; its spacing of accepted clicks keeps a double tap
    // from closing twice.
    engine::Ref<QeUIPopup> self(this);
    (void)QeUIButton::EventClick(
        target,
        [self]
        {
            if (QeUIPopup* popup = self.Get())
                popup->Close();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
}

void QeUIPopup::SetPanelDepth()
{
    ReturnPopupDepth();
    _topDepth = QeUIPopupManager::Instance().p_depth();
    RefreshPanelDepth();
}

void QeUIPopup::RefreshPanelDepth()
{
    std::vector<engine::ui::UIPanel*> panels;
    QeObjectFinder::FindComponentsInchild<engine::ui::UIPanel>(Owner(), panels);
    if (panels.empty())
        return;
    for (engine::ui::UIPanel* panel : panels)
    {
        panel->SetDepth(_topDepth);
        ++_topDepth;
        ++_depthCount;
    }
    QeUIPopupManager::Instance().p_depth(_topDepth);
}

void QeUIPopup::ReturnPopupDepth()
{
    if (_depthCount < 1)
        return;
    QeUIPopupManager& manager = QeUIPopupManager::Instance();
    manager.p_depth(manager.p_depth() - _depthCount);
    _depthCount = 0;
}

void QeUIPopup::OnDestroy()
{
    ReturnPopupDepth();
}
