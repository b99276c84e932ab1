/*
 * Answers with a country code from the user settings while it is fresh, and otherwise asks the
 * geolocation service and stores what it says. GetLocationCode drives this: a saved code brings
 * its stored address data along, while a new answer is saved in two parts, code and address data.
 * The settings and the sink are shared by the whole process, so Configure has to run before the
 * first lookup for its key to be used. Error texts pass through MaskKey before they are logged,
 * because the request address contains the access key.
 */
#include "core/TessIpLocator.h"

#include "core/INetProbe.h"
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "core/SupportLanguage.h"
#include "engine/json/Json.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"

#include <chrono>

namespace
{
TessIpLocator::Settings& CurrentSettings()
{
    // Built on first use, so a Configure call made during another file's static initialisation
    // still finds a live object.
    static TessIpLocator::Settings settings;
    return settings;
}

std::function<void(std::string)>& ApiLocationCodeSink()
{
    // Empty until SetApiLocationCodeSink installs one, so a caller tests it before the call.
    static std::function<void(std::string)> sink;
    return sink;
}
} // namespace

void TessIpLocator::Configure(Settings settings)
{
    CurrentSettings() = std::move(settings);
}

const TessIpLocator::Settings& TessIpLocator::GetSettings()
{
    return CurrentSettings();
}

void TessIpLocator::OnAwakeSingleton()
{
    engine::DontDestroyOnLoad(Owner());
}

// The path must bring its own leading slash: trailing slashes of the base are dropped first, so a
// base ending in "/" or "//" with "/check" still gives a single slash between them.
std::string TessIpLocator::ServiceUrl(const std::string& path)
{
    std::string base = GetSettings().serviceBase;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path + "?access_key=" + GetSettings().accessKey;
}

engine::Error TessIpLocator::NoAccessKey()
{
    return engine::Error("no access key is set for the geolocation service");
}

// Replaces every occurrence of the key. With the key "abcd", "access_key=abcd" becomes
// "access_key=***".
std::string TessIpLocator::MaskKey(std::string text)
{
    const std::string& key = GetSettings().accessKey;
    // An empty key matches at every position, so the loop below would insert asterisks without
    // end.
    if (key.empty())
        return text;
    // The search resumes three characters on, just past the inserted mask, so the mask itself is
    // not searched again.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 3))
        text.replace(at, key.size(), "***");
    return text;
}

std::string TessIpLocator::GetLocationCode()
{
    // A fresh saved code ends the call without a request; only the address data has to be brought
    // back into ip and isp.
    if (std::optional<std::string> saved = GetSavedLocationCode())
    {
        LoadIpAdditionalData();
        return *saved;
    }
    // The key is a setting of the build; a build without one has no lookup, not a refused one.
    const engine::Result<std::string> answer = GetSettings().accessKey.empty()
                                                   ? engine::Result<std::string>(NoAccessKey())
                                                   : NetProbes::Get()->GetText(ServiceUrl("/check"));
    // Gathers the reason from each failing road (no key, failed request, unreadable JSON, no text
    // country_code), so that all of them end in the one log line and the fallback below.
    std::string failure;
    if (answer.IsError())
        failure = answer.GetError().Message();
    else
    {
        engine::Result<engine::json::Value> json = engine::json::Parse(answer.Value());
        if (json.IsError())
            failure = json.GetError().Message();
        else if (!json.Value().is_object() || !json.Value().contains("country_code") ||
                 !json.Value()["country_code"].is_string())
            failure = "the answer has no country_code";
        else
        {
            const std::string code = json.Value()["country_code"].get<std::string>();
            // The code and the address data are stored separately: this call stamps the code with
            // the current time, the next one parses the same answer again for ip and isp.
            SaveLocation(code);
            SetAddtionalInfo(answer.Value());
            return code;
        }
    }
    QeLogger::LogError("[TessIpLocator.GetLocationCode] error msg = {0}", MaskKey(failure));
    // The fallback is not saved, so the next call asks the service again.
    return SupportLanguageExtension::textLanguage == SupportLanguage::ChineseSimplified ? "CN" : "Unknown";
}

