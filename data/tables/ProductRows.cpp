#include "data/tables/ProductRows.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(PotentialSkillData)
VH_JSON_RECORD_INSTANTIATE(PackData)
VH_JSON_RECORD_INSTANTIATE(TicketType)
VH_JSON_RECORD_INSTANTIATE(OfflineType)
