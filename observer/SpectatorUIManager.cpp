/*
 * Turns connection and loading notices into scene changes: a network icon, a reconnect countdown
 * and the loading screen. _Awake looks up the icon and the countdown under its own object and
 * keeps references; the handlers only read these, so a notice that finds its reference empty is
 * logged and dropped. The loading screen is looked up anew on every notice.
 */
#include "observer/SpectatorUIManager.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/hud/IngameLoading.h"
#include "match/hud/IngameReconnectUIControl.h"
#include "ui/screens/QeUIG_Door.h"
#include "ui/screens/QeUIManager.h"

void SpectatorUIManager::_Awake()
{
    engine::SceneObject* owner = Owner();
    // A child that is not found leaves its reference empty without a message here; the handler
    // that needs it logs the error.
    if (engine::SceneObject* countdown = owner->Find(kReconnectChild))
        ingameReconnectUIControl = countdown->GetComponent<IngameReconnectUIControl>();
    if (engine::SceneObject* icon = owner->Find(kWifiChild))
        ingameWifiQualityCheck = icon;
    // The scene change came behind the global door; the observer's own door takes over.
    if (auto* door = dynamic_cast<QeUIG_Door*>(QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_Door)))
        door->Close();
}

void SpectatorUIManager::OnNetworkIndicator(bool shown)
{
    engine::SceneObject* icon = ingameWifiQualityCheck.Get();
    if (icon == nullptr)
    {
        QeLogger::LogError("[IngameUIManager] Failed to get ingameWifiQualityCheck");
        return;
    }
    icon->SetActive(shown);
}

void SpectatorUIManager::OnShowReconnect(int32_t seconds)
{
    IngameReconnectUIControl* countdown = ingameReconnectUIControl.Get();
    if (countdown == nullptr)
    {
        QeLogger::LogError("[IngameUIManager] Failed to get ingameReconnectUIControl");
        return;
    }
    // The seconds are set before the object is activated, so a hidden countdown does not become
    // active with an old start time.
    countdown->setStartTime(seconds);
    countdown->Owner()->SetActive(true);
}

void SpectatorUIManager::OnHideReconnect()
{
    IngameReconnectUIControl* countdown = ingameReconnectUIControl.Get();
    if (countdown == nullptr)
    {
        QeLogger::LogError("[IngameUIManager] Failed to get ingameReconnectUIControl");
        return;
    }
    countdown->Owner()->SetActive(false);
}

void SpectatorUIManager::OnLoading(bool shown)
{
    IngameLoading* loading = IngameLoading::inst();
    if (loading == nullptr)
    {
        QeLogger::LogWarning(shown ? "[SpectatorUIManager.OpenLoading] no IngameLoading"
                                   : "[SpectatorUIManager.CloseLoading] no IngameLoading");
        return;
    }
    shown ? loading->open() : loading->close();
}
