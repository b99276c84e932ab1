/*
 * Keeps the restriction step and the filed player records with plain writes, raising no events.
 * Record calls pass straight to allEnemyInfomation, which holds the players by nickname, and the
 * alive count walks that same collection.
 */
#include "core/QeLogger.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"

namespace M = Varnholt::Model;

void GameContext::SetFieldInfo(const std::optional<std::vector<int32_t>>&, const std::optional<std::vector<int32_t>>&,
                               const engine::OrderedMap<int32_t, int32_t>&, int32_t step)
{
    restrictionFieldStep = step;
}

int32_t GameContext::GetReopenFieldStep() const
{
    return PlayModeExtension::IsTeamMode(_playMode) ? 4 : 6;
}

void GameContext::EnemyFindUpdated(const M::EnemyInfomation& record)
{
    allEnemyInfomation.SetEnemyInfomation(&record);
}

const M::EnemyInfomation* GameContext::GetEnemyInfomation(std::string_view nickname) const
{
    return allEnemyInfomation.GetEnemyInfomation(nickname);
}

void GameContext::SetEnemyDie(std::string_view nickname)
{
    allEnemyInfomation.SetEnemyDie(nickname);
}

int32_t GameContext::GetAliveCount() const
{
    // Without a running match the name is empty, so no named player is left out. With three living
    // records, one of them the own player's, the result is 2.
    const std::string me = Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
    int32_t alive = 0;
    for (const auto& [nickname, record] : allEnemyInfomation.enemyInfos())
        if (nickname != me && !record.Dead)
            ++alive;
    return alive;
}
