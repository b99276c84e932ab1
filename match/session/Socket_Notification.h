#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/session/client/WebSocketEnvelope.h"

#include <memory>
#include <string>
#include <string_view>

class IngameClient;

class ISocketNotification
{
public:
    virtual ~ISocketNotification() = default;
    virtual void EndSocketMessage(const WebSocketMessage& msg) = 0;
    virtual engine::Routine Notification() = 0;
};

// Delivers the match server's notifications on the socket object by name: "startGame" calls the
// operation "StartGame" with the message's payload on every component of the object that
// declares it in its named-call table; a name no component declares is dropped. "Dead" and "Win"
// go through the match's hold queue instead. Main thread only.
class Socket_Notification : public engine::Component, public ISocketNotification
{
public:
    // The routine, once per frame while the client is connected: every queued notification in
    // arrival order, each failure logged without stopping the next. Ends at once (logged) when
    // the client is not connected at its start. May run on another component of the object.
    engine::Routine Notification() override;
    // Delivers one message at once, without the hold queue (the client releasing its socket).
    // A failure is logged, never thrown.
    void EndSocketMessage(const WebSocketMessage& msg) override;
    // The payload record of a message, as the derived components map names to records; none here.
    virtual engine::CallArg DeserializeParam(const WebSocketMessage& msg);

    // The message's "param" read as T; none (a parse error logged) when absent or malformed.
    template <class T> static engine::CallArg GetNotificationParam(const WebSocketMessage& msg)
    {
        auto read = WebSocketParam<T>::Read(msg);
        if (read.IsError())
        {
            LogParamError(msg, read.GetError().Message());
            return {};
        }
        if (read.Value().param == nullptr)
            return {};
        return engine::CallRecord::Of(std::shared_ptr<const T>(std::move(read.Value().param)));
    }

    // The method name with its first character in upper case.
    [[nodiscard]] static std::string HandlerName(std::string_view method);

protected:
    void Awake() override;

private:
    static void LogParamError(const WebSocketMessage& msg, const std::string& error);
    // Delivers one message; through the hold queue when `useQueue` and the name is routed there.
    void Deliver(const WebSocketMessage& msg, bool useQueue);

    engine::Ref<IngameClient> ingameClientComp;
};

// The match, team and observer components and their handlers.
#include "match/session/notifications/Ingame_Socket_Notification.h"
