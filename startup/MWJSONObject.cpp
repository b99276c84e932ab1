/*
 * Parses a JSON text into a table of names and values, and looks up or adds entries in it.
 */
#include "startup/MWJSONObject.h"

#include <stdexcept>

MWJSONObject::MWJSONObject(const std::string& json)
{
    MWJSONTokener tokener = MWJSONTokener::FromUtf8(json);
    MWJSONValue value = tokener.nextValue();
    // Text whose first value is not an object leaves the table empty instead of throwing here.
    if (auto* object = std::get_if<std::shared_ptr<MWJSONObject>>(&value))
        _table = (*object)->_table;
}

std::optional<MWJSONValue> MWJSONObject::get(const std::u16string& name) const
{
    auto found = _table.find(name);
    if (found == _table.end())
        return std::nullopt;
    return found->second;
}

void MWJSONObject::put(const std::u16string& name, MWJSONValue value)
{
    // emplace keeps an existing entry, so a repeated name throws and the first value stays.
    if (!_table.emplace(name, std::move(value)).second)
        throw std::invalid_argument("[MWJSONObject] the name is given twice");
}
