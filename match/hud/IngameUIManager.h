#pragma once

#include "match/hud/ConnectionPanels.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>
#include <string>

class PanelHacking;
class PanelReviveGage;
class PanelSkillCasting;

// The match screen's manager. This form keeps what the connection asks of it.
class IngameUIManager : public Ingame_Panel<IngameUIManager>, public ConnectionPanels
{
    // ---- Casting, hacking and revive gauges ----
    // The match's code reaches the three gauges only through these; each logs an error and does
    // nothing when its panel is missing.
public:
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

    // ---- Fights ----
public:
    // Closes the character panel and an open item popup with it (another player's attack).
    void CloseCharInfo();
};
