#include "data/tables/CollectionDB.h"

#include "engine/json/Record.h"
#include "data/tables/GameTable.h"

const SkinCollectionData* CollectionDB::GetSkinCollectionData(int32_t code) const
{
    return GameTable::FindFirst(skinCollectionList, [code](const SkinCollectionData& r) { return r.code == code; });
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(CollectionDB::Model)
