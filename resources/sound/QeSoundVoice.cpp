/*
 * Turns a skin code and a situation into an event path and a start position, and plays the event
 * on one of three slots. PlayVoice resolves the character through a cache, then branches to the
 * skill, enemy or own-line path; the overloads without a character number enter the same two
 * helpers, SkillVoice and EnemyVoice, with a shorter path. The situation's number travels
 * unchanged down every branch as the position. Each path stops its slot before overwriting the
 * handle held there.
 */
#include "resources/sound/QeSoundVoice.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "engine/text/Format.h"
#include "model/records/CharacterClass.h"
#include "resources/sound/QeSoundManager.h"

namespace
{
// Renumbering the enum would move where lines start, since this value is used directly as the
// timeline position.
int32_t Second(QeE_CHARACTER_SITUATION situation)
{
    return engine::Enum<QeE_CHARACTER_SITUATION>::ToUnderlying(situation);
}

// A number that matches no enumerator yields the name of None instead of failing, so a path is
// still built from it.
std::string ClassName(int32_t characterNum)
{
    using Varnholt::Model::QeE_CharacterClass;
    auto characterClass = engine::Enum<QeE_CharacterClass>::FromNumber(characterNum);
    return std::string(
        engine::Enum<QeE_CharacterClass>::Name(characterClass.value_or(QeE_CharacterClass::None)));
}

bool IsSkillSituation(QeE_CHARACTER_SITUATION situation)
{
    // This is a range test on the numbers, both ends included, so a new situation numbered between
    // the two counts as a skill whatever its name.
    const int32_t second = Second(situation);
    return second >= Second(QeE_CHARACTER_SITUATION::SKILL_COMBAT) &&
           second <= Second(QeE_CHARACTER_SITUATION::SKILL_FIELD_2);
}
} // namespace

std::string QeSoundVoice::CharacterPath(int32_t characterCode, const std::string& characterClass,
                                        const std::string& last)
{
    // Code 7 with class Abc and last part Abc gives event:/Character/007.Abc/Abc.
    return engine::Format("event:/Character/{0:000}.{1}/{2}", characterCode, characterClass, last);
}

void QeSoundVoice::PlayVoice(int32_t skinCode, QeE_CHARACTER_SITUATION situation,
                             const std::string& voiceName, bool isEnemy, bool isQueueing)
{
    auto cached = _characterDataCache.find(skinCode);
    if (cached == _characterDataCache.end())
    {
        const CharacterDB& characters = GameDB::TableOf(GameDB::character);
        const CharacterClassData* row = characters.FindClassDataBySkinType(skinCode, false);
        // The code is tried as a skin type first and only then as a key of the character table
        // itself.
        if (row == nullptr)
            row = characters.Find(skinCode);
        if (row == nullptr)
        {
            // A failed lookup is not cached, so the next call with this code searches and logs
            // again.
            QeLogger::LogError("[QeSoundVoice.PlayVoice] characterClassData is Null");
            return;
        }
        // The key is the skin code, but the stored number is the character's, and that one goes
        // into the path.
        cached = _characterDataCache
                     .emplace(skinCode, std::make_pair(ClassName(row->characterNum), row->characterNum))
                     .first;
    }
    const auto [characterClass, characterCode] = cached->second;
    // The skill test comes before isEnemy, so an enemy's skill line also takes the skill slot. The
    // voice name and the queueing flag matter only in the last branch.
    if (IsSkillSituation(situation))
        PlaySkillVoice(characterClass, characterCode, situation);
    else if (isEnemy)
        PlayEnemyVoice(characterClass, characterCode, situation);
    else
        PlayCharacterVoice(characterClass, characterCode, situation, voiceName, isQueueing);
}

