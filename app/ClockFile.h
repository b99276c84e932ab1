#pragma once

#include "engine/core/Result.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The calendar time of a run, published for another process on this machine that keeps to the
// client's clock (the test server, whose timers then count the client's frames rather than the
// machine's seconds). The file holds one line, the time in milliseconds since 1970 (UTC, three
// decimals) twice, each number right-aligned in 20 characters:
//     "   1717203600016.667    1717203600016.667\n"
// Every write replaces the whole line in one write at the file's start, and a reader takes the
// time only when both numbers agree, so a read that meets a write half done keeps the last good
// time rather than a torn one. Main thread only.
class ClockFile
{
public:
    // Creates or empties the file; an error names it and why.
    [[nodiscard]] static engine::Result<ClockFile> Open(const std::string& path);
    ClockFile(ClockFile&& other) noexcept;
    ClockFile& operator=(ClockFile&& other) noexcept;
    ClockFile(const ClockFile&) = delete;
    ClockFile& operator=(const ClockFile&) = delete;
    ~ClockFile();

    // Writes the time; false (logged once) when the write fails.
    bool Write(std::chrono::system_clock::time_point now);

    // The line Write writes, and the time a line holds when both its numbers agree (tests, and
    // the form the readers parse).
    static std::string Line(std::chrono::system_clock::time_point now);
    static std::optional<double> ReadMilliseconds(std::string_view line);

private:
    explicit ClockFile(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}

    int _fd = -1;
    std::string _path;
    bool _failureLogged = false;
};
