#pragma once

#include "engine/runtime/Routine.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine
{

class Component;

// A record handed to a call by name, shared and read-only (a message's payload). Empty means the
// caller had none. Copies share the record.
class CallRecord
{
public:
    CallRecord() = default;
    template <class T> static CallRecord Of(std::shared_ptr<const T> value)
    {
        CallRecord record;
        if (value != nullptr)
        {
            record._type = &typeid(T);
            record._value = std::move(value);
        }
        return record;
    }

    [[nodiscard]] bool HasValue() const { return _value != nullptr; }
    // The record's type; null when empty.
    [[nodiscard]] const std::type_info* Type() const { return _type; }
    // The record when it is exactly a T, else null. Valid while this object (or a copy) lives.
    template <class T> [[nodiscard]] const T* Get() const
    {
        return _type != nullptr && *_type == typeid(T) ? static_cast<const T*>(_value.get()) : nullptr;
    }

    friend bool operator==(const CallRecord& a, const CallRecord& b) { return a._value == b._value; }

private:
    std::shared_ptr<const void> _value;
    const std::type_info* _type = nullptr;
};

// The argument of a call by name: none, an int, a float, a string (the forms animation events
// and timed calls use) or a record.
using CallArg = std::variant<std::monostate, int, float, std::string, CallRecord>;

enum class CallArgKind
{
    None,
    Int,
    Float,
    String,
    // A record of the entry's recordType, taken by const reference.
    Record,
};

// What a call by name does when no component declares the name.
enum class MissingCall
{
    Ignore,
    Log,
};

// One operation a component class allows to be called by name.
struct NamedCallEntry
{
    std::string name;
    CallArgKind argKind = CallArgKind::None;
    bool returnsRoutine = false;
    // For CallArgKind::Record: the record type the operation takes.
    const std::type_info* recordType = nullptr;
    // Runs the operation on the component (which is of the declaring class); a routine it
    // returns is handed back for the caller to start.
    std::function<Routine(Component&, const CallArg&)> invoke;
};

// The allow-list of a component class: the only operations that can be reached by a run-time
// name (named calls, broadcasts, animation events, timed calls and routines by name). A class
// declares one static table and returns it from Component::NamedCalls:
//
//     const engine::NamedCallTable* NamedCalls() const override
//     {
//         static const engine::NamedCallTable table{
//             {engine::NamedCall("NextStep", &QeOpeningSceneEvent::NextStep),     // void(int)
//              engine::NamedCall("EndOpening", &QeOpeningSceneEvent::EndOpening)}, // void()
//             BaseClass::NamedCalls()};
//         return &table;
//     }
//
// Lookups look at the class's own entries first, then at the base table. Names are exact.
class NamedCallTable
{
public:
    NamedCallTable(std::initializer_list<NamedCallEntry> entries, const NamedCallTable* base = nullptr);

    // The entry of that name, or null.
    const NamedCallEntry* Find(std::string_view name) const;

private:
    std::vector<NamedCallEntry> _entries;
    const NamedCallTable* _base;
};

namespace detail
{

template <class A> constexpr CallArgKind ArgKindOf()
{
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, int>)
        return CallArgKind::Int;
    else if constexpr (std::is_same_v<Plain, float>)
        return CallArgKind::Float;
    else if constexpr (std::is_same_v<Plain, std::string>)
        return CallArgKind::String;
    else if constexpr (std::is_class_v<Plain>)
        return CallArgKind::Record;
    else
        static_assert(sizeof(A) == 0, "a named call takes no argument, an int, a float, a std::string or a record");
}

template <class A> const std::type_info* RecordTypeOf()
{
    return &typeid(std::remove_cvref_t<A>);
}

// The record a Record entry is called with. A call without one is an error of the caller: it is
// thrown, so the call is logged as failed and the operation never sees a missing record.
template <class A> const std::remove_cvref_t<A>& RecordValue(const CallArg& arg, const std::string& name)
{
    const CallRecord* record = std::get_if<CallRecord>(&arg);
    const auto* value = record != nullptr ? record->Get<std::remove_cvref_t<A>>() : nullptr;
    if (value == nullptr)
        throw std::invalid_argument(name + " was called without its record");
    return *value;
}

template <class A> decltype(auto) ArgValue(const CallArg& arg, const std::string& name)
{
    using Plain = std::remove_cvref_t<A>;
    if constexpr (ArgKindOf<A>() == CallArgKind::Record)
    {
        return RecordValue<A>(arg, name);
    }
    else if constexpr (std::is_same_v<Plain, float>)
    {
        // An int is accepted where a float is declared; the kinds were checked before the call.
        if (const int* asInt = std::get_if<int>(&arg))
            return static_cast<float>(*asInt);
        return float(std::get<float>(arg));
    }
    else
    {
        return Plain(std::get<Plain>(arg));
    }
}

} // namespace detail

// Builds a table entry from a member function taking nothing, an int, a float, a string or a
// record (by const reference) and returning void or a Routine (a returned routine is started on
// the component).
template <class C, class R, class... A> NamedCallEntry NamedCall(std::string name, R (C::*method)(A...))
{
    static_assert(sizeof...(A) <= 1, "a named call takes at most one argument");
    static_assert(std::is_void_v<R> || std::is_same_v<R, Routine>, "a named call returns void or a Routine");
    NamedCallEntry entry;
    entry.name = std::move(name);
    entry.returnsRoutine = std::is_same_v<R, Routine>;
    if constexpr (sizeof...(A) == 1)
    {
        entry.argKind = detail::ArgKindOf<A...>();
        if constexpr (detail::ArgKindOf<A...>() == CallArgKind::Record)
            entry.recordType = detail::RecordTypeOf<A...>();
    }
    entry.invoke = [method, name = entry.name](Component& component, const CallArg& arg) -> Routine
    {
        C& target = dynamic_cast<C&>(component);
        (void)arg;
        (void)name;
        if constexpr (std::is_void_v<R>)
        {
            if constexpr (sizeof...(A) == 0)
                (target.*method)();
            else
                (target.*method)(detail::ArgValue<A...>(arg, name));
            return Routine();
        }
        else
        {
            if constexpr (sizeof...(A) == 0)
                return (target.*method)();
            else
                return (target.*method)(detail::ArgValue<A...>(arg, name));
        }
    };
    return entry;
}

} // namespace engine
