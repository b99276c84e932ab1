/*
 * Makes lasting skill effects from templates and plays or stops them, either directly or on a
 * timer fed by the match tick. MakeFrom() creates the hidden instance, which Play() later shows.
 * For timed effects StartDuration() sets the time left and subscribes to the tick, and Update()
 * counts down, stops the effect and gives the subscription up. The subclasses change the template,
 * the sounds and how a play restarts, but share that countdown.
 */
#include "match/presentation/effects/FieldEffectObject.h"

#include "core/QeLogger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "match/state/IngameProgress.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"

namespace
{
using Kind = QeE_SKILL_EFFECT_TYPE;

bool SoundReady()
{
    return QeSoundManager::Instance().IsInit();
}
} // namespace

// ---- FieldEffectObject ----

void FieldEffectObject::MakeFrom(engine::SceneObject* parent, const std::string& name, bool partsOnRoot)
{
    // Cleared first, so a failed or repeated call does not leave references to an earlier
    // instance.
    t = {};
    ps = {};
    anim = {};
    if (parent == nullptr || name.empty())
        return;
    std::shared_ptr<engine::ObjectTemplate> source = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
    if (source == nullptr)
    {
        QeLogger::LogWarning("[FieldEffectObject.Init] no template " + name);
        return;
    }
    engine::SceneObject* root = source->Instantiate(parent);
    if (root == nullptr)
        return;
    root->SetActive(false);
    t = engine::Ref<engine::SceneObject>(root);
    // The root is already stored at this point: without an "Effect" child the effect can still be
    // shown and hidden, just without particles or animator.
    engine::SceneObject* parts = partsOnRoot ? root : root->Find("Effect");
    if (parts == nullptr)
        return;
    ps = engine::Ref<engine::ParticleSystem>(parts->GetComponent<engine::ParticleSystem>());
    anim = engine::Ref<engine::Animator>(parts->GetComponent<engine::Animator>());
}

void FieldEffectObject::Init(engine::SceneObject* parent, int32_t skillId)
{
    soundFXType = QeE_SOUND_FX_TYPE::NONE;
    const std::string format = path();
    // An empty format must stay an empty name, which MakeFrom() ignores without a warning. With
    // "Effect/Skill/skill_{0}" and skill 100 the name is "Effect/Skill/skill_100".
    MakeFrom(parent, format.empty() ? std::string() : engine::Format(format, skillId), false);
}

void FieldEffectObject::PlaySound()
{
    if (soundFXType != QeE_SOUND_FX_TYPE::NONE)
        QeSoundManager::Instance().PlayFx(soundFXType);
}

void FieldEffectObject::Play()
{
    engine::SceneObject* root = t.Get();
    if (root == nullptr)
        return;
    if (!root->ActiveSelf())
        root->SetActive(true);
    // Particles that still run are stopped first so that they begin again.
    if (engine::ParticleSystem* particle = ps.Get())
    {
        if (particle->IsPlaying())
            particle->Stop();
        particle->Play();
    }
    if (engine::Animator* animator = anim.Get())
        animator->Play(START_EFFECT);
    PlaySound();
}

void FieldEffectObject::Stop()
{
    engine::SceneObject* root = t.Get();
    if (root == nullptr || !root->ActiveSelf())
        return;
    if (engine::ParticleSystem* particle = ps.Get())
        particle->Stop();
    if (engine::Animator* animator = anim.Get())
        animator->Play(STOP_EFFECT);
    if (soundEffectSkillId != 0)
        PlaySound();
}

void FieldEffectObject::ForceStop()
{
    engine::SceneObject* root = t.Get();
    if (root == nullptr || !root->ActiveSelf())
        return;
    if (engine::ParticleSystem* particle = ps.Get())
        particle->Clear();
    // Hides the root at once, without the "end" state that Stop() plays.
    root->SetActive(false);
}

bool FieldEffectObject::GetActiveEffect() const
{
    engine::SceneObject* root = t.Get();
    return root != nullptr && root->ActiveSelf();
}

// ---- StatusEffectObject ----

StatusEffectObject::StatusEffectObject(engine::SceneObject* parent, int32_t skillId) : _bindSkillId(skillId)
{
    // Virtual calls in a constructor do not reach subclasses, so the class is named outright.
    // Subclasses with another template use the constructor that takes only the id, which keeps
    // this template from being loaded as well.
    StatusEffectObject::Init(parent, skillId);
}

void StatusEffectObject::Register()
{
    isduration = true;
    // The handler captures this object, so the subscription is held as a member and goes when the
    // object does.
    _tick = IngameProgress::SubscribeTick([this](float tick) { Update(tick); });
}

