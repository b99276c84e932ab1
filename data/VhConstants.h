#pragma once

#include <string>
#include <string_view>

// The application's version strings.
class VhConstants
{
public:
    // The application's version as the platform reports it for this build (the device's app
    // version). Any thread.
    static std::string appVersion();
    // The protocol version the client speaks, sent in the session and the "User-Agent" header.
    static constexpr std::string_view serverAppVersion = "9.2.00";
};
