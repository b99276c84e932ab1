#pragma once

#include "engine/reflect/Enum.h"
#include "net/api/ApiPath.h"

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

VH_ENUM(ServerType, int32_t, LOCAL = 0, REAL = 1, STAGE = 2, DEV = 3, ALPHA = 4, KELVO = 5, STEAM = 6,
        HL_QA = 7, HL_REAL = 8)
VH_ENUM(LocationType, int32_t, GO = 0, CN = 1, SG = 2, OH = 3)
VH_ENUM(PublishingType, int32_t, Pellomar = 0, Halvane = 1, Kelvo = 2)

// Every host the client may address. Host names are configuration of the build; the ports,
// schemes and the "/api" path are fixed by ServerTypeExtansion.
struct ApiHostSettings
{
    std::string localHost = "localhost";
    std::string liveHost = "api.varnholt.net";
    std::string chinaLiveHost = "api.varnholt.cn";
    std::string stageHost = "stage-api.varnholt.net";
    std::string devHost = "dev-api.varnholt.net";
    std::string alphaHost = "alpha-api.varnholt.net";
    std::string kelvoHost = "kelvo-api.varnholt.net";
    std::string kelvoChinaPrefix = "cn-";
    std::string steamHost = "pc-api.varnholt.net";
    std::string halvaneQaHost = "qa-hl-api.varnholt.net";
    std::string halvaneLiveHost = "hl-api.varnholt.net";
    // The content-delivery copy of the static game data; its path ends in "/api".
    std::string metaBase = "https://meta.varnholt.net/api";
    std::string webResourceChina = "https://dl.varnholt.cn/Varnholt/";
    std::string webResourceGlobal = "https://assets.varnholt.net";
    // The sign-in address of the developer e-mail sign-in when no debug file names one.
    std::string anonymousEmail = "anonymous@varnholt.net";
    std::string randomEmailSuffix = "@guest.varnholt.net";
};

class ServerTypeExtansion
{
public:
    // "https://{prefix}{host}:{port}/api" for port 10443, "http://..." otherwise (see the table of
    // hosts in ApiHostSettings); an unknown type gives an empty host on port 10080. Logs
    // "[ConnectTo] {0}".
    [[nodiscard]] static std::string GetServerURL(ServerType server, std::string_view locationCode);
    [[nodiscard]] static std::string GetServerText(ServerType server);
};

// Where the game-server API lives, and the URL builder every endpoint uses. All static; main
// thread only.
//
// The state is set up on first use: server type REAL, the location code from the installed
// location source (by default the IP locator, which may block on a geolocation lookup the first
// time), the base address for that type and location, and the first session header. Whatever
// the set-up calls (location source, preferences, clock) is installed beforehand; tests install
// fakes, or Configure a location source, before the first use.
class ApiConstants
{
public:
    static constexpr std::string_view SessionHeaderName = "X-Vh-Session";
    static constexpr int32_t ResultCodeSuccess = 200;
    // The developer e-mail sign-in's address file, below the application's data folder. Only a
    // development build reads it.
    static constexpr std::string_view DebugEmailFile = "ResourcesExternal/DebugEmail.dat";

    using LocationSource = std::function<std::string()>;

    // Before first use: the hosts and where the location code comes from (none: the IP locator).
    static void Configure(ApiHostSettings hosts, LocationSource locationSource = {});
    [[nodiscard]] static const ApiHostSettings& Hosts();
    // Forgets the state; the next use sets it up again.
    static void ResetForTests();

    // "{base}{path}" with the path formatted with the arguments ("{0}", "{1}" ...) when there
    // are any; a base ending in "/" drops the path's leading "/". A path without arguments is
    // used as it stands, braces included.
    [[nodiscard]] static std::string Url(std::string_view path, std::initializer_list<ApiPathArg> args = {});
    // The same on the static-data base while isMetaUrl is set (logged), else on the API base.
    [[nodiscard]] static std::string MetaUrl(std::string_view path,
                                             std::initializer_list<ApiPathArg> args = {});

    // Clears isMetaUrl, stores the base and registers the session header for its host afresh
    // (shard 0, no session key).
    static void SetServerUrl(std::string url);
    // Ignores a value outside the enumeration; does not change the base.
    static void SetServerType(ServerType serverType);
    [[nodiscard]] static ServerType GetServerType();
    [[nodiscard]] static PublishingType GetPublishingType();
    [[nodiscard]] static LocationType getLocationType();
    static void setLocationType(LocationType locationType);
    [[nodiscard]] static std::string GetServerCode();
    [[nodiscard]] static bool IsLocationChina();
    [[nodiscard]] static std::string GetMatchingLocationCode();
    [[nodiscard]] static std::string GetWebResourceURL();
    // Makes the picture loader build its addresses on GetWebResourceURL, asked at each address
    // (QeTextureLoader::SetWebResourceBase). Configure and the first use call it, the client at
    // boot; calling it again changes nothing.
    static void ServeWebResourceBase();
    static void setJavaObject(std::any object);
    [[nodiscard]] static const std::any& getJavaObject();
    static void setHalvaneUrl(std::string url);
    [[nodiscard]] static const std::string& getHalvaneUrl();
    // The developer e-mail sign-in's address: in a development build the debug file's text when
    // the file exists, otherwise (and always in a release build) the configured anonymous address.
    [[nodiscard]] static std::string connectEmail();
    [[nodiscard]] static std::string CreateRandomEmail(int32_t length);
    static void SetForceServerConnect() {}

    [[nodiscard]] static const std::string& RootHttpsUrl();
    [[nodiscard]] static const std::string& MetaHttpsUrl();
    [[nodiscard]] static const std::string& locationCode();
    [[nodiscard]] static bool isMetaUrl();
    [[nodiscard]] static std::string AppServerVersion();
    [[nodiscard]] static std::string AppClientVersion();
    // The IP locator's test hook: overwrites the location code; nothing recomputes the base.
    static void SetLocationCode(std::string code);

private:
    static void EnsureInitialized();
};
