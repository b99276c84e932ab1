#pragma once

#include "net/api/MWJSONTokener.h"

#include <map>
#include <optional>
#include <string>

// The partner library's JSON object: a table of names to texts, nested objects or nothing, read
// with MWJSONTokener. A text that is not an object leaves the table empty. Errors of the read
// (a repeated name, a bad escape) propagate from the constructor.
class MWJSONObject
{
public:
    MWJSONObject() = default;
    explicit MWJSONObject(const std::string& json);

    // None when the name is absent.
    [[nodiscard]] std::optional<MWJSONValue> get(const std::u16string& name) const;
    // Throws std::invalid_argument for a name given twice.
    void put(const std::u16string& name, MWJSONValue value);
    [[nodiscard]] size_t size() const { return nameValuePairs.size(); }
    [[nodiscard]] const std::map<std::u16string, MWJSONValue>& table() const { return nameValuePairs; }

    // "{", then "name":"value" for each pair in the table's order, separated by commas, then "}";
    // "{}" when empty. Nothing is escaped, every value is written as quoted text (a nested
    // object as its own text form, an absent value as the empty text). UTF-8.
    [[nodiscard]] std::string toString() const;
    // toString with a backslash before every double quote, to stand inside a JSON text.
    [[nodiscard]] std::string toInlineString() const;

private:
    std::map<std::u16string, MWJSONValue> nameValuePairs;
};
