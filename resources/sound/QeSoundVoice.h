#pragma once

#include "resources/sound/QeSoundBase.h"
#include "resources/sound/QeSoundEnums.h"

#include <map>
#include <string>
#include <utility>

// The voice channel: a playable character's lines, one event per character holding one line per
// situation at the second of the situation's number. The event is
// "event:/Character/{number:000}.{class}/{class}", the last part being the voice-pack name instead
// for the player's own lines when one is given. Three slots: the skill line, another player's line
// and the player's own line. Made by the manager's Init; main thread only.
class QeSoundVoice final : public QeSoundBase
{
public:
    // The player's own lines are stopped this long after they start.
    static constexpr float kCharacterReleaseTime = 10.0f;

    QeSoundVoice(QeSoundManager& manager, float volume) : QeSoundBase(manager, volume) {}

    // Finds the character of the skin code (through the character table, remembered per code) and
    // plays the line: skill situations on the skill slot, another player's line on the enemy slot,
    // else the player's own line.
    void PlayVoice(int32_t skinCode, QeE_CHARACTER_SITUATION situation, const std::string& voiceName,
                   bool isEnemy, bool isQueueing);
    void PlaySkillVoice(const std::string& characterClass, int32_t characterCode,
                        QeE_CHARACTER_SITUATION situation);
    void PlayEnemyVoice(const std::string& characterClass, int32_t characterCode,
                        QeE_CHARACTER_SITUATION situation);
    void PlayCharacterVoice(const std::string& characterClass, int32_t characterCode,
                            QeE_CHARACTER_SITUATION situation, const std::string& voiceName, bool isQueueing);
    // The older forms addressing "event:/Character/{class}/{class}".
    void PlaySkillVoice(const std::string& characterClass, QeE_CHARACTER_SITUATION situation);
    void PlayEnemyVoice(const std::string& characterClass, QeE_CHARACTER_SITUATION situation);

    // Whether the skill line played before marks this second as empty: its event has a user property
    // named by the second whose integer value is 0.
    bool IsEmptySkill(int32_t timeline) const;
    // Cuts the skill line.
    void StopSkillSound();
    // Forgets which character each skin code speaks for.
    void Init() { _characterDataCache.clear(); }
    // The listed lines, then the three slots, all at once.
    void StopAllSound() override;

    // "event:/Character/{number:000}.{class}/{last}".
    static std::string CharacterPath(int32_t characterCode, const std::string& characterClass,
                                     const std::string& last);

    const QeSoundInstance& Skill() const { return _skill; }
    const QeSoundInstance& Enemy() const { return _enemy; }
    const QeSoundInstance& Character() const { return _character; }
    size_t CachedCharacterCount() const { return _characterDataCache.size(); }

private:
    void SkillVoice(const std::string& path, QeE_CHARACTER_SITUATION situation);
    void EnemyVoice(const std::string& path, QeE_CHARACTER_SITUATION situation);

    QeSoundInstance _skill;
    QeSoundInstance _enemy;
    QeSoundInstance _character;
    std::map<int32_t, std::pair<std::string, int32_t>> _characterDataCache;
};
