#pragma once

#include "resources/sound/QeSoundBase.h"
#include "resources/sound/QeSoundEnums.h"

#include <optional>
#include <string>
#include <string_view>

// The monster channel: wild animals and bosses, one event per monster ("event:/Monster/" + its
// folder) holding one sound per monster situation at that situation's second. Nothing stops a
// monster sound: each plays out, and a new one does not cut the one before. Made by the manager's
// Init; main thread only.
class QeSoundMonster final : public QeSoundBase
{
public:
    static constexpr std::string_view WICKLINE = "Dr.Wickline";
    static constexpr std::string_view DIZIR = "Mr.Dizir";

    QeSoundMonster(QeSoundManager& manager, float volume) : QeSoundBase(manager, volume) {}

    // Plays the monster's sound of the situation, in the effect slot when `isEffect`.
    void PlayMonsterVoice(int32_t monster, QeE_CHARACTER_SITUATION situation, bool isEffect);

    // The event folder of a monster number; none for None and numbers that are no monster.
    static std::optional<std::string> GetMonsterVoice(int32_t monsterVoice);
    static QeE_MONSTER_SITUATION GetMonsterSituation(QeE_CHARACTER_SITUATION situation);

    const QeSoundInstance& Monster() const { return _monster; }
    const QeSoundInstance& MonsterEffect() const { return _monsterEffect; }

private:
    QeSoundInstance _monster;
    QeSoundInstance _monsterEffect;
};
