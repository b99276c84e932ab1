#pragma once

#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class Animator;
class ParticleSystem;
class SceneObject;
} // namespace engine

// The visual effect of one skill in three parts, each made from the template "skill_{id}_{part}"
// under the object it belongs to: "start" while casting, "end" when the cast ends, "dmg" when
// struck. A part's template may be missing; its operations then do nothing but their sounds (the
// end part plays none either). Each part's "Effect" child carries its particles and animator.
// Made by EffectObjectFactory, then Initialize(). Main thread only.
class EffectObject
{
public:
    static constexpr const char* START_EFFECT = "start";
    static constexpr const char* STOP_EFFECT = "end";
    static constexpr const char* DAMAGED_EFFECT = "dmg";

    EffectObject(engine::SceneObject* gameObject, int32_t skillId);
    virtual ~EffectObject() = default;
    EffectObject(const EffectObject&) = delete;
    EffectObject& operator=(const EffectObject&) = delete;

    // Makes the three parts.
    virtual void Initialize();
    // Makes one part under `transform` (nothing without one, or without its template): the part
    // hidden, with its "Effect" child's particles and animator when it has them.
    virtual void Initialize(engine::SceneObject* transform, int32_t skillId, const std::string& name,
                            engine::Ref<engine::SceneObject>& outTransform,
                            engine::Ref<engine::ParticleSystem>& outParticle,
                            engine::Ref<engine::Animator>& outAnimator);
    virtual void Damaged();
    virtual void PlayStart();
    virtual void PlayEnd();
    virtual void Stop();
    virtual void StopStartEffect();
    virtual void ForceStop();

    [[nodiscard]] int32_t p_skillId() const { return skillId; }
    [[nodiscard]] engine::SceneObject* p_parent() const { return parent.Get(); }
    [[nodiscard]] engine::SceneObject* p_start() const { return transformStart.Get(); }
    [[nodiscard]] engine::SceneObject* p_end() const { return transformEnd.Get(); }
    [[nodiscard]] engine::SceneObject* p_damage() const { return transformDamage.Get(); }

protected:
    engine::Ref<engine::SceneObject> transformStart;
    engine::Ref<engine::SceneObject> transformEnd;
    engine::Ref<engine::ParticleSystem> particleStart;
    engine::Ref<engine::ParticleSystem> particleEnd;
    engine::Ref<engine::Animator> animatorStart;
    engine::Ref<engine::Animator> animatorEnd;
    engine::Ref<engine::SceneObject> transformDamage;
    engine::Ref<engine::ParticleSystem> particleDamage;
    engine::Ref<engine::Animator> animatorDamage;
    int32_t skillId = 0;
    engine::Ref<engine::SceneObject> parent;
};

// A skill effect that stands on its own on the map: one template "skill_{id}" under the object,
// driven by its root's animator ("start", "end"), instead of the three parts. Without the template
// every operation only logs. Main thread only.
class StandaloneEffectObejct : public EffectObject
{
public:
    using EffectObject::EffectObject;

    // Makes the effect when the skill table has the skill.
    void Initialize() override;
    using EffectObject::Initialize;
    // Loads "skill_{skillId}" and instantiates it inactive under `parent`.
    void Initialize(engine::SceneObject* parent, int32_t skillId);
    void PlayStart() override;
    void PlayEnd() override;
    void Stop() override;
    void ForceStop() override;
    virtual void FinishDurationStop() {}

    [[nodiscard]] engine::SceneObject* p_standaloneEffect() const { return standaloneEffect.Get(); }
    [[nodiscard]] engine::Animator* p_animator() const { return _animator.Get(); }

protected:
    engine::Ref<engine::SceneObject> standaloneEffect;
    engine::Ref<engine::Animator> _animator;
};

// The consecration skill's effect: its states follow the kind of item chosen on the field-skill
// panel (protective gear or weapon), and its end tells whether the special outcome came.
class Consecration_StandaloneEffectObject : public StandaloneEffectObejct
{
public:
    using StandaloneEffectObejct::StandaloneEffectObejct;

    void PlayStart() override;
    void PlayEnd() override;
    void Stop() override;

    [[nodiscard]] int32_t p_bindTopItemType() const { return _bindTopItemType; }

private:
    // A TopItemType number, as the panel stored it.
    int32_t _bindTopItemType = 0;
};

// The call skill's effect: its states are named after the item code chosen on the field-skill
// panel, which is its one text option. An option that is missing, one of several, or not a whole
// number in the invariant form plays nothing.
class CallOfVirovo_StandaloneEffectObject : public StandaloneEffectObejct
{
public:
    static constexpr const char* START_ANIMATION_FORMAT = "ItemCode_{0}_start";
    static constexpr const char* END_ANIMATION_FORMAT = "ItemCode_{0}_end";

    using StandaloneEffectObejct::StandaloneEffectObejct;

    void PlayStart() override;
    void PlayEnd() override;
    void Stop() override;

    [[nodiscard]] int32_t p_evolutionItemCode() const { return evolutionItemCode; }

private:
    int32_t evolutionItemCode = 0;
};

class EffectObjectFactory
{
public:
    static constexpr int32_t kConsecrationSkill = 2033;
    static constexpr int32_t kCallOfVirovoSkill = 2030;

    // The effect of that skill for the object; the caller then calls Initialize().
    static std::unique_ptr<EffectObject> Create(engine::SceneObject* gameObject, int32_t skillId);
};
