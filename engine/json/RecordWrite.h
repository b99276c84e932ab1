/*
 * Turns a C++ value into a JSON tree by picking, at compile time, one branch of WriteValue for its
 * type. Records, vectors, optionals and maps call back into WriteValue for their parts, so nested
 * data is written depth first. The fields of a record go into one flat object, base class first,
 * and then the type's own hook may change that object. A type that fits no branch stops the build
 * instead of failing at run time.
 */
#pragma once

#include "engine/json/Json.h"
#include "engine/json/RecordRead.h"

#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

// Writing JSON records into the ordered tree of Json.h. The rules are at the top of Record.h.

namespace engine::json
{

// Declared ahead because WriteWithCodec calls it before its definition, and argument lookup would
// not find it for types such as std::string or int.
template <typename T> Value WriteValue(const T& in);

namespace detail
{

// The double whose shortest text equals the float's shortest text, so 0.8f is written "0.8".
Value WriteFloat(float number);

// An enum key is written as its number, not its name: an enumerator of value 3 gives "3".
template <typename K> std::string WriteKey(const K& key)
{
    if constexpr (std::is_same_v<K, std::string>)
        return key;
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else
        return std::to_string(key);
}

// The exact type comparison leaves out an inherited hook: its address has the type of a base class
// member, so the hook runs once, at the level that declares it.
template <typename T>
concept OwnWriteHook = requires
{
    &T::AfterJsonWrite;
}
&&std::is_same_v<decltype(&T::AfterJsonWrite), void (T::*)(Value&) const>;

template <typename Codec, typename M> Value WriteWithCodec(const M& member)
{
    if constexpr (std::is_same_v<Codec, AutoCodec>)
        return WriteValue(member);
    else
        return Codec::Write(member);
}

template <typename T> void WriteRecordFields(const T& in, Value& object);

template <typename T> void WriteFieldsOf(const T& in, Value& object)
{
    // A matching overload replaces the default walk completely, so base fields and AfterJsonWrite
    // are then up to that overload.
    if constexpr (requires { VhJsonWriteRecordFields(RecordTag<T>{}, in, object); })
        VhJsonWriteRecordFields(RecordTag<T>{}, in, object);
    else
        WriteRecordFields(in, object);
}

template <typename T> void WriteRecordFields(const T& in, Value& object)
{
    constexpr const auto& info = kRecordOf<T>;
    using Base = typename std::remove_cvref_t<decltype(info)>::BaseType;
    // Going first puts the base's keys ahead of the derived ones. A derived field with the same
    // key then overwrites the base's value.
    if constexpr (!std::is_void_v<Base>)
        WriteFieldsOf<Base>(static_cast<const Base&>(in), object);
    // The comma fold runs left to right, so keys are added in the order of info.fields.
    std::apply(
        [&](const auto&... field)
        {
            ((object[std::string(field.key)] =
                  WriteWithCodec<typename std::remove_cvref_t<decltype(field)>::CodecType>(in.*
                                                                                           (field.member))),
             ...);
        },
        info.fields);
    // Runs after the fields of T and its bases are in, but before those of a type derived from T.
    if constexpr (OwnWriteHook<T>)
        in.AfterJsonWrite(object);
}

} // namespace detail

template <typename T> Value WriteValue(const T& in)
{
    // Tested first, so a type's own VhJsonWrite wins even when the type also has a record.
    if constexpr (requires { VhJsonWrite(in); })
    {
        return VhJsonWrite(in);
    }
    else if constexpr (HasRecord<T>)
    {
        Value object = Value::object();
        detail::WriteFieldsOf(in, object);
        return object;
    }
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, Value>)
    {
        // bool must be caught before the integral branch, which would write it as a number.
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
        // An empty optional becomes an explicit null, so a record field keeps its key.
        return in.has_value() ? WriteValue(*in) : Value(nullptr);
    }
    else if constexpr (detail::IsVector<T>::value)
    {
        Value array = Value::array();
        // The cast pins the type to value_type, so a proxy from vector<bool> is still written as a
        // bool.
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
        // The condition depends on T, so it fires just when this branch is instantiated.
        static_assert(sizeof(T) == 0, "this type cannot be written as JSON");
        return Value();
    }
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

// For hooks: sets the key of an object (in place when present, else at the end).
template <typename T> void WriteMember(Value& object, std::string_view key, const T& in)
{
    object[std::string(key)] = WriteValue(in);
}

} // namespace engine::json
