#include "match/hud/Ingame_MiniMap.h"

void Ingame_MiniMap::SetAiPosition(const std::vector<Varnholt::Model::EnemyInfomation>& enemyInformations)
{
    _aiPositions = enemyInformations;
}

void Ingame_MiniMap::SetGrayScaleDeadMonster(const std::vector<int32_t>& aliveMonsterMap)
{
    _aliveMonsterMap = aliveMonsterMap;
}
