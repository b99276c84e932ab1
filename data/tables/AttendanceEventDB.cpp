#include "data/tables/AttendanceEventDB.h"

#include "data/tables/GameTable.h"

const AttendanceEvent* AttendanceEventDB::Find(int32_t eventId) const
{
    return GameTable::FindFirst(attendanceEvent,
                                [eventId](const AttendanceEvent& row) { return row.eventId == eventId; });
}
