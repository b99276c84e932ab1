#pragma once

#include <cstdint>

// What the match connection asks of a screen's manager, the same on the match and the observer
// screens: the network-quality indicator, the reconnect panel with its countdown, and the loading
// panel.
class ConnectionPanels
{
public:
    void ShowNetworkIndicator(bool shown) { _networkIndicator = shown; }
    // Shows the reconnect panel counting down from `seconds`.
    void ShowReconnect(int32_t seconds)
    {
        _reconnectShown = true;
        _reconnectSeconds = seconds;
    }
    void HideReconnect() { _reconnectShown = false; }
    void OpenLoading() { _loading = true; }
    void CloseLoading() { _loading = false; }

    [[nodiscard]] bool p_networkIndicator() const { return _networkIndicator; }
    [[nodiscard]] bool p_reconnectShown() const { return _reconnectShown; }
    [[nodiscard]] int32_t p_reconnectSeconds() const { return _reconnectSeconds; }
    [[nodiscard]] bool p_loading() const { return _loading; }

private:
    bool _networkIndicator = false;
    bool _reconnectShown = false;
    int32_t _reconnectSeconds = 0;
    bool _loading = false;
};
