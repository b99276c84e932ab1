#include "data/lookups/QeTournamentModeLookups.h"

#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"

namespace Varnholt::Model
{

std::string QeTournamentMode::GetModeTitle(int32_t mode)
{
    return LocalizationDB::Dynamic(engine::Format("TOURNAMENT_MODE_{0:00}", mode));
}

std::string QeTournamentMode::GetModeReward(int32_t mode)
{
    return LocalizationDB::Dynamic(engine::Format("TOURNAMENT_MODE_{0:00}_1", mode));
}

} // namespace Varnholt::Model
