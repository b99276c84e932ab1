#pragma once

#include <functional>
#include <string>

// The platform game services' sign-in, shared by the lobby's achievements button and start-up's
// Google sign-in (AuthTokenAcquirer_GooglePlayServerAuth). Main thread: every call and callback.
class GameServicesSignIn
{
public:
    // (success, errorMessage): errorMessage is the empty text on success.
    using Callback = std::function<void(bool success, const std::string& errorMessage)>;

    // The error of a failed sign-in.
    static constexpr const char* kFailedToAuthenticate = "failed to authenticate";

    // Initialises the game-services client afresh (server auth code without forced refresh, ID
    // token, debug log on) and makes it the active social platform.
    static void Prepare();
    // Signed in already: calls back (true, "") at once. Otherwise runs the client's sign-in and
    // calls back with its outcome (kFailedToAuthenticate on failure). Without a callback, nothing.
    static void SignIn(Callback callback);
};
