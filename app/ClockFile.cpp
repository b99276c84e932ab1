/*
 * Publishes a time as one line of text through a descriptor that a single object owns. Open yields
 * that owner, Write formats with Line and overwrites from offset 0, and ReadMilliseconds parses
 * the same form back.
 */
#include "app/ClockFile.h"

#include "core/QeLogger.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

engine::Result<ClockFile> ClockFile::Open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return engine::Error("the clock file \"" + path + "\" cannot be opened: " + std::strerror(errno));
    // Copying is deleted, so the descriptor reaches the result by move.
    return ClockFile(fd, path);
}

ClockFile::ClockFile(ClockFile&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _path(std::move(other._path)), _failureLogged(other._failureLogged)
{
}

ClockFile& ClockFile::operator=(ClockFile&& other) noexcept
{
    // Without this check a self-move would close the descriptor and then keep its number.
    if (this != &other)
    {
        if (_fd >= 0)
            ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _path = std::move(other._path);
        _failureLogged = other._failureLogged;
    }
    return *this;
}

ClockFile::~ClockFile()
{
    if (_fd >= 0)
        ::close(_fd);
}

std::string ClockFile::Line(std::chrono::system_clock::time_point now)
{
    const double milliseconds = std::chrono::duration<double, std::milli>(now.time_since_epoch()).count();
    char line[64];
    // Below 10^16 ms the line is always 20 + 1 + 20 + 1 = 42 characters, so each write covers the
    // last exactly and needs no truncation.
    std::snprintf(line, sizeof line, "%20.3f %20.3f\n", milliseconds, milliseconds);
    return line;
}

std::optional<double> ClockFile::ReadMilliseconds(std::string_view line)
{
    double numbers[2] = {0.0, 0.0};
    size_t at = 0;
    for (double& number : numbers)
    {
        // from_chars doesn't skip leading spaces, so the padding is passed by hand.
        while (at < line.size() && line[at] == ' ')
            ++at;
        const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), number);
        if (error != std::errc() || end == line.data() + at)
            return std::nullopt;
        at = static_cast<size_t>(end - line.data());
    }
    // 1717203600016.667 beside 1717203600033.333 is a torn line and gives nullopt.
    if (numbers[0] != numbers[1] || !std::isfinite(numbers[0]) || numbers[0] < 0.0)
        return std::nullopt;
    return numbers[0];
}

bool ClockFile::Write(std::chrono::system_clock::time_point now)
{
    if (_fd < 0)
        return false;
    const std::string line = Line(now);
    const ssize_t written = ::pwrite(_fd, line.data(), line.size(), 0);
    if (written == static_cast<ssize_t>(line.size()))
        return true;
    if (!_failureLogged)
    {
        // Never reset, so later failures stay silent even after a good write.
        _failureLogged = true;
        QeLogger::LogError("[ClockFile] the clock file \"" + _path + "\" cannot be written: " +
                           (written < 0 ? std::string(std::strerror(errno)) : std::string("a short write")));
    }
    return false;
}