bool QeSoundVoice::IsEmptySkill(int32_t timeline) const
{
    std::optional<engine::sound::EventDescription> description = _skill.GetDescription();
    if (!description || !description->IsValid())
        return false;
    // For timeline 12 the property named "12" is read: 0 means empty, while 1 or a missing
    // property means the line is played.
    std::optional<int32_t> value = description->GetUserPropertyInt(std::to_string(timeline));
    return value.has_value() && *value == 0;
}

void QeSoundVoice::SkillVoice(const std::string& path, QeE_CHARACTER_SITUATION situation)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundVoice.PlaySkillVoice] soundManager init Failed");
        return;
    }
    // This must run before the slot is replaced, because it asks the event still held there.
    // Returning here leaves both the earlier skill line and the character's line alone.
    if (IsEmptySkill(Second(situation)))
        return;
    StopSound(_skill, QeStopMode::Immediate);
    _skill = CreateInstance(path);
    if (!_skill.IsValid())
        return;
    // A skill line cuts the character's own line.
    StopSound(_character, QeStopMode::Immediate);
    // Position and volume are set before Start, so playback begins at the right second.
    SetTimeline(_skill, Second(situation));
    _skill.SetVolume(soundVolume);
    _skill.Start();
}

void QeSoundVoice::EnemyVoice(const std::string& path, QeE_CHARACTER_SITUATION situation)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundVoice.PlayEnemyVoice] soundManager init Failed");
        return;
    }
    // Unlike a skill line, an enemy line neither checks for empty seconds nor cuts the character's
    // own line.
    StopSound(_enemy, QeStopMode::Immediate);
    _enemy = CreateInstance(path);
    if (!_enemy.IsValid())
        return;
    SetTimeline(_enemy, Second(situation));
    _enemy.SetVolume(soundVolume);
    _enemy.Start();
}

void QeSoundVoice::PlaySkillVoice(const std::string& characterClass, int32_t characterCode,
                                  QeE_CHARACTER_SITUATION situation)
{
    SkillVoice(CharacterPath(characterCode, characterClass, characterClass), situation);
}

void QeSoundVoice::PlayEnemyVoice(const std::string& characterClass, int32_t characterCode,
                                  QeE_CHARACTER_SITUATION situation)
{
    EnemyVoice(CharacterPath(characterCode, characterClass, characterClass), situation);
}

void QeSoundVoice::PlaySkillVoice(const std::string& characterClass, QeE_CHARACTER_SITUATION situation)
{
    SkillVoice("event:/Character/" + characterClass + "/" + characterClass, situation);
}

void QeSoundVoice::PlayEnemyVoice(const std::string& characterClass, QeE_CHARACTER_SITUATION situation)
{
    EnemyVoice("event:/Character/" + characterClass + "/" + characterClass, situation);
}

void QeSoundVoice::PlayCharacterVoice(const std::string& characterClass, int32_t characterCode,
                                      QeE_CHARACTER_SITUATION situation, const std::string& voiceName,
                                      bool isQueueing)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundVoice.PlayCharacterVoice] soundManager init Failed");
        return;
    }
    // The line in progress is cut even when the new one is only going to be queued.
    StopSound(_character, QeStopMode::Immediate);
    _character = CreateInstance(
        CharacterPath(characterCode, characterClass, voiceName.empty() ? characterClass : voiceName));
    if (isQueueing)
    {
        // Nothing is started here: the record carries the position and volume along with the
        // instance.
        soundManager.AddQueue(SoundQueueInfo{_character, 1, 0.0f, Second(situation), soundVolume, true});
        return;
    }
    PlaySound(_character, Second(situation), true, kCharacterReleaseTime);
}

void QeSoundVoice::StopSkillSound()
{
    StopSound(_skill, QeStopMode::Immediate);
}

void QeSoundVoice::StopAllSound()
{
    QeSoundBase::StopAllSound();
    StopSound(_skill, QeStopMode::Immediate);
    StopSound(_enemy, QeStopMode::Immediate);
    StopSound(_character, QeStopMode::Immediate);
}
