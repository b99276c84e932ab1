/*
 * Turns a player's name and number into a signed login address at the partner and opens it in the
 * browser. OpenWebPage fills the request data and calls GetWebViewContentUrl, which fetches a
 * token, mixes it with the secret key into a password digest and passes the finished address, or
 * an error text, to a callback. All of this happens within the one call, with the loading overlay
 * up until the callback runs. The base address and the secret are static strings that their
 * setters replace, and they are read anew for each page. The role records at the top are separate
 * from this path and only build JSON.
 */
#include "services/KelvoCustomerSupport.h"

#include "core/INetProbe.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/crypto/Digest.h"
#include "engine/json/Json.h"
#include "model/state/AccountSeams.h"
#include "net/api/ApiPath.h"
#include "net/api/IApiErrorPresenter.h"
#include "services/QeGameManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Sorrelby
{

namespace
{

// Created at first use, so a setter called during start-up finds it ready. BaseAddress hands out a
// reference to this string, which therefore shows later changes.
std::string& Base()
{
    static std::string base = "https://identity.kelvo.example";
    return base;
}

// Cuts white space at both ends, so " ab\n" becomes "ab". The backward search stops at `first`, so
// a text of blanks alone gives an empty string and the two ends cannot cross.
std::string Trimmed(const std::string& text)
{
    // Takes an unsigned char because std::isspace is undefined for negative values, which bytes of
    // UTF-8 text can be.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(first), blank).base();
    return std::string(first, last);
}

// One query value, percent-encoded as UTF-8, so no value can add or change a parameter.
std::string Q(const std::string& value)
{
    return ApiPathArg::EncodeSegment(value);
}

} // namespace

SorrelbyGameInfo::SorrelbyGameInfo(int64_t roleIdValue, std::time_t now)
    : roleId(std::to_string(roleIdValue)), roleCTTime(std::to_string(static_cast<int64_t>(now)))
{
}

// All values are written as JSON strings, the role id too: 42 appears as "42".
std::string SorrelbyGameInfo::GetJsonData() const
{
    engine::json::Value json = engine::json::Value::object();
    json["areaId"] = areaId;
    json["roleId"] = roleId;
    json["roleCTTime"] = roleCTTime;
    return json.dump();
}

SorrelbyLoginInfo::SorrelbyLoginInfo(int64_t roleIdValue, std::string roleNameValue, std::time_t now)
    : SorrelbyGameInfo(roleIdValue, now), roleName(std::move(roleNameValue))
{
}

// Lists the base fields again, since the base method returns finished text that cannot be
// extended. A field added to the base has to be added here as well.
std::string SorrelbyLoginInfo::GetJsonData() const
{
    engine::json::Value json = engine::json::Value::object();
    json["areaId"] = areaId;
    json["roleId"] = roleId;
    json["roleCTTime"] = roleCTTime;
    json["roleName"] = roleName;
    return json.dump();
}

void SorrelbyService::SetBaseAddress(std::string base)
{
    // The paths appended later begin with a slash, so a base ending in one would produce a double
    // slash.
    Base() = std::move(base);
}

const std::string& SorrelbyService::BaseAddress()
{
    return Base();
}

std::string SorrelbyService::MD5Hash(const std::string& input)
{
    if (input.empty())
        return {};
    return engine::crypto::Md5Hex(input);
}

// A failed request and an empty body look the same to the caller; GetWebViewContentUrl treats both
// as a missing token.
std::string SorrelbyService::HttpGet(const std::string& url)
{
    engine::Result<std::string> answer = NetProbes::Get()->GetText(url);
    if (!answer)
    {
        // The address carries the player's id: the log names the failure only.
        QeLogger::LogWarning("[SorrelbyService.HttpGet] failed: " + answer.GetError().Message());
        return {};
    }
    return std::move(answer).Value();
}

std::string SorrelbyService::CreatePassword(const std::string& token, const std::string& secretKey)
{
    std::string digest = MD5Hash(token + "-" + secretKey);
    // MD5Hash returns lower case, so only the letters a to f change: "9af0" becomes "9AF0".
    std::transform(digest.begin(), digest.end(), digest.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return digest;
}

// Each path calls the callback exactly once, and OpenWebPage relies on that to take its overlay
// down.
void SorrelbyService::GetWebViewContentUrl(const SorrelbyServiceData& data,
                                           const std::function<void(bool, const std::string&)>& callback)
{
    // Trimmed because the token goes into the digest: a line break at the end of the body would
    // yield a different password.
    const std::string token =
        Trimmed(HttpGet(Base() + "/mobile1/identity/get_token?userId=" + Q(data.UserID) +
                        "&gameId=" + Q(std::to_string(data.GameID))));
    if (token.empty())
    {
        callback(false, "token error");
        return;
    }
    // Checked after the token, so when both are missing the caller hears "token error".
    if (data.SecretKey.empty())
    {
        callback(false, "secretkey error");
        return;
    }
    const std::string password = CreatePassword(token, data.SecretKey);
    // The address carries the digest but not the token or the key. Values taken from the data pass
    // through Q, so a nickname containing "&" stays one value.
    callback(true, Base() + "/mobile1/identity/login?userId=" + Q(data.UserID) +
                       "&gameId=" + Q(std::to_string(data.GameID)) + "&areaId=" + Q(data.AreaID) +
                       "&nickName=" + Q(data.NickName) + "&level=" + Q(std::to_string(data.Level)) +
                       "&password=" + Q(password));
}

} // namespace Sorrelby

namespace
{
std::string& Secret()
{
    static std::string secret = "vh01";
    return secret;
}
} // namespace

void KelvoCustomerSupport::SetSecret(std::string secret)
{
    Secret() = std::move(secret);
}

const std::string& KelvoCustomerSupport::secret()
{
    return Secret();
}

void KelvoCustomerSupport::OpenWebPage(const std::string& NickName, const std::string& userNumber)
{
    Sorrelby::SorrelbyServiceData data;
    data.AreaID = "1";
    data.GameID = game_id;
    data.Level = 1;
    data.NickName = NickName;
    data.UserID = userNumber;
    data.SecretKey = secret();

    IApiErrorPresenter::Current().ShowLoading(10);
    // Capturing `this` is enough because the callback runs before this call returns. It hides the
    // overlay first, so neither the browser nor the error box opens behind it.
    Sorrelby::SorrelbyService::GetWebViewContentUrl(data,
                                                    [this](bool isSuccess, const std::string& text)
                                                    {
                                                        IApiErrorPresenter::Current().HideLoading();
                                                        if (isSuccess)
                                                            ShowBrowser(text);
                                                        else
                                                            AccountSeams::Screens().ShowTextBox(
                                                                text, LocalizationDB::Dynamic("실패"),
                                                                QeE_MESSAGE_BOX_TYPE::ERROR_OK, nullptr);
                                                    });
}

void KelvoCustomerSupport::ShowBrowser(const std::string& url)
{
    // The address carries the partner's password digest: never logged.
    QeLogger::Log("[KelvoCustomerSupport] ShowBrowser ");
    QeGameManager::Instance().OpenURL(url);
}
