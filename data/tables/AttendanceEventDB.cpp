#include "data/tables/AttendanceEventDB.h"

#include "engine/json/Record.h"
#include "data/tables/GameTable.h"

const AttendanceEvent* AttendanceEventDB::Find(int32_t eventId) const
{
    return GameTable::FindFirst(attendanceEvent,
                                [eventId](const AttendanceEvent& row) { return row.eventId == eventId; });
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(AttendanceEvent)
VH_JSON_RECORD_INSTANTIATE(AttendanceEventDB::Model)
