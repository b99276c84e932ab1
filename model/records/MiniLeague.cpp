#include "model/records/MiniLeague.h"

#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

bool MiniLeagueGroup::IsExistReward() const
{
    return expireDtm && *expireDtm < engine::Services::WallClock()->UtcNow();
}

} // namespace Varnholt::Model
