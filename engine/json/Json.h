#pragma once

#include "engine/core/Result.h"
#include "engine/json/JsonFwd.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::json
{

// The JSON value of the engine (Value, declared in JsonFwd.h as nlohmann::ordered_json). Objects keep
// their keys in document (or insertion) order, so what is written comes out in the order it was
// built and bodies keep the order the caller gave. Reading records does not need one: see Node.h.

// Parses a whole JSON text (UTF-8). Never throws: malformed text, trailing garbage, an empty text
// or nesting deeper than kMaxParseDepth give an Error naming the position. With PositionOnly the
// error reads "malformed JSON at byte 17 of 40 bytes" (0-based offset of the byte the parser
// stopped at) or "malformed JSON: the text ends early (40 bytes)".
[[nodiscard]] Result<Value> Parse(std::string_view text, ErrorDetail detail = ErrorDetail::Quoted);

// Compact text (no blanks, no line breaks), keys in the value's order. Invalid UTF-8 in texts is
// written as U+FFFD instead of failing. Non-finite numbers are written as null.
std::string Dump(const Value& value);

// A short description of a value for error messages: "null", "boolean true", "number 1.5",
// "string \"abc\"" (long texts are cut), "array", "object". With PositionOnly only the kind, and
// a text's size: "boolean", "number", "string of 3 bytes".
std::string Describe(const Value& value, ErrorDetail detail = ErrorDetail::Quoted);

} // namespace engine::json
