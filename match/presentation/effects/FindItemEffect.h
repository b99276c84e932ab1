#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <memory>

namespace engine
{
class ParticleSystem;
}

// The sparkle of a found item by grade: the particle children "rare", "epic" and "legend"; lower
// grades only sound. Used by the match's effect layer and by each team-inventory slot. Its sounds
// play whether or not the match's effects are muted. Main thread only.
class FindItemEffect : public engine::Component
{
public:
    engine::Ref<engine::ParticleSystem> rare;
    engine::Ref<engine::ParticleSystem> epic;
    engine::Ref<engine::ParticleSystem> legend;

    void PlayFindItemEffect(ItemGrade grade);

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();
    bool _bound = false;
};
