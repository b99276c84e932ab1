#pragma once

#include <cstdint>

// What the match connection asks of a screen's manager, the same on the match and the observer
// screens: the network-quality indicator, the reconnect panel with its countdown, and the loading
// panel. Each call records what was asked last (the connection's tests read it back) and hands
// it on to the screen, which shows its own overlays in the hooks; a screen that overrides none
// only records. Main thread only.
class ConnectionPanels
{
public:
    virtual ~ConnectionPanels() = default;

    void ShowNetworkIndicator(bool shown)
    {
        _networkIndicator = shown;
        OnNetworkIndicator(shown);
    }
    // Shows the reconnect panel counting down from `seconds`.
    void ShowReconnect(int32_t seconds)
    {
        _reconnectShown = true;
        _reconnectSeconds = seconds;
        OnShowReconnect(seconds);
    }
    void HideReconnect()
    {
        _reconnectShown = false;
        OnHideReconnect();
    }
    void OpenLoading()
    {
        _loading = true;
        OnLoading(true);
    }
    void CloseLoading()
    {
        _loading = false;
        OnLoading(false);
    }

    [[nodiscard]] bool p_networkIndicator() const { return _networkIndicator; }
    [[nodiscard]] bool p_reconnectShown() const { return _reconnectShown; }
    [[nodiscard]] int32_t p_reconnectSeconds() const { return _reconnectSeconds; }
    [[nodiscard]] bool p_loading() const { return _loading; }

protected:
    virtual void OnNetworkIndicator(bool /*shown*/) {}
    virtual void OnShowReconnect(int32_t /*seconds*/) {}
    virtual void OnHideReconnect() {}
    virtual void OnLoading(bool /*shown*/) {}

private:
    bool _networkIndicator = false;
    bool _reconnectShown = false;
    int32_t _reconnectSeconds = 0;
    bool _loading = false;
};
