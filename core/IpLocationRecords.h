#pragma once

#include "engine/json/RecordInfo.h"

#include <string>

// What the IP locator last resolved, kept in the user settings as JSON whose keys are the field names.

// The region code and when it was resolved; saveTime is written in ISO 8601 form.
struct SaveIpLocationModel
{
    std::string locationCode;
    engine::json::Instant saveTime{};
};
VH_JSON_RECORD(SaveIpLocationModel, (locationCode), (saveTime, "saveTime", engine::json::TextDate{}))
VH_JSON_RECORD_EXTERN(SaveIpLocationModel)

// The address and the network provider of the same lookup.
struct SaveIpAdditionalModel
{
    std::string ip;
    std::string isp;
};
VH_JSON_RECORD(SaveIpAdditionalModel, (ip), (isp))
VH_JSON_RECORD_EXTERN(SaveIpAdditionalModel)
