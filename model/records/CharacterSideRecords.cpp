#include "model/records/CharacterSideRecords.h"

#include "engine/json/Record.h"

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(SkinCollectionData)
VH_JSON_RECORD_INSTANTIATE(CharacterMasteryRankData)
VH_JSON_RECORD_INSTANTIATE(CharacterPlayCount)
VH_JSON_RECORD_INSTANTIATE(CharacterHelpData)
