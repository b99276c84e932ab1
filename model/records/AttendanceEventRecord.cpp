#include "model/records/AttendanceEventRecord.h"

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
