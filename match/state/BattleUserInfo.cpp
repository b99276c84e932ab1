#include "match/state/BattleUserInfo.h"

#include "data/GameDB.h"
#include "data/tables/MonsterDB.h"

namespace M = Varnholt::Model;

BattleUserInfo::BattleUserInfo(const M::EnemyInfomation& enemy)
    : _enemy(enemy), _name(enemy.userNickname), _watchWord(enemy.userWatchword),
      _skinType(enemy.activeCharacterSkinType)
{
}

BattleUserInfo::BattleUserInfo(const M::MonsterInfomation& monster) : _monster(monster)
{
    if (GameDB::monster != nullptr)
        _name = GameDB::monster->GetName(monster.monsterClass);
}

float BattleUserInfo::GetSignedHealth() const
{
    if (_monster)
        return _monster->sigendHealth;
    return _enemy ? _enemy->signedHealth : 0.0f;
}

float BattleUserInfo::GetMaxHealth() const
{
    if (_monster)
        return _monster->maxHealth;
    return _enemy ? _enemy->maxHealth : 0.0f;
}
