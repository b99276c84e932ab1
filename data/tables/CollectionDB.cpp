#include "data/tables/CollectionDB.h"

#include "data/tables/GameTable.h"

const SkinCollectionData* CollectionDB::GetSkinCollectionData(int32_t code) const
{
    return GameTable::FindFirst(skinCollectionList, [code](const SkinCollectionData& r) { return r.code == code; });
}
