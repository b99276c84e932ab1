#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Result.h"
#include "engine/json/Node.h"
#include "engine/json/RecordInfo.h"

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Reading JSON records from a parsed document (Node.h), without the ordered tree of Json.h. The
// rules are at the top of Record.h.

namespace engine::json
{

// Collects where and why a read failed. Codecs report with Fail and return its false; each
// enclosing level then adds its key or index while the failure unwinds, so the success path costs
// nothing.
class ReadContext
{
public:
    // With PositionOnly a failure names the kind and size of what it found, never its content,
    // and the keys of maps (which come from the text) are written as "*".
    explicit ReadContext(ErrorDetail detail = ErrorDetail::Quoted) : _detail(detail) {}

    bool Fail(std::string_view expected, const Node& found);
    // The same for a text that is not a value of its own, such as a map's key.
    bool FailText(std::string_view expected, std::string_view found);
    bool FailWith(std::string message);

    void AtKey(std::string_view key);
    void AtMapKey(std::string_view key);
    void AtIndex(size_t index);
    // The innermost record field of the failure; later (outer) calls are ignored.
    void InField(std::string_view record, std::string_view field);

    [[nodiscard]] ErrorDetail Detail() const { return _detail; }
    Error ToError(std::string_view reading) const;

private:
    ErrorDetail _detail;
    std::string _message;
    std::vector<std::string> _path; // innermost first
    std::string _field;
};

template <typename T> bool ReadValue(const Node& value, T& out, ReadContext& context);

namespace detail
{

template <typename T> struct IsOptional : std::false_type
{
};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type
{
};

template <typename T> struct IsVector : std::false_type
{
};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type
{
};

template <typename T> struct MapTraits
{
    static constexpr bool kIsMap = false;
};
template <typename K, typename V, typename C, typename A> struct MapTraits<std::map<K, V, C, A>>
{
    static constexpr bool kIsMap = true;
    using Key = K;
    using Mapped = V;
    static void Put(std::map<K, V, C, A>& map, K key, V value)
    {
        map.insert_or_assign(std::move(key), std::move(value));
    }
};
template <typename K, typename V, typename H, typename E, typename A>
struct MapTraits<std::unordered_map<K, V, H, E, A>>
{
    static constexpr bool kIsMap = true;
    using Key = K;
    using Mapped = V;
    static void Put(std::unordered_map<K, V, H, E, A>& map, K key, V value)
    {
        map.insert_or_assign(std::move(key), std::move(value));
    }
};
template <typename K, typename V> struct MapTraits<OrderedMap<K, V>>
{
    static constexpr bool kIsMap = true;
    using Key = K;
    using Mapped = V;
    static void Put(OrderedMap<K, V>& map, K key, V value) { map.Set(key, std::move(value)); }
};

std::string IntegerName(bool isSigned, size_t bits);
template <typename I> std::string IntegerName()
{
    return IntegerName(std::is_signed_v<I>, sizeof(I) * 8);
}

// Exactly representable integers in a double.
inline constexpr double kMaxExactDouble = 9007199254740992.0; // 2^53

// Out of line: building the expected kind's words is the failure path's business.
bool FailInteger(ReadContext& context, bool isSigned, size_t bits, const Node& found);
bool FailEnumeration(ReadContext& context, bool isSigned, size_t bits, const Node& found);

template <typename I> bool ReadIntegerNumber(const Node& value, I& out)
{
    switch (value.GetKind())
    {
    case Node::Kind::Unsigned:
    {
        uint64_t number = value.AsUInt64();
        if (!std::in_range<I>(number))
            return false;
        out = static_cast<I>(number);
        return true;
    }
    case Node::Kind::Integer:
    {
        int64_t number = value.AsInt64();
        if (!std::in_range<I>(number))
            return false;
        out = static_cast<I>(number);
        return true;
    }
    case Node::Kind::Float:
    {
        // A whole number written with a fraction or exponent ("3.0", "1e3") still names an integer,
        // as long as the double holds it exactly.
        double number = value.AsDouble();
        if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > kMaxExactDouble)
            return false;
        auto whole = static_cast<int64_t>(number);
        if (!std::in_range<I>(whole))
            return false;
        out = static_cast<I>(whole);
        return true;
    }
    default:
        return false;
    }
}

template <typename F> bool ReadFloat(const Node& value, F& out, ReadContext& context)
{
    const char* expected = sizeof(F) == 4 ? "a 32-bit float" : "a number";
    if (!value.IsNumber())
        return context.Fail(expected, value);
    double number = value.AsDouble();
    if constexpr (sizeof(F) < sizeof(double))
    {
        if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<F>::max()))
            return context.Fail(expected, value);
    }
    out = static_cast<F>(number);
    return true;
}

