#pragma once

#include "match/state/IngameEvent.h"

#include <cstdint>
#include <functional>

class PlayerSkillContext;
namespace Varnholt::Model::Spectator
{
struct BattleActionSet;
}

// The observer session's event hub. Handlers run in the order they subscribed, each held by the
// token its subscription returned (dropping the token removes exactly that handler). Raising an
// event without handlers does nothing. Main thread only.
class SpectateEventManager
{
public:
    // The replay clock each tick, as milliseconds of match time. One handler: it is assigned, so a
    // later assignment replaces the earlier one.
    std::function<void(double matchMilliseconds)> OnUpdateTime;
    IngameEvent<> OnUpdate;
    // The watched player's area, whoever moved.
    IngameEvent<int32_t> OnFieldUpdate;
    IngameEvent<double> OnUpdateServerTime;
    IngameEvent<int64_t, const PlayerSkillContext&> OnUpdatePlayerSkillStatus;
    IngameEvent<int64_t, int32_t> OnRemovePlayerSkillStatus;
    IngameEvent<const Varnholt::Model::Spectator::BattleActionSet&> OnReceiveLog;

    void UpdateAll() const { OnUpdate.Invoke(); }
    void UpdateFiled(int32_t fieldType) const { OnFieldUpdate.Invoke(fieldType); }
    void UpdateServerTime(double milliseconds) const { OnUpdateServerTime.Invoke(milliseconds); }
    void UpdateTime(double milliseconds) const
    {
        if (OnUpdateTime)
            OnUpdateTime(milliseconds);
    }
    void UpdatePlayerSkillStatus(int64_t userNum, const PlayerSkillContext& context) const
    {
        OnUpdatePlayerSkillStatus.Invoke(userNum, context);
    }
    void RemovePlayerSkillStatus(int64_t userNum, int32_t skillId) const
    {
        OnRemovePlayerSkillStatus.Invoke(userNum, skillId);
    }
    void ReceiveLog(const Varnholt::Model::Spectator::BattleActionSet& set) const
    {
        OnReceiveLog.Invoke(set);
    }
};
