#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::json
{

// The JSON value of the engine. Objects keep their keys in document (or insertion) order, so what is
// written comes out in the order it was built and bodies keep the order the caller gave.
using Value = nlohmann::ordered_json;

// Deeper documents are refused by Parse: nothing the game exchanges nests this far, and refusing
// keeps copies and reads of hostile input from exhausting the stack.
inline constexpr size_t kMaxParseDepth = 512;

// Parses a whole JSON text (UTF-8). Never throws: malformed text, trailing garbage, an empty text
// or nesting deeper than kMaxParseDepth give an Error naming the position.
[[nodiscard]] Result<Value> Parse(std::string_view text);

// Compact text (no blanks, no line breaks), keys in the value's order. Invalid UTF-8 in texts is
// written as U+FFFD instead of failing. Non-finite numbers are written as null.
std::string Dump(const Value& value);

// A short description of a value for error messages: "null", "boolean true", "number 1.5",
// "string \"abc\"" (long texts are cut), "array", "object".
std::string Describe(const Value& value);

} // namespace engine::json
