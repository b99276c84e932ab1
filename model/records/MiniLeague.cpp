#include "model/records/MiniLeague.h"

#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

bool MiniLeagueGroup::IsExistReward() const
{
    return expireDtm && *expireDtm < engine::Services::WallClock()->UtcNow();
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(MiniLeagueUser)
VH_JSON_RECORD_INSTANTIATE(MiniLeagueGroup)
VH_JSON_RECORD_INSTANTIATE(MiniLeagueEntry)
VH_JSON_RECORD_INSTANTIATE(MiniLeague)

} // namespace Varnholt::Model
