#pragma once

#include "engine/core/Preprocessor.h"
#include "engine/json/Instant.h"
#include "engine/json/JsonFwd.h"
#include "engine/json/Node.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

// The declaration side of JSON records: what a record's header needs to name its keys and to
// declare that its reading and writing live in one unit. The reading and writing themselves are in
// RecordRead.h and RecordWrite.h (Record.h has both); see Record.h for the rules.
//
// In the header, after the struct:
//
//   VH_JSON_RECORD(Goods, (goodsCode, "c"), (amount, "a"))
//   VH_JSON_RECORD_EXTERN(Goods)
//
// and in one unit that includes Record.h, in the same namespace:
//
//   VH_JSON_RECORD_INSTANTIATE(Goods)
//
// Every other unit then calls the one reader and writer instead of instantiating its own. A record
// without VH_JSON_RECORD_EXTERN is instantiated wherever it is read or written, as templates of
// records (an envelope of T) must be.

namespace engine::json
{

class ReadContext;

template <typename T> struct RecordTag
{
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
    static bool Read(const Node& value, Instant& out, ReadContext& context);
    static bool Read(const Node& value, std::optional<Instant>& out, ReadContext& context);
    static Value Write(const Instant& in);
    static Value Write(const std::optional<Instant>& in);
};

// Dates as text in one of the forms ParseDateText accepts; written by FormatDateText (UTC). Null
// behaves as for MillisecondDate.
struct TextDate
{
    static bool Read(const Node& value, Instant& out, ReadContext& context);
    static bool Read(const Node& value, std::optional<Instant>& out, ReadContext& context);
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

namespace detail
{
// No two fields of one record level may travel under one key.
template <typename Tuple> constexpr bool KeysAreUnique(const Tuple& fields)
{
    return std::apply(
        [](const auto&... field)
        {
            const std::string_view keys[] = {field.key..., std::string_view()};
            constexpr size_t count = sizeof...(field);
            for (size_t i = 0; i < count; ++i)
            {
                for (size_t j = i + 1; j < count; ++j)
                {
                    if (keys[i] == keys[j])
                        return false;
                }
            }
            return true;
        },
        fields);
}
} // namespace detail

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

} // namespace engine::json

#define VH_JSON_FIELD_IMPL_(member, ...)                                                                     \
    ::engine::json::Field(&VhJsonSelf::member, #member __VA_OPT__(, ) __VA_ARGS__)
#define VH_JSON_FIELD_(entry) VH_JSON_FIELD_IMPL_ entry

// A template, though it has one form: the field list's types are then made only where a record is
// read or written, not in every unit that includes the record's header.
#define VH_JSON_RECORD_BODY_(Type, Base, ...)                                                                \
    VhJsonRecord(::engine::json::RecordTag<Type>)                                                            \
    {                                                                                                        \
        return ::engine::json::MakeRecord<VhJsonSelf, Base>(                                                 \
            #Type __VA_OPT__(, VH_FOR_EACH_COMMA(VH_JSON_FIELD_, __VA_ARGS__)));                             \
    }

// The keys of a record, at namespace scope after the struct.
#define VH_JSON_RECORD(Type, ...)                                                                            \
    template <typename VhJsonSelf = Type> constexpr auto VH_JSON_RECORD_BODY_(Type, void, __VA_ARGS__)

// The keys of a record whose base record's keys come first.
#define VH_JSON_RECORD_DERIVED(Type, Base, ...)                                                              \
    template <typename VhJsonSelf = Type> constexpr auto VH_JSON_RECORD_BODY_(Type, Base, __VA_ARGS__)

// The same two from inside the struct's own body.
#define VH_JSON_FRIEND_RECORD(Type, ...)                                                                     \
    template <typename VhJsonSelf = Type> friend constexpr auto VH_JSON_RECORD_BODY_(Type, void, __VA_ARGS__)
#define VH_JSON_FRIEND_RECORD_DERIVED(Type, Base, ...)                                                       \
    template <typename VhJsonSelf = Type>                                                                    \
    friend constexpr auto VH_JSON_RECORD_BODY_(Type, Base, __VA_ARGS__)

// The record's reading and writing are defined once, by VH_JSON_RECORD_INSTANTIATE in one unit of
// the same namespace. The tag keeps a derived record from taking its base's functions.
#define VH_JSON_RECORD_EXTERN(Type)                                                                          \
    bool VhJsonReadRecordFields(::engine::json::RecordTag<Type>, const ::engine::json::Node& object,        \
                                Type& out, ::engine::json::ReadContext& context);                            \
    void VhJsonWriteRecordFields(::engine::json::RecordTag<Type>, const Type& in,                            \
                                 ::engine::json::Value& object);

// The same from inside the struct's own body (after VH_JSON_FRIEND_RECORD).
#define VH_JSON_FRIEND_RECORD_EXTERN(Type)                                                                   \
    friend bool VhJsonReadRecordFields(::engine::json::RecordTag<Type>, const ::engine::json::Node& object, \
                                       Type& out, ::engine::json::ReadContext& context);                     \
    friend void VhJsonWriteRecordFields(::engine::json::RecordTag<Type>, const Type& in,                     \
                                        ::engine::json::Value& object);

// The one definition of a VH_JSON_RECORD_EXTERN record's reading and writing; needs Record.h.
#define VH_JSON_RECORD_INSTANTIATE(Type)                                                                     \
    bool VhJsonReadRecordFields(::engine::json::RecordTag<Type>, const ::engine::json::Node& object,        \
                                Type& out, ::engine::json::ReadContext& context)                             \
    {                                                                                                        \
        return ::engine::json::detail::ReadRecordFields(object, out, context);                              \
    }                                                                                                        \
    void VhJsonWriteRecordFields(::engine::json::RecordTag<Type>, const Type& in,                            \
                                 ::engine::json::Value& object)                                              \
    {                                                                                                        \
        ::engine::json::detail::WriteRecordFields(in, object);                                              \
    }
