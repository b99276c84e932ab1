/*
 * Reads the application version from the device service and cuts the season number out of a
 * version text.
 */
#include "core/VhConstants.h"

#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"

#include <charconv>

std::string VhConstants::appVersion()
{
    return engine::Services::Device()->AppVersion();
}

int32_t VhConstants::SeasonOf(std::string_view version)
{
    const std::string_view major = version.substr(0, version.find('.'));
    int32_t season = 0;
    const auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), season);
    // The whole part must be a number: "9.2.00" gives 9, while "9a.1" stops at the a and gives 0.
    if (major.empty() || error != std::errc() || end != major.data() + major.size())
    {
        QeLogger::LogError("[VhConstants] no season in the version text \"" + std::string(version) + "\"");
        return 0;
    }
    return season;
}
