#include "model/records/LobbyStatus.h"

#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

bool GameModeStatus::IsExpired() const
{
    if (!beginDtm || !endDtm)
        return true;
    const engine::json::Instant now = engine::Services::WallClock()->UtcNow();
    return now < *beginDtm || now >= *endDtm;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(Setting)
VH_JSON_RECORD_INSTANTIATE(DisplayCutoutInfo)
VH_JSON_RECORD_INSTANTIATE(GameModeStatus)

} // namespace Varnholt::Model