template <typename K> bool ReadKey(std::string_view text, K& key, ReadContext& context)
{
    if constexpr (std::is_same_v<K, std::string>)
    {
        key = std::string(text);
        return true;
    }
    else if constexpr (std::is_enum_v<K> || std::is_integral_v<K>)
    {
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                              std::type_identity<K>>::type;
        // Reject what from_chars would accept partly or what .NET would not write: blanks, "+".
        I number{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            return context.FailText("an integer key", text);
        key = static_cast<K>(number);
        return true;
    }
    else
    {
        static_assert(sizeof(K) == 0, "map keys must be texts, integers or enumerations");
    }
}

// Whether a member after `after` in the object has the key (a later one replaces it).
bool KeyRepeatsLater(const Node& object, const NodeCell* after, std::string_view key);

// A field's key as the lookup compares it: its first eight bytes as one number, and its length.
struct FieldKey
{
    uint64_t head;
    size_t size;
    std::string_view text;
};

constexpr uint64_t KeyHead(std::string_view key)
{
    uint64_t head = 0;
    for (size_t i = 0; i < key.size() && i < 8; ++i)
        head |= static_cast<uint64_t>(static_cast<unsigned char>(key[i])) << (8 * i);
    return head;
}

// The index of the field whose key this is, or `count`; starts looking at `start`, since members
// mostly come in the order the fields are declared. Keys are told apart by length and first eight
// bytes before any longer comparison, so a record's members are found without a call per key.
inline size_t FindFieldKey(const FieldKey* keys, size_t count, std::string_view key, size_t start)
{
    const uint64_t head = KeyHead(key);
    const size_t size = key.size();
    for (size_t n = 0; n < count; ++n)
    {
        const size_t i = start + n < count ? start + n : start + n - count;
        if (keys[i].head == head && keys[i].size == size &&
            (size <= 8 || std::char_traits<char>::compare(keys[i].text.data() + 8, key.data() + 8, size - 8) == 0))
            return i;
    }
    return count;
}

template <typename Tuple, size_t... I>
constexpr auto KeysOf(const Tuple& fields, std::index_sequence<I...>)
{
    return std::array<FieldKey, sizeof...(I)>{
        FieldKey{KeyHead(std::get<I>(fields).key), std::get<I>(fields).key.size(), std::get<I>(fields).key}...};
}

template <typename T>
concept OwnNodeReadHook = requires
{
    &T::AfterJsonRead;
}
&&std::is_same_v<decltype(&T::AfterJsonRead), Result<void> (T::*)(const Node&)>;
template <typename T>
concept OwnValueReadHook = requires
{
    &T::AfterJsonRead;
}
&&std::is_same_v<decltype(&T::AfterJsonRead), Result<void> (T::*)(const Value&)>;

// A hook that takes the ordered tree: defined in Record.h, which a unit with such a record includes.
template <typename T> Result<void> CallValueReadHook(T& out, const Node& object);

template <typename Codec, typename M> bool ReadWithCodec(const Node& value, M& member, ReadContext& context)
{
    if constexpr (std::is_same_v<Codec, AutoCodec>)
        return ReadValue(value, member, context);
    else
        return Codec::Read(value, member, context);
}

template <typename T> bool ReadRecordFields(const Node& object, T& out, ReadContext& context);

// A record's fields and hooks, base first: through the one instantiation of an extern record, else
// here.
template <typename T> bool ReadFieldsOf(const Node& object, T& out, ReadContext& context)
{
    if constexpr (requires { VhJsonReadRecordFields(RecordTag<T>{}, object, out, context); })
        return VhJsonReadRecordFields(RecordTag<T>{}, object, out, context);
    else
        return ReadRecordFields(object, out, context);
}

template <size_t I, typename T, typename Info>
bool ReadFieldAt(const NodeCell* cell, T& out, ReadContext& context, const Info& info)
{
    if (cell == nullptr)
        return true;
    const auto& field = std::get<I>(info.fields);
    using Codec = typename std::remove_cvref_t<decltype(field)>::CodecType;
    if (ReadWithCodec<Codec>(Node(cell), out.*(field.member), context))
        return true;
    context.InField(info.name, field.name);
    context.AtKey(field.key);
    return false;
}

// One pass over the object's members finds each field's value (a repeated key's last one), then the
// fields are read in their declared order, so the first failing field is the one reported.
template <typename T> bool ReadRecordFields(const Node& object, T& out, ReadContext& context)
{
    constexpr const auto& info = kRecordOf<T>;
    using Info = std::remove_cvref_t<decltype(info)>;
    using Base = typename Info::BaseType;
    if constexpr (!std::is_void_v<Base>)
    {
        if (!ReadFieldsOf<Base>(object, static_cast<Base&>(out), context))
            return false;
    }
    constexpr size_t count = std::tuple_size_v<decltype(info.fields)>;
    static_assert(KeysAreUnique(info.fields), "two fields of a record share a key");
    if constexpr (count > 0)
    {
        static constexpr auto keys = KeysOf(info.fields, std::make_index_sequence<count>{});
        const NodeCell* found[count] = {};
        size_t cursor = 0;
        for (Node::Member member : object.Members())
        {
            size_t index = FindFieldKey(keys.data(), count, member.key, cursor);
            if (index < count)
            {
                found[index] = member.value.Cell();
                cursor = index + 1 < count ? index + 1 : 0;
            }
        }
        bool ok = [&]<size_t... I>(std::index_sequence<I...>)
        {
            return (ReadFieldAt<I>(found[I], out, context, info) && ...);
        }
        (std::make_index_sequence<count>{});
        if (!ok)
            return false;
    }
    if constexpr (OwnNodeReadHook<T> || OwnValueReadHook<T>)
    {
        Result<void> hook = [&]
        {
            if constexpr (OwnNodeReadHook<T>)
                return out.AfterJsonRead(object);
            else
                return CallValueReadHook(out, object);
        }();
        if (hook.IsError())
        {
            context.FailWith(hook.GetError().Message());
            context.InField(info.name, "AfterJsonRead");
            return false;
        }
    }
    return true;
}

} // namespace detail

