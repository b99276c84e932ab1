#pragma once

#include <string>

class IngameClient;
class WebSocketMessage;

// What the match client asks of the session around it: the facade, the notification component and
// the match screens. A component on the client's object that implements this is found on each
// call; without one the defaults do nothing.
class IIngameClientSession
{
public:
    virtual ~IIngameClientSession() = default;

    // A notification was queued: make sure the notification component exists and its routine runs.
    virtual void OnNotificationQueued(IngameClient& client) { (void)client; }
    // Delivers one queued notification at once, while the client releases its socket. May throw;
    // the client logs the error and goes on with the next message.
    virtual void EndSocketMessage(const WebSocketMessage& message) { (void)message; }
    // Destroys the socket object after `seconds` (after a connect time-out).
    virtual void DestroySocket(float seconds) { (void)seconds; }
    // Opens (true) or closes the loading panel of the match or observer screen, whichever is shown.
    virtual void BlockControl(bool blocking) { (void)blocking; }
    // Closes the match screen's loading panel when that screen exists (on a close event).
    virtual void CloseMatchLoadingPanel() {}
    // Adds a line (a text key) to the match action log when a match root exists.
    virtual void AddActionLog(const std::string& textKey) { (void)textKey; }
    // The reconnect policy: called by Reconnect().
    virtual void Reconnect(IngameClient& client) { (void)client; }
};
