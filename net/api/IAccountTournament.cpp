/*
 * Holds the one slot for the tournament sink and picks between it and a null sink that drops every
 * start.
 */
#include "net/api/IAccountTournament.h"

namespace
{

class NullTournament final : public IAccountTournament
{
public:
    void SetStartDtm(std::optional<engine::json::Instant>) override {}
};

std::shared_ptr<IAccountTournament>& Installed()
{
    static std::shared_ptr<IAccountTournament> tournament;
    return tournament;
}

} // namespace

void IAccountTournament::Install(std::shared_ptr<IAccountTournament> tournament)
{
    Installed() = std::move(tournament);
}

IAccountTournament& IAccountTournament::Current()
{
    static NullTournament none;
    const std::shared_ptr<IAccountTournament>& tournament = Installed();
    // The reference does not share ownership: a later Install can destroy the sink behind it.
    return tournament ? *tournament : none;
}
