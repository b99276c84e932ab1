#pragma once

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_VibratingPanel.h"
#include "model/records/MatchEnums.h"

#include <cstdint>

class ButtonProperty;

namespace Varnholt::Model
{
struct RestResult;
}

namespace engine::ui
{
class UILabel;
}

// The rest panel: three ways to rest (recover stamina, recover health, treat wounds) at the
// server's rates. Opening it asks the server for the rates ("restInfo") unless a rest is running,
// and a choice starts the timed rest ("beginRest") on the casting gauge. It keeps the rates the
// gauge reads each second of a rest; until the server has sent its own (and with no panel in the
// scene) the defaults hold. Labels: "TitleLabel", "Box_01/Label" (stamina), "Box_02/Label"
// (health), "Box_03/Label" (wounds); the boxes carry ButtonProperty options 1 to 3. Main thread
// only.
class Ingame_Rest : public Ingame_VibratingPanel<Ingame_Rest>
{
public:
    static constexpr float kDefaultHealthTic = 2.0f;
    static constexpr float kDefaultStaminaTic = 4.0f;
    static constexpr float kDefaultCureTime = 12.0f;

    static constexpr const char* kTitleKey = "휴식이 필요해...";
    static constexpr const char* kHealthKey = "[38FF29]체력을 회복한다[-]\\n1초마다 [38FF29]{0}[-]회복";
    static constexpr const char* kStaminaKey = "[1BD9F3]스테미너를 회복한다[-]\\n1초마다  [1BD9F3]{0}[-]회복";
    static constexpr const char* kInjuryKey = "[D973ED]{0}초에 걸쳐 부상을 치료한다[-]";
    static constexpr const char* kAlreadyRestingKey = "이미회복중이야!";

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

    // Whole seconds (rounded up) a recovery of that kind needs from the player's present stamina
    // or health at `tick` per second; 0 for the other kinds, without a match, and for a tick that
    // is not above 0 (the server's figure is not trusted to divide by).
    [[nodiscard]] static int32_t GetRestRemainTime(CastingType type, float tick);

    // A rest button: option 1 stamina, 2 health, 3 wounds; any other option is no rest.
    void OnClickStartRest(const ButtonProperty* property);
    // Starts a rest of that kind through the match connection, or locally without one.
    void StartRest(CastingType type);
    // Shows the rates, stores them for the gauge.
    void SetRestInfo(float health, float stamina, float cure);

    float healthTic = kDefaultHealthTic;
    float staminaTic = kDefaultStaminaTic;
    float cureTime = kDefaultCureTime;

protected:
    void _Awake() override;
    void OnOpen() override;
    VibrationStyle GetVibrationStyle() const override { return VibrationStyle::Red(); }
    engine::ui::UILabel* VibrationTitle() override { return lbTitle.Get(); }

private:
    void BindChildren();

    engine::Ref<engine::ui::UILabel> lbTitle;
    engine::Ref<engine::ui::UILabel> lbHealth;
    engine::Ref<engine::ui::UILabel> lbStamina;
    engine::Ref<engine::ui::UILabel> lbInjury;
    bool _bound = false;
};
