#include "observer/WatchingUIManager.h"

#include "ui/screens/QeUIG_Door.h"
#include "ui/screens/QeUIManager.h"

void SpectatorUIManager::_Awake()
{
    _overlays.Bind(*Owner());
    // The scene change came behind the global door; the observer's own door takes over.
    if (auto* door = dynamic_cast<QeUIG_Door*>(QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_Door)))
        door->Close();
}

void SpectatorUIManager::OnNetworkIndicator(bool shown)
{
    _overlays.ShowNetworkIndicator(shown);
}

void SpectatorUIManager::OnShowReconnect(int32_t seconds)
{
    _overlays.ShowReconnect(seconds);
}

void SpectatorUIManager::OnHideReconnect()
{
    _overlays.HideReconnect();
}

void SpectatorUIManager::OnLoading(bool shown)
{
    ConnectionOverlays::Loading(shown, "WatchingUI");
}
