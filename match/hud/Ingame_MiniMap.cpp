#include "match/hud/Ingame_MiniMap.h"

#include "core/QeGameManager.h"
#include "core/QeLogger.h"
#include "data/tables/FieldTypeDB.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"

void Ingame_MiniMap::SetAiPosition(const std::vector<Varnholt::Model::EnemyInfomation>& enemyInformations)
{
    _aiPositions = enemyInformations;
}

void Ingame_MiniMap::SetGrayScaleDeadMonster(const std::vector<int32_t>& aliveMonsterMap)
{
    _aliveMonsterMap = aliveMonsterMap;
}

void Ingame_MiniMap::MoveMap(const FieldTypeData* fieldType)
{
    if (fieldType == nullptr)
    {
        QeLogger::LogWarning("[Ingame_MiniMap.MoveMap] no such area");
        return;
    }
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
    {
        QeLogger::Log("[Ingame_MiniMap.MoveMap] the match has ended");
        return;
    }
    if (Ingame::inst != nullptr && Ingame::inst->game().IsRestrictedField(fieldType->code))
    {
        QeLogger::Log("[Ingame_MiniMap.MoveMap] area {0} is restricted", fieldType->code);
        return;
    }
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->StartMoveMap(fieldType->code);
    else if (Ingame::inst != nullptr)
        Ingame::inst->player().SetCurrentFieldType(fieldType->code);
    close();
}
