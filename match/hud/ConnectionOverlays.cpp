/*
 * Bind looks the two overlays up once and keeps references; the show and hide calls check them
 * again each time, so a call made before Bind ends in a log line. The loading panel is reached
 * through its own static instance and needs no Bind.
 */
#include "match/hud/ConnectionOverlays.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/hud/IngameLoading.h"
#include "match/hud/IngameReconnectUIControl.h"

#include <string>

void ConnectionOverlays::Bind(engine::SceneObject& owner)
{
    // A child that is not found leaves the earlier reference as it was.
    if (engine::SceneObject* countdown = owner.Find(kReconnectChild))
        _reconnect = countdown->GetComponent<IngameReconnectUIControl>();
    if (engine::SceneObject* icon = owner.Find(kWifiChild))
        _networkIcon = icon;
}

void ConnectionOverlays::ShowNetworkIndicator(bool shown) const
{
    engine::SceneObject* icon = _networkIcon.Get();
    if (icon == nullptr)
    {
        QeLogger::LogError("[IngameUIManager] Failed to get ingameWifiQualityCheck");
        return;
    }
    icon->SetActive(shown);
}

void ConnectionOverlays::ShowReconnect(int32_t seconds) const
{
    IngameReconnectUIControl* countdown = _reconnect.Get();
    if (countdown == nullptr)
    {
        QeLogger::LogError("[IngameUIManager] Failed to get ingameReconnectUIControl");
        return;
    }
    // The start time goes in before the object is switched on, so the countdown does not become
    // active with an earlier call's seconds.
    countdown->setStartTime(seconds);
    countdown->Owner()->SetActive(true);
}

void ConnectionOverlays::HideReconnect() const
{
    IngameReconnectUIControl* countdown = _reconnect.Get();
    if (countdown == nullptr)
    {
        QeLogger::LogError("[IngameUIManager] Failed to get ingameReconnectUIControl");
        return;
    }
    countdown->Owner()->SetActive(false);
}

void ConnectionOverlays::Loading(bool shown, std::string_view screen)
{
    IngameLoading* loading = IngameLoading::inst();
    if (loading == nullptr)
    {
        // With the screen "Match" and shown false this reads "[Match.CloseLoading] no
        // IngameLoading".
        QeLogger::LogWarning("[" + std::string(screen) +
                             (shown ? ".OpenLoading] no IngameLoading" : ".CloseLoading] no IngameLoading"));
        return;
    }
    shown ? loading->open() : loading->close();
}
