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

// What an error about a text may say of it. Quoted: the parser's own account, which quotes the
// last piece it read, and values as they were found (long texts cut). PositionOnly: byte offsets,
// lengths and kinds of values, never their content; for texts that may carry secrets, such as a
// server's answer, whose errors are logged.
enum class ErrorDetail
{
    Quoted,
    PositionOnly,
};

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