std::optional<std::string> TessIpLocator::GetSavedLocationCode() const
{
    std::optional<SaveIpLocationModel> saved = QeUserConfig::Instance().GetIpLocation();
    if (!saved)
        return std::nullopt;
    // lifetime counts hours, hence the ratio of 3600 seconds. A code saved 23.5 hours ago is
    // returned; at exactly 24 hours it counts as expired.
    const auto age = engine::Services::WallClock()->UtcNow() - saved->saveTime;
    if (age >= std::chrono::duration<double, std::ratio<3600>>(lifetime))
        return std::nullopt;
    return saved->locationCode;
}

// Empty stored fields are skipped, so ip and isp keep the value they had, "Unknown" on a new
// object.
void TessIpLocator::LoadIpAdditionalData()
{
    std::optional<SaveIpAdditionalModel> saved = QeUserConfig::Instance().GetIpAdditionalData();
    if (!saved)
        return;
    if (!saved->ip.empty())
        ip = saved->ip;
    if (!saved->isp.empty())
        isp = saved->isp;
}

void TessIpLocator::SaveLocation(const std::string& locationCode) const
{
    // An empty code leaves the earlier saved code and its time untouched.
    if (locationCode.empty())
        return;
    SaveIpLocationModel model;
    model.locationCode = locationCode;
    model.saveTime = engine::Services::WallClock()->UtcNow();
    QeUserConfig::Instance().SaveIpLocationCode(model);
}

void TessIpLocator::SetAddtionalInfo(const std::string& jsonString)
{
    if (jsonString.empty())
        return;
    engine::Result<engine::json::Value> json = engine::json::Parse(jsonString);
    if (json.IsError() || !json.Value().is_object())
    {
        QeLogger::LogError("[TessIpLocator.SetAddtionalInfo] error msg = {0}",
                           json.IsError() ? json.GetError().Message() : std::string("not an object"));
        return;
    }
    const engine::json::Value& value = json.Value();
    // Gives an empty string for a missing key and for a value of another type such as null, since
    // get<std::string> would throw on a non-string.
    auto text = [](const engine::json::Value& object, const char* key)
    {
        auto found = object.find(key);
        return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    // From here both fields are overwritten, with empty text where the answer lacks them; an
    // unreadable answer has already returned and changed neither.
    ip = text(value, "ip");
    auto connection = value.find("connection");
    isp = connection != value.end() && connection->is_object() ? text(*connection, "isp") : std::string();
    SaveIpAdditionalInfo(ip, isp);
}

void TessIpLocator::SaveIpAdditionalInfo(const std::string& ipText, const std::string& ispText) const
{
    QeUserConfig::Instance().SaveIpAdditionalData(SaveIpAdditionalModel{ipText, ispText});
}

void TessIpLocator::SetTestLocationCode(const std::string& locationCode)
{
    // An empty code is not saved, but it still reaches the sink.
    SaveLocation(locationCode);
    if (ApiLocationCodeSink())
        ApiLocationCodeSink()(locationCode);
}

void TessIpLocator::SetApiLocationCodeSink(std::function<void(std::string)> sink)
{
    ApiLocationCodeSink() = std::move(sink);
}

TessIpLocator::DomainResult TessIpLocator::getDomainResult(const std::string& domain)
{
    DomainResult result;
    if (domain.size() > 5)
    {
        result.url = domain.substr(5);
        result.url = result.url.substr(0, result.url.find(':'));
    }
    const engine::Result<std::string> stack = GetSettings().accessKey.empty()
                                                  ? engine::Result<std::string>(NoAccessKey())
                                                  : NetProbes::Get()->GetText(ServiceUrl("/" + result.url));
    // A failed lookup leaves ipStack empty and the host lookup below still runs, so the result can
    // be partly filled.
    if (stack.IsError())
        QeLogger::LogWarning("[TessIpLocator] Fail | {0}", MaskKey(stack.GetError().Message()));
    else
        result.ipStack = stack.Value();
    // A colon occurs in IPv6 addresses but not in dotted IPv4 ones, which sorts the two kinds.
    // When several addresses of a kind come back, the last one is shown; a kind without an address
    // stays blank.
    std::string v4, v6;
    for (const std::string& address : NetProbes::Get()->LookupHost(result.url))
        (address.find(':') != std::string::npos ? v6 : v4) = address;
    result.dnsHost = "[Ipv4] " + v4 + " | [Ipv6] " + v6;
    QeLogger::Log("{0}", result.url);
    QeLogger::Log("{0}", result.ipStack);
    QeLogger::Log("{0}", result.dnsHost);
    return result;
}
