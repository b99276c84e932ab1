#pragma once

#include "match/hud/Ingame_VibratingPanel.h"

// The rest panel. It keeps the rates a rest runs at, which the casting gauge reads each second of
// a rest; until the server has sent its own (and with no panel in the scene) the defaults hold.
class Ingame_Rest : public Ingame_VibratingPanel<Ingame_Rest>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Closable); }

public:
    static constexpr float kDefaultHealthTic = 2.0f;
    static constexpr float kDefaultStaminaTic = 4.0f;
    static constexpr float kDefaultCureTime = 12.0f;

    // Health and stamina a rest gives per second, and the seconds treating wounds takes.
    [[nodiscard]] static float GetHealthTick()
    {
        const Ingame_Rest* rest = Instance();
        return rest != nullptr ? rest->healthTic : kDefaultHealthTic;
    }
    [[nodiscard]] static float GetStaminaTick()
    {
        const Ingame_Rest* rest = Instance();
        return rest != nullptr ? rest->staminaTic : kDefaultStaminaTic;
    }
    [[nodiscard]] static float GetCureTime()
    {
        const Ingame_Rest* rest = Instance();
        return rest != nullptr ? rest->cureTime : kDefaultCureTime;
    }

    float healthTic = kDefaultHealthTic;
    float staminaTic = kDefaultStaminaTic;
    float cureTime = kDefaultCureTime;
};
