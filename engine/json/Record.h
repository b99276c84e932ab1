#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Preprocessor.h"
#include "engine/core/Result.h"
#include "engine/json/Dates.h"
#include "engine/json/Json.h"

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

// JSON records: plain structs whose fields travel under declared keys.
//
//   struct Goods {
//       std::optional<std::string> goodsCode;   // absent text is written as null
//       int32_t amount = 0;
//   };
//   VH_JSON_RECORD(Goods, (goodsCode, "c"), (amount, "a"))
//
//   struct InvenGoods : Goods {
//       int64_t num = 0;
//       std::optional<engine::json::Instant> expireDtm;          // milliseconds since 1970 UTC
//       std::optional<engine::json::Instant> createdAt;
//   };
//   VH_JSON_RECORD_DERIVED(InvenGoods, Goods, (num, "n"), (expireDtm, "ed"),
//                          (createdAt, "createdAt", engine::json::TextDate{}))
//
// Each entry is (field), which travels under the field's own name, (field, "key"), or
// (field, "key", Codec{}) to pick how the value is read and written (engine::json::MillisecondDate,
// engine::json::TextDate, or a codec of your own with the static Read/Write of those two). The
// macro goes at namespace scope next to the struct; VH_JSON_FRIEND_RECORD does the same from inside
// the struct (for nested structs, or to reach private fields). Record templates write the function
// the macro would write themselves:
//
//   template <typename T>
//   constexpr auto VhJsonRecord(engine::json::RecordTag<ApiResultContainer<T>>) {
//       using S = ApiResultContainer<T>;
//       return engine::json::MakeRecord<S>("ApiResultContainer", engine::json::Field(&S::code, "code",
//       "cod"),
//                                          engine::json::Field(&S::results, "results", "rst"));
//   }
//
// Hooks: a record may declare (itself, not only inherit)
//   engine::Result<void> AfterJsonRead(const engine::json::Value& object);  // after its fields were read
//   void AfterJsonWrite(engine::json::Value& object) const;                  // after its fields were written
// to derive members or read and write extra keys (see ReadMember and WriteMember). A derived
// record reads and writes its base first, base hooks included.
//
// Reading rules: a missing key leaves the field as it was; null gives an empty text, an empty
// list or map, a default record, no value for an optional, and leaves a date unchanged; null for a
// number, boolean or enumeration is an error, as is any value of the wrong kind, a number out of the
// field's range, or a fraction for an integer. Enumerations are their numbers, kept even when the
// number names no member. Integers are exact over the whole 64-bit range. Maps are JSON objects whose
// keys are texts, or numbers written as text for integer- and enumeration-keyed maps. Reading stops
// at the first error, which names the path, the record and field, and what was found.
//
// Writing: the declared key order, base record first; absent optionals as null; compact text.

namespace engine::json
{

template <typename T> struct RecordTag
{
};

// Collects where and why a read failed. Codecs report with Fail and return its false; each
// enclosing level then adds its key or index while the failure unwinds, so the success path costs
// nothing.
class ReadContext
{
public:
    // With PositionOnly a failure names the kind and size of what it found, never its content,
    // and the keys of maps (which come from the text) are written as "*".
    explicit ReadContext(ErrorDetail detail = ErrorDetail::Quoted) : _detail(detail) {}

    bool Fail(std::string_view expected, const Value& found);
    bool FailWith(std::string message);

    void AtKey(std::string_view key);
    void AtMapKey(std::string_view key);
    void AtIndex(size_t index);
    // The innermost record field of the failure; later (outer) calls are ignored.
    void InField(std::string_view record, std::string_view field);

