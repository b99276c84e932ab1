#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/CharacterSideRecords.h"

#include <cstdint>
#include <vector>

// The skin collections ("collection"): each collection's skins and the reward for owning them all.
// Read-only once built; main thread only.
class CollectionDB
{
public:
    struct Model
    {
        std::vector<SkinCollectionData> skinCollectionList;
        VH_JSON_FRIEND_RECORD(Model, (skinCollectionList, "skinCollectionList"))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    std::vector<SkinCollectionData> skinCollectionList;

    CollectionDB() = default;
    explicit CollectionDB(Model model) : skinCollectionList(std::move(model.skinCollectionList)) {}

    // The first collection with the code, or null.
    const SkinCollectionData* GetSkinCollectionData(int32_t code) const;
};
