#pragma once

#include "data/tables/SkillEnums.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"

#include <cstdint>
#include <string>

namespace engine
{
class Animator;
class ParticleSystem;
class SceneObject;
} // namespace engine

// A lasting visual effect made once from an object template (named by `path` and a skill id) as
// an inactive child of the component that owns it, and then played, stopped and force-stopped as
// the match's events arrive. The template's "Effect" child carries the particles and the
// animator (states "start" and "end"). A missing template leaves the object empty and every
// operation on it silent. Main thread only; owned by one scene component and used only while it
// lives (the template instance is held weakly and may go with the scene first).
class FieldEffectObject
{
public:
    static constexpr const char* START_EFFECT = "start";
    static constexpr const char* STOP_EFFECT = "end";

    // Makes nothing: subclasses that pick their own template call Init themselves.
    FieldEffectObject() = default;
    virtual ~FieldEffectObject() = default;
    FieldEffectObject(const FieldEffectObject&) = delete;
    FieldEffectObject& operator=(const FieldEffectObject&) = delete;

    // The template name format ("{0}" is the skill id); empty makes nothing.
    [[nodiscard]] virtual std::string path() const { return {}; }
    // Loads and instantiates the template of `skillId` under `parent`, inactive.
    virtual void Init(engine::SceneObject* parent, int32_t skillId);
    virtual void PlaySound();
    virtual void Play();
    // Lets the living particles finish and plays "end"; nothing while inactive.
    virtual void Stop();
    // Clears the particles and hides the object at once.
    virtual void ForceStop();
    [[nodiscard]] virtual bool GetActiveEffect() const;

    [[nodiscard]] engine::SceneObject* p_root() const { return t.Get(); }
    [[nodiscard]] engine::ParticleSystem* p_particle() const { return ps.Get(); }
    [[nodiscard]] engine::Animator* p_animator() const { return anim.Get(); }

protected:
    // Instantiates `name` under `parent` (inactive) as the root; with `partsOnRoot` the particles
    // and animator are taken from the root itself, else from its "Effect" child.
    void MakeFrom(engine::SceneObject* parent, const std::string& name, bool partsOnRoot);

    engine::Ref<engine::SceneObject> t;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::Animator> anim;
    QeE_SOUND_FX_TYPE soundFXType = QeE_SOUND_FX_TYPE::NONE;
    int32_t soundEffectSkillId = 0;
};

// A timed effect on the player's own character: StartDuration plays it and counts its time down
// on the match tick; when the time is up it stops itself and its sound. A call while it runs only
// replaces the time left.
class StatusEffectObject : public FieldEffectObject
{
public:
    StatusEffectObject(engine::SceneObject* parent, int32_t skillId);

    [[nodiscard]] std::string path() const override { return "Effect/Skill/skill_{0}"; }
    virtual void StartDuration(float duration, int32_t skillId, SkillLogNotiType notiType);
    virtual void StopSound(int32_t skillId);
    // One tick of the match clock.
    void Update(float tick);

    [[nodiscard]] float p_duration() const { return duration; }
    [[nodiscard]] bool p_isduration() const { return isduration; }
    [[nodiscard]] int32_t p_bindSkillId() const { return _bindSkillId; }

protected:
    // For subclasses that load another template.
    explicit StatusEffectObject(int32_t skillId) : _bindSkillId(skillId) {}
    // Joins the match tick.
    void Register();

    int32_t _bindSkillId = 0;
    float duration = 0.0f;
    bool isduration = false;
    engine::Subscription _tick;
};

// A status effect that stands on its own: its template's animation restarts on every play.
class StandaloneStatusEffectObject : public StatusEffectObject
{
public:
    StandaloneStatusEffectObject(engine::SceneObject* parent, int32_t skillId);

    void Init(engine::SceneObject* parent, int32_t skillId) override;
    void PlaySound() override;
    void Play() override;
    void Stop() override;
    void ForceStop() override;
    void StopSound(int32_t skillId) override;
};

// The blood transfusion's effect: a start and an end sound around its timed animation, and no
// sound or untimed play of its own when started.
class BloodTransfusion_StatusEffectObject : public StatusEffectObject
{
public:
    BloodTransfusion_StatusEffectObject(engine::SceneObject* parent, int32_t skillId);

    void Init(engine::SceneObject* parent, int32_t skillId) override;
    void Play() override;
    void StartDuration(float duration, int32_t skillId, SkillLogNotiType notiType) override;
    void StopSound(int32_t skillId) override;
};
