#pragma once

#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string_view>

class IngameReconnectUIControl;
namespace engine
{
class SceneObject;
}

// The connection's overlays as a screen shows them, the same on the match and the observer
// screens: the reconnect countdown and the weak-connection icon, found among a screen object's
// descendants ("IngameReconnectUIControl", "IngameWifiQualityCheck"), and the match loading panel.
// Each call on a missing overlay logs an error (the loading panel: a warning naming the screen)
// and does nothing else. Main thread only.
class ConnectionOverlays
{
public:
    static constexpr const char* kReconnectChild = "IngameReconnectUIControl";
    static constexpr const char* kWifiChild = "IngameWifiQualityCheck";

    void Bind(engine::SceneObject& owner);

    void ShowNetworkIndicator(bool shown) const;
    // The countdown from `seconds` whole seconds, shown.
    void ShowReconnect(int32_t seconds) const;
    void HideReconnect() const;
    // `screen` names the screen's manager in the warning when there is no loading panel.
    static void Loading(bool shown, std::string_view screen);

    [[nodiscard]] IngameReconnectUIControl* Reconnect() const { return _reconnect.Get(); }
    [[nodiscard]] engine::SceneObject* NetworkIcon() const { return _networkIcon.Get(); }

private:
    engine::Ref<IngameReconnectUIControl> _reconnect;
    engine::Ref<engine::SceneObject> _networkIcon;
};
