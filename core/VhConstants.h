#pragma once

#include <cstdint>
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

    // The league season of a version text: the whole number before its first "." ("9.2.00" is
    // season 9). A text that does not begin with one gives 0, logged.
    static int32_t SeasonOf(std::string_view version);
    // The season of this build: SeasonOf(appVersion()).
    static int32_t CurrentSeason() { return SeasonOf(appVersion()); }
};
