/*
 * Builds an event path from the numbers the caller passes and starts it in the slot of its kind.
 * PlaySkillSound picks the method for a kind, and each of those ends in Play, which refills the
 * slot and starts the sound. Play never cuts what the slot held, so a method that wants the
 * earlier sound gone stops it first. Slot maps a kind back to its slot for stopping.
 */
#include "resources/sound/QeSoundSkillEffect.h"

namespace
{
using Kind = QeE_SKILL_EFFECT_TYPE;

std::string Number(int32_t value)
{
    return std::to_string(value);
}
} // namespace

// Stopping must come before this call: once the slot is abandoned and refilled, no later stop
// reaches the earlier sound. An invalid new instance also replaces the old one, so the slot is
// then silent.
void QeSoundSkillEffect::Play(QeSoundInstance& slot, const std::string& path, int32_t timeline)
{
    // Whatever the slot held and was not stopped plays on, out of reach.
    Abandon(slot);
    slot = CreateInstance(path);
    if (!slot.IsValid())
        return;
    // Zero needs no seek, because a new instance starts at its beginning.
    if (timeline != 0)
        SetTimeline(slot, timeline);
    slot.SetVolume(soundVolume);
    slot.Start();
}

void QeSoundSkillEffect::PlaySkillSound(QeE_SKILL_EFFECT_TYPE skillEffectType, int32_t skillId,
                                        int32_t optionType)
{
    switch (skillEffectType)
    {
    case Kind::DAMAGE:
        PlaySkillDamage(skillId);
        break;
    case Kind::CASTING_START:
        PlayCastingSkill(skillId, true);
        break;
    case Kind::CASTING_END:
        PlayCastingSkill(skillId, false);
        break;
    case Kind::SPECIALTY:
        PlaySpecialtySound(skillId, optionType);
        break;
    case Kind::SPECIALTY_RENEW:
        PlaySpecialtyRenewSound(skillId, optionType);
        break;
    case Kind::SELF_EFFECT:
        PlaySelfEffect(skillId);
        break;
    case Kind::STATUS_EFFECT:
        PlayStatusEffect(skillId);
        break;
    case Kind::ITEM_EFFECT:
        // For this kind the item code travels in optionType, and skillId is ignored.
        PlayItemEffect(optionType);
        break;
    case Kind::FIELD_EFFECT:
        PlayFieldEffect(skillId);
        break;
    case Kind::DURATION_EFFECT_START:
        PlayDurationEffect(skillId, true);
        break;
    case Kind::DURATION_EFFECT_END:
        PlayDurationEffect(skillId, false);
        break;
    case Kind::STANDALONE_EFFECT:
        PlayStandaloneEffect(skillId, optionType);
        break;
    default:
        break;
    }
}

void QeSoundSkillEffect::PlaySkillDamage(int32_t skillId)
{
    StopSound(_damageSkill, QeStopMode::Immediate);
    // Starts at second 1 of the event that PlayCastingSkill plays from its beginning when a cast
    // ends. Skill 1200, for example, uses "event:/SFX/CastingSkill/Skill_1200" for both, in
    // separate slots.
    Play(_damageSkill, "event:/SFX/CastingSkill/Skill_" + Number(skillId), 1);
}

void QeSoundSkillEffect::PlayCastingSkill(int32_t skillId, bool isStart)
{
    // Both slots are faded whichever phase begins, so an end sound takes over from the start
    // sound, and a new cast also ends the tail of the last one.
    StopSound(_startCastingSkill, QeStopMode::AllowFadeOut);
    StopSound(_endCastingSkill, QeStopMode::AllowFadeOut);
    const std::string path = "event:/SFX/CastingSkill/Skill_" + Number(skillId) + (isStart ? "_Start" : "");
    Play(isStart ? _startCastingSkill : _endCastingSkill, path, 0);
}

void QeSoundSkillEffect::PlaySpecialtySound(int32_t skillId, int32_t optionType)
{
    // Options count from 1 while the timeline counts from 0: option 3 starts at second 2, and
    // options 1 and 0 both start at the beginning. Nothing is stopped first, so specialty sounds
    // may overlap.
    Play(_specialtySkill, "event:/SFX/Skill_" + Number(skillId), optionType != 0 ? optionType - 1 : 0);
}

