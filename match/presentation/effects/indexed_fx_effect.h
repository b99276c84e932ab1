#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ParticleSystem;
}

// Particle effects of one character's model, played by index from the model's own animations
// (fxstart_target, fxstop_target, fxclear_target with the index as argument). The template lists
// the effects as paths below the object ("fx"). An index outside the list does nothing. Main
// thread only.
class indexed_fx_effect : public engine::Component
{
public:
    std::vector<engine::Ref<engine::ParticleSystem>> fx;

    void fxstart_target(int num);
    void fxstop_target(int num);
    void fxclear_target(int num);

    // Reads "fx": the paths of the particle objects, in index order.
    void ReadProperties(const engine::PropertyReader& read) override;
    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    engine::ParticleSystem* At(int num) const;

    std::vector<std::string> _paths;
};
