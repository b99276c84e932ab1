#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>

// The names of engine/json/Json.h without the JSON library's definitions, for headers that only
// pass values by reference or declare functions that take or return them.

namespace engine::json
{

// The JSON value of the engine (see Json.h).
using Value = nlohmann::ordered_json;

// Deeper documents are refused by every parse: nothing the game exchanges nests this far, and
// refusing keeps copies and reads of hostile input from exhausting the stack.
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

} // namespace engine::json
