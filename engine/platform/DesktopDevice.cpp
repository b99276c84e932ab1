/*
 * Fills the facts of a desktop machine once, in the constructor, from system files, uname, the
 * environment and a kept id file. The getters inherited from BasicDevice then serve these values
 * without reading the machine again. The probes fall back to a default when a file or variable is
 * missing. The id is the one fact that is also written to disk.
 */
#include "engine/platform/DesktopDevice.h"

#include "engine/log/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/StrongRandom.h"

#include <cstdlib>
#include <sys/utsname.h>

namespace engine
{

namespace
{

std::string Trim(std::string text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::string ReadTrimmed(const char* path)
{
    auto content = Files::Read(path);
    return content ? Trim(content.Value()) : std::string();
}

std::string DistributionName()
{
    auto content = Files::Read("/etc/os-release");
    if (!content)
        return {};
    const std::string& text = content.Value();
    size_t at = text.find("PRETTY_NAME=");
    if (at == std::string::npos)
        return {};
    // 12 is the length of "PRETTY_NAME=". With the key at 0 and the line end at 20, the count is
    // 20 - 0 - 12 = 8, which is "Debian" with its quotes. Without a line end the count is huge and
    // substr stops at the end of the text.
    std::string value = text.substr(at + 12, text.find('\n', at) - at - 12);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string OperatingSystemText()
{
    std::string kernel = "Linux";
    utsname names{};
    if (::uname(&names) == 0)
        kernel = std::string(names.sysname) + " " + names.release + " " + names.machine;
    std::string distribution = DistributionName();
    return distribution.empty() ? kernel : distribution + " (" + kernel + ")";
}

std::string KeptDeviceId(const std::string& persistentDataPath)
{
    const std::string path = persistentDataPath + "/" + DesktopDevice::kDeviceIdFileName;
    const std::string stored = ReadTrimmed(path.c_str());
    if (auto kept = Guid::Parse(stored); kept && kept->Version() == 4)
        return kept->ToString();
    // The id itself stays out of every line here: it is the guest account's sign-in proof.
    if (!stored.empty())
        Logger::Write(LogLevel::Warning,
                      "[DesktopDevice] the kept device id is not a GUID; a new one replaces it");
    std::string id = Guid::NewGuid().ToString();
    auto made = Files::CreateDirectories(persistentDataPath);
    // A folder failure is carried over as the write's error, so one warning covers both steps; the
    // new id is returned either way.
    auto written = made ? Files::WriteAtomically(path, id) : Result<void>(made.GetError());
    if (!written)
        Logger::Write(LogLevel::Warning,
                      "[DesktopDevice] cannot keep the device id (the next run is a new device): " +
                          written.ErrorMessage());
    return id;
}

} // namespace

DesktopDevice::DesktopDevice(const std::string& appVersion, const std::string& persistentDataPath)
    : BasicDevice(DeviceFacts{})
{
    _facts.appVersion = appVersion;
    _facts.operatingSystem = OperatingSystemText();
    std::string model = ReadTrimmed("/sys/devices/virtual/dmi/id/product_name");
    _facts.deviceModel = model.empty() ? "PC" : model;
    _facts.deviceUniqueId = KeptDeviceId(persistentDataPath);
    _facts.language = LanguageFromEnvironment();
    _facts.mobilePlatform = false;
}

// Asks the logger on each call; the stored developmentBuild fact is not used here.
bool DesktopDevice::IsDevelopmentBuild() const
{
    return Logger::IsDevelopmentBuild();
}

SystemLanguage DesktopDevice::LanguageFromEnvironment()
{
    // The first variable that is set and not empty decides: with LC_ALL empty, LC_MESSAGES unset
    // and LANG "de_DE.UTF-8", LANG is used.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

} // namespace engine
