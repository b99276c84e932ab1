#pragma once

#include "engine/platform/Device.h"

#include <string>

namespace engine
{

// The desktop build's device: facts read from the machine once, when made.
// - Operating system: the distribution's name and the kernel ("Debian GNU/Linux 12 (Linux 6.1.0 x86_64)").
// - Model: the firmware's product name, else "PC".
// - Unique id: 40 hex digits, an HMAC-SHA-256 of /etc/machine-id keyed by the application name,
//   so apps cannot correlate one machine; without a machine id, a random id kept in the file
//   "device-id" of the persistent folder.
// - Language: from LC_ALL, LC_MESSAGES or LANG.
// - Development build: follows Logger::IsDevelopmentBuild.
class DesktopDevice final : public BasicDevice
{
public:
    DesktopDevice(const std::string& applicationName, const std::string& appVersion,
                  const std::string& persistentDataPath);

    bool IsDevelopmentBuild() const override;

    // Parts exposed for tests.
    static std::string DeriveUniqueId(const std::string& machineId, const std::string& applicationName);
    static SystemLanguage LanguageFromEnvironment();
};

} // namespace engine
