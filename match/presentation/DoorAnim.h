#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine
{
class ParticleSystem;
}

// The door's animated object: the hooks its animation clips call by name at their key frames
// (no code calls them), for the wheel's and the closing's particles and the door's sounds. The
// particle systems are the descendants "Fx_Wheel" and "Fx_Close", looked up when created; a
// missing one is logged and its hooks do nothing. Main thread only.
class DoorAnim : public engine::Component
{
public:
    static constexpr const char* kWheelParticles = "Fx_Wheel";
    static constexpr const char* kCloseParticles = "Fx_Close";

    // Show and play the wheel's particles, or the closing's.
    void fxstart();
    void fxstart_02();
    // Hide them.
    void fxend();
    void fxend_02();
    void PlayOpenSound();
    void PlayCloseSound();
    // The clip's last key frame; nothing to do.
    void Exit() {}

    [[nodiscard]] engine::ParticleSystem* p_wheel() const { return _doorWheelParticleSystem.Get(); }
    [[nodiscard]] engine::ParticleSystem* p_close() const { return _doorCloseParticleSystem.Get(); }

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::ParticleSystem> _doorWheelParticleSystem;
    engine::Ref<engine::ParticleSystem> _doorCloseParticleSystem;
};
