#include "model/records/RouletteRecords.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(RouletteGoodsGradeData)
VH_JSON_RECORD_INSTANTIATE(RouletteGoods)
VH_JSON_RECORD_INSTANTIATE(RoulettePmf)
VH_JSON_RECORD_INSTANTIATE(RouletteData)
