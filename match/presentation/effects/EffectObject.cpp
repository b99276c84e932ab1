/*
 * Plays a skill's casting and hit effects by driving hidden template instances and the matching
 * skill sounds. The factory picks a class from the skill id, and the caller then runs
 * Initialize(), which loads the templates and keeps references to the instances, their particles
 * and animators. The play and stop methods look those references up again on each call and skip
 * what is gone. The base class works with three separate parts, while the standalone classes drive
 * one object through its root animator. Two of those also read the player's choice from the
 * field-skill panel when they start.
 */
#include "match/presentation/effects/EffectObject.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "engine/text/Format.h"
#include "engine/text/NumberText.h"
#include "match/hud/FieldSkillPanel.h"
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
        // Stopping first makes a system that is still running begin again, so two quick hits each
        // show their own burst.
        if (particle->IsPlaying())
            particle->Stop();
        particle->Play();
    }
    if (animator != nullptr)
        animator->Play(EffectObject::START_EFFECT);
}

// The calls name only the kind of sound and carry no skill id, so they do not say which skill's
// casting sound is meant.
void StopCastingSounds()
{
    QeSoundManager& sound = QeSoundManager::Instance();
    sound.StopSkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_START, true);
    sound.StopSkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_END, true);
}

} // namespace

// Only stores its arguments. The templates wait for Initialize(), because a virtual call made from
// this constructor would not reach a subclass's version.
EffectObject::EffectObject(engine::SceneObject* gameObject, int32_t skillId_)
    : skillId(skillId_), parent(gameObject)
{
}

void EffectObject::Initialize()
{
    engine::SceneObject* holder = parent.Get();
    // These constants do double duty: here they are the last piece of the template name, while in
    // PlayPart and the stop methods "start" and "end" are animator states. Changing one affects
    // both uses.
    Initialize(holder, skillId, START_EFFECT, transformStart, particleStart, animatorStart);
    Initialize(holder, skillId, STOP_EFFECT, transformEnd, particleEnd, animatorEnd);
    Initialize(holder, skillId, DAMAGED_EFFECT, transformDamage, particleDamage, animatorDamage);
}

void EffectObject::Initialize(engine::SceneObject* transform, int32_t skill, const std::string& name,
                              engine::Ref<engine::SceneObject>& outTransform,
                              engine::Ref<engine::ParticleSystem>& outParticle,
                              engine::Ref<engine::Animator>& outAnimator)
{
    // The outputs are emptied before the first early return, so a failed load leaves empty
    // references instead of those of an earlier run.
    outTransform = {};
    outParticle = {};
    outAnimator = {};
    if (transform == nullptr)
        return;
    // For skill 100 and the name "dmg" this gives "skill_100_dmg".
    const std::string templateName = "skill_" + std::to_string(skill) + "_" + name;
    std::shared_ptr<engine::ObjectTemplate> source =
        QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
    // A missing template is not logged, since a skill need not have all three parts.
    if (source == nullptr)
        return;
    engine::SceneObject* part = source->Instantiate(transform);
    if (part == nullptr)
        return;
    part->SetActive(false);
    outTransform = engine::Ref<engine::SceneObject>(part);
    // Without an "Effect" child the part is still kept: it can be shown and hidden, and PlayPart
    // gets null for the particles and the animator.
    if (engine::SceneObject* effect = part->Find("Effect"))
    {
        outParticle = engine::Ref<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>());
        outAnimator = engine::Ref<engine::Animator>(effect->GetComponent<engine::Animator>());
    }
}

// Stop() leaves the damage part alone; within this class only ForceStop() hides it again.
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
    // Comes before the check of the end part, so that the start part is wound down even for a
    // skill without an end part.
    StopStartEffect();
    engine::SceneObject* part = transformEnd.Get();
    if (part == nullptr)
        return;
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_END, skillId, 0);
    PlayPart(part, particleEnd.Get(), animatorEnd.Get());
}

// A soft stop: particles stop and the animators go to "end", but both parts stay active. The end
// part is touched only while it shows, so a cast broken off before PlayEnd() does not start it.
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

// Shared by PlayEnd() and Stop(). A start part that is missing or hidden is left as it is, so
// calling this twice or before PlayStart() does no harm to the other parts.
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
    // Each pair must join a part with its own particles. Animators are left out because the part
    // is hidden at once, with no "end" state to play.
    const std::pair<engine::Ref<engine::SceneObject>*, engine::Ref<engine::ParticleSystem>*> parts[] = {
        {&transformStart, &particleStart}, {&transformEnd, &particleEnd}, {&transformDamage, &particleDamage}};
    for (const auto& [transform, particle] : parts)
    {
        engine::SceneObject* part = transform->Get();
        if (part == nullptr || !part->ActiveSelf())
            continue;
        // Clear() rather than Stop(), so that no living particles remain on the part when it is
        // hidden.
        if (engine::ParticleSystem* system = particle->Get())
            system->Clear();
        part->SetActive(false);
    }
}

