/*
 * Answers questions about match areas from two lists held in memory: an area's names and pictures,
 * the durations of the restriction steps, and where an item is placed. Placement queries walk the
 * areas, collect those whose fixedItems hold the item into a PlacedItemData, and leave the sorting
 * to its first indexed read. The result for one map is cached by item code, so several callers can
 * share one object and its sort state. Entries point into the field list, so that list must not be
 * changed or reallocated once a placement has been built.
 */
#include "data/tables/FieldTypeDB.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "data/tables/GameTable.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "resources/QeResourceManager.h"

#include <algorithm>
#include <array>

namespace
{

// Background picture names by area code: the first map's 1 to 24, the second map's 101 to 114.
constexpr std::array<std::string_view, 24> kTarskMapCodes = {"A1", "A3", "A4", "B2", "B3", "B5", "B6", "B8",
                                                             "C1", "C2", "C4", "C6", "C7", "D1", "D3", "D5",
                                                             "E2", "E3", "E5", "E7", "F4", "F8", "S1", "SR2"};
// The position decides the code: the first name belongs to 101 and the last to 114. Inserting or
// removing a name shifts the picture of every area after it.
constexpr std::array<std::string_view, 14> kRovevMapCodes = {"SS4", "SM1", "SM2", "SL1", "SB7", "SF1", "SL2",
                                                             "SA5", "SS3", "SB9", "SC8", "SP1", "",    "SR3"};

bool Excluded(const std::vector<int32_t>& excludeFields, int32_t code)
{
    return std::find(excludeFields.begin(), excludeFields.end(), code) != excludeFields.end();
}

std::shared_ptr<engine::TextureAsset> Picture(const std::string& name)
{
    return QeResourceManager::Instance().LoadTexture(name, true);
}

} // namespace

// ---- FieldTypeData ----

std::string FieldTypeData::Name() const
{
    return code == 0 ? std::string() : LocalizationDB::FieldName(static_cast<FieldType>(code));
}

std::string FieldTypeData::NaviName() const
{
    return code == 0 ? std::string() : LocalizationDB::NaviFieldName(static_cast<FieldType>(code));
}

std::string_view FieldTypeData::MapCodeOf(int32_t code)
{
    // Code 1 reads index 0 and code 24 reads index 23. Codes from 25 to 100, those above 114, and
    // zero or negative ones match neither range and get an empty view. The views refer to string
    // literals, so they stay valid for the whole run.
    if (code >= 1 && code <= static_cast<int32_t>(kTarskMapCodes.size()))
        return kTarskMapCodes[static_cast<size_t>(code - 1)];
    if (code >= 101 && code < 101 + static_cast<int32_t>(kRovevMapCodes.size()))
        return kRovevMapCodes[static_cast<size_t>(code - 101)];
    return {};
}

std::string FieldTypeData::MapCode() const
{
    return std::string(MapCodeOf(code));
}

std::shared_ptr<engine::TextureAsset> FieldTypeData::Background() const
{
    if (code == 0)
        return nullptr;
    return Picture(MapCode());
}

std::shared_ptr<engine::TextureAsset> FieldTypeData::NightBackground() const
{
    if (code == 0)
        return nullptr;
    // This test comes before the map test, so the laboratory and the POW camp answer their day
    // picture whatever their mapType is.
    if (!IsHavingNight())
        return Background();
    if (mapType == MapType::ROVEV)
        return nullptr;
    return Picture(engine::Format("{0}N", MapCode()));
}

bool FieldTypeData::HasProperty(FieldProperty property) const
{
    return std::find(fieldProperties.begin(), fieldProperties.end(), property) != fieldProperties.end();
}

// ---- PlacedItemData ----

std::string PlacedItemData::Entry::GetFieldName() const
{
    return LocalizationDB::FieldName(static_cast<FieldType>(fieldTypeCode));
}

