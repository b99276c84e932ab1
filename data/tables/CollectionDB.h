#pragma once

#include "engine/json/Record.h"

#include <cstdint>
#include <vector>

// One skin collection: the skins that complete it.
//
// First form: its reward goods join with the lobby tables.
class SkinCollectionData
{
public:
    int32_t code = 0;
    std::vector<int32_t> characterSkinTypes;
};
VH_JSON_RECORD(SkinCollectionData, (code, "cod"), (characterSkinTypes, "csts"))

// The skin collections ("collection"). First form: no load job fills GameDB::collection yet, so
// readers meet the table without rows (TableOf).
class CollectionDB
{
public:
    struct Model
    {
        std::vector<SkinCollectionData> skinCollectionList;
        VH_JSON_FRIEND_RECORD(Model, (skinCollectionList, "skinCollectionList"))
    };

    std::vector<SkinCollectionData> skinCollectionList;

    CollectionDB() = default;
    explicit CollectionDB(Model model) : skinCollectionList(std::move(model.skinCollectionList)) {}

    // The first collection with the code, or null.
    const SkinCollectionData* GetSkinCollectionData(int32_t code) const;
};