// ---- StandaloneEffectObejct ----

void StandaloneEffectObejct::Initialize()
{
    // A skill id unknown to the table ends here with the references still empty, and the later
    // play and stop calls then find no effect.
    if (GameDB::TableOf(GameDB::skill).Find(skillId) == nullptr)
    {
        QeLogger::LogError("[StandaloneEffectObject.Initislize] skillData is Null");
        return;
    }
    Initialize(parent.Get(), skillId);
}

void StandaloneEffectObejct::Initialize(engine::SceneObject* holder, int32_t skill)
{
    standaloneEffect = {};
    _animator = {};
    if (holder == nullptr)
        return;
    const std::string templateName = "skill_" + std::to_string(skill);
    std::shared_ptr<engine::ObjectTemplate> source =
        QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
    if (source == nullptr)
    {
        // Here a missing template is logged, unlike for the three-part effect, because this one
        // template is the whole effect.
        QeLogger::LogError("[StandaloneEffectObject.Initialize] no template " + templateName);
        return;
    }
    engine::SceneObject* effect = source->Instantiate(holder);
    if (effect == nullptr)
        return;
    effect->SetActive(false);
    standaloneEffect = engine::Ref<engine::SceneObject>(effect);
    // The animator is taken from the instance's root, not from an "Effect" child. It may be null,
    // and the object is then only shown.
    _animator = engine::Ref<engine::Animator>(effect->GetComponent<engine::Animator>());
}

void StandaloneEffectObejct::PlayStart()
{
    engine::SceneObject* effect = standaloneEffect.Get();
    if (effect == nullptr)
    {
        QeLogger::LogError("[StandaloneEffectObject.PlayStart] standaloneEffect is Null");
        return;
    }
    // The sound comes before the check for a showing effect, so a second PlayStart() is heard
    // again although the animation is not restarted.
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_START, skillId, 0);
    // An effect already showing is left as it runs.
    if (effect->ActiveSelf())
        return;
    effect->SetActive(true);
    if (engine::Animator* animator = _animator.Get())
        animator->Play(START_EFFECT);
}

void StandaloneEffectObejct::PlayEnd()
{
    engine::SceneObject* effect = standaloneEffect.Get();
    if (effect == nullptr)
    {
        QeLogger::LogError("[StandaloneEffectObject.PlayEnd] standaloneEffect is Null");
        return;
    }
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_END, skillId, 0);
    // A hidden effect has had its end sound by now but gets no animation. After "end" is played
    // the object stays active; this class does not hide it.
    if (!effect->ActiveSelf())
        return;
    if (engine::Animator* animator = _animator.Get())
        animator->Play(STOP_EFFECT);
}

void StandaloneEffectObejct::Stop()
{
    if (standaloneEffect.Get() == nullptr)
    {
        QeLogger::LogError("[StandaloneEffectObject.Stop] standaloneEffect is Null");
        return;
    }
    // The order matters: PlayEnd() starts the casting-end sound, which this call would cut off if
    // it came afterwards.
    StopCastingSounds();
    PlayEnd();
}

void StandaloneEffectObejct::ForceStop()
{
    if (standaloneEffect.Get() == nullptr)
    {
        QeLogger::LogError("[StandaloneEffectObject.ForceStop] standaloneEffect is Null");
        return;
    }
    // Stop() is virtual, so the result depends on the class: this one plays its "end" state, while
    // the two subclasses below hide their object at once.
    Stop();
}

// ---- CallOfVirovo_StandaloneEffectObject ----

