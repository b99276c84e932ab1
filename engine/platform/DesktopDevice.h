#pragma once

#include "engine/platform/Device.h"

#include <string>

namespace engine
{

// The desktop build's device: facts read from the machine once, when made.
// - Operating system: the distribution's name and the kernel ("Debian GNU/Linux 12 (Linux 6.1.0 x86_64)").
// - Model: the firmware's product name, else "PC".
// - Unique id: a version-4 GUID in its "D" form, made on the first run and kept in the file
//   "device-id" of the persistent folder. The identity belongs to the folder, not the machine: a
//   fresh folder is a new device, and two folders on one machine are two players. A kept text that
//   is not a version-4 GUID is replaced by a new one. The id is never written to the log.
// - Language: from LC_ALL, LC_MESSAGES or LANG.
// - Development build: follows Logger::IsDevelopmentBuild.
class DesktopDevice final : public BasicDevice
{
public:
    DesktopDevice(const std::string& appVersion, const std::string& persistentDataPath);

    bool IsDevelopmentBuild() const override;

    // The file below the persistent folder that keeps the unique id.
    static constexpr const char* kDeviceIdFileName = "device-id";

    // Parts exposed for tests.
    static SystemLanguage LanguageFromEnvironment();
};

} // namespace engine
