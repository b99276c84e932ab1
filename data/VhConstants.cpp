/*
 * Forwards the version query to the platform's device service, storing nothing itself.
 */
#include "data/VhConstants.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"

std::string VhConstants::appVersion()
{
    return engine::Services::Device()->AppVersion();
}
