#pragma once

#include "engine/core/Preprocessor.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Name/value tables for enumerations. There is no run-time reflection: each enumeration that needs
// its names declares a table next to itself, in declaration order, with one of the macros below.
//
//   // Declares the enumeration and its table in one go (namespace scope):
//   VH_ENUM(GoodsType, int32_t,
//       NONE = 0, ASSET = 1, CHARACTER = 2)
//
//   // A table for an enumeration declared on its own (plain enums, or members whose values refer
//   // to other members); the "= value" parts may be left in or out:
//   enum QeE_ATLAS_TYPE { Common = 0, Common_2 = 1 };
//   VH_ENUM_TABLE(QeE_ATLAS_TYPE, Common, Common_2)
//
//   // Inside a class, for a nested enumeration (the table becomes a friend found by lookup):
//   struct RequestDelegateError {
//       VH_NESTED_ENUM(Type, int32_t, server = 0, http = 1, exception = 2)
//   };
//
// Then engine::Enum<GoodsType>::Name(GoodsType::ASSET) is "ASSET", FromName("ASSET") gives the value,
// and so on (see engine::Enum below). Values may repeat; converting such a value to a name gives the
// first declared name. Every table is built at compile time. Write no trailing comma after the
// last member, keep commas out of member initialisers, and stay within 342 members (the limit of
// VH_FOR_EACH).

namespace engine
{

template <typename E> struct EnumEntry
{
    E value;
    std::string_view name;
};

// The tag through which a table is found by argument-dependent lookup.
template <typename E> struct EnumTag
{
};

namespace detail
{

// Lets "NAME = 5" stand as an expression whose value is Self::NAME: the cast binds tighter than the
// assignment, which this type then ignores.
template <typename E> struct EnumIgnoreAssign
{
    E value;
    constexpr EnumIgnoreAssign(E v) : value(v) {}
    template <typename Any> constexpr const EnumIgnoreAssign& operator=(const Any&) const { return *this; }
};

// The member's name out of its stringised declaration ("NONE = 0" gives "NONE").
constexpr std::string_view EnumMemberName(std::string_view declaration)
{
    size_t begin = 0;
    while (begin < declaration.size() && (declaration[begin] == ' ' || declaration[begin] == '\t' ||
                                          declaration[begin] == '\n' || declaration[begin] == '\r'))
        ++begin;
    size_t end = begin;
    while (end < declaration.size() && declaration[end] != ' ' && declaration[end] != '=' &&
           declaration[end] != '\t' && declaration[end] != '\n' && declaration[end] != '\r')
        ++end;
    return declaration.substr(begin, end - begin);
}

template <typename E, typename... Entries>
constexpr auto MakeEnumTable(std::string_view typeName, Entries... entries)
{
    struct Table
    {
        std::string_view typeName;
        std::array<EnumEntry<E>, sizeof...(Entries)> entries;
    };
    return Table{typeName, {EnumEntry<E>{static_cast<E>(entries.value.value), entries.name}...}};
}

template <typename E> struct EnumDeclaredEntry
{
    EnumIgnoreAssign<E> value;
    std::string_view name;
};

} // namespace detail

template <typename E>
concept HasEnumTable = std::is_enum_v<E> && requires
{
    VhEnumTable(EnumTag<E>{});
};

// Lookups over the table of E. Everything is constexpr-capable; name lookups are binary searches
// over an index sorted at compile time, so large tables stay cheap.
template <HasEnumTable E> class Enum
{
public:
    using Underlying = std::underlying_type_t<E>;

    static constexpr std::string_view TypeName() { return kTable.typeName; }
    static constexpr size_t Count() { return kTable.entries.size(); }
    // Every entry in declaration order, repeated values included.
    static constexpr std::span<const EnumEntry<E>> Entries() { return kTable.entries; }

    static constexpr Underlying ToUnderlying(E value) { return static_cast<Underlying>(value); }

    // The value whose name equals the text exactly (case-sensitive), or none.
    static constexpr std::optional<E> FromName(std::string_view name)
    {
        const auto& index = kByName;
        auto it = std::lower_bound(index.begin(), index.end(), name,
                                   [](size_t i, std::string_view n) { return kTable.entries[i].name < n; });
        if (it == index.end() || kTable.entries[*it].name != name)
            return std::nullopt;
        return kTable.entries[*it].value;
    }

    // The first declared name of the value, or none when the value is not declared.
    static constexpr std::optional<std::string_view> NameOf(E value)
    {
        size_t at = FindFirst(ToUnderlying(value));
        if (at == kMissing)
            return std::nullopt;
        return kTable.entries[at].name;
    }
    // The first declared name, or the fallback (empty by default) for an undeclared value.
    static constexpr std::string_view Name(E value, std::string_view fallback = {})
    {
        auto name = NameOf(value);
        return name ? *name : fallback;
    }

    static constexpr bool IsDefined(E value) { return FindFirst(ToUnderlying(value)) != kMissing; }
    static constexpr bool IsDefined(std::string_view name) { return FromName(name).has_value(); }

    // The declared value with this number, or none. Numbers outside the underlying type's range are
    // never declared.
    template <std::integral N> static constexpr std::optional<E> FromNumber(N number)
    {
        if (!std::in_range<Underlying>(number))
            return std::nullopt;
        size_t at = FindFirst(static_cast<Underlying>(number));
        if (at == kMissing)
            return std::nullopt;
        return kTable.entries[at].value;
    }
    template <std::integral N> static constexpr bool IsDefinedNumber(N number)
    {
        return FromNumber(number).has_value();
    }

    // Every declared value in declaration order, one per name (repeated values repeat).
    static std::vector<E> Values()
    {
        std::vector<E> values;
        values.reserve(Count());
        for (const auto& entry : kTable.entries)
            values.push_back(entry.value);
        return values;
    }

    // Every declared value, one per name, sorted by the value read as an unsigned number of the
    // underlying width (so -1 sorts after every non-negative value); equal values keep their
    // declaration order.
    static std::vector<E> ValuesSortedUnsigned()
    {
        std::vector<E> values = Values();
        std::stable_sort(values.begin(), values.end(),
                         [](E a, E b)
                         {
                             using U = std::make_unsigned_t<Underlying>;
                             return static_cast<U>(ToUnderlying(a)) < static_cast<U>(ToUnderlying(b));
                         });
        return values;
    }

private:
    static constexpr auto kTable = VhEnumTable(EnumTag<E>{});

    static constexpr auto MakeIndex(bool byName)
    {
        std::array<size_t, kTable.entries.size()> index{};
        for (size_t i = 0; i < index.size(); ++i)
            index[i] = i;
        // Ties break on the declaration position, so the sort is stable.
        std::sort(
            index.begin(), index.end(),
            [byName](size_t a, size_t b)
            {
                if (byName && kTable.entries[a].name != kTable.entries[b].name)
                    return kTable.entries[a].name < kTable.entries[b].name;
                if (!byName && ToUnderlying(kTable.entries[a].value) != ToUnderlying(kTable.entries[b].value))
                    return ToUnderlying(kTable.entries[a].value) < ToUnderlying(kTable.entries[b].value);
                return a < b;
            });
        return index;
    }
    static constexpr auto kByName = MakeIndex(true);
    // Stable by value: among repeated values the first declared entry comes first.
    static constexpr auto kByValue = MakeIndex(false);

    static constexpr size_t kMissing = static_cast<size_t>(-1);

    // The position of the first declared entry with the value, or kMissing.
    static constexpr size_t FindFirst(Underlying value)
    {
        const auto& index = kByValue;
        auto it = std::lower_bound(index.begin(), index.end(), value,
                                   [](size_t i, Underlying v)
                                   { return ToUnderlying(kTable.entries[i].value) < v; });
        if (it == index.end() || ToUnderlying(kTable.entries[*it].value) != value)
            return kMissing;
        return *it;
    }
};

} // namespace engine