void StatusEffectObject::StartDuration(float time, int32_t skillId, SkillLogNotiType notiType)
{
    // The time left still belongs to the previous run here, so this branch is for a fresh start
    // only. A standalone notice plays the effect and returns before any time is set, so no
    // countdown is begun for it.
    if (duration <= 0.0f && SoundReady())
    {
        if (notiType == SkillLogNotiType::Standalone_Effect)
        {
            Play();
            return;
        }
        QeSoundManager::Instance().PlaySkillEffect(Kind::SELF_EFFECT, skillId, 0);
    }
    duration = time;
    // While the countdown runs only the time changes: a call with 5 when 2 are left gives 5, with
    // no second subscription or replay. A call with 0 lets the next tick end the effect.
    if (duration > 0.0f && !isduration)
    {
        Register();
        Play();
    }
}

void StatusEffectObject::Update(float tick)
{
    if (!isduration)
        return;
    if (duration > 0.0f)
    {
        // The tick that uses up the time does not stop the effect; the next one does. With 1.0
        // left and ticks of 0.5, the first two bring it to 0.5 and 0.0, and the third stops it.
        duration -= tick;
        return;
    }
    QeLogger::Log("STOP");
    duration = 0.0f;
    isduration = false;
    // Both calls are virtual, so a subclass decides what is heard and shown when the time runs
    // out.
    StopSound(_bindSkillId);
    Stop();
    // Last: the handler running now belongs to this subscription.
    _tick = {};
}

void StatusEffectObject::StopSound(int32_t)
{
    QeSoundManager::Instance().StopSkillEffect(Kind::SELF_EFFECT, true);
}

// ---- StandaloneStatusEffectObject ----

StandaloneStatusEffectObject::StandaloneStatusEffectObject(engine::SceneObject* parent, int32_t skillId)
    : StatusEffectObject(skillId)
{
    StandaloneStatusEffectObject::Init(parent, skillId);
}

void StandaloneStatusEffectObject::Init(engine::SceneObject* parent, int32_t skillId)
{
    soundFXType = QeE_SOUND_FX_TYPE::NONE;
    // For skill 100 this loads "StandaloneEffect_skill_100"; path() is not used here.
    MakeFrom(parent, "StandaloneEffect_skill_" + std::to_string(skillId), true);
    // The root's own animation is the effect; nothing is driven by state.
    ps = {};
    anim = {};
}

void StandaloneStatusEffectObject::PlaySound()
{
    QeSoundManager::Instance().PlaySkillEffect(Kind::STANDALONE_EFFECT, _bindSkillId, 0);
}

void StandaloneStatusEffectObject::Play()
{
    engine::SceneObject* root = t.Get();
    if (root == nullptr)
    {
        QeLogger::LogError("[StandaloneStatusEffectObject.Play] Effect Object is Null");
        return;
    }
    // Deactivating first makes the template's animation start over.
    if (root->ActiveSelf())
        root->SetActive(false);
    // Also reached by the timed start, since StartDuration() calls the virtual Play().
    PlaySound();
    root->SetActive(true);
}

void StandaloneStatusEffectObject::Stop()
{
    // Hides the root directly, so ForceStop() has nothing to add and just calls this.
    if (engine::SceneObject* root = t.Get())
        root->SetActive(false);
    StopSound(_bindSkillId);
}

void StandaloneStatusEffectObject::ForceStop()
{
    Stop();
}

void StandaloneStatusEffectObject::StopSound(int32_t)
{
    QeSoundManager::Instance().StopSkillEffect(Kind::STANDALONE_EFFECT, false);
}

// ---- BloodTransfusion_StatusEffectObject ----

BloodTransfusion_StatusEffectObject::BloodTransfusion_StatusEffectObject(engine::SceneObject* parent,
                                                                         int32_t skillId)
    : StatusEffectObject(skillId)
{
    BloodTransfusion_StatusEffectObject::Init(parent, skillId);
}

void BloodTransfusion_StatusEffectObject::Init(engine::SceneObject* parent, int32_t skillId)
{
    soundFXType = QeE_SOUND_FX_TYPE::NONE;
    MakeFrom(parent, "skill_" + std::to_string(skillId), true);
    // The animator is kept but the particles are dropped, so the inherited Stop() only plays the
    // animator's "end" state.
    ps = {};
}

void BloodTransfusion_StatusEffectObject::Play()
{
    engine::SceneObject* root = t.Get();
    if (root == nullptr)
        return;
    if (!root->ActiveSelf())
        root->SetActive(true);
    QeSoundManager::Instance().PlaySkillEffect(Kind::DURATION_EFFECT_START, _bindSkillId, 0);
    if (engine::Animator* animator = anim.Get())
        animator->Play(START_EFFECT);
}

// Leaves out the base version's opening branch, so a time of 0 on an idle effect plays nothing.
void BloodTransfusion_StatusEffectObject::StartDuration(float time, int32_t, SkillLogNotiType)
{
    duration = time;
    if (duration > 0.0f && !isduration)
    {
        Register();
        Play();
    }
}

// Update() calls this when the time is up, so here "stopping" means playing the closing sound,
// just before Stop() plays the "end" state.
void BloodTransfusion_StatusEffectObject::StopSound(int32_t)
{
    QeSoundManager::Instance().PlaySkillEffect(Kind::DURATION_EFFECT_END, _bindSkillId, 0);
}
