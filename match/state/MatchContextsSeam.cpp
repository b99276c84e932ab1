/*
 * Answers the match records' questions about the running match by forwarding them to the current
 * match root. The root is looked up on every call, so no answer outlives its match.
 */
#include "match/state/MatchContextsSeam.h"

#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchSeams.h"

#include <memory>

namespace
{

class CurrentMatch final : public IMatchContexts
{
public:
    std::string GetMyNickname() const override
    {
        return Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
    }
    int32_t currentFieldType() const override
    {
        return Ingame::inst != nullptr ? Ingame::inst->player().currentFieldType : 0;
    }
    PlayMode GetPlayMode() const override
    {
        return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
    }
    const Varnholt::Model::EnemyInfomation* GetEnemyInfomation(std::string_view nickname) const override
    {
        return Ingame::inst != nullptr ? Ingame::inst->game().GetEnemyInfomation(nickname) : nullptr;
    }
};

} // namespace

void InstallMatchContextsSeam()
{
    static const std::shared_ptr<CurrentMatch> seam = std::make_shared<CurrentMatch>();
    // The static adapter holds no state and serves match after match; comparing addresses skips
    // the installation when it is already the one in use.
    if (&MatchSeams::Contexts() != seam.get())
        MatchSeams::InstallContexts(seam);
}
