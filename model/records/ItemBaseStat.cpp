#include "model/records/ItemBaseStat.h"

#include "engine/json/Record.h"

// The one reading and writing of the record the header declares.
VH_JSON_RECORD_INSTANTIATE(ItemBaseStat)