void PlacedItemData::Add(const FieldTypeData& fieldTypeData, int32_t count)
{
    // The entry borrows the row's address, so the row must outlive it; passing a temporary would
    // leave a dangling pointer.
    entries.push_back(Entry{&fieldTypeData, fieldTypeData.code, count});
}

void PlacedItemData::SortIfNeeded()
{
    if (isSorted)
        return;
    // The stable sort keeps areas with equal counts in the order they were added, which is table
    // order for the lists built here. Counts 2, 5, 2 become 5, 2, 2 with the earlier 2 still ahead
    // of the later one.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.count > b.count; });
    isSorted = true;
}

const PlacedItemData::Entry* PlacedItemData::AtIndex(int32_t index)
{
    SortIfNeeded();
    if (index < 0 || index >= Count())
        return nullptr;
    // The pointer leads into the vector, so a later Add may invalidate it.
    return &entries[static_cast<size_t>(index)];
}

const PlacedItemData::Entry* PlacedItemData::AtIndexExclude(int32_t index,
                                                            const std::vector<int32_t>& excludeFields)
{
    SortIfNeeded();
    // This bound uses the full count, excluded entries included, so it only rejects early. With
    // sorted areas 3, 7, 9 and 7 excluded, index 1 gives area 9, while index 2 passes here and
    // ends at the null after the loop.
    if (index < 0 || index >= Count())
        return nullptr;
    int32_t seen = 0;
    for (const Entry& entry : entries)
    {
        if (Excluded(excludeFields, entry.fieldTypeCode))
            continue;
        if (seen == index)
            return &entry;
        ++seen;
    }
    return nullptr;
}

std::vector<PlacedItemData::Entry> PlacedItemData::GetExclude(const std::vector<int32_t>& excludeFields)
{
    SortIfNeeded();
    // The caller gets copies of the entries, so changing the list does not touch a shared
    // placement; the row pointers inside are the same.
    std::vector<Entry> kept;
    for (const Entry& entry : entries)
    {
        if (!Excluded(excludeFields, entry.fieldTypeCode))
            kept.push_back(entry);
    }
    return kept;
}

// ---- FieldTypeDB ----

FieldTypeDB::FieldTypeDB(Model model)
    : fields(std::move(model.fields)), restrictFieldTimes(std::move(model.restrictFieldTimes))
{
}

const FieldTypeData* FieldTypeDB::Find(int32_t code) const
{
    return GameTable::FindFirst(fields, [code](const FieldTypeData& row) { return row.code == code; });
}

std::vector<const FieldTypeData*> FieldTypeDB::FindAll(MapType mapType, bool isExceptPowCamp) const
{
    if (isExceptPowCamp)
        return GameTable::FindAll(fields,
                                  [mapType](const FieldTypeData& row) { return row.mapType == mapType; });
    // The POW camp is appended to every map's list; a camp row that belongs to this map itself is
    // moved to the end instead of being listed twice.
    std::vector<const FieldTypeData*> rows = GameTable::FindAll(
        fields, [mapType](const FieldTypeData& row) { return row.mapType == mapType && !row.IsPowCamp(); });
    // The filter above has dropped every camp row, so this adds back just the first one in the
    // table.
    if (const FieldTypeData* camp = Find(FieldTypeData::kPowCamp))
        rows.push_back(camp);
    return rows;
}

std::string FieldTypeDB::GetFieldName(int32_t code) const
{
    const FieldTypeData* row = Find(code);
    return row != nullptr ? row->Name() : std::string();
}

std::string FieldTypeDB::GetMapCode(int32_t code) const
{
    const FieldTypeData* row = Find(code);
    return row != nullptr ? row->MapCode() : std::string();
}

bool FieldTypeDB::HaveMinimap(int32_t code) const
{
    const FieldTypeData* row = Find(code);
    return row != nullptr && row->HaveMinimap();
}

const RestrictFieldTime* FieldTypeDB::FindStep(int32_t step) const
{
    return GameTable::FindFirst(restrictFieldTimes,
                                [step](const RestrictFieldTime& row) { return row.step == step; });
}

