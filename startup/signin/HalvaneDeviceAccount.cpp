#include "startup/signin/HalvaneDeviceAccount.h"

#include "core/QeGameConfig.h"
#include "core/QeLogger.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformMessage.h"
#include "engine/platform/Services.h"
#include "engine/platform/StrongRandom.h"

#include <filesystem>

void HalvaneDeviceAccount::login(const std::any&, const std::string& customParams)
{
    if (!_settings.enabled)
    {
        QeLogger::Log("[HalvaneDeviceAccount] turned off: the sign-in is not reported");
        return;
    }
    const std::string deviceId = engine::Services::Device()->DeviceUniqueId();
    engine::json::Value userinfo = engine::json::Value::object();
    userinfo["id"] = std::to_string(AccountId(deviceId));
    userinfo["channelid"] = _settings.channelId;
    userinfo["channeluserid"] = deviceId;
    userinfo["username"] = "";
    userinfo["token"] = AccountToken();
    userinfo["productcode"] = _settings.productCode;
    engine::json::Value report = engine::json::Value::object();
    report["result"] = "1";
    report["customParams"] = customParams;
    report["userinfo"] = std::move(userinfo);
    Report(engine::json::Dump(report));
}

void HalvaneDeviceAccount::logout(const std::any&, const std::string& customParams)
{
    if (!_settings.enabled)
        return;
    engine::json::Value report = engine::json::Value::object();
    report["result"] = "0";
    report["customParams"] = customParams;
    Report(engine::json::Dump(report));
}

void HalvaneDeviceAccount::setLoginListener(const std::any&, const std::string& gameObject,
                                            const std::string& listener)
{
    _gameObject = gameObject;
    _listener = listener;
}

void HalvaneDeviceAccount::setData(const std::any&, const std::string& key, const std::string&)
{
    QeLogger::Debug("[HalvaneDeviceAccount] setData {0}: nothing to do here", key);
}

std::string HalvaneDeviceAccount::getData(const std::any&, const std::string& key, const std::string&)
{
    // There is no user centre on this platform.
    return key == "isUserCenterExist" ? "NO" : std::string();
}

void HalvaneDeviceAccount::setRoleData(const std::any&, const std::string&, const std::string&,
                                       const std::string&, const std::string&, const std::string&)
{
}

void HalvaneDeviceAccount::exit(const std::any&, const std::string&, const std::string&) {}

int64_t HalvaneDeviceAccount::AccountId(const std::string& deviceId)
{
    const engine::crypto::Bytes digest = engine::crypto::Sha256(deviceId);
    uint64_t number = 0;
    for (size_t i = 0; i < 8; ++i)
        number = (number << 8) | digest[i];
    return static_cast<int64_t>(number >> 1);
}

std::string HalvaneDeviceAccount::AccountFilePath()
{
    const std::shared_ptr<engine::AppFolders> folders = engine::Services::Folders();
    return folders != nullptr ? folders->PersistentDataPath() + "/" + kAccountFileName : std::string();
}

namespace
{

// The token of the account's file, or empty when there is none that reads (the cause logged).
std::string ReadKeptToken(const std::string& path)
{
    if (path.empty() || !engine::Files::Exists(path))
        return {};
    engine::Result<std::string> content = engine::Files::Read(path);
    if (!content)
    {
        QeLogger::LogWarning("[HalvaneDeviceAccount] the account file cannot be read: {0}", content.ErrorMessage());
        return {};
    }
    std::string text = content.ReleaseValue();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    engine::Result<std::string> token = QeGameConfig::DecodeTripleDES(text);
    if (!token || token.Value().empty())
    {
        QeLogger::LogWarning("[HalvaneDeviceAccount] the account file does not read; it is written anew");
        return {};
    }
    return token.ReleaseValue();
}

void KeepTokenFile(const std::string& path, const std::string& token)
{
    if (path.empty())
        return;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    engine::Result<void> made = folder.empty() || engine::Files::IsDirectory(folder)
                                    ? engine::Result<void>{}
                                    : engine::Files::CreateDirectories(folder);
    engine::Result<void> written =
        made ? engine::Files::WriteAtomically(path, QeGameConfig::EncodeTripleDES(token) + "\n") : made;
    if (!written)
        QeLogger::LogWarning("[HalvaneDeviceAccount] the account file cannot be written ({0}); the token is "
                             "kept in the preferences alone",
                             written.ErrorMessage());
}

} // namespace

std::string HalvaneDeviceAccount::AccountToken()
{
    const std::string path = AccountFilePath();
    std::string token = ReadKeptToken(path);
    std::string copy;
    const bool copied = QeGameConfig::Get(kTokenSetting, copy) && !copy.empty();
    if (token.empty())
    {
        if (copied)
            token = copy;
        else
        {
            token = engine::crypto::HexEncode(engine::StrongRandom::Bytes(16));
            QeLogger::Log("[HalvaneDeviceAccount] no account token is kept: a new one is made");
        }
        KeepTokenFile(path, token);
    }
    if (!copied || copy != token)
    {
        QeGameConfig::Set(kTokenSetting, token);
        if (!QeGameConfig::Save())
            QeLogger::LogWarning("[HalvaneDeviceAccount] the account token could not be written yet");
    }
    return token;
}

void HalvaneDeviceAccount::Report(const std::string& json) const
{
    if (_gameObject.empty() || _listener.empty())
    {
        QeLogger::LogWarning("[HalvaneDeviceAccount] no login listener is registered: the report is dropped");
        return;
    }
    engine::PostPlatformMessage(_gameObject, _listener, json);
}
