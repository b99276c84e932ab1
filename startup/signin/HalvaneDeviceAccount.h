#pragma once

#include "engine/platform/PartnerLibrary.h"

#include <cstdint>
#include <string>

// The settings of the device-account stand-in below.
struct HalvaneDeviceAccountSettings
{
    // Off: no report at all, as a partner sign-in that never completes.
    bool enabled = true;
    std::string productCode = "vh-desktop";
    std::string channelId = "device";
};

// This platform's stand-in for the partner's sign-in library: every data folder is one partner
// account. A sign-in reports "1" on the next frame to the listener registered with
// setLoginListener, with the account:
//   "channeluserid"  the device's unique identifier,
//   "token"          a random text made on the first sign-in and kept by the account itself
//                    (below),
//   "id"             a decimal number derived from the identifier,
//   "username"       the empty text,
//   "productcode", "channelid"  the settings.
// A sign-out reports "0"; "isUserCenterExist" answers "NO". Turned off, the library reports
// nothing at all, as a partner sign-in that never completes. The token and the identifier never
// reach a log line. Main thread.
//
// Where the token is kept. A partner's library keeps its sign-in apart from the game's settings,
// so the token outlives damage to them: it is written, enciphered as the encrypted preferences
// encipher their values, to its own file beside the device identifier ("device-account" in the
// persistent data folder), and a copy goes into the encrypted preferences
// ("HalvaneDeviceAccountToken"), where earlier versions kept it alone. Reading takes the file, then
// the copy (writing the file anew from it); only with both gone is a new token made, and the
// server then no longer knows the account by it.
class HalvaneDeviceAccount final : public engine::IPartnerLibrary
{
public:
    using Settings = HalvaneDeviceAccountSettings;

    static constexpr const char* kTokenSetting = "HalvaneDeviceAccountToken";
    static constexpr const char* kAccountFileName = "device-account";

    explicit HalvaneDeviceAccount(Settings settings = {}) : _settings(std::move(settings)) {}

    void login(const std::any& activity, const std::string& customParams) override;
    void logout(const std::any& activity, const std::string& customParams) override;
    void setLoginListener(const std::any& activity, const std::string& gameObject,
                          const std::string& listener) override;
    void setData(const std::any& activity, const std::string& key, const std::string& value) override;
    std::string getData(const std::any& activity, const std::string& key, const std::string& value) override;
    void setRoleData(const std::any& activity, const std::string& roleId, const std::string& roleName,
                     const std::string& roleLevel, const std::string& zoneId,
                     const std::string& zoneName) override;
    void exit(const std::any& activity, const std::string& gameObject, const std::string& listener) override;

    // The account's number: the first 63 bits of the SHA-256 of the identifier.
    [[nodiscard]] static int64_t AccountId(const std::string& deviceId);
    // The kept token, made and stored first when there is none.
    [[nodiscard]] static std::string AccountToken();
    // The file the token is kept in; empty without the platform's folders.
    [[nodiscard]] static std::string AccountFilePath();

private:
    // Posts the report to the listener for the next frame; without a listener it is dropped.
    void Report(const std::string& json) const;

    Settings _settings;
    std::string _gameObject;
    std::string _listener;
};
