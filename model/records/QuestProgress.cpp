#include "model/records/QuestProgress.h"

#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

engine::json::Instant QuestProgress::getExpireDtmInUTC() const
{
    return expireDtm ? *expireDtm : engine::json::Instant::min();
}

bool QuestProgress::isExpired() const
{
    return getExpireDtmInUTC() <= engine::Services::WallClock()->UtcNow();
}

int32_t QuestProgress::GetCompareFactor() const
{
    if (isExpired())
        return 4;
    if (rewarded)
        return 3;
    if (cleared)
        return 1;
    return 2;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(QuestProgress)

} // namespace Varnholt::Model
