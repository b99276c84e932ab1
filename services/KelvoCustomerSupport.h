#pragma once

#include "core/SingletonSceneObject.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// The regional partner's identity web service, which signs the player in and hands back the
// address of the partner's support page. Its calls block the calling thread (the main thread):
// the answer has arrived, or the request failed, when they return.
namespace Sorrelby
{

struct SorrelbyServiceData
{
    std::string UserID;
    int32_t GameID = 0;
    std::string AreaID;
    std::string NickName;
    int32_t Level = 0;
    std::string SecretKey;
};

// A role record of the partner's game-event reporting; nothing in the client sends one.
struct SorrelbyGameInfo
{
    enum class EventType
    {
        CREATE_ROLE = 0,
        LOGIN_GAME = 1,
        EXIT_GAME = 2,
    };

    std::string areaId = "1";
    std::string roleId;
    std::string roleCTTime;

    // The role id in decimal; the time is now, in whole seconds since 1970-01-01 UTC.
    explicit SorrelbyGameInfo(int64_t roleIdValue, std::time_t now = std::time(nullptr));
    virtual ~SorrelbyGameInfo() = default;
    [[nodiscard]] virtual std::string GetJsonData() const;
};

struct SorrelbyLoginInfo : SorrelbyGameInfo
{
    std::string roleName;

    SorrelbyLoginInfo(int64_t roleIdValue, std::string roleNameValue, std::time_t now = std::time(nullptr));
    [[nodiscard]] std::string GetJsonData() const override;
};

class SorrelbyService
{
public:
    // The service's base address ("https://host"), a setting of the build.
    static void SetBaseAddress(std::string base);
    [[nodiscard]] static const std::string& BaseAddress();

    // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes; empty for an empty input.
    [[nodiscard]] static std::string MD5Hash(const std::string& input);
    // The whole answer body; empty when the request failed (no answer or an error status).
    [[nodiscard]] static std::string HttpGet(const std::string& url);
    // MD5Hash of token + "-" + secretKey, in upper case.
    [[nodiscard]] static std::string CreatePassword(const std::string& token, const std::string& secretKey);
    // Gets a token for the player and calls back, before returning, with (true, the login page's
    // address) or (false, "token error" / "secretkey error").
    static void
    GetWebViewContentUrl(const SorrelbyServiceData& data,
                         const std::function<void(bool isSuccess, const std::string& text)>& callback);
};

} // namespace Sorrelby

// Opens the regional partner's support page for the player (the Simplified Chinese edition's
// customer support). Keeps no state between calls; main thread only.
class KelvoCustomerSupport : public SingletonSceneObject<KelvoCustomerSupport>
{
public:
    static constexpr int32_t game_id = 11;

    // The partner's secret key (4 characters), a setting of the build.
    static void SetSecret(std::string secret);
    [[nodiscard]] static const std::string& secret();

    // Signs in at the partner (behind the loading overlay) and opens the page it names in the
    // system browser; a failure shows an error box with the partner's reason.
    void OpenWebPage(const std::string& NickName, const std::string& userNumber);
    void ShowBrowser(const std::string& url);
};
