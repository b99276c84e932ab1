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

// The opponent as the fight view shows it: another player of the match or an animal. Built from
// the record the reply or notification carried; the record is kept whole, so the view can read
// its health figures. Main thread only.
class BattleUserInfo
{
public:
    BattleUserInfo() = default;
    explicit BattleUserInfo(const Varnholt::Model::EnemyInfomation& enemy);
    explicit BattleUserInfo(const Varnholt::Model::MonsterInfomation& monster);

    [[nodiscard]] bool IsMonster() const { return _monster.has_value(); }
    // The nickname, or the animal's name (empty when the monster table has no row for it).
    [[nodiscard]] const std::string& GetName() const { return _name; }
    // The player's watch word; empty for an animal.
    [[nodiscard]] const std::string& GetWatchWord() const { return _watchWord; }
    // The player's active skin; 0 for an animal.
    [[nodiscard]] int32_t GetSkinType() const { return _skinType; }
    // The animal's class; 0 for a player.
    [[nodiscard]] int32_t GetMonsterClass() const { return _monster ? _monster->monsterClass : 0; }
    // What the opponent's health bar shows: signed health and maximum.
    [[nodiscard]] float GetSignedHealth() const;
    [[nodiscard]] float GetMaxHealth() const;

    [[nodiscard]] const std::optional<Varnholt::Model::EnemyInfomation>& p_enemy() const { return _enemy; }
    [[nodiscard]] const std::optional<Varnholt::Model::MonsterInfomation>& p_monster() const { return _monster; }

private:
    std::optional<Varnholt::Model::EnemyInfomation> _enemy;
    std::optional<Varnholt::Model::MonsterInfomation> _monster;
    std::string _name;
    std::string _watchWord;
    int32_t _skinType = 0;
};
