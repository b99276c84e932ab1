#pragma once

#include "engine/json/RecordInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One slot of a crafting-navigator preset group: the item in it, 0 for an empty slot.
struct NavPreset
{
    int64_t presetId = 0;
    int32_t groupId = 0;
    int32_t slotNum = 0;
    int32_t item = 0;
};
VH_JSON_RECORD(NavPreset, (presetId, "pid"), (groupId, "gid"), (slotNum, "sn"), (item, "itm"))
VH_JSON_RECORD_EXTERN(NavPreset)

// A named group of navigator presets; `groupNum` is the position of its tab, an empty name means
// the default name. The preset list is missing (not empty) when the server sent none.
struct NavPresetGroup
{
    int32_t groupId = 0;
    int64_t userNum = 0;
    int32_t groupNum = 0;
    std::string groupName;
    std::optional<std::vector<NavPreset>> presets;
};
VH_JSON_RECORD(NavPresetGroup, (groupId, "gid"), (userNum, "un"), (groupNum, "gn"), (groupName, "gnm"),
               (presets, "ps"))
VH_JSON_RECORD_EXTERN(NavPresetGroup)
