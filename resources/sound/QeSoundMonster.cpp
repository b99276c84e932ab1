/*
 * Turns a monster number and a character situation into one event and one second on that event's
 * timeline, then starts it. Two static mappings decide first, and either can end the call before a
 * slot is touched: a situation without a monster counterpart ends it silently, a number without a
 * folder with a log line. The two slots hold only the newest sounds.
 */
#include "resources/sound/QeSoundMonster.h"

#include "core/QeLogger.h"

std::optional<std::string> QeSoundMonster::GetMonsterVoice(int32_t monsterVoice)
{
    const auto monster = engine::Enum<QeE_MONSTER_VOICE>::FromNumber(monsterVoice);
    if (!monster || *monster == QeE_MONSTER_VOICE::None)
        return std::nullopt;
    switch (*monster)
    {
    case QeE_MONSTER_VOICE::Blood_Hound:
        // Shares the Hound's folder, so both numbers play the same event.
        return std::string(engine::Enum<QeE_MONSTER_VOICE>::Name(QeE_MONSTER_VOICE::Hound));
    case QeE_MONSTER_VOICE::Wickline:
        return std::string(WICKLINE);
    case QeE_MONSTER_VOICE::Dizir:
        return std::string(DIZIR);
    default:
        // The enumerator's own name is the folder, so renaming one changes the event path asked
        // for.
        return std::string(engine::Enum<QeE_MONSTER_VOICE>::Name(*monster));
    }
}

QeE_MONSTER_SITUATION QeSoundMonster::GetMonsterSituation(QeE_CHARACTER_SITUATION situation)
{
    switch (situation)
    {
    case QeE_CHARACTER_SITUATION::MEET:
        return QeE_MONSTER_SITUATION::MEET;
    case QeE_CHARACTER_SITUATION::HIT:
        return QeE_MONSTER_SITUATION::DAMAGED;
    case QeE_CHARACTER_SITUATION::ATTACK:
        return QeE_MONSTER_SITUATION::ATTACK;
    case QeE_CHARACTER_SITUATION::DIE:
        return QeE_MONSTER_SITUATION::DIE;
    default:
        return QeE_MONSTER_SITUATION::NONE;
    }
}

void QeSoundMonster::PlayMonsterVoice(int32_t monster, QeE_CHARACTER_SITUATION situation, bool isEffect)
{
    const QeE_MONSTER_SITUATION monsterSituation = GetMonsterSituation(situation);
    if (monsterSituation == QeE_MONSTER_SITUATION::NONE)
        return;
    const std::optional<std::string> folder = GetMonsterVoice(monster);
    if (!folder)
    {
        QeLogger::LogError("[QeSoundMonster.PlayMonsterVoice] monsterVoice is None");
        return;
    }
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundMonster.PlayMonsterVoice] soundManager is Null");
        return;
    }
    QeSoundInstance& slot = isEffect ? _monsterEffect : _monster;
    // The sound before is not cut, and nothing reaches it any more.
    Abandon(slot);
    slot = CreateInstance("event:/Monster/" + *folder);
    if (!slot.IsValid())
        return;
    // The situation's underlying number is the timeline second, so renumbering
    // QeE_MONSTER_SITUATION would start sounds at the wrong place.
    SetTimeline(slot, engine::Enum<QeE_MONSTER_SITUATION>::ToUnderlying(monsterSituation));
    slot.SetVolume(soundVolume);
    slot.Start();
}
