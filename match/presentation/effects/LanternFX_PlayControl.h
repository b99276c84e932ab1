#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Animator;
class ParticleSystem;
} // namespace engine

// The search lantern: an animated object with particles that swings over the area's picture while
// a search walks. Play shows it at a speed (animator and particles alike: a larger value plays
// faster), Stop hides it, which also ends a pending spectator wait. The spectator's replay calls
// back once after one swing of the current clip, stretched by (2 - timeScale); a trap calls back
// after kTrapCallbackSeconds. At most one wait is pending: a new one replaces it. Main thread only.
class LanternFX_PlayControl : public engine::Component
{
public:
    static constexpr float kTrapCallbackSeconds = 0.1f;

    LanternFX_PlayControl() = default;
    // A copy keeps the speed; it takes its own parts and has no wait pending.
    LanternFX_PlayControl(const LanternFX_PlayControl& other) : Component(other), _timeScale(other._timeScale) {}

    void Play(float timeScale);
    void Stop();
    // Each particle system's simulation speed; nothing without particles.
    void ChangeSpeed(float timeScale);
    // Play, the search sound and, after the lantern's swing, `callback`. A lantern whose animator
    // plays no clip has no swing to wait for: the callback comes at once.
    void Play_Spectator(float timeScale, std::function<void()> callback, bool trap);
    // Every particle system stops emitting; live particles finish. A hook of the lantern's clips.
    void stopfx();

    [[nodiscard]] engine::Animator* p_animator() const { return animator.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::ParticleSystem>>& p_particles() const { return particles; }
    [[nodiscard]] bool p_isWaiting() const { return _wait.IsRunning(); }
    [[nodiscard]] float p_timeScale() const { return _timeScale; }

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    void TakeParts();
    void Show(float timeScale);
    engine::Routine WaitAndCall(float seconds, std::function<void()> callback);

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Routine _wait;
    float _timeScale = 1.0f;
    bool _partsTaken = false;
};
