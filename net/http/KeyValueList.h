#pragma once

#include "engine/json/Json.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morwick::Http
{

// A form body: named text fields in order, sent as "application/x-www-form-urlencoded".
class HttpForm
{
public:
    static constexpr std::string_view FormContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value);
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Fields() const { return _fields; }
    // "name=value&..." with both escaped as a form escapes them (a blank as "+").
    [[nodiscard]] std::vector<uint8_t> Data() const;
    [[nodiscard]] std::string ContentType() const { return std::string(FormContentType); }

private:
    std::vector<std::pair<std::string, std::string>> _fields;
};

// An ordered list of key/value pairs from which endpoint code builds queries, forms and JSON
// bodies; a key may occur more than once. A key may be missing (none), and so may a value (JSON
// null); conversions leave out pairs without a key, since nothing can be sent for them.
class KeyValueList
{
public:
    using Value = engine::json::Value;
    struct Pair
    {
        std::optional<std::string> key;
        Value value;
    };

    KeyValueList() = default;
    explicit KeyValueList(std::vector<Pair> pairs) : _pairs(std::move(pairs)) {}

    // "a=1&b=2": split at "&", each part at its first "=", both unescaped; a part without "="
    // gives a key without a value.
    static KeyValueList FromQuery(std::string_view query);
    // One pair per member of a JSON object, in its order; anything else gives an empty list.
    static KeyValueList FromDictionary(const Value& dictionary);
    // Alternating keys and values: a key that is not text becomes a missing key; a last key
    // without a value gets none.
    static KeyValueList FromArgs(std::initializer_list<Value> args);
    static KeyValueList FromArgs(const std::vector<Value>& args);

    void Add(std::optional<std::string> key, Value value);
    // Replaces the last pair with that key in its place, or appends.
    void Set(const std::string& key, Value value);
    // The value of the first (last) pair with the key; null when there is none.
    [[nodiscard]] Value Get(std::string_view key) const;
    [[nodiscard]] Value GetLast(std::string_view key) const;
    [[nodiscard]] std::vector<Value> GetAll(std::string_view key) const;

    [[nodiscard]] const std::vector<Pair>& Pairs() const { return _pairs; }
    [[nodiscard]] size_t Size() const { return _pairs.size(); }

    // Text pairs in order: a list value gives one pair per element, null stays none, a boolean
    // is "True" or "False", a number its decimal text, an object its JSON text.
    [[nodiscard]] std::vector<std::pair<std::string, std::optional<std::string>>> ToStringValueList() const;
    // "key=value" per text pair, both escaped for a query (RFC 3986 unreserved characters kept,
    // everything else percent-encoded); a missing value gives an empty text; joined with "&".
    [[nodiscard]] std::string ToQuery() const;
    [[nodiscard]] HttpForm ToForm() const;
    // A JSON object with one member per distinct key: the first value as it is; a later value
    // of the same key turns the member into a list of both, or is appended when it is a list.
    [[nodiscard]] Value ToHashtable() const;

    // The text of one value as the conversions write it; none for null.
    [[nodiscard]] static std::optional<std::string> ValueText(const Value& value);
    [[nodiscard]] static std::string EscapeDataString(std::string_view text);
    [[nodiscard]] static std::string UnescapeDataString(std::string_view text);

private:
    std::vector<Pair> _pairs;
};

} // namespace Morwick::Http