// Both duration queries choose their column here, so they cannot disagree about which map a play
// mode uses.
int32_t FieldTypeDB::Duration(const RestrictFieldTime& row, PlayMode playMode)
{
    return PlayModeExtension::IsTeamMode(playMode) ? row.rovevDuration : row.tarskDuration;
}

int32_t FieldTypeDB::GetRestrcitFieldDuration(PlayMode playMode, int32_t step) const
{
    const RestrictFieldTime* row = FindStep(step);
    if (row == nullptr)
    {
        QeLogger::LogError("[FieldTypeDB.GetRestrcitFieldDuration] not found step");
        return kDefaultRestrictDuration;
    }
    return Duration(*row, playMode);
}

int32_t FieldTypeDB::GetNextReducedTime(PlayMode playMode, int32_t currentStep) const
{
    const RestrictFieldTime* current = FindStep(currentStep);
    const RestrictFieldTime* next = FindStep(currentStep + 1);
    // The last step has no successor and so answers 0. Otherwise durations of 180 and then 150
    // give 30, and a longer next step gives a negative number.
    if (current == nullptr || next == nullptr)
        return 0;
    return Duration(*current, playMode) - Duration(*next, playMode);
}

std::shared_ptr<PlacedItemData> FieldTypeDB::FindPlacedItemData(MapType mapType, int32_t itemCode) const
{
    auto cached = placedItemDataCache.find(itemCode);
    if (cached != placedItemDataCache.end())
    {
        auto builtFor = cachedItemMapType.find(itemCode);
        // The cache is keyed by item code alone, so a hit counts only if it was built for the same
        // map. Asking for one item on map A, then B, then A again builds it three times.
        if (builtFor != cachedItemMapType.end() && builtFor->second == mapType)
            return cached->second;
    }
    auto placed = std::make_shared<PlacedItemData>();
    for (const FieldTypeData& row : fields)
    {
        if (row.mapType != mapType)
            continue;
        if (const int32_t* count = row.fixedItems.Find(itemCode))
            placed->Add(row, *count);
    }
    // Both maps must be written together, or the check above would hand out a placement for the
    // wrong map. Replacing an entry leaves the old object alive for callers who still hold it. An
    // item placed nowhere is cached too, as an empty list.
    placedItemDataCache[itemCode] = placed;
    cachedItemMapType[itemCode] = mapType;
    return placed;
}

std::shared_ptr<PlacedItemData>
FieldTypeDB::FindPlacedItemDataExceptList(int32_t itemCode,
                                          const std::vector<int32_t>& restrictedFields) const
{
    // This result depends on the excluded list, which the cache key does not cover, so it is
    // neither looked up nor stored there.
    auto placed = std::make_shared<PlacedItemData>();
    for (const FieldTypeData& row : fields)
    {
        if (Excluded(restrictedFields, row.code))
            continue;
        if (const int32_t* count = row.fixedItems.Find(itemCode))
            placed->Add(row, *count);
    }
    return placed;
}

const FieldTypeData*
FieldTypeDB::GetMostAcquiarableFieldData(MapType mapType, int32_t itemCode,
                                         const std::vector<int32_t>* restrictedField) const
{
    // When a restricted list is given, even an empty one, mapType is ignored and the answer may
    // lie on either map.
    std::shared_ptr<PlacedItemData> placed = restrictedField != nullptr
                                                 ? FindPlacedItemDataExceptList(itemCode, *restrictedField)
                                                 : FindPlacedItemData(mapType, itemCode);
    // Reading index 0 triggers the sort, for a cached placement also in the object other callers
    // share. On a tie the area that comes first in the table wins. The returned row belongs to the
    // table, so it remains valid after the local placement is released.
    const PlacedItemData::Entry* most = placed->AtIndex(0);
    return most != nullptr ? most->fieldTypeData : nullptr;
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(FieldTypeData)
VH_JSON_RECORD_INSTANTIATE(RestrictFieldTime)
VH_JSON_RECORD_INSTANTIATE(FieldTypeDB::Model)
