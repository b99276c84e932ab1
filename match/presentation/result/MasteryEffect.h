#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

namespace engine
{
class ParticleSystem;
}

// The particles of a mastery badge's rank-up, one system per band of grades: "gray" up to C+,
// "bronze" for B and B+, "silver" for A and A+, "gold" for S and SS (the children of those
// names). Destroying the effect clears all four. Main thread only.
class MasteryEffect : public engine::Component
{
public:
    engine::Ref<engine::ParticleSystem> bronze;
    engine::Ref<engine::ParticleSystem> silver;
    engine::Ref<engine::ParticleSystem> gold;
    engine::Ref<engine::ParticleSystem> gray;

    void PlayEffect(VeteranGrade grade);

protected:
    void Awake() override;
    void OnDestroy() override;
};