#define VH_ENUM_ENTRY_(member)                                                                               \
    ::engine::detail::EnumDeclaredEntry<VhEnumSelf>                                                          \
    {                                                                                                        \
        ((::engine::detail::EnumIgnoreAssign<VhEnumSelf>)VhEnumSelf::member),                                \
            ::engine::detail::EnumMemberName(#member)                                                        \
    }

#define VH_ENUM_TABLE_BODY_(Name, ...)                                                                       \
    VhEnumTable(::engine::EnumTag<Name>)                                                                     \
    {                                                                                                        \
        using VhEnumSelf = Name;                                                                             \
        return ::engine::detail::MakeEnumTable<VhEnumSelf>(                                                  \
            #Name __VA_OPT__(, VH_FOR_EACH_COMMA(VH_ENUM_ENTRY_, __VA_ARGS__)));                             \
    }

// A table for an enumeration declared elsewhere in this namespace (plain or scoped).
#define VH_ENUM_TABLE(Name, ...) [[maybe_unused]] constexpr auto VH_ENUM_TABLE_BODY_(Name, __VA_ARGS__)

// A scoped enumeration with the given underlying type and its table, at namespace scope.
#define VH_ENUM(Name, Underlying, ...)                                                                       \
    enum class Name : Underlying                                                                             \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    };                                                                                                       \
    VH_ENUM_TABLE(Name, __VA_ARGS__)

// A scoped enumeration nested in a class, and its table as a friend of the class.
#define VH_NESTED_ENUM(Name, Underlying, ...)                                                                \
    enum class Name : Underlying                                                                             \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    };                                                                                                       \
    friend constexpr auto VH_ENUM_TABLE_BODY_(Name, __VA_ARGS__)

// A table for a plain or scoped enumeration declared earlier in the same class.
#define VH_NESTED_ENUM_TABLE(Name, ...) friend constexpr auto VH_ENUM_TABLE_BODY_(Name, __VA_ARGS__)
