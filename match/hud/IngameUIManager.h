#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/hud/ConnectionOverlays.h"
#include "match/hud/ConnectionPanels.h"
#include "match/hud/PanelTooltip.h"

#include <cstdint>
#include <functional>
#include <string>

class Ingame_Panel_Interface;
class IngameReconnectUIControl;
class PanelHacking;
class PanelReviveGage;
class PanelSkillCasting;

// The match screen's front desk for the shared overlays: the match's code reaches the casting,
// hacking and revive gauges, the tooltip, the loading overlay, the reconnect countdown and the
// weak-connection icon only through this object. The one placed in the match scene (found, never
// created). When it wakes it takes the scene-change door away; until the match clock has ticked
// once it keeps a clock routine running. Main thread only.
//
// Its object's children "IngameReconnectUIControl" (the countdown) and "IngameWifiQualityCheck"
// (the icon) are bound when it wakes; the tooltip is the screen's PanelTooltip.
class IngameUIManager : public SceneObjectInstance<IngameUIManager>, public ConnectionPanels
{
public:
    static constexpr const char* kReconnectChild = ConnectionOverlays::kReconnectChild;
    static constexpr const char* kWifiChild = ConnectionOverlays::kWifiChild;

    // ---- Connection overlays ----
    // The same as the connection's calls (ShowReconnect, HideReconnect, ShowNetworkIndicator):
    // each logs an error and does nothing else when its overlay is missing.

    // Shows the reconnect countdown from `startTime` whole seconds.
    void ShowReconnectUI(int32_t startTime) { ShowReconnect(startTime); }
    void HideReconnectUI() { HideReconnect(); }
    void ShowWifiQualityUI() { ShowNetworkIndicator(true); }
    void HideWifiQualityUI() { ShowNetworkIndicator(false); }
    // OpenLoading and CloseLoading (from ConnectionPanels) open and close IngameLoading; it opens
    // after the end of the game too.

    [[nodiscard]] IngameReconnectUIControl* p_ingameReconnectUIControl() const
    {
        return _overlays.Reconnect();
    }
    [[nodiscard]] engine::SceneObject* p_ingameWifiQualityCheck() const { return _overlays.NetworkIcon(); }

    // ---- Casting, hacking and revive gauges ----
    // The match's code reaches the three gauges only through these; each logs an error and does
    // nothing when its panel is missing.

    // The skill casting bar for `castingTime` seconds; the callback runs when it is full, never
    // when it is stopped early. With `isActiveDelayCall` the cast effect's end waits for
    // PanelSkillCasting::SetEndDelay(true).
    void ShowCastingUI(int32_t skillId, float castingTime, std::string icon, std::string text,
                       std::function<void()> callback, bool isActiveDelayCall);
    // Stops the skill casting bar without its callback.
    void HideCastingUI();
    // The hacking gauge with the play mode's hacking time and, at night, its warning to the area;
    // the callback runs when the hack completes.
    void ShowHackingUI(std::function<void()> callback);
    // Cancels the running hack (its callback dropped), with its action-log line when asked.
    void HideHackingUI(bool isShowActionLog);
    // The revive gauge for `duration` seconds with `text` before its countdown; the callback runs
    // when it has run out.
    void ShwoReviveGage(float duration, std::string text, std::function<void()> callback);

    [[nodiscard]] static PanelSkillCasting* panelSkillCasting();
    [[nodiscard]] static PanelHacking* panelHacking();
    [[nodiscard]] static PanelReviveGage* panelReviveGage();

    // ---- Tooltip ----

    // The tooltip bubble at `position` with `desc` for `duration` seconds, its arrow pointing as
    // asked, and a button when `buttonEvent` is given. Nothing opens after a win or at the end of
    // the game, unless a tooltip shows already (it is then updated).
    void ShowTooltip(std::string desc, engine::Vector2 position, float duration,
                     PanelTooltip::ArrowDirection arrowDirection, std::function<void()> buttonEvent);
    void HideTooltip();
    [[nodiscard]] static PanelTooltip* panelTooltip();

    // ---- Character info and panels ----

    // Opens the character info panel as a popup, when there is one.
    void OpenCharInfo();
    // Closes the character info panel when it is open, and with it an open item popup; an item
    // popup open without the character panel stays.
    void CloseCharInfo();
    // Closes through the backdrop when it shows (every open popup closes, unless a gauge that
    // blocks dismissal is open); without a shown backdrop closes `panel` alone (logged).
    void CloseIngamePanel(Ingame_Panel_Interface* panel);

    // The clock routine this manager runs, when it started one.
    [[nodiscard]] const engine::Routine& p_clockRoutine() const { return _clock; }

protected:
    void _Awake() override;
    void Update() override;

    void OnNetworkIndicator(bool shown) override;
    void OnShowReconnect(int32_t seconds) override;
    void OnHideReconnect() override;
    void OnLoading(bool shown) override;

private:
    ConnectionOverlays _overlays;
    engine::Routine _clock;
};