// Reads any supported type from a value (see the rules at the top of Record.h). Types of your own
// that are not records can take part by declaring, next to them,
//   bool VhJsonRead(const engine::json::Node&, T&, engine::json::ReadContext&);
//   engine::json::Value VhJsonWrite(const T&);
template <typename T> bool ReadValue(const Node& value, T& out, ReadContext& context)
{
    if constexpr (requires { VhJsonRead(value, out, context); })
    {
        return VhJsonRead(value, out, context);
    }
    else if constexpr (HasRecord<T>)
    {
        if (value.IsNull())
        {
            out = T{};
            return true;
        }
        if (!value.IsObject())
            return context.Fail("an object", value);
        return detail::ReadFieldsOf(value, out, context);
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!value.IsBoolean())
            return context.Fail("a boolean", value);
        out = value.AsBool();
        return true;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        if (detail::ReadIntegerNumber(value, out))
            return true;
        return detail::FailInteger(context, std::is_signed_v<T>, sizeof(T) * 8, value);
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        return detail::ReadFloat(value, out, context);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        using U = std::underlying_type_t<T>;
        U number{};
        if (!detail::ReadIntegerNumber(value, number))
            return detail::FailEnumeration(context, std::is_signed_v<U>, sizeof(U) * 8, value);
        out = static_cast<T>(number);
        return true;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (value.IsNull())
        {
            out.clear();
            return true;
        }
        if (!value.IsString())
            return context.Fail("a text", value);
        out.assign(value.AsString());
        return true;
    }
    else if constexpr (std::is_same_v<T, Value>)
    {
        AssignValue(out, value);
        return true;
    }
    else if constexpr (std::is_same_v<T, Instant>)
    {
        return MillisecondDate::Read(value, out, context);
    }
    else if constexpr (detail::IsOptional<T>::value)
    {
        if (value.IsNull())
        {
            out.reset();
            return true;
        }
        if (!out.has_value())
            out = typename T::value_type{};
        return ReadValue(value, *out, context);
    }
    else if constexpr (detail::IsVector<T>::value)
    {
        if (value.IsNull())
        {
            out.clear();
            return true;
        }
        if (!value.IsArray())
            return context.Fail("an array", value);
        T items;
        items.reserve(value.Size());
        size_t index = 0;
        for (Node element : value.Elements())
        {
            typename T::value_type item{};
            if (!ReadValue(element, item, context))
            {
                context.AtIndex(index);
                return false;
            }
            items.push_back(std::move(item));
            ++index;
        }
        out = std::move(items);
        return true;
    }
    else if constexpr (detail::MapTraits<T>::kIsMap)
    {
        using Traits = detail::MapTraits<T>;
        if (value.IsNull())
        {
            out = T{};
            return true;
        }
        if (!value.IsObject())
            return context.Fail("an object", value);
        T map;
        for (Node::Member member : value.Members())
        {
            typename Traits::Key key{};
            typename Traits::Mapped mapped{};
            if (!detail::ReadKey(member.key, key, context) || !ReadValue(member.value, mapped, context))
            {
                // A key given again replaces this value, as it does in the ordered tree.
                if (detail::KeyRepeatsLater(value, member.value.Cell(), member.key))
                    continue;
                context.AtMapKey(member.key);
                return false;
            }
            Traits::Put(map, std::move(key), std::move(mapped));
        }
        out = std::move(map);
        return true;
    }
    else
    {
        static_assert(sizeof(T) == 0, "this type cannot be read from JSON");
        return false;
    }
}