void QeSoundSkillEffect::PlaySpecialtyRenewSound(int32_t skillId, int32_t optionType)
{
    // Uses the same slot as PlaySpecialtySound, so either kind puts the other's sound out of reach
    // while it plays on.
    Play(_specialtySkill,
         "event:/SFX/SpecialtyEffect/Skill_" + Number(skillId) + "/Effect_" + Number(optionType), 0);
}

void QeSoundSkillEffect::PlaySelfEffect(int32_t skillId)
{
    // The same event as a casting start, but in its own slot, so the fades in PlayCastingSkill do
    // not touch it.
    Play(_selfEffect, "event:/SFX/CastingSkill/Skill_" + Number(skillId) + "_Start", 0);
}

void QeSoundSkillEffect::PlayStatusEffect(int32_t skillId)
{
    Play(_statusEffect, "event:/SFX/Skill_" + Number(skillId), 0);
}

void QeSoundSkillEffect::PlayItemEffect(int32_t itemCode)
{
    StopSound(_itemEffect, QeStopMode::AllowFadeOut);
    Play(_itemEffect, "event:/SFX/ItemEffect/Item_" + Number(itemCode), 0);
}

void QeSoundSkillEffect::PlayFieldEffect(int32_t skillId)
{
    StopSound(_fieldEffect, QeStopMode::AllowFadeOut);
    Play(_fieldEffect, "event:/SFX/FieldStatusEffect/FieldEffect_" + Number(skillId), 0);
}

void QeSoundSkillEffect::PlayDurationEffect(int32_t skillId, bool isStart)
{
    // Start and end share this slot, so the end sound fades out the start sound that is still
    // running.
    StopSound(_durationEffect, QeStopMode::AllowFadeOut);
    Play(_durationEffect,
         "event:/SFX/SkillDurationEffect/Skill_" + Number(skillId) + (isStart ? "/Start" : "/End"), 0);
}

void QeSoundSkillEffect::PlayStandaloneEffect(int32_t skillId, int32_t optionType)
{
    StopSound(_standaloneEffect, QeStopMode::Immediate);
    Play(_standaloneEffect,
         "event:/SFX/StandaloneEffect/Skill_" + Number(skillId) + "/Effect_" + Number(optionType), 0);
}

// The pointer refers to a member, so it holds only as long as the channel, and its content changes
// with the next Play. Where two kinds share a slot, stopping one stops whichever of the two played
// last.
const QeSoundInstance* QeSoundSkillEffect::Slot(QeE_SKILL_EFFECT_TYPE skillEffectType) const
{
    switch (skillEffectType)
    {
    case Kind::DAMAGE:
        return &_damageSkill;
    case Kind::CASTING_START:
        return &_startCastingSkill;
    case Kind::CASTING_END:
        return &_endCastingSkill;
    case Kind::SPECIALTY:
    case Kind::SPECIALTY_RENEW:
        return &_specialtySkill;
    case Kind::SELF_EFFECT:
        return &_selfEffect;
    case Kind::STATUS_EFFECT:
        return &_statusEffect;
    case Kind::ITEM_EFFECT:
        return &_itemEffect;
    case Kind::FIELD_EFFECT:
        return &_fieldEffect;
    case Kind::DURATION_EFFECT_START:
    case Kind::DURATION_EFFECT_END:
        return &_durationEffect;
    case Kind::STANDALONE_EFFECT:
        return &_standaloneEffect;
    default:
        return nullptr;
    }
}

void QeSoundSkillEffect::StopSkillSound(QeE_SKILL_EFFECT_TYPE skillEffectType, QeStopMode stopMode)
{
    // A kind without a slot is ignored. Only the newest sound of the kind can be stopped here;
    // those abandoned earlier play out.
    if (const QeSoundInstance* slot = Slot(skillEffectType))
        StopSound(*slot, stopMode);
}

void QeSoundSkillEffect::StopAllSound()
{
    QeSoundBase::StopAllSound();
    // Addresses are listed so that the loop works on the members themselves. Damage and specialty
    // sounds can still be stopped by kind through StopSkillSound.
    for (const QeSoundInstance* slot : {&_selfEffect, &_startCastingSkill, &_endCastingSkill, &_statusEffect,
                                        &_itemEffect, &_fieldEffect, &_durationEffect, &_standaloneEffect})
        StopSound(*slot, QeStopMode::Immediate);
}
