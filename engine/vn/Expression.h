#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::vn
{

// The small expression language of braced values and of "if": numbers, quoted texts, true and
// false, variable names, + - * / on numbers (+ joins texts), comparisons (== != < <= > >=), !,
// && and ||, and parentheses. Values are texts; a text that reads as a number compares and adds
// as one. A variable that does not exist reads as the empty text. Main thread only.
class Expression
{
public:
    // Gives a variable's value, or none when there is no such variable.
    using Lookup = std::function<std::optional<std::string>(std::string_view name)>;

    // The value of `expression` as text, or none with `error` set when it does not read.
    static std::optional<std::string> Evaluate(std::string_view expression, const Lookup& lookup,
                                               std::string* error = nullptr);
    // True when the value is "true" (any letter case) or a non-zero number.
    static bool IsTrue(std::string_view value);

    // Whether `text` holds a braced part that is not escaped by a backslash.
    static bool HasExpressions(std::string_view text);
    // Replaces every unescaped braced part by the text of its expression (an expression that
    // does not read gives the empty text, and `error` is set). The inserted texts are never read
    // again: a variable whose value holds braces shows them as they are.
    static std::string Substitute(std::string_view text, const Lookup& lookup, std::string* error = nullptr);
    // Turns every backslash-brace into the brace alone.
    static std::string Unescape(std::string_view text);
};

} // namespace engine::vn
