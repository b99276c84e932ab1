/*
 * Turns a server message into a named call on the scene object that owns the component. Deliver
 * builds the handler name and the payload, then makes the call at once or parks it in
 * NotificationsQueueMananger. Notification feeds it from the client's queue frame by frame, while
 * EndSocketMessage feeds it one message and bypasses the hold queue.
 */
#include "match/session/Socket_Notification.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/client/IngameClient.h"
#include "match/state/NotificationsQueueMananger.h"

#include <cctype>
#include <exception>

std::string Socket_Notification::HandlerName(std::string_view method)
{
    std::string name(method);
    // The cast to unsigned char matters: toupper is undefined for a negative char, which a
    // non-ASCII byte can be.
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void Socket_Notification::Awake()
{
    ingameClientComp = engine::Ref<IngameClient>(GetComponent<IngameClient>());
}

engine::CallArg Socket_Notification::DeserializeParam(const WebSocketMessage&)
{
    return {};
}

bool Socket_Notification::Routes(std::string_view handlerName) const
{
    const engine::NamedCallTable* table = NamedCalls();
    return table != nullptr && table->Find(handlerName) != nullptr;
}

void Socket_Notification::LogParamError(const WebSocketMessage& msg, const std::string& error)
{
    QeLogger::LogError("[Socket_Notification] the payload of {0} does not read: {1}", msg.method, error);
}

void Socket_Notification::Deliver(const WebSocketMessage& msg, bool useQueue)
{
    const std::string name = HandlerName(msg.method);
    engine::CallArg payload = DeserializeParam(msg);
    if (!Routes(name))
        return;
    IngameClient* client = ingameClientComp.Get();
    // GetExecuteType gives an empty string for a name it doesn't list, so such names fall through
    // to the direct call below, as they do when there is no client.
    if (useQueue && client != nullptr && client->GetExecuteType(name) == "Que")
    {
        NotificationsQueueMananger::Instance()->EnqueueNoti(
            {engine::Ref<engine::SceneObject>(Owner()), name, std::move(payload)});
        return;
    }
    Owner()->SendNamedCall(name, payload);
}

void Socket_Notification::EndSocketMessage(const WebSocketMessage& msg)
{
    // Every handler is reached only by its declared name; a failure of one message must not
    // leave the release short of cancelling requests and closing.
    try
    {
        Deliver(msg, false);
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[Socket_Notification.EndSocketMessage] {0}: {1}", msg.method, error.what());
    }
}

engine::Routine Socket_Notification::Notification()
{
    // Both are held as Refs because either object can be destroyed while the routine waits for the
    // next frame.
    engine::Ref<Socket_Notification> self(this);
    engine::Ref<IngameClient> client = ingameClientComp;
    if (client.Get() == nullptr || client->State() != IngameClientStates::Connected)
    {
        const std::string state = client.Get() == nullptr
                                      ? std::string("none")
                                      : std::string(engine::Enum<IngameClientStates>::Name(client->State()));
        QeLogger::Log("[Notification] Invalid statement :" + state);
        co_return;
    }
    while (true)
    {
        if (self.Get() == nullptr || client.Get() == nullptr || client->State() == IngameClientStates::Closed)
            co_return;
        WebSocketMessage message;
        // Tested again before each message, since the handler just called may have destroyed the
        // component or the client.
        while (self.Get() != nullptr && client.Get() != nullptr && client->TryGetNextNotification(message))
        {
            try
            {
                self->Deliver(message, true);
            }
            catch (const std::exception& error)
            {
                QeLogger::LogError("[Notification] {0}: {1}", message.method, error.what());
            }
        }
        co_await engine::NextFrame{};
    }
}
