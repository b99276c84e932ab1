#pragma once

#include <map>
#include <string>
#include <string_view>

// Applies the currency balances that game-server answers carry in reply headers ("X-Vh-GEM: 120")
// to the signed-in player's account (IApiAccount), so that every screen shows the balance the
// server last reported, whatever request brought it.
class CurrencyApi
{
public:
    static constexpr std::string_view HeaderPrefix = "X-Vh-";
    // The session header the API layer registers for the API host only; its registration is
    // what marks a host as the game server's.
    static constexpr std::string_view SessionHeaderName = "X-Vh-Session";

    // Main thread, once per answer, before the answer's listeners and waiters see it. Only an
    // answer from the API host counts (an address for which the request factory holds the
    // session header; while none is registered, no answer does), and only after sign-in. Each
    // currency header (its name compared without case), in the order of AssetType, sets that
    // balance; a value that is not a
    // decimal 32-bit integer is logged and ignored. When any balance was set the user is handed
    // back to the account's UpdateUserData once.
    static void CheckChangeCurrency(std::string_view url,
                                    const std::map<std::string, std::string>& responseHeaders);

    // Whether answers from that address may change balances.
    [[nodiscard]] static bool IsApiHost(std::string_view url);

    // Makes CheckChangeCurrency the transport's observer of every answer's headers
    // (HttpRequest::SetResponseHeadersObserver). Installing an account (IApiAccount::Install) calls
    // it; calling it again changes nothing.
    static void WatchAnswers();
};
