#include "model/records/LobbyStatus.h"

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