    Error ToError(std::string_view reading) const;

private:
    ErrorDetail _detail;
    std::string _message;
    std::vector<std::string> _path; // innermost first
    std::string _field;
};

// The default codec: chosen by the field's type.
struct AutoCodec
{
};

// Dates as milliseconds since 1970-01-01 00:00 UTC. Reading takes a JSON integer only (a fraction or
// a text fails); null leaves an Instant unchanged and empties an optional one. Writing gives an
// integer, or a number with a fraction when the instant is not a whole millisecond.
struct MillisecondDate
{
    static bool Read(const Value& value, Instant& out, ReadContext& context);
    static bool Read(const Value& value, std::optional<Instant>& out, ReadContext& context);
    static Value Write(const Instant& in);
    static Value Write(const std::optional<Instant>& in);
};

// Dates as text in one of the forms ParseDateText accepts; written by FormatDateText (UTC). Null
// behaves as for MillisecondDate.
struct TextDate
{
    static bool Read(const Value& value, Instant& out, ReadContext& context);
    static bool Read(const Value& value, std::optional<Instant>& out, ReadContext& context);
    static Value Write(const Instant& in);
    static Value Write(const std::optional<Instant>& in);
};

template <typename Owner, typename Member, typename Codec> struct FieldInfo
{
    using OwnerType = Owner;
    using MemberType = Member;
    using CodecType = Codec;
    Member Owner::*member;
    std::string_view name;
    std::string_view key;
};

template <typename Owner, typename Member>
constexpr FieldInfo<Owner, Member, AutoCodec> Field(Member Owner::*member, std::string_view name)
{
    return {member, name, name};
}
template <typename Owner, typename Member>
constexpr FieldInfo<Owner, Member, AutoCodec> Field(Member Owner::*member, std::string_view name,
                                                    std::string_view key)
{
    return {member, name, key};
}
template <typename Owner, typename Member, typename Codec>
constexpr FieldInfo<Owner, Member, Codec> Field(Member Owner::*member, std::string_view name,
                                                std::string_view key, Codec)
{
    return {member, name, key};
}

template <typename T, typename Base, typename... Fields> struct RecordInfo
{
    using Type = T;
    using BaseType = Base;
    std::string_view name;
    std::tuple<Fields...> fields;
};

// Base is void, or a record type T derives from.
template <typename T, typename Base = void, typename... Fields>
constexpr RecordInfo<T, Base, Fields...> MakeRecord(std::string_view name, Fields... fields)
{
    static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "a record's base must be a base class");
    return {name, std::tuple<Fields...>(fields...)};
}

template <typename T>
concept HasRecord = requires
{
    VhJsonRecord(RecordTag<T>{});
};

template <HasRecord T> inline constexpr auto kRecordOf = VhJsonRecord(RecordTag<T>{});

// What a read of T is called in error messages: the record's name, or "value".
template <typename T> constexpr std::string_view TypeLabel()
{
    if constexpr (HasRecord<T>)
        return kRecordOf<T>.name;
    else
        return "value";
}

template <typename T> bool ReadValue(const Value& value, T& out, ReadContext& context);
template <typename T> Value WriteValue(const T& in);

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

template <typename I> std::string IntegerName()
{
    std::string name = std::is_signed_v<I> ? "a " : "an unsigned ";
    return name + std::to_string(sizeof(I) * 8) + "-bit integer";
}

// Exactly representable integers in a double.
inline constexpr double kMaxExactDouble = 9007199254740992.0; // 2^53

template <typename I>
bool ReadInteger(const Value& value, I& out, ReadContext& context, std::string_view expected)
{
    if (value.is_number_unsigned())
    {
        auto number = value.get<uint64_t>();
        if (!std::in_range<I>(number))
            return context.Fail(expected, value);
        out = static_cast<I>(number);
        return true;
    }
    if (value.is_number_integer())
    {
        auto number = value.get<int64_t>();
        if (!std::in_range<I>(number))
            return context.Fail(expected, value);
        out = static_cast<I>(number);
        return true;
    }
    if (value.is_number_float())
    {
        // A whole number written with a fraction or exponent ("3.0", "1e3") still names an integer,
        // as long as the double holds it exactly.
        double number = value.get<double>();
        if (!std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > kMaxExactDouble)
            return context.Fail(expected, value);
        auto whole = static_cast<int64_t>(number);
        if (!std::in_range<I>(whole))
            return context.Fail(expected, value);
        out = static_cast<I>(whole);
        return true;
    }
    return context.Fail(expected, value);
}

