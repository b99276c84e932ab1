/*
 * Holds ordered key/value pairs and converts them to and from queries, forms and JSON objects. The
 * factories fill the list through Add, which neither merges nor rejects duplicates, so order and
 * repeats last until a conversion. Queries and forms both go through ToStringValueList, which
 * drops pairs without a key and spreads lists, and differ only in how the text is escaped
 * afterwards. ToHashtable works on the pairs directly and keeps the JSON types of the values.
 */
#include "net/http/KeyValueList.h"

#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"

#include <cctype>

namespace Morwick::Http
{

namespace
{

const char kHex[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c)
{
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Differs from EscapeDataString only in the blank: "a b" becomes "a+b" here and "a%20b" there.
std::string FormEscape(std::string_view text)
{
    std::string out;
    for (char c : text)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
            out += c;
        else if (c == ' ')
            out += '+';
        else
        {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace

void HttpForm::AddField(std::string name, std::string value)
{
    _fields.emplace_back(std::move(name), std::move(value));
}

std::vector<uint8_t> HttpForm::Data() const
{
    std::string text;
    for (const auto& [name, value] : _fields)
    {
        // Even a field with an empty name and value writes "=", so text is empty only before the
        // first field and no separator is lost.
        if (!text.empty())
            text += '&';
        text += FormEscape(name);
        text += '=';
        text += FormEscape(value);
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string KeyValueList::EscapeDataString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        // The unsigned value is needed twice: isalnum is undefined for negative arguments other
        // than EOF, and the shift below has to give an index from 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
        {
            out += c;
            continue;
        }
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    }
    return out;
}

// Decodes byte by byte, so a UTF-8 character escaped as several %XX groups comes together again in
// the output. A "+" stays a "+".
std::string KeyValueList::UnescapeDataString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Two characters must follow the "%". In "%41" they decode to "A" and i skips both; "100%"
        // and "%zz" do not decode, and their "%" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size())
        {
            if (engine::Result<engine::crypto::Bytes> byte = engine::crypto::HexDecode(text.substr(i + 1, 2)))
            {
                out += static_cast<char>(byte.Value()[0]);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

KeyValueList KeyValueList::FromQuery(std::string_view query)
{
    KeyValueList list;
    size_t start = 0;
    // The test includes start == size, so an empty query, or the end of one after a trailing "&",
    // still gives a pair with an empty key and a null value. After the last part start is size +
    // 1, which ends the loop.
    while (start <= query.size())
    {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        std::string_view part = query.substr(start, end - start);
        // Splitting comes before unescaping, so an escaped "&" or "=" stays part of its key or
        // value. In "a=b=c" the value is "b=c".
        const size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            list.Add(UnescapeDataString(part), Value());
        else
            list.Add(UnescapeDataString(part.substr(0, equals)),
                     Value(UnescapeDataString(part.substr(equals + 1))));
        start = end + 1;
    }
    return list;
}

KeyValueList KeyValueList::FromDictionary(const Value& dictionary)
{
    KeyValueList list;
    if (!dictionary.is_object())
        return list;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        list.Add(it.key(), it.value());
    return list;
}

KeyValueList KeyValueList::FromArgs(const std::vector<Value>& args)
{
    KeyValueList list;
    // Steps over keys, so a key that is not text still uses up its value and the later pairs stay
    // aligned. "a", 1, "b" gives a = 1 and b = null.
    for (size_t i = 0; i < args.size(); i += 2)
    {
        std::optional<std::string> key;
        if (args[i].is_string())
            key = args[i].get<std::string>();
        list.Add(std::move(key), i + 1 < args.size() ? args[i + 1] : Value());
    }
    return list;
}

KeyValueList KeyValueList::FromArgs(std::initializer_list<Value> args)
{
    // The explicit vector selects the other overload; passing args on directly would call this one
    // again.
    return FromArgs(std::vector<Value>(args));
}

void KeyValueList::Add(std::optional<std::string> key, Value value)
{
    _pairs.push_back(Pair{std::move(key), std::move(value)});
}

void KeyValueList::Set(const std::string& key, Value value)
{
    // Searches from the back, as GetLast does, while Get searches from the front. With a=1 and
    // a=2, setting a to 3 leaves a=1 and a=3, so Get still gives 1. A missing key matches no text.
    for (auto it = _pairs.rbegin(); it != _pairs.rend(); ++it)
    {
        if (it->key == key)
        {
            it->value = std::move(value);
            return;
        }
    }
    Add(key, std::move(value));
}

KeyValueList::Value KeyValueList::Get(std::string_view key) const
{
    for (const Pair& pair : _pairs)
        if (pair.key && *pair.key == key)
            return pair.value;
    return Value();
}

KeyValueList::Value KeyValueList::GetLast(std::string_view key) const
{
    for (auto it = _pairs.rbegin(); it != _pairs.rend(); ++it)
        if (it->key && *it->key == key)
            return it->value;
    return Value();
}

std::vector<KeyValueList::Value> KeyValueList::GetAll(std::string_view key) const
{
    std::vector<Value> out;
    for (const Pair& pair : _pairs)
        if (pair.key && *pair.key == key)
            out.push_back(pair.value);
    return out;
}

std::optional<std::string> KeyValueList::ValueText(const Value& value)
{
    if (value.is_null())
        return std::nullopt;
    // Strings are returned directly because their JSON form would carry quotes and escapes.
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return std::string(value.get<bool>() ? "True" : "False");
    return engine::json::Dump(value);
}

std::vector<std::pair<std::string, std::optional<std::string>>> KeyValueList::ToStringValueList() const
{
    std::vector<std::pair<std::string, std::optional<std::string>>> out;
    for (const Pair& pair : _pairs)
    {
        if (!pair.key)
            continue;
        if (pair.value.is_array())
        {
            // An empty list gives no pair at all, whereas a null value still gives its key without
            // a text. A list inside a list is not spread further but written as JSON text.
            for (const Value& element : pair.value)
                out.emplace_back(*pair.key, ValueText(element));
        }
        else
        {
            out.emplace_back(*pair.key, ValueText(pair.value));
        }
    }
    return out;
}

std::string KeyValueList::ToQuery() const
{
    std::string out;
    for (const auto& [key, value] : ToStringValueList())
    {
        if (!out.empty())
            out += '&';
        out += EscapeDataString(key);
        out += '=';
        // A missing value is written as "key=", the same as an empty text.
        out += EscapeDataString(value.value_or(std::string()));
    }
    return out;
}

HttpForm KeyValueList::ToForm() const
{
    HttpForm form;
    for (auto& [key, value] : ToStringValueList())
        form.AddField(key, value.value_or(std::string()));
    return form;
}

KeyValueList::Value KeyValueList::ToHashtable() const
{
    Value table = Value::object();
    for (const Pair& pair : _pairs)
    {
        if (!pair.key)
            continue;
        auto found = table.find(*pair.key);
        if (found == table.end())
        {
            table[*pair.key] = pair.value;
            continue;
        }
        // Values a=1, a=2, a=3 go from 1 to [1,2] to [1,2,3]. A first value that is itself a list
        // is extended in the same way, so the result does not show whether a list came from one
        // pair or several.
        if (found->is_array())
            found->push_back(pair.value);
        else
            *found = Value::array({*found, pair.value});
    }
    return table;
}

} // namespace Morwick::Http
