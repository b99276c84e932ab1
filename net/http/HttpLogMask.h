#pragma once

#include <array>
#include <cstdint>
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

    // The text with the value of every sensitive key replaced by the mask, and with every
    // sensitive path segment (as written or percent-encoded) that stands as a token of its own
    // replaced by the mask. Keys are compared without ASCII case and found in JSON ("key": value
    // or 'key': value, with escaped characters such as \u0073 in the key, also in JSON texts
    // nested inside JSON strings at any depth) and in query, form and log texts (key=value,
    // key="value", key = 'value'). A quoted value keeps its quotes; a value whose closing quote
    // never comes (a truncated answer) is masked to the end of the text.
    [[nodiscard]] static std::string Apply(std::string_view text, const HttpSensitiveData& sensitive = {});

    // How many texts this process has masked. Masking scans the whole text (an answer's body
    // included), so it is done only for lines that will be written; tests read this to hold
    // the log calls to that.
    [[nodiscard]] static uint64_t AppliedCount();
};

} // namespace Morwick::Http