template <typename F> bool ReadFloat(const Value& value, F& out, ReadContext& context)
{
    const char* expected = sizeof(F) == 4 ? "a 32-bit float" : "a number";
    if (!value.is_number())
        return context.Fail(expected, value);
    double number = value.get<double>();
    if constexpr (sizeof(F) < sizeof(double))
    {
        if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<F>::max()))
            return context.Fail(expected, value);
    }
    out = static_cast<F>(number);
    return true;
}

// The double whose shortest text equals the float's shortest text, so 0.8f is written "0.8".
Value WriteFloat(float number);

template <typename K> bool ReadKey(const std::string& text, K& key, ReadContext& context)
{
    if constexpr (std::is_same_v<K, std::string>)
    {
        key = text;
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
            return context.Fail("an integer key", Value(text));
        key = static_cast<K>(number);
        return true;
    }
    else
    {
        static_assert(sizeof(K) == 0, "map keys must be texts, integers or enumerations");
    }
}

template <typename K> std::string WriteKey(const K& key)
{
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else
        return std::to_string(key);
}

template <typename T, typename Info>
bool ReadRecordFields(const Value& object, T& out, ReadContext& context, const Info& info);

template <typename T>
concept OwnReadHook = requires
{
    &T::AfterJsonRead;
}
&&std::is_same_v<decltype(&T::AfterJsonRead), Result<void> (T::*)(const Value&)>;
template <typename T>
concept OwnWriteHook = requires
{
    &T::AfterJsonWrite;
}
&&std::is_same_v<decltype(&T::AfterJsonWrite), void (T::*)(Value&) const>;

template <typename Codec, typename M> bool ReadWithCodec(const Value& value, M& member, ReadContext& context)
{
    if constexpr (std::is_same_v<Codec, AutoCodec>)
        return ReadValue(value, member, context);
    else
        return Codec::Read(value, member, context);
}

template <typename Codec, typename M> Value WriteWithCodec(const M& member)
{
    if constexpr (std::is_same_v<Codec, AutoCodec>)
        return WriteValue(member);
    else
        return Codec::Write(member);
}

template <HasRecord T> bool ReadRecord(const Value& value, T& out, ReadContext& context)
{
    constexpr const auto& info = kRecordOf<T>;
    using Base = typename std::remove_cvref_t<decltype(info)>::BaseType;
    if constexpr (!std::is_void_v<Base>)
    {
        if (!ReadRecord<Base>(value, static_cast<Base&>(out), context))
            return false;
    }
    bool ok = std::apply(
        [&](const auto&... field)
        {
            return (
                [&](const auto& f)
                {
                    auto it = value.find(f.key);
                    if (it == value.end())
                        return true;
                    using Codec = typename std::remove_cvref_t<decltype(f)>::CodecType;
                    if (ReadWithCodec<Codec>(*it, out.*(f.member), context))
                        return true;
                    context.InField(info.name, f.name);
                    context.AtKey(f.key);
                    return false;
                }(field) &&
                ...);
        },
        info.fields);
    if (!ok)
        return false;
    if constexpr (OwnReadHook<T>)
    {
        Result<void> hook = out.AfterJsonRead(value);
        if (hook.IsError())
        {
            context.FailWith(hook.GetError().Message());
            context.InField(info.name, "AfterJsonRead");
            return false;
        }
    }
    return true;
}

template <HasRecord T> void WriteRecord(const T& in, Value& object)
{
    constexpr const auto& info = kRecordOf<T>;
    using Base = typename std::remove_cvref_t<decltype(info)>::BaseType;
    if constexpr (!std::is_void_v<Base>)
        WriteRecord<Base>(static_cast<const Base&>(in), object);
    std::apply(
        [&](const auto&... field)
        {
            ((object[std::string(field.key)] =
                  WriteWithCodec<typename std::remove_cvref_t<decltype(field)>::CodecType>(in.*
                                                                                           (field.member))),
             ...);
        },
        info.fields);
    if constexpr (OwnWriteHook<T>)
        in.AfterJsonWrite(object);
}

} // namespace detail

