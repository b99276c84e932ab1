#include "match/presentation/result/MasteryEffect.h"

#include "engine/anim/ParticleSystem.h"
#include "match/hud/HudChildren.h"

void MasteryEffect::Awake()
{
    const hud_children::Binder bind(*this, "MasteryEffect");
    bronze = bind.Get<engine::ParticleSystem>("bronze");
    silver = bind.Get<engine::ParticleSystem>("silver");
    gold = bind.Get<engine::ParticleSystem>("gold");
    gray = bind.Get<engine::ParticleSystem>("gray");
}

void MasteryEffect::PlayEffect(VeteranGrade grade)
{
    engine::ParticleSystem* band = nullptr;
    if (grade <= VeteranGrade::C_PLUS)
        band = gray.Get();
    else if (grade <= VeteranGrade::B_PLUS)
        band = bronze.Get();
    else if (grade <= VeteranGrade::A_PLUS)
        band = silver.Get();
    else
        band = gold.Get();
    if (band != nullptr)
        band->Play();
}

void MasteryEffect::OnDestroy()
{
    for (const auto* system : {&bronze, &silver, &gold, &gray})
        if (engine::ParticleSystem* particles = system->Get())
            particles->Clear();
}
