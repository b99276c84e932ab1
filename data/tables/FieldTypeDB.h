#pragma once

#include "engine/assets/TextureAsset.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/FieldType.h"
#include "model/records/MapType.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What an area allows; travels as its number.
VH_ENUM(FieldProperty, int32_t, NONE = 0, NOT_EXIST_FIELD = 1, RESTRICT_ABLE = 2, SWIM_ABLE = 3,
        FISH_ABLE = 4, MOUNTAIN = 6)

// One area of a match map: its map, the items placed in it, its neighbours and properties, and
// where its skill panel sits. Texts and pictures are looked up on every call.
class FieldTypeData
{
public:
    static constexpr int32_t kPowCamp = static_cast<int32_t>(FieldType::POWCAMP);
    static constexpr int32_t kLaboratory = static_cast<int32_t>(FieldType::LABORATORY);

    int32_t code = 0;
    MapType mapType = MapType::NONE;
    // Item code -> how many are placed here, in payload order.
    engine::OrderedMap<int32_t, int32_t> fixedItems;
    std::vector<int32_t> nearField;
    std::vector<FieldProperty> fieldProperties;
    float SkillPanelPositionX = 0.0f;
    float SkillPanelPositionY = 0.0f;

    // The area's name, and the navigator's; the empty text for the code 0.
    std::string Name() const;
    std::string NaviName() const;
    // The name of the area's background picture (by code; the empty text for codes without one).
    std::string MapCode() const;
    static std::string_view MapCodeOf(int32_t code);
    // The day picture; none for the code 0. A missing picture gives the resource manager's
    // placeholder.
    std::shared_ptr<engine::TextureAsset> Background() const;
    // The night picture "{MapCode}N": none for the code 0 and for every area of the second map; the
    // day picture for the laboratory and the POW camp, which look the same by night.
    std::shared_ptr<engine::TextureAsset> NightBackground() const;
    bool IsHavingNight() const { return code != kPowCamp && code != kLaboratory; }
    bool IsPowCamp() const { return code == kPowCamp; }
    bool EnableFishing() const { return HasProperty(FieldProperty::FISH_ABLE); }
    bool EnableSwim() const { return HasProperty(FieldProperty::SWIM_ABLE); }
    bool HaveMinimap() const { return code != 0 && code != kPowCamp; }

private:
    bool HasProperty(FieldProperty property) const;
};
VH_JSON_RECORD(FieldTypeData, (code, "cod"), (mapType, "mtp"), (fixedItems, "fit"), (nearField, "nfd"),
               (fieldProperties, "fpr"), (SkillPanelPositionX, "cntx"), (SkillPanelPositionY, "cnty"))
VH_JSON_RECORD_EXTERN(FieldTypeData)

// One step of the restriction schedule, with its duration in seconds on each map.
class RestrictFieldTime
{
public:
    int32_t step = 0;
    int32_t tarskDuration = 0;
    int32_t rovevDuration = 0;
};
VH_JSON_RECORD(RestrictFieldTime, (step, "stp"), (tarskDuration, "ldu"), (rovevDuration, "sdu"))
VH_JSON_RECORD_EXTERN(RestrictFieldTime)

// Where one item is placed on a map: an entry per area with the count placed there. The entries are
// sorted once, most placed first, by the first indexed read; entries added after that stay where
// they were appended. Entries point to rows of the table that built them and are valid while the
// caller holds that table.
class PlacedItemData
{
public:
    struct Entry
    {
        const FieldTypeData* fieldTypeData = nullptr;
        int32_t fieldTypeCode = 0;
        int32_t count = 0;

        std::string GetFieldName() const;
    };

    void Add(const FieldTypeData& fieldTypeData, int32_t count);
    int32_t Count() const { return static_cast<int32_t>(entries.size()); }
    // The entry at the index in sorted order; null when the index is outside the list.
    const Entry* AtIndex(int32_t index);
    // The index-th entry (from 0) among those whose area is not excluded; null when the index is not
    // below Count or there are not that many.
    const Entry* AtIndexExclude(int32_t index, const std::vector<int32_t>& excludeFields);
    // The entries whose area is not excluded, in sorted order.
    std::vector<Entry> GetExclude(const std::vector<int32_t>& excludeFields);

    std::vector<Entry> entries;

private:
    void SortIfNeeded();
    bool isSorted = false;
};

// The map-area table ("field"): the areas of both maps and the restriction schedule, in payload
// order. Lookups scan the lists; where an item is placed is remembered per item, for the map it was
// last asked for. Main thread only.
class FieldTypeDB
{
public:
    struct Model
    {
        std::vector<FieldTypeData> fields;
        std::vector<RestrictFieldTime> restrictFieldTimes;
        VH_JSON_FRIEND_RECORD(Model, (fields, "fields"), (restrictFieldTimes, "restrictFieldTimes"))
        VH_JSON_FRIEND_RECORD_EXTERN(Model)
    };

    // The duration a missing step answers.
    static constexpr int32_t kDefaultRestrictDuration = 120;

    std::vector<FieldTypeData> fields;
    std::vector<RestrictFieldTime> restrictFieldTimes;

    FieldTypeDB() = default;
    explicit FieldTypeDB(Model model);
    // Cached placements point to the rows, so a table stays where it was built.
    FieldTypeDB(const FieldTypeDB&) = delete;
    FieldTypeDB& operator=(const FieldTypeDB&) = delete;

    // The first row of the code; null when none.
    const FieldTypeData* Find(int32_t code) const;
    // The rows of the map in table order; unless isExceptPowCamp, the POW camp row (when the table
    // has one) comes last, once, whatever its own map.
    std::vector<const FieldTypeData*> FindAll(MapType mapType, bool isExceptPowCamp) const;
    std::vector<const FieldTypeData*> FindAllByMapType(MapType mapType, bool isExceptPowCamp) const
    {
        return FindAll(mapType, isExceptPowCamp);
    }
    std::string GetFieldName(int32_t code) const;
    std::string GetMapCode(int32_t code) const;
    bool HaveMinimap(int32_t code) const;

    // Seconds of the step (the second map's column in the team modes, the first map's otherwise);
    // 120 with an error line when the schedule has no such step.
    int32_t GetRestrcitFieldDuration(PlayMode playMode, int32_t step) const;
    // The step's duration less the next step's; 0 when either step is missing.
    int32_t GetNextReducedTime(PlayMode playMode, int32_t currentStep) const;

    // Where the item is placed on the map. The same object is answered again while the item is
    // asked for on the same map; asking for it on another map builds it anew. Never null.
    std::shared_ptr<PlacedItemData> FindPlacedItemData(MapType mapType, int32_t itemCode) const;
    // Every area of both maps holding the item, except the listed ones; built afresh each time.
    std::shared_ptr<PlacedItemData>
    FindPlacedItemDataExceptList(int32_t itemCode, const std::vector<int32_t>& restrictedFields) const;
    // The area where most of the item is placed: of the list above when `restrictedField` is given,
    // else of FindPlacedItemData; null when the item is placed nowhere.
    const FieldTypeData* GetMostAcquiarableFieldData(MapType mapType, int32_t itemCode,
                                                     const std::vector<int32_t>* restrictedField) const;

private:
    const RestrictFieldTime* FindStep(int32_t step) const;
    static int32_t Duration(const RestrictFieldTime& row, PlayMode playMode);

    mutable std::unordered_map<int32_t, std::shared_ptr<PlacedItemData>> placedItemDataCache;
    mutable std::unordered_map<int32_t, MapType> cachedItemMapType;
};
