#pragma once

#include "net/api/ApiResultContainer.h"
#include "net/http/HttpRequestStates.h"

#include <cstdint>
#include <string>

// The one place that turns a failed game-server request into what the player sees: a message
// box with a localised text, sometimes a second button, and what happens when it is confirmed.
// Screens, scenes and the match connection are reached through the installed
// IApiErrorPresenter. All static; main thread only.
class ApiErrorHandler
{
public:
    // True when something was shown (or the code is swallowed) for this envelope error; the
    // caller then does not call back with it.
    static bool OnServerError(int32_t errorType, ErrorAction errorAction, const std::string& message);
    // True when a box was shown for this HTTP result state (Redirected to Exception).
    static bool OnHttpError(Morwick::Http::HttpResultStates state, const std::string& msg);
    // True when the code is one the table handles.
    static bool HandleErrorType(int32_t errorType, const std::string& message);
    // Rejoins the running match: through the start screen when it is shown, otherwise (in the
    // lobby) after asking the server for the running match.
    static void RejoinBattle();
};