void CallOfVirovo_StandaloneEffectObject::PlayStart()
{
    if (skillId == 0)
    {
        QeLogger::LogError("[CallOfVirovo_StandaloneEffectObejct.PlayStart] skillId is Zero");
        return;
    }
    const std::vector<std::string>& options = FieldSkillPanel::GetOptionParam();
    // Exactly one option is accepted. The size check also guards the front() call below, which
    // must not be made on an empty vector.
    if (options.size() != 1)
    {
        QeLogger::LogError(
            "[CallOfVirovo_StandaloneEffectObject.PlayStart] optionParams is Null or Count Zero or Max Count Over");
        return;
    }
    // The option comes from the panel's choice as text; only a plain decimal number names an item.
    const std::optional<int32_t> code = engine::ParseDecimalInteger<int32_t>(options.front());
    if (!code.has_value())
    {
        QeLogger::LogError("[CallOfVirovo_StandaloneEffectObject.PlayStart] optionParam value is Wrong");
        return;
    }
    // Kept for PlayEnd(), which has to name the same item. An option of "101" plays
    // "ItemCode_101_start" now and "ItemCode_101_end" later, whatever the panel holds by then.
    evolutionItemCode = *code;
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_START, skillId, 0);
    engine::Animator* animator = _animator.Get();
    engine::SceneObject* effect = standaloneEffect.Get();
    if (animator == nullptr || effect == nullptr)
    {
        QeLogger::LogError("[CallOfVirovo_StandaloneEffectObject.PlayStart] animator is Null");
        return;
    }
    // There is no check for an effect already showing, as the base class has, so a repeated call
    // plays the start state again, possibly for another item.
    effect->SetActive(true);
    animator->Play(engine::Format(START_ANIMATION_FORMAT, evolutionItemCode));
}

void CallOfVirovo_StandaloneEffectObject::PlayEnd()
{
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr)
        return;
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::CASTING_END, skillId, 0);
    // Uses the code remembered at the start instead of reading the panel again.
    animator->Play(engine::Format(END_ANIMATION_FORMAT, evolutionItemCode));
}

// Replaces the base version, which would play the end sound and state; this one silences the
// casting sounds and hides the object directly.
void CallOfVirovo_StandaloneEffectObject::Stop()
{
    if (_animator.Get() == nullptr)
        return;
    StopCastingSounds();
    if (engine::SceneObject* effect = standaloneEffect.Get())
        effect->SetActive(false);
}

// ---- Consecration_StandaloneEffectObject ----

void Consecration_StandaloneEffectObject::PlayStart()
{
    engine::Animator* animator = _animator.Get();
    engine::SceneObject* effect = standaloneEffect.Get();
    if (animator == nullptr || effect == nullptr)
    {
        QeLogger::SimpleTraceError("[Consecration_StandaloneEffectObject.PlayStart] animator is Null");
        return;
    }
    // Read once and kept, so that PlayEnd() picks the end that matches this start.
    _bindTopItemType = FieldSkillPanel::GetOptionInt(skillId);
    QeSoundManager::Instance().PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::SPECIALTY_RENEW, skillId, 0);
    effect->SetActive(true);
    // A value that is neither of the two kinds still shows the object and plays the sound, but
    // selects no state.
    if (_bindTopItemType == static_cast<int32_t>(TopItemType::PROTECTOR))
        animator->Play("Skill_13533_start");
    else if (_bindTopItemType == static_cast<int32_t>(TopItemType::WEAPON))
        animator->Play("Skill_13534_start");
}

void Consecration_StandaloneEffectObject::PlayEnd()
{
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr)
        return;
    QeSoundManager& sound = QeSoundManager::Instance();
    // Asked first, so the special outcome wins over the item kind: with a weapon bound and the
    // flag set, sound number 3 and "Skill_Special_end" are played, not number 2 and
    // "Skill_13534_end". The flag is read only now, while the item kind dates from PlayStart().
    if (FieldSkillPanel::GetOptionBool(skillId))
    {
        sound.PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::SPECIALTY_RENEW, skillId, 3);
        animator->Play("Skill_Special_end");
    }
    else if (_bindTopItemType == static_cast<int32_t>(TopItemType::WEAPON))
    {
        sound.PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::SPECIALTY_RENEW, skillId, 2);
        animator->Play("Skill_13534_end");
    }
    else if (_bindTopItemType == static_cast<int32_t>(TopItemType::PROTECTOR))
    {
        sound.PlaySkillEffect(QeE_SKILL_EFFECT_TYPE::SPECIALTY_RENEW, skillId, 1);
        animator->Play("Skill_13533_end");
    }
}

void Consecration_StandaloneEffectObject::Stop()
{
    if (engine::Animator* animator = _animator.Get())
    {
        // Leaves the start or end state before the object is hidden; no end animation is shown on
        // this path.
        animator->Play("Idle");
        if (engine::SceneObject* effect = standaloneEffect.Get())
            effect->SetActive(false);
    }
    StopCastingSounds();
}

// Ids without a case get the three-part effect, so a new standalone skill needs its own case here.
// The caller owns the result, and Initialize() called through the base pointer reaches the right
// class.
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
