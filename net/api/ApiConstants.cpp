/*
 * Holds the process-wide settings of the game-server API and builds request addresses from them.
 * Configure stores the hosts and the location source; the first accessor that needs the state then
 * runs EnsureInitialized, which derives the location code, the base addresses and the session
 * header in that order. Url and MetaUrl join a path to one of the two bases. The bases are stored,
 * not recomputed, so hosts configured after the first use do not reach them.
 */
#include "net/api/ApiConstants.h"

#include "core/QeLogger.h"
#include "core/TessIpLocator.h"
#include "core/VhConstants.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "net/api/ApiRequestHandler.h"
#include "resources/QeTextureLoader.h"

#include <filesystem>
#include <vector>

namespace
{

// The defaults are the input of the first set-up: eServerType REAL picks the base address.
// Assigning a fresh ApiState also clears initialized, which makes the next use set everything up
// again.
struct ApiState
{
    bool initialized = false;
    ServerType eServerType = ServerType::REAL;
    LocationType locatioType = LocationType::GO;
    PublishingType publishingType = PublishingType::Halvane;
    std::any javaObject;
    std::string rootHttpsUrl;
    std::string metaHttpsUrl;
    std::string locationCode;
    std::string halvaneUrl;
    bool isMetaUrl = false;
};

ApiState& State()
{
    static ApiState state;
    return state;
}

// Kept apart from ApiState so that the hosts can be stored and read without starting the set-up.
ApiHostSettings& HostSettings()
{
    static ApiHostSettings hosts;
    return hosts;
}

ApiConstants::LocationSource& Source()
{
    static ApiConstants::LocationSource source;
    return source;
}

// The path "/mails/{0}/read" with the argument 7 becomes "/mails/7/read" and is appended to the
// base. With no arguments the formatter is skipped, so braces in the path survive.
std::string Join(const std::string& base, std::string_view path, std::initializer_list<ApiPathArg> args)
{
    std::string formatted;
    if (args.size() > 0)
    {
        std::vector<engine::FormatArg> list;
        list.reserve(args.size());
        for (const ApiPathArg& arg : args)
            list.emplace_back(arg.Text());
        formatted = engine::FormatList(path, list);
    }
    else
        formatted = std::string(path);
    // Avoids a double slash. The first character goes whatever it is, so a path has to begin with
    // "/".
    if (!base.empty() && base.back() == '/' && !formatted.empty())
        formatted.erase(0, 1);
    return base + formatted;
}

} // namespace

// The location code matters only for REAL and KELVO. REAL with "CN" takes chinaLiveHost on port
// 10080 over http; REAL with another code takes liveHost on 10443 over https.
std::string ServerTypeExtansion::GetServerURL(ServerType server, std::string_view locationCode)
{
    const ApiHostSettings& hosts = ApiConstants::Hosts();
    const bool china = locationCode == "CN";
    std::string prefix;
    std::string host;
    // STAGE, DEV, ALPHA, KELVO, STEAM and HL_QA keep this port, and with it plain http.
    int port = 10080;
    switch (server)
    {
    case ServerType::LOCAL:
        host = hosts.localHost;
        port = 8080;
        break;
    case ServerType::REAL:
        host = china ? hosts.chinaLiveHost : hosts.liveHost;
        port = china ? 10080 : 10443;
        break;
    case ServerType::STAGE:
        host = hosts.stageHost;
        break;
    case ServerType::DEV:
        host = hosts.devHost;
        break;
    case ServerType::ALPHA:
        host = hosts.alphaHost;
        break;
    case ServerType::KELVO:
        prefix = china ? hosts.kelvoChinaPrefix : std::string();
        host = hosts.kelvoHost;
        break;
    case ServerType::STEAM:
        host = hosts.steamHost;
        break;
    case ServerType::HL_QA:
        host = hosts.halvaneQaHost;
        break;
    case ServerType::HL_REAL:
        host = hosts.halvaneLiveHost;
        port = 10443;
        break;
    }
    // The scheme follows from the port alone, so a new case that needs https has to use 10443 or
    // extend this test.
    const std::string url = engine::Format(port == 10443 ? "https://{0}{1}:{2}/{3}" : "http://{0}{1}:{2}/{3}",
                                           prefix, host, port, "api");
    QeLogger::DebugHighlight("[ConnectTo] {0}", url);
    return url;
}

