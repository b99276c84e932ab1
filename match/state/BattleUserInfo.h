#pragma once

#include "engine/reflect/Enum.h"
#include "model/records/EnemyInfomation.h"

#include <cstdint>
#include <optional>
#include <string>

// How a fight view was opened: from a search that met someone nobody has struck yet, from a
// search result that already carries the enemy's strike, or from another player's attack that the
// player answered.
VH_ENUM(BattleMode, int32_t, NormalAttack = 0, SurpriseAttack = 1, CounterAttack = 2)

// The opponent of a fight or encounter: another player of the match or an animal. Built from the
// record the reply or notification carried; the record is kept whole, so the fight view can read
// its health figures. A plain value: copy it to keep it past the call that handed it over.
class BattleUserInfo
{
public:
    bool isMonster = false;
    // The player's nickname, or the animal's name for the match's play mode (empty when the
    // monster table has no row for it).
    std::string nickname;
    // The animal's class; 0 for a player.
    int32_t monsterClass = 0;
    // The player's active skin; 0 for an animal.
    int32_t skinType = 0;
    // The player's watch word, or the animal's line.
    std::string watchWord;
    std::optional<Varnholt::Model::EnemyInfomation> enemyInfo;
    std::optional<Varnholt::Model::MonsterInfomation> monsterInfo;
    // The player fights transformed.
    bool transformMode = false;

    // Nobody: a player the match does not know.
    BattleUserInfo() = default;
    explicit BattleUserInfo(const Varnholt::Model::EnemyInfomation& enemy);
    // The name and line come from the monster table row of the class for the current match's play
    // mode (the first map's row outside a match).
    explicit BattleUserInfo(const Varnholt::Model::MonsterInfomation& monster);
    // A player shown only by a skin, without a name (the developer test scenes).
    explicit BattleUserInfo(int32_t skinCode);

    // The name requests and skill rules use: the nickname of a player, empty for an animal.
    [[nodiscard]] std::string BattleTargetName() const { return isMonster ? std::string() : nickname; }
    // What the opponent's health bar shows: signed health and maximum; 0 without a record.
    [[nodiscard]] float GetSignedHealth() const;
    [[nodiscard]] float GetMaxHealth() const;
};
