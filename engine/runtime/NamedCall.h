#pragma once

#include "engine/runtime/Routine.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine
{

class Component;

// The argument of a call by name: none, an int, a float or a string (the forms animation events
// and timed calls use).
using CallArg = std::variant<std::monostate, int, float, std::string>;

enum class CallArgKind
{
    None,
    Int,
    Float,
    String,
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
    else
        static_assert(sizeof(A) == 0, "a named call takes no argument, an int, a float or a std::string");
}

template <class A> std::remove_cvref_t<A> ArgValue(const CallArg& arg)
{
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, float>)
    {
        // An int is accepted where a float is declared; the kinds were checked before the call.
        if (const int* asInt = std::get_if<int>(&arg))
            return static_cast<float>(*asInt);
    }
    return std::get<Plain>(arg);
}

} // namespace detail

// Builds a table entry from a member function taking nothing, an int, a float or a string and
// returning void or a Routine (a returned routine is started on the component).
template <class C, class R, class... A> NamedCallEntry NamedCall(std::string name, R (C::*method)(A...))
{
    static_assert(sizeof...(A) <= 1, "a named call takes at most one argument");
    static_assert(std::is_void_v<R> || std::is_same_v<R, Routine>, "a named call returns void or a Routine");
    NamedCallEntry entry;
    entry.name = std::move(name);
    entry.returnsRoutine = std::is_same_v<R, Routine>;
    if constexpr (sizeof...(A) == 1)
        entry.argKind = detail::ArgKindOf<A...>();
    entry.invoke = [method](Component& component, const CallArg& arg) -> Routine
    {
        C& target = dynamic_cast<C&>(component);
        (void)arg;
        if constexpr (std::is_void_v<R>)
        {
            if constexpr (sizeof...(A) == 0)
                (target.*method)();
            else
                (target.*method)(detail::ArgValue<A...>(arg));
            return Routine();
        }
        else
        {
            if constexpr (sizeof...(A) == 0)
                return (target.*method)();
            else
                return (target.*method)(detail::ArgValue<A...>(arg));
        }
    };
    return entry;
}

} // namespace engine
