#pragma once

#include "match/state/PlayerContext.h"
#include "model/records/DeadReasonResult.h"

#include <optional>

// The player in a team match: whether they are down (a team-mate may revive them) and why.
class TeamPlayerContext : public PlayerContext
{
public:
    // Takes the death flag and its reason from the start record.
    TeamPlayerContext(std::shared_ptr<IngameEventManager> eventManager,
                      const Varnholt::Model::MyInfoData& myInfoData);

    // A rejoin: the refresh of every player context, then the own record in the team context's
    // list of players.
    void Update(const Varnholt::Model::MyInfoData& myInfoData) override;

    // Down, or alive again after a team revive.
    void SetDead(bool dead) { isDead = dead; }
    [[nodiscard]] bool p_isDead() const { return isDead; }
    [[nodiscard]] const std::optional<Varnholt::Model::DeadReasonResult>& p_deadReasonResult() const
    {
        return deadReasonResult;
    }

    bool isDead = false;
    std::optional<Varnholt::Model::DeadReasonResult> deadReasonResult;
};
