#pragma once

#include "match/hud/ConnectionOverlays.h"
#include "match/hud/ConnectionPanels.h"
#include "match/hud/Ingame_Panel.h"

// The observer scene's front desk for the connection's overlays: the reconnect countdown, the
// weak-connection indicator and the match loading panel, found under its object ("IngameReconnectUIControl",
// "IngameWifiQualityCheck"). When it wakes it takes away the door the scene change left closed.
// Main thread only.
class SpectatorUIManager : public Ingame_Panel<SpectatorUIManager>, public ConnectionPanels
{
public:
    static constexpr const char* kReconnectChild = ConnectionOverlays::kReconnectChild;
    static constexpr const char* kWifiChild = ConnectionOverlays::kWifiChild;

    void ShowReconnectUI(int32_t startTime) { ShowReconnect(startTime); }
    void HideReconnectUI() { HideReconnect(); }
    void ShowWifiQualityUI() { ShowNetworkIndicator(true); }
    void HideWifiQualityUI() { ShowNetworkIndicator(false); }

protected:
    void _Awake() override;
    void OnNetworkIndicator(bool shown) override;
    void OnShowReconnect(int32_t seconds) override;
    void OnHideReconnect() override;
    void OnLoading(bool shown) override;

private:
    ConnectionOverlays _overlays;
};
