#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Morwick::Http
{

// What of a request must never reach a log line in the clear. Endpoint declarations fill it: the
// values of path segments that carry secrets (a token in "/users/{0}/login/{1}"), and the keys
// whose values are secrets in bodies, queries and answers.
struct HttpSensitiveData
{
    std::vector<std::string> pathSegments;
    std::vector<std::string> bodyKeys;

    bool Empty() const { return pathSegments.empty() && bodyKeys.empty(); }
};

// Masks texts before they are logged: addresses, request bodies and answers. Pure; any thread.
class HttpLogMask
{
public:
    static constexpr std::string_view Mask = "***";
    // Keys whose values are secret in every request, whatever its declaration says.
    static constexpr std::array<std::string_view, 3> AlwaysSensitiveKeys{"snk", "sessionKey",
                                                                         "encryptedUserNum"};

    // The text with the value of every sensitive key replaced by the mask, in JSON ("key": value,
    // also inside an escaped JSON text) and in query and form texts (key=value), and with every
    // sensitive path segment (as written or percent-encoded) that stands as a token of its own
    // replaced by the mask.
    [[nodiscard]] static std::string Apply(std::string_view text, const HttpSensitiveData& sensitive = {});
};

} // namespace Morwick::Http
