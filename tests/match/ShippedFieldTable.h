#pragma once

// The field table the content server ships (content/server/metaData/field.json), read as the
// lobby's table download reads it, for tests that lay out the real areas.

#include "data/tables/FieldTypeDB.h"
#include "engine/json/RecordRead.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace match_test
{

// The shipped table; none when the file is missing or does not read as one.
inline std::optional<FieldTypeDB::Model> ShippedFieldTable()
{
    std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/server/metaData/field.json");
    std::stringstream text;
    text << file.rdbuf();
    auto table = engine::json::ReadText<FieldTypeDB::Model>(text.str());
    if (!table.HasValue())
        return std::nullopt;
    return std::move(table.Value());
}

} // namespace match_test
