#pragma once

#include <optional>

// Spacing of accepted clicks on the monotonic real-time clock. The first click always passes;
// a later one passes when at least the delay has gone by since the last accepted one.
class QeClickDebounce
{
public:
    // True (and the click recorded) when the click passes.
    [[nodiscard]] bool Accept(double delaySeconds);
    // Whether a click now would pass, without recording it.
    [[nodiscard]] bool WouldAccept(double delaySeconds) const;

private:
    std::optional<double> _time;
};
