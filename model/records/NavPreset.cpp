#include "model/records/NavPreset.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(NavPreset)
VH_JSON_RECORD_INSTANTIATE(NavPresetGroup)
