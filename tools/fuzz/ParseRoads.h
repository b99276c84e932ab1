#pragma once

// Checks shared by the fuzz targets that read records: the parsed document the records are read
// from and the ordered tree must agree on every text, and a record read from either must come out
// the same. A disagreement aborts, so the fuzzer reports it.
#include "engine/json/Json.h"
#include "engine/json/Node.h"
#include "engine/json/Record.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzroads
{

// Both parses take or refuse the text alike, with the same error, and build the same value.
inline void CheckParsesAgree(std::string_view text)
{
    for (engine::json::ErrorDetail detail : {engine::json::ErrorDetail::Quoted, engine::json::ErrorDetail::PositionOnly})
    {
        auto tree = engine::json::Parse(text, detail);
        auto document = engine::json::Document::Parse(text, detail);
        if (tree.IsError() != document.IsError())
            std::abort();
        if (tree.IsError())
        {
            if (tree.ErrorMessage() != document.ErrorMessage())
                std::abort();
            continue;
        }
        engine::json::Value built;
        engine::json::AssignValue(built, document.Value().Root());
        if (engine::json::Dump(built) != engine::json::Dump(tree.Value()))
            std::abort();
    }
}

// A record read from the document and one read from the tree of the same text agree: both fail
// with the same error, or both read and write the same text.
template <typename T> void CheckReadsAgree(std::string_view text)
{
    auto fast = engine::json::ReadText<T>(text, engine::json::ErrorDetail::PositionOnly);
    auto tree = engine::json::Parse(text, engine::json::ErrorDetail::PositionOnly);
    if (tree.IsError())
    {
        if (!fast.IsError())
            std::abort();
        return;
    }
    auto slow = engine::json::Read<T>(tree.Value(), engine::json::ErrorDetail::PositionOnly);
    if (fast.IsError() != slow.IsError())
        std::abort();
    if (fast.IsError())
    {
        if (fast.ErrorMessage() != slow.ErrorMessage())
            std::abort();
        return;
    }
    if (engine::json::WriteText(fast.Value()) != engine::json::WriteText(slow.Value()))
        std::abort();
}

} // namespace fuzzroads