std::string ServerTypeExtansion::GetServerText(ServerType server)
{
    return std::string(engine::Enum<ServerType>::Name(server, ""));
}

void ApiConstants::Configure(ApiHostSettings hosts, LocationSource locationSource)
{
    HostSettings() = std::move(hosts);
    Source() = std::move(locationSource);
    ServeWebResourceBase();
}

void ApiConstants::ServeWebResourceBase()
{
    // Passing a lambda instead of a text puts off the location lookup until an address is asked
    // for, and lets the result follow a later change of the location code.
    QeTextureLoader::SetWebResourceBase([] { return GetWebResourceURL(); });
}

const ApiHostSettings& ApiConstants::Hosts()
{
    return HostSettings();
}

void ApiConstants::ResetForTests()
{
    State() = ApiState{};
    HostSettings() = ApiHostSettings{};
    Source() = nullptr;
}

void ApiConstants::EnsureInitialized()
{
    ApiState& state = State();
    if (state.initialized)
        return;
    // Marked first: the session header set-up below reads the base through these accessors.
    state.initialized = true;
    ServeWebResourceBase();
    state.metaHttpsUrl = Hosts().metaBase;
    // An installed source replaces the IP locator entirely. The code must be known before the next
    // steps, since both the base address and isMetaUrl depend on it.
    state.locationCode = Source() ? Source()() : TessIpLocator::Instance()->GetLocationCode();
    QeLogger::Debug("[ApiConstants.LocationCode] {0}", state.locationCode);
    state.rootHttpsUrl = ServerTypeExtansion::GetServerURL(state.eServerType, state.locationCode);
    // Only the live server outside China reads static data from the separate base; with other
    // types or in China, MetaUrl uses the API base.
    if (state.eServerType == ServerType::REAL && state.locationCode != "CN")
        state.isMetaUrl = true;
    // Comes last because the header is registered for the host of the base stored above.
    ApiRequestHandler::InitSessionHeader(0, std::nullopt);
}

std::string ApiConstants::Url(std::string_view path, std::initializer_list<ApiPathArg> args)
{
    return Join(RootHttpsUrl(), path, args);
}

std::string ApiConstants::MetaUrl(std::string_view path, std::initializer_list<ApiPathArg> args)
{
    // isMetaUrl is decided by the set-up, so the set-up has to run before the flag is read.
    EnsureInitialized();
    if (State().isMetaUrl)
    {
        QeLogger::Debug("[ApiConstants.MetaUrl] {0}", State().metaHttpsUrl);
        return Join(State().metaHttpsUrl, path, args);
    }
    return Join(State().rootHttpsUrl, path, args);
}

void ApiConstants::SetServerUrl(std::string url)
{
    // Run first, or a later first use would set up the state and overwrite the base given here.
    EnsureInitialized();
    State().isMetaUrl = false;
    State().rootHttpsUrl = std::move(url);
    ApiRequestHandler::InitSessionHeader(0, std::nullopt);
}

void ApiConstants::SetServerType(ServerType serverType)
{
    EnsureInitialized();
    if (engine::Enum<ServerType>::NameOf(serverType))
        State().eServerType = serverType;
}

ServerType ApiConstants::GetServerType()
{
    EnsureInitialized();
    return State().eServerType;
}

PublishingType ApiConstants::GetPublishingType()
{
    EnsureInitialized();
    return State().publishingType;
}

LocationType ApiConstants::getLocationType()
{
    EnsureInitialized();
    return State().locatioType;
}

