#pragma once

#include "engine/text/Format.h"

#include <array>
#include <cstddef>
#include <string>

// The eight format arguments {0} to {7} of an action-log text. The caller sets the ones its text
// needs; the rest stay the empty text, so a text may name any of the eight.
class ActionLog_Param
{
public:
    static constexpr size_t kCount = 8;

    engine::FormatArg param0{std::string()};
    engine::FormatArg param1{std::string()};
    engine::FormatArg param2{std::string()};
    engine::FormatArg param3{std::string()};
    engine::FormatArg param4{std::string()};
    engine::FormatArg param5{std::string()};
    engine::FormatArg param6{std::string()};
    engine::FormatArg param7{std::string()};

    // The eight arguments in order, param0 first: a copy, to format with.
    [[nodiscard]] std::array<engine::FormatArg, kCount> GetParams() const;
};
