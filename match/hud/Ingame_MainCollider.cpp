/*
 * Shows the match's tap backdrop and turns a tap on it into closing panels through
 * IngamePanelManager. SetActiveMainCollider switches the object and the back-key status together,
 * and both creation and an accepted tap end in it. While a panel blocks dismissal, a tap changes
 * nothing.
 */
#include "match/hud/Ingame_MainCollider.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIEventTrigger.h"
#include "match/hud/IngamePanelManager.h"
#include "model/state/QePlayerInfo.h"

void Ingame_MainCollider::_Awake()
{
    if (engine::SceneObject* owner = Owner())
        _tap = engine::ui::UIEventTrigger::Get(owner)->onClick.Add([this] { OnClickCloseCollider(); });
    SetActiveMainCollider(false);
}

bool Ingame_MainCollider::IsShown() const
{
    // A hidden parent counts as hidden too, even while this object itself is switched on.
    return Owner() != nullptr && Owner()->ActiveInHierarchy();
}

void Ingame_MainCollider::SetActiveMainCollider(bool active)
{
    if (Owner() != nullptr)
        Owner()->SetActive(active);
    QePlayerInfo::Instance().BackKeyStatusInScence = active ? BackKeyStatus::CLOSE : BackKeyStatus::NONE;
}

void Ingame_MainCollider::OnClickCloseCollider()
{
    // Close can be called while the backdrop is already hidden; no panel is touched then.
    if (!IsShown())
    {
        QeLogger::Log("[Ingame_MainCollider] this gameobject is deactive");
        return;
    }
    IngamePanelManager& panels = IngamePanelManager::Instance();
    if (panels.IsExistBlockPanel())
    {
        QeLogger::Log("[Ingame_MainCollider] IsExistBlockPanel =  true");
        return;
    }
    panels.closeOpenedPanel();
    SetActiveMainCollider(false);
}

void Ingame_MainCollider::CloseAllPopupPanel()
{
    IngamePanelManager::Instance().closeAllPopupPanel();
    if (Owner() != nullptr)
        Owner()->SetActive(false);
}

void Ingame_MainCollider::CloseAllPanel()
{
    IngamePanelManager::Instance().closeAll();
    if (Owner() != nullptr)
        Owner()->SetActive(false);
}
