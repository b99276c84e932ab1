/*
 * Hosts the large views and switches between them. Init lists the child views and binds the close
 * button; lookups and open(category) go through ListViews, which runs Init if it has not run yet.
 * Opening hides what is shown, finds the view, opens the panel and then the view. The close button
 * and the back action both end in OnClickClose, which deactivates the shown views before it closes
 * the panel.
 */
#include "lobby/shell/BigPopupControl.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>

void BigPopupControl::_Awake()
{
    SetOption(BigPopup);
    Init();
}

void BigPopupControl::ListViews()
{
    if (!_listed)
        Init();
}

void BigPopupControl::Init()
{
    // _Awake calls Init even when ListViews already did, so the list is emptied and built again
    // instead of growing duplicates.
    _listed = true;
    popupView.clear();
    for (engine::SceneObject* child : Owner()->Children())
    {
        BigPopUpView* view = child->GetComponent<BigPopUpView>();
        if (view == nullptr)
            continue;
        // With two children of the same category the second is not listed, so neither open nor
        // ResetView touches it.
        const bool taken = std::any_of(popupView.begin(), popupView.end(),
                                       [view](const engine::Ref<BigPopUpView>& listed)
                                       { return listed && listed->category == view->category; });
        if (!taken)
            popupView.emplace_back(view);
    }
    closeButton = QeObjectFinder::FindChildByPath(Owner(), "Default/CloseButton");
    if (engine::SceneObject* button = closeButton.Get())
    {
        if (auto* tween = button->GetComponent<TessTweenButton>())
        {
            // The button keeps a Ref to the control, so a tap that arrives after the control is
            // gone is ignored.
            engine::Ref<BigPopupControl> self(this);
            tween->SetClickCallback(
                [self]
                {
                    if (BigPopupControl* control = self.Get())
                        control->OnClickClose();
                });
        }
    }
}

void BigPopupControl::SetActiveCloseButton(bool active)
{
    // Does nothing until Init has found the button, as this method does not list the views itself.
    if (engine::SceneObject* button = closeButton.Get())
        button->SetActive(active);
}

bool BigPopupControl::IsOpened(bool includeFading) const
{
    (void)includeFading;
    // The argument is ignored: the answer is the same with and without fading.
    return isOpened;
}

void BigPopupControl::ResetView()
{
    // Walks a copy of the list, so a change to popupView while a view is being deactivated can't
    // invalidate the loop.
    for (const engine::Ref<BigPopUpView>& view : std::vector<engine::Ref<BigPopUpView>>(popupView))
    {
        if (BigPopUpView* shown = view.Get(); shown != nullptr && shown->isOpend)
            shown->Owner()->SetActive(false);
    }
}

void BigPopupControl::OnClose()
{
    ResetView();
}

void BigPopupControl::open(BigPopupCategory category)
{
    ListViews();
    ResetView();
    BigPopUpView* view = nullptr;
    for (const engine::Ref<BigPopUpView>& listed : popupView)
    {
        if (listed && listed->category == category)
        {
            view = listed.Get();
            break;
        }
    }
    if (view == nullptr)
    {
        QeLogger::LogError("[BigPopUpControl.open] view is null / {0}",
                           std::string(engine::Enum<BigPopupCategory>::Name(category)));
        // Leaves before the panel is opened, so a missing view does not bring up an empty popup.
        return;
    }
    Lobby_PanelBase::open();
    QeLogger::Debug("[open view] " + view->Name());
    view->Open();
}

void BigPopupControl::OnClickClose()
{
    QeLogger::Debug("[OnClickClose] ");
    for (const engine::Ref<BigPopUpView>& view : std::vector<engine::Ref<BigPopUpView>>(popupView))
    {
        if (BigPopUpView* shown = view.Get(); shown != nullptr && shown->isOpend)
        {
            QeLogger::Debug("[close view] " + shown->Name());
            shown->Owner()->SetActive(false);
        }
    }
    // Close and sound follow even when no view was shown.
    close();
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE);
}

void BigPopupControl::ReturnBack()
{
    // The check is needed because OnClickClose plays its sound even on a closed control.
    if (isOpened)
        OnClickClose();
}

BigPopUpView* BigPopupControl::GetBigPopupInst(BigPopupCategory category)
{
    ListViews();
    for (const engine::Ref<BigPopUpView>& view : popupView)
    {
        // Refs whose view is gone are skipped. The returned pointer is not owned by the caller.
        if (view && view->category == category)
            return view.Get();
    }
    QeLogger::LogError("[BigPopupControl.GetBigPopupInst] View instance is null");
    return nullptr;
}

void BigPopupControl::LogMissingView(const std::string& typeName)
{
    QeLogger::LogError("[BigPopupControl.GetBigPopupInst<{0}>] View instance is null", typeName);
}