// Reads any supported type from a value (see the rules at the top of this header). Types of your
// own that are not records can take part by declaring, next to them,
//   bool VhJsonRead(const engine::json::Value&, T&, engine::json::ReadContext&);
//   engine::json::Value VhJsonWrite(const T&);
template <typename T> bool ReadValue(const Value& value, T& out, ReadContext& context)
{
    if constexpr (requires { VhJsonRead(value, out, context); })
    {
        return VhJsonRead(value, out, context);
    }
    else if constexpr (HasRecord<T>)
    {
        if (value.is_null())
        {
            out = T{};
            return true;
        }
        if (!value.is_object())
            return context.Fail("an object", value);
        return detail::ReadRecord(value, out, context);
    }
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!value.is_boolean())
            return context.Fail("a boolean", value);
        out = value.get<bool>();
        return true;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        return detail::ReadInteger(value, out, context, detail::IntegerName<T>());
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        return detail::ReadFloat(value, out, context);
    }
    else if constexpr (std::is_enum_v<T>)
    {
        using U = std::underlying_type_t<T>;
        U number{};
        if (!detail::ReadInteger(value, number, context,
                                 "an enumeration number (" + detail::IntegerName<U>() + ")"))
            return false;
        out = static_cast<T>(number);
        return true;
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (value.is_null())
        {
            out.clear();
            return true;
        }
        if (!value.is_string())
            return context.Fail("a text", value);
        out = value.get_ref<const std::string&>();
        return true;
    }
    else if constexpr (std::is_same_v<T, Value>)
    {
        out = value;
        return true;
    }
    else if constexpr (std::is_same_v<T, Instant>)
    {
        return MillisecondDate::Read(value, out, context);
    }
    else if constexpr (detail::IsOptional<T>::value)
    {
        if (value.is_null())
        {
            out.reset();
            return true;
        }
        if (!out.has_value())
            out.emplace();
        return ReadValue(value, *out, context);
    }
    else if constexpr (detail::IsVector<T>::value)
    {
        if (value.is_null())
        {
            out.clear();
            return true;
        }
        if (!value.is_array())
            return context.Fail("an array", value);
        T items;
        items.reserve(value.size());
        size_t index = 0;
        for (const auto& element : value)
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
        if (value.is_null())
        {
            out = T{};
            return true;
        }
        if (!value.is_object())
            return context.Fail("an object", value);
        T map;
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            typename Traits::Key key{};
            typename Traits::Mapped mapped{};
            if (!detail::ReadKey(it.key(), key, context) || !ReadValue(it.value(), mapped, context))
            {
                context.AtMapKey(it.key());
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

template <typename T> Value WriteValue(const T& in)
{
    if constexpr (requires { VhJsonWrite(in); })
    {
        return VhJsonWrite(in);
    }
    else if constexpr (HasRecord<T>)
    {
        Value object = Value::object();
        detail::WriteRecord(in, object);
        return object;
    }
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, Value>)
    {
        return Value(in);
    }
    else if constexpr (std::is_integral_v<T>)
    {
        if constexpr (std::is_signed_v<T>)
            return Value(static_cast<int64_t>(in));
        else
            return Value(static_cast<uint64_t>(in));
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return detail::WriteFloat(in);
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        return Value(static_cast<double>(in));
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return WriteValue(static_cast<std::underlying_type_t<T>>(in));
    }
    else if constexpr (std::is_same_v<T, Instant>)
    {
        return MillisecondDate::Write(in);
    }
    else if constexpr (detail::IsOptional<T>::value)
    {
        return in.has_value() ? WriteValue(*in) : Value(nullptr);
    }
    else if constexpr (detail::IsVector<T>::value)
    {
        Value array = Value::array();
        for (const auto& item : in)
            array.push_back(WriteValue(static_cast<const typename T::value_type&>(item)));
        return array;
    }
    else if constexpr (detail::MapTraits<T>::kIsMap)
    {
        // Map keys are unique, so entries are appended without the per-key search of operator[].
        Value object = Value::object();
        auto& entries = object.get_ref<Value::object_t&>();
        if constexpr (requires { in.size(); })
            entries.reserve(in.size());
        for (const auto& [key, mapped] : in)
            entries.emplace_back(detail::WriteKey(key), WriteValue(mapped));
        return object;
    }
    else
    {
        static_assert(sizeof(T) == 0, "this type cannot be written as JSON");
        return Value();
    }
}

// Fills `out` from the value; keys the value lacks leave their fields as they were. On an error
// `out` may be partly filled. `detail` says what the error may quote of the value.
template <typename T>
[[nodiscard]] Result<void> ReadInto(const Value& value, T& out, ErrorDetail detail = ErrorDetail::Quoted)
{
    ReadContext context(detail);
    if (ReadValue(value, out, context))
        return {};
    return context.ToError(TypeLabel<T>());
}

// A default-constructed T filled from the value.
template <typename T>
[[nodiscard]] Result<T> Read(const Value& value, ErrorDetail detail = ErrorDetail::Quoted)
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
    Result<Value> parsed = Parse(text, detail);
    if (parsed.IsError())
        return parsed.GetError().WithContext("cannot read " + std::string(TypeLabel<T>()));
    return Read<T>(parsed.Value(), detail);
}

