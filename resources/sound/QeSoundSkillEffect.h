#pragma once

#include "resources/sound/QeSoundBase.h"
#include "resources/sound/QeSoundEnums.h"

#include <string>

// The skill-effect channel: sounds of skills, casting, specialties, status effects, items and area
// effects, one slot per kind (the two specialty kinds share one, and so do the two duration kinds).
// Paths are built from the skill id and option numbers of the game data. Every sound starts at the
// channel volume without auto-release and plays until its event ends or its slot is stopped. This
// channel logs nothing and does not ask whether the banks are loaded: without them every instance is
// invalid and silent. Made by the manager's Init; main thread only.
class QeSoundSkillEffect final : public QeSoundBase
{
public:
    QeSoundSkillEffect(QeSoundManager& manager, float volume) : QeSoundBase(manager, volume) {}

    void PlaySkillSound(QeE_SKILL_EFFECT_TYPE skillEffectType, int32_t skillId, int32_t optionType);
    void PlaySkillDamage(int32_t skillId);
    void PlayCastingSkill(int32_t skillId, bool isStart);
    void PlaySpecialtySound(int32_t skillId, int32_t optionType);
    void PlaySpecialtyRenewSound(int32_t skillId, int32_t optionType);
    void PlaySelfEffect(int32_t skillId);
    void PlayStatusEffect(int32_t skillId);
    void PlayItemEffect(int32_t itemCode);
    void PlayFieldEffect(int32_t skillId);
    void PlayDurationEffect(int32_t skillId, bool isStart);
    void PlayStandaloneEffect(int32_t skillId, int32_t optionType);

    // Stops the slot of that kind with the mode.
    void StopSkillSound(QeE_SKILL_EFFECT_TYPE skillEffectType, QeStopMode stopMode);
    // The listed sounds, then every slot at once except the damage and specialty sounds, which play
    // out.
    void StopAllSound() override;

    // The slot of a kind; null for NONE and numbers that are no kind.
    const QeSoundInstance* Slot(QeE_SKILL_EFFECT_TYPE skillEffectType) const;

private:
    // A new sound in the slot, from `timeline` seconds.
    void Play(QeSoundInstance& slot, const std::string& path, int32_t timeline);

    QeSoundInstance _damageSkill;
    QeSoundInstance _startCastingSkill;
    QeSoundInstance _endCastingSkill;
    QeSoundInstance _specialtySkill;
    QeSoundInstance _selfEffect;
    QeSoundInstance _statusEffect;
    QeSoundInstance _itemEffect;
    QeSoundInstance _fieldEffect;
    QeSoundInstance _standaloneEffect;
    QeSoundInstance _durationEffect;
};
