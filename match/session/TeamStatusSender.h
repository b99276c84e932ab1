#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>

// Reports the player's own health and level changes to the server in team matches, so that the
// teammates see them. A scene object of the match screen, found in the scene; it listens only
// after Init() (the team status panel calls it in the team modes) and stops listening when it is
// disabled or destroyed, until Init() runs again.
class TeamStatusSender : public engine::Component
{
public:
    // The scene's sender, or null.
    [[nodiscard]] static TeamStatusSender* Instance() { return s_instance.Get(); }

    // Subscribes to the current match root's health and level events; nothing without a root.
    void Init();
    void UpdateTeamStatus(float delta, float current, float max);
    void UpdateLevel(int32_t level, float expPercent, bool isLevelUp);

    [[nodiscard]] float p_lastCurrentHelath() const { return lastCurrentHelath; }
    [[nodiscard]] bool IsListening() const { return _health.IsConnected(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<TeamStatusSender> s_instance;
    float lastCurrentHelath = 0.0f;
    engine::Subscription _health;
    engine::Subscription _level;
};
