#pragma once

#include <string>

// The application's version strings.
class VhConstants
{
public:
    // The application's version as the platform reports it for this build (the device's app
    // version). Any thread.
    static std::string appVersion();
};
