#pragma once

#include "match/state/PlayerContext.h"
#include "model/records/DeadReasonResult.h"

#include <optional>

// The player in a team match: whether they are down (a team-mate may revive them) and why.
class TeamPlayerContext : public PlayerContext
{
public:
    // Takes the death flag and its reason from the start record's character.
    TeamPlayerContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data);

    // A rejoin: the base refresh, then the own record on the team context.
    void Update(const Varnholt::Model::MyInfoData& data) override;

    // Marks the player dead, or alive again after a revive.
    void SetDead(bool isDead) { _isDead = isDead; }
    [[nodiscard]] bool p_isDead() const { return _isDead; }
    [[nodiscard]] const std::optional<Varnholt::Model::DeadReasonResult>& p_deadReasonResult() const
    {
        return _deadReasonResult;
    }

private:
    bool _isDead = false;
    std::optional<Varnholt::Model::DeadReasonResult> _deadReasonResult;
};
