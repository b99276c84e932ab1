#include "match/hud/IngameUIManager.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/hud/IngameReconnectUIControl.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Panel.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/session/Ingame_Socket.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIG_Door.h"
#include "ui/screens/QeUIManager.h"

void IngameUIManager::_Awake()
{
    _overlays.Bind(*Owner());

    // The scene switch left the door closed over the screen; the spectator screen and the
    // prologue take it away themselves.
    const QeGameManager& game = QeGameManager::Instance();
    if (!game.IsLoadedScene(QeE_GAMESCENE_TYPE::Observer) &&
        !game.IsLoadedScene(QeE_GAMESCENE_TYPE::PrologueTutorial))
    {
        if (auto* door =
                dynamic_cast<QeUIG_Door*>(QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_Door)))
            door->Close();
    }
}

void IngameUIManager::Update()
{
    // The connection starts its own clock when it starts; this one stands in only while that one
    // is gone before the first tick (a socket object that ended its clock, or one started on a
    // host since destroyed). One routine at most: they would share the tick anyway.
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr || socket->p_isTimerStart())
        return;
    if (_clock.IsRunning() || socket->IsTimeProcessRunning())
        return;
    _clock = StartRoutine(socket->TimeProcess());
}

// ---- Connection overlays ----

void IngameUIManager::OnNetworkIndicator(bool shown)
{
    _overlays.ShowNetworkIndicator(shown);
}

void IngameUIManager::OnShowReconnect(int32_t seconds)
{
    _overlays.ShowReconnect(seconds);
}

void IngameUIManager::OnHideReconnect()
{
    _overlays.HideReconnect();
}

void IngameUIManager::OnLoading(bool shown)
{
    ConnectionOverlays::Loading(shown, "IngameUIManager");
}

// ---- Tooltip ----

PanelTooltip* IngameUIManager::panelTooltip()
{
    return PanelTooltip::Instance();
}

void IngameUIManager::ShowTooltip(std::string desc, engine::Vector2 position, float duration,
                                  PanelTooltip::ArrowDirection arrowDirection,
                                  std::function<void()> buttonEvent)
{
    PanelTooltip* tooltip = panelTooltip();
    if (tooltip == nullptr)
    {
        QeLogger::LogError("[IngameUIManager.ShowTooltip] no panelTooltip");
        return;
    }
    tooltip->ShowTooltip(position, std::move(desc), duration, arrowDirection, std::move(buttonEvent));
}

void IngameUIManager::HideTooltip()
{
    if (PanelTooltip* tooltip = panelTooltip())
        tooltip->Hide();
}

// ---- Character info and panels ----

void IngameUIManager::OpenCharInfo()
{
    if (Ingame_CharInfo* info = Ingame_CharInfo::Instance())
        info->openPopup();
}

void IngameUIManager::CloseCharInfo()
{
    Ingame_CharInfo* info = Ingame_CharInfo::Instance();
    if (info == nullptr || !info->IsOpened())
        return;
    info->close();
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance(); popup != nullptr && popup->IsOpened())
        popup->close();
}

void IngameUIManager::CloseIngamePanel(Ingame_Panel_Interface* panel)
{
    Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance();
    if (backdrop != nullptr && backdrop->IsShown() && backdrop->Enabled())
    {
        backdrop->OnClickCloseCollider();
        return;
    }
    QeLogger::LogWarning("[IngameUIManager.CloseIngamePanel] ingame_MainColiider is deactive");
    if (panel != nullptr)
        panel->close();
}
