#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/ItemKinds.h"

namespace engine
{
class Animator;
}

// The blood at the screen's edges: the heavier the player's wounds, the heavier its animator's
// state, with a heartbeat at the critical stage. A static panel, open from the start of play; it
// follows the match's health-status event and the HUD's health bar. Once the match has ended it
// only silences the heartbeat. Main thread only.
class BloodEffect : public Ingame_Panel<BloodEffect>
{
public:
    static constexpr const char* State_Scratched = "State_Scratched";
    static constexpr const char* State_Slight = "State_Slight";
    static constexpr const char* State_Serious = "State_Serious";
    static constexpr const char* State_Critical = "State_Critical";

    void SetStatus(Varnholt::Model::HealthStatus status);

    [[nodiscard]] Varnholt::Model::HealthStatus p_currentStatus() const { return currentStatus; }
    [[nodiscard]] bool p_heartbeat() const { return _heartbeat; }
    [[nodiscard]] engine::Animator* p_animator() const { return animator.Get(); }

protected:
    void _Awake() override;
    void OnInit() override;
    void OnClose() override;
    void _OnDestroy() override;

private:
    void StopHeartbeat();

    Varnholt::Model::HealthStatus currentStatus = Varnholt::Model::HealthStatus::NONE;
    engine::Ref<engine::Animator> animator;
    engine::Subscription _statusEvent;
    bool _heartbeat = false;
};
