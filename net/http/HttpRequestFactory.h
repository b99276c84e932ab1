#pragma once

#include "net/http/HttpLogMask.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestData.h"
#include "net/http/HttpUrl.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morwick::Http
{

// Makes every HTTP request of the game with the library's defaults and the default headers that
// callers registered per host and port (the API layer registers "Accept", "User-Agent" and the
// session header). The registry and the defaults are main-thread only and not locked.
//
// Server certificates are always checked by the HTTP client (the system's trust store and the
// host name; HttpTransport::SetExtraTrustedCaFile adds authorities); a rejected certificate fails
// the attempt as an error and is logged as "Certificate error: ...".
class HttpRequestFactory
{
public:
    // One registered default header. A none host matches any host, a none port any port.
    struct Header
    {
        std::optional<std::string> hostName;
        std::optional<int32_t> port;
        std::string headerName;
        std::optional<std::string> headerValue; // none only as a removal request to SetHeader

        // The host (exact text against the lower-cased host of the address) and the port (the
        // explicit one, else the scheme's default) fit.
        [[nodiscard]] bool Matches(const HttpUrl& address) const;
        // Same host, same port and same header name: the entry a registration replaces.
        [[nodiscard]] bool Matches(const Header& other) const;
    };

    // The values every opened request starts with.
    static inline bool KeepAlive = true;
    static inline bool UseCaches = false;
    static inline int32_t Timeout = 5000;
    static inline int32_t MaxRetry = 1;
    // The bounds of one answer's body in memory and of a gzip body's decompressed size.
    static inline int64_t MaxMemoryBodyBytes = HttpRequest::DefaultMaxMemoryBodyBytes;
    static inline int64_t MaxGZipOutputBytes = HttpRequest::DefaultMaxGZipOutputBytes;

    // A new transport request in state Opened for the address, with the registered headers that
    // match it (in registration order) and the defaults above. The address is logged through
    // the request's mask. Throws std::invalid_argument for a text that is not an absolute
    // address, and std::logic_error "Use KeepAlive property." for a registered "Connection".
    [[nodiscard]] static std::shared_ptr<HttpRequest>
    Open(std::string_view method, std::string url, std::any tag = {}, HttpSensitiveData sensitive = {});
    // Opened and sent at once; the running request is returned. Put and Post send nothing for
    // none, a form as a form and a JSON value as JSON.
    static std::shared_ptr<HttpRequest> Get(std::string url, std::any tag = {},
                                            HttpSensitiveData sensitive = {});
    static std::shared_ptr<HttpRequest> Delete(std::string url, std::any tag = {},
                                               HttpSensitiveData sensitive = {});
    static std::shared_ptr<HttpRequest> Put(std::string url, const HttpRequestData& data, std::any tag = {},
                                            HttpSensitiveData sensitive = {});
    static std::shared_ptr<HttpRequest> Post(std::string url, const HttpRequestData& data, std::any tag = {},
                                             HttpSensitiveData sensitive = {});

    // Registers, replaces in place or (with a none value) removes a default header. A none value
    // for an entry that does not exist changes nothing.
    static void SetHeader(Header header);
    static void SetHeader(std::optional<std::string> hostName, std::optional<int32_t> port,
                          std::string headerName, std::optional<std::string> headerValue);
    // For a host on any port.
    static void SetHeader(std::optional<std::string> hostName, std::string headerName,
                          std::optional<std::string> headerValue);
    // For any host and port.
    static void SetHeader(std::string headerName, std::optional<std::string> headerValue);

    // Sets into `headers` every registered header that matches the address, in registration
    // order, so a later match of the same name overwrites an earlier one. An address that cannot
    // be parsed matches nothing.
    static void GetHeaders(std::string_view url, std::map<std::string, std::string>& headers);
    // The matching headers in registration order (repeated names kept), for callers that keep
    // their own ordered table; applying them in order gives what GetHeaders gives.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>>
    MatchingHeaders(std::string_view url);
    // Whether some registered header of that name matches the address.
    [[nodiscard]] static bool HasHeaderFor(std::string_view url, std::string_view headerName);

    [[nodiscard]] static const std::vector<Header>& Headers() { return headers; }
    // Forgets every registered header and restores the defaults (tests).
    static void ResetForTests();

private:
    static inline std::vector<Header> headers;
};

} // namespace Morwick::Http
