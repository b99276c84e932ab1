#pragma once

#include <nlohmann/json.hpp>

#include <utility>

namespace vhtest
{

// A braced list of one JSON value, `{x}`, is an array of one with g++ but a copy of x with clang 14,
// which does not prefer the list constructor there. Helpers that take a list (a layout's components
// or children) pass it through this, so that Node("Label", {Comp("UILabel")}) means the same under
// both compilers. Null stays null: a helper may leave the key out for it.
inline nlohmann::json List(nlohmann::json items)
{
    if (items.is_array() || items.is_null())
        return items;
    return nlohmann::json::array({std::move(items)});
}

} // namespace vhtest
