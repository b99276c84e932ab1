#include "model/records/AttendanceEventRecord.h"

#include "engine/json/Record.h"
#include "core/QeEnum.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

namespace Varnholt::Model
{

bool AttendanceEventRecord::IsExpired() const
{
    if (!expireDtm)
        return true;
    return *expireDtm <= engine::Services::WallClock()->UtcNow();
}

bool AttendanceEventRecord::IsContainEventView() const
{
    return eventId != engine::Enum<EventID>::ToUnderlying(EventID::SEASON_VOTE);
}

AttendanceEventRecord::EventID AttendanceEventRecord::GetEventID() const
{
    return QeEnum::ConvertInt<EventID>(eventId);
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(AttendanceEventRecord)

} // namespace Varnholt::Model
