#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace vhtest
{

// Pins the process's time zone (TZ) for a test and restores what was there after.
class ScopedZone
{
public:
    explicit ScopedZone(const char* zone)
    {
        const char* previous = std::getenv("TZ");
        _had = previous != nullptr;
        if (_had)
            _previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedZone()
    {
        if (_had)
            setenv("TZ", _previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    bool _had = false;
    std::string _previous;
};

} // namespace vhtest