// Fills `out` from the value; keys the value lacks leave their fields as they were. On an error
// `out` may be partly filled. `detail` says what the error may quote of the value.
template <typename T>
[[nodiscard]] Result<void> ReadInto(const Node& value, T& out, ErrorDetail detail = ErrorDetail::Quoted)
{
    ReadContext context(detail);
    if (ReadValue(value, out, context))
        return {};
    return context.ToError(TypeLabel<T>());
}

// A default-constructed T filled from the value.
template <typename T> [[nodiscard]] Result<T> Read(const Node& value, ErrorDetail detail = ErrorDetail::Quoted)
{
    T out{};
    Result<void> read = ReadInto(value, out, detail);
    if (read.IsError())
        return read.GetError();
    return out;
}

// Parses the text and reads a T from it.
template <typename T>
[[nodiscard]] Result<T> ReadText(std::string_view text, ErrorDetail detail = ErrorDetail::Quoted)
{
    Result<Document> parsed = Document::Parse(text, detail);
    if (parsed.IsError())
        return parsed.GetError().WithContext("cannot read " + std::string(TypeLabel<T>()));
    return Read<T>(parsed.Value().Root(), detail);
}

// For hooks: reads the key of an object when it is there. True when read, false when the key is
// absent (out untouched), an Error naming the key when the value does not fit.
template <typename T> [[nodiscard]] Result<bool> ReadMember(const Node& object, std::string_view key, T& out)
{
    if (!object.Exists() || !object.IsObject())
        return false;
    Node found = object.Find(key);
    if (!found.Exists())
        return false;
    ReadContext context;
    if (!ReadValue(found, out, context))
    {
        context.AtKey(key);
        return context.ToError("member");
    }
    return true;
}

} // namespace engine::json
