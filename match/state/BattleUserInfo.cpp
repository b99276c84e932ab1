/*
 * Builds one opponent value from either kind of fight record, so later readers need not care which
 * it was. A player's texts are copied straight from the record, while an animal's are looked up by
 * class and play mode. The health getters read whichever record was kept.
 */
#include "match/state/BattleUserInfo.h"

#include "data/GameDB.h"
#include "data/tables/MonsterDB.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"

namespace M = Varnholt::Model;

BattleUserInfo::BattleUserInfo(const M::EnemyInfomation& enemy)
    : nickname(enemy.userNickname), skinType(enemy.activeCharacterSkinType), watchWord(enemy.userWatchword),
      enemyInfo(enemy), transformMode(enemy.transformMode)
{
}

BattleUserInfo::BattleUserInfo(const M::MonsterInfomation& monster)
    : isMonster(true), monsterClass(monster.monsterClass), monsterInfo(monster)
{
    const PlayMode mode = Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
    // Without a matching row both texts stay empty, but the class and record are already stored.
    if (const MonsterData* row = GameDB::TableOf(GameDB::monster).Find(monster.monsterClass, mode))
    {
        nickname = row->GetName();
        watchWord = row->GetWatchword();
    }
}

BattleUserInfo::BattleUserInfo(int32_t skinCode) : skinType(skinCode) {}

float BattleUserInfo::GetSignedHealth() const
{
    if (monsterInfo)
        return monsterInfo->sigendHealth;
    return enemyInfo ? enemyInfo->signedHealth : 0.0f;
}

float BattleUserInfo::GetMaxHealth() const
{
    if (monsterInfo)
        return monsterInfo->maxHealth;
    return enemyInfo ? enemyInfo->maxHealth : 0.0f;
}
