#include "engine/platform/DesktopDevice.h"

#include "engine/log/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/StrongRandom.h"

#include <cstdlib>
#include <openssl/evp.h>
#include <openssl/hmac.h>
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

std::string Hex(const unsigned char* bytes, size_t count)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i)
    {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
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

std::string StoredRandomId(const std::string& persistentDataPath)
{
    std::string path = persistentDataPath + "/device-id";
    std::string stored = ReadTrimmed(path.c_str());
    if (stored.size() == 40)
        return stored;
    std::string id = Guid::NewGuid().ToString("N") + Guid::NewGuid().ToString("N").substr(0, 8);
    auto made = Files::CreateDirectories(persistentDataPath);
    auto written = made ? Files::WriteAtomically(path, id) : Result<void>(made.GetError());
    if (!written)
        Logger::Write(LogLevel::Warning,
                      "[DesktopDevice] cannot keep the device id: " + written.ErrorMessage());
    return id;
}

} // namespace

DesktopDevice::DesktopDevice(const std::string& applicationName, const std::string& appVersion,
                             const std::string& persistentDataPath)
    : BasicDevice(DeviceFacts{})
{
    _facts.appVersion = appVersion;
    _facts.operatingSystem = OperatingSystemText();
    std::string model = ReadTrimmed("/sys/devices/virtual/dmi/id/product_name");
    _facts.deviceModel = model.empty() ? "PC" : model;
    std::string machineId = ReadTrimmed("/etc/machine-id");
    _facts.deviceUniqueId =
        machineId.empty() ? StoredRandomId(persistentDataPath) : DeriveUniqueId(machineId, applicationName);
    _facts.language = LanguageFromEnvironment();
    _facts.mobilePlatform = false;
}

bool DesktopDevice::IsDevelopmentBuild() const
{
    return Logger::IsDevelopmentBuild();
}

std::string DesktopDevice::DeriveUniqueId(const std::string& machineId, const std::string& applicationName)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), applicationName.data(), static_cast<int>(applicationName.size()),
         reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest, &length);
    return Hex(digest, length < 20 ? length : 20);
}

SystemLanguage DesktopDevice::LanguageFromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

} // namespace engine
