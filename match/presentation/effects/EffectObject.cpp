#include "match/presentation/effects/EffectObject.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"

namespace
{

// Shows the part if hidden, restarts its particles and plays its animator's "start".
void PlayPart(engine::SceneObject* part, engine::ParticleSystem* particle, engine::Animator* animator)
{
    if (!part->ActiveSelf())
        part->SetActive(true);
    if (particle != nullptr)
    {
        if (particle->IsPlaying())
            particle->Stop();
        particle->Play();
    }
    if (animator != nullptr)
        animator->Play(EffectObject::START_EFFECT);
}

void StopCastingSounds()
{
    QeSoundManager& sound = QeSoundManager::Instance();
    sound.StopSkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_START, true);
    sound.StopSkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_END, true);
}

} // namespace

EffectObject::EffectObject(engine::SceneObject* gameObject, int32_t skillId_)
    : skillId(skillId_), parent(gameObject)
{
}

void EffectObject::Initialize()
{
    engine::SceneObject* holder = parent.Get();
    Initialize(holder, skillId, START_EFFECT, transformStart, particleStart, animatorStart);
    Initialize(holder, skillId, STOP_EFFECT, transformEnd, particleEnd, animatorEnd);
    Initialize(holder, skillId, DAMAGED_EFFECT, transformDamage, particleDamage, animatorDamage);
}

void EffectObject::Initialize(engine::SceneObject* transform, int32_t skill, const std::string& name,
                              engine::Ref<engine::SceneObject>& outTransform,
                              engine::Ref<engine::ParticleSystem>& outParticle,
                              engine::Ref<engine::Animator>& outAnimator)
{
    outTransform = {};
    outParticle = {};
    outAnimator = {};
    if (transform == nullptr)
        return;
    const std::string templateName = "skill_" + std::to_string(skill) + "_" + name;
    std::shared_ptr<engine::ObjectTemplate> source =
        QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
    if (source == nullptr)
        return;
    engine::SceneObject* part = source->Instantiate(transform);
    if (part == nullptr)
        return;
    part->SetActive(false);
    outTransform = engine::Ref<engine::SceneObject>(part);
    if (engine::SceneObject* effect = part->Find("Effect"))
    {
        outParticle = engine::Ref<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
        outAnimator = engine::Ref<engine::Animator>(effect->GetComponent<engine::Animator>());
    }
}

void EffectObject::Damaged()
{
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::DAMAGE, skillId, 0);
    if (engine::SceneObject* part = transformDamage.Get())
        PlayPart(part, particleDamage.Get(), animatorDamage.Get());
}

void EffectObject::PlayStart()
{
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_START, skillId, 0);
    if (engine::SceneObject* part = transformStart.Get())
        PlayPart(part, particleStart.Get(), animatorStart.Get());
}

void EffectObject::PlayEnd()
{
    StopStartEffect();
    engine::SceneObject* part = transformEnd.Get();
    if (part == nullptr)
        return;
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_END, skillId, 0);
    PlayPart(part, particleEnd.Get(), animatorEnd.Get());
}

void EffectObject::Stop()
{
    StopCastingSounds();
    StopStartEffect();
    engine::SceneObject* part = transformEnd.Get();
    if (part == nullptr || !part->ActiveSelf())
        return;
    if (engine::ParticleSystem* particle = particleEnd.Get())
        particle->Stop();
    if (engine::Animator* animator = animatorEnd.Get())
        animator->Play(STOP_EFFECT);
}

void EffectObject::StopStartEffect()
{
    engine::SceneObject* part = transformStart.Get();
    if (part == nullptr || !part->ActiveSelf())
        return;
    if (engine::ParticleSystem* particle = particleStart.Get())
        particle->Stop();
    if (engine::Animator* animator = animatorStart.Get())
        animator->Play(STOP_EFFECT);
}

void EffectObject::ForceStop()
{
    StopCastingSounds();
    const std::pair<engine::Ref<engine::SceneObject>*, engine::Ref<engine::ParticleSystem>*> parts[] = {
        {&transformStart, &particleStart}, {&transformEnd, &particleEnd}, {&transformDamage, &particleDamage}};
    for (const auto& [transform, particle] : parts)
    {
        engine::SceneObject* part = transform->Get();
        if (part == nullptr || !part->ActiveSelf())
            continue;
        if (engine::ParticleSystem* system = particle->Get())
            system->Clear();
        part->SetActive(false);
    }
}

std::unique_ptr<EffectObject> EffectObjectFactory::Create(engine::SceneObject* gameObject, int32_t skillId)
{
    switch (skillId)
    {
    case kConsecrationSkill:
        return std::make_unique<Consecration_StandaloneEffectObject>(gameObject, skillId);
    case kCallOfVirovoSkill:
        return std::make_unique<CallOfVirovo_StandaloneEffectObject>(gameObject, skillId);
    default:
        return std::make_unique<EffectObject>(gameObject, skillId);
    }
}
