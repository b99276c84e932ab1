#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <map>
#include <memory>

namespace engine
{
class ParticleSystem;
}

// One hit particle per weapon type, played with the weapon's sound when an attack of the player
// lands. The particles are the children "eff_gun", "eff_bow", "eff_hand", "eff_blunt", "eff_cut",
// "eff_throw" and "eff_stab" of this component's object, bound when it wakes; a missing child
// leaves its weapon with the sound only, and the combined blade-and-stab type has none. The
// effect panel holds it. Main thread only.
class ParticleScaleManager : public engine::Component
{
public:
    void Play(QeE_WEAPON_TYPE type, bool useSilencer);
    void Stop();
    void Destroy();

    [[nodiscard]] engine::ParticleSystem* Particle(QeE_WEAPON_TYPE type) const;

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();

    engine::Ref<engine::ParticleSystem> eff_gun;
    engine::Ref<engine::ParticleSystem> eff_bow;
    engine::Ref<engine::ParticleSystem> eff_hand;
    engine::Ref<engine::ParticleSystem> eff_blunt;
    engine::Ref<engine::ParticleSystem> eff_cut;
    engine::Ref<engine::ParticleSystem> eff_throw;
    engine::Ref<engine::ParticleSystem> eff_stab;
    std::map<QeE_WEAPON_TYPE, engine::Ref<engine::ParticleSystem>> particleList;
    bool _bound = false;
};