template <typename T> Value Write(const T& in)
{
    return WriteValue(in);
}

// Compact JSON text of the value.
template <typename T> std::string WriteText(const T& in)
{
    return Dump(WriteValue(in));
}

// For hooks: reads the key of an object when it is there. True when read, false when the key is
// absent (out untouched), an Error naming the key when the value does not fit.
template <typename T> [[nodiscard]] Result<bool> ReadMember(const Value& object, std::string_view key, T& out)
{
    if (!object.is_object())
        return false;
    auto it = object.find(key);
    if (it == object.end())
        return false;
    ReadContext context;
    if (!ReadValue(*it, out, context))
    {
        context.AtKey(key);
        return context.ToError("member");
    }
    return true;
}

// For hooks: sets the key of an object (in place when present, else at the end).
template <typename T> void WriteMember(Value& object, std::string_view key, const T& in)
{
    object[std::string(key)] = WriteValue(in);
}

} // namespace engine::json

#define VH_JSON_FIELD_IMPL_(member, ...)                                                                     \
    ::engine::json::Field(&VhJsonSelf::member, #member __VA_OPT__(, ) __VA_ARGS__)
#define VH_JSON_FIELD_(entry) VH_JSON_FIELD_IMPL_ entry

#define VH_JSON_RECORD_BODY_(Type, Base, ...)                                                                \
    VhJsonRecord(::engine::json::RecordTag<Type>)                                                            \
    {                                                                                                        \
        using VhJsonSelf = Type;                                                                             \
        return ::engine::json::MakeRecord<VhJsonSelf, Base>(                                                 \
            #Type __VA_OPT__(, VH_FOR_EACH_COMMA(VH_JSON_FIELD_, __VA_ARGS__)));                             \
    }

// The keys of a record, at namespace scope after the struct.
#define VH_JSON_RECORD(Type, ...)                                                                            \
    [[maybe_unused]] constexpr auto VH_JSON_RECORD_BODY_(Type, void, __VA_ARGS__)

// The keys of a record whose base record's keys come first.
#define VH_JSON_RECORD_DERIVED(Type, Base, ...)                                                              \
    [[maybe_unused]] constexpr auto VH_JSON_RECORD_BODY_(Type, Base, __VA_ARGS__)

// The same two from inside the struct's own body.
#define VH_JSON_FRIEND_RECORD(Type, ...) friend constexpr auto VH_JSON_RECORD_BODY_(Type, void, __VA_ARGS__)
#define VH_JSON_FRIEND_RECORD_DERIVED(Type, Base, ...)                                                       \
    friend constexpr auto VH_JSON_RECORD_BODY_(Type, Base, __VA_ARGS__)
