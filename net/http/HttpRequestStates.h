#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <string_view>

namespace Morwick::Http
{

// Where a request stands. Values 7 to 10 are final: a request never leaves them.
VH_ENUM(HttpRequestStates, uint16_t, Unsent = 0, Opened = 1, Sending = 2, Sent = 3, HeaderReceived = 4,
        Loading = 5, Retrying = 6, Done = 7, Aborted = 8, Error = 9, TimedOut = 10)

// How a finished request turned out (there is no value 1).
VH_ENUM(HttpResultStates, uint16_t, NotFinished = 0, OK = 2, Redirected = 3, ClientError = 4, ServerError = 5,
        Aborted = 6, TimedOut = 7, Exception = 8)

struct HttpRequestStatesExtensions
{
    static constexpr bool IsFinal(HttpRequestStates state)
    {
        return static_cast<uint16_t>(state) > static_cast<uint16_t>(HttpRequestStates::Retrying);
    }
    static constexpr bool IsDone(HttpRequestStates state) { return state == HttpRequestStates::Done; }
    static constexpr std::string_view Name(HttpRequestStates state)
    {
        return engine::Enum<HttpRequestStates>::Name(state, "Unknown");
    }
};

struct HttpResultStatesExtensions
{
    static constexpr bool IsOK(HttpResultStates result) { return result == HttpResultStates::OK; }
    static constexpr std::string_view Name(HttpResultStates result)
    {
        return engine::Enum<HttpResultStates>::Name(result, "Unknown");
    }
};

} // namespace Morwick::Http
