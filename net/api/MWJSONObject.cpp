/*
 * Fills, queries and prints a table of names to values. Parsing is left to MWJSONTokener, which
 * builds its objects through put, so the duplicate rule there also governs parsed text. Printing
 * walks the table recursively.
 */
#include "net/api/MWJSONObject.h"

#include "engine/text/Utf.h"

#include <stdexcept>

MWJSONObject::MWJSONObject(const std::string& json)
{
    MWJSONTokener tokener = MWJSONTokener::FromUtf8(json);
    MWJSONValue value = tokener.nextValue();
    // Only the first value of the text is read. The parsed object is temporary, so its table is
    // copied; nested objects stay shared by pointer.
    if (auto* object = std::get_if<std::shared_ptr<MWJSONObject>>(&value))
        nameValuePairs = (*object)->nameValuePairs;
}

std::optional<MWJSONValue> MWJSONObject::get(const std::u16string& name) const
{
    auto found = nameValuePairs.find(name);
    if (found == nameValuePairs.end())
        return std::nullopt;
    // A name stored with no value returns an optional holding std::monostate, which differs from
    // std::nullopt for an absent name.
    return found->second;
}

void MWJSONObject::put(const std::u16string& name, MWJSONValue value)
{
    // emplace does not overwrite, so after the throw the first value is still in the table.
    if (!nameValuePairs.emplace(name, std::move(value)).second)
        throw std::invalid_argument("[MWJSONObject] the name is given twice");
}

std::string MWJSONObject::toString() const
{
    std::string text = "{";
    bool first = true;
    for (const auto& [name, value] : nameValuePairs)
    {
        if (!first)
            text += ',';
        first = false;
        text += '"' + engine::Utf16ToUtf8(name) + "\":\"";
        // With a = "x" and b valueless the result is {"a":"x","b":""}; a null object pointer also
        // falls through to the empty text.
        if (const auto* string = std::get_if<std::u16string>(&value))
            text += engine::Utf16ToUtf8(*string);
        else if (const auto* object = std::get_if<std::shared_ptr<MWJSONObject>>(&value); object && *object)
            text += (*object)->toString();
        text += '"';
    }
    return text + "}";
}

std::string MWJSONObject::toInlineString() const
{
    std::string text;
    // Going byte by byte is sound in UTF-8, where no multi-byte character contains the quote's
    // byte. {"a":"x"} becomes {\"a\":\"x\"}.
    for (char c : toString())
    {
        if (c == '"')
            text += '\\';
        text += c;
    }
    return text;
}