void ApiConstants::setLocationType(LocationType locationType)
{
    EnsureInitialized();
    State().locatioType = locationType;
    QeLogger::LogError("[SetLocation] {0}", engine::Enum<LocationType>::Name(locationType, ""));
}

std::string ApiConstants::GetServerCode()
{
    return ServerTypeExtansion::GetServerText(GetServerType());
}

bool ApiConstants::IsLocationChina()
{
    // Compares the location code, not the LocationType, so setLocationType has no effect on this
    // answer.
    return locationCode() == "CN";
}

std::string ApiConstants::GetMatchingLocationCode()
{
    return locationCode();
}

std::string ApiConstants::GetWebResourceURL()
{
    return IsLocationChina() ? Hosts().webResourceChina : Hosts().webResourceGlobal;
}

void ApiConstants::setJavaObject(std::any object)
{
    EnsureInitialized();
    State().javaObject = std::move(object);
}

const std::any& ApiConstants::getJavaObject()
{
    EnsureInitialized();
    return State().javaObject;
}

void ApiConstants::setHalvaneUrl(std::string url)
{
    EnsureInitialized();
    State().halvaneUrl = std::move(url);
}

const std::string& ApiConstants::getHalvaneUrl()
{
    EnsureInitialized();
    return State().halvaneUrl;
}

std::string ApiConstants::connectEmail()
{
    // A file left on a device must not switch the sign-in of a released build.
    if (engine::Services::Device()->IsDevelopmentBuild())
    {
        const std::filesystem::path file =
            std::filesystem::path(engine::Services::Folders()->DataPath()) / std::string(DebugEmailFile);
        std::error_code error;
        // The overload with an error code does not throw: a failed check counts as no file, and
        // the configured address is used.
        if (std::filesystem::exists(file, error))
        {
            engine::Result<std::string> text = engine::Files::Read(file);
            // The text is returned as read, with no trimming here. A failed read is logged and
            // falls through to the configured address.
            if (text.HasValue())
                return text.Value();
            QeLogger::LogWarning("[ApiConstants.connectEmail] {0}", text.GetError().Message());
        }
    }
    return Hosts().anonymousEmail;
}

std::string ApiConstants::CreateRandomEmail(int32_t length)
{
    // A length of zero or less gives an empty text without the suffix. It also keeps a negative
    // length from turning into a huge size in the reserve below.
    if (length < 1)
        return {};
    static constexpr std::string_view kCharacters =
        "ABCDEFGHTIKLMNOPQRSTUVWXYZabchefghijklmnopqrstuvwxyz0123456789";
    std::shared_ptr<engine::IRandom> random = engine::Services::Random();
    std::string text;
    text.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        text.push_back(
            kCharacters[static_cast<size_t>(random->Range(0, static_cast<int>(kCharacters.size())))]);
    return text + Hosts().randomEmailSuffix;
}

// The reference points into the shared state, so SetServerUrl or ResetForTests changes the text
// behind it; copy it to keep a value.
const std::string& ApiConstants::RootHttpsUrl()
{
    EnsureInitialized();
    return State().rootHttpsUrl;
}

const std::string& ApiConstants::MetaHttpsUrl()
{
    EnsureInitialized();
    return State().metaHttpsUrl;
}

const std::string& ApiConstants::locationCode()
{
    EnsureInitialized();
    return State().locationCode;
}

bool ApiConstants::isMetaUrl()
{
    EnsureInitialized();
    return State().isMetaUrl;
}

std::string ApiConstants::AppServerVersion()
{
    return std::string(VhConstants::serverAppVersion);
}

std::string ApiConstants::AppClientVersion()
{
    return VhConstants::appVersion();
}

void ApiConstants::SetLocationCode(std::string code)
{
    // Set up first, so that a later first use cannot replace the code given here. The base and
    // isMetaUrl keep the values they had.
    EnsureInitialized();
    State().locationCode = std::move(code);
}
