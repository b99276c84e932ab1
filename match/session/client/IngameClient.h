#pragma once

#include "engine/core/ByteArray.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "match/session/client/IngameClientSession.h"
#include "match/session/client/IngameRequestCatalogue.h"
#include "match/session/client/IngameTimeSync.h"
#include "match/session/client/WebSocketEnvelope.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Morwick::WebSocket
{
class WebSocket;
enum class WebSocketStatusCodes : uint16_t;
} // namespace Morwick::WebSocket

namespace Varnholt::Model
{
struct MyInfoData;
}

class IngameClient;
class IngameRequest;
class WebSocketRequest;

VH_ENUM(IngameClientStates, int32_t, Unconnected = 0, Connecting = 1, ConnectingIpv6 = 2, Connected = 3,
        Closing = 4, Closed = 5)

struct IngameClientStatesExtension
{
    static bool IsConnecting(IngameClientStates state) { return state == IngameClientStates::Connecting; }
    static bool IsClosed(IngameClientStates state) { return state == IngameClientStates::Closed; }
};

// The caller's side of a typed request: the request and its result, null when the request failed,
// was refused, was sent without a socket, or its result did not read.
template <class T>
using Response = std::function<void(const std::shared_ptr<IngameRequest>&, std::shared_ptr<T>)>;

// A pending callback, of any result type.
class IResponse
{
public:
    virtual ~IResponse() = default;
    virtual int64_t GetRid() const = 0;
    virtual void ExcuteCallback() = 0;
};

// The client of the match server: one component on the persistent socket object. It opens the
// WebSocket to a match host, sends requests, matches replies by id, queues notifications, keeps
// the server clock, and releases everything when the connection ends. Main thread only: socket
// events arrive from the WebSocket's per-frame routine.
//
// Callbacks: a typed request's callback runs once, with a result on success and null otherwise;
// it runs synchronously inside Request when there is no open socket, never when the connection
// drops while the request is pending (its request then fails, its callback is dropped).
//
// Logging: every sent envelope is logged with the values of its row's sensitive parameters
// masked.
class IngameClient : public engine::Component
{
public:
    static constexpr int64_t IngameRequestTimeout = 2000;  // milliseconds
    static constexpr int64_t LobbyRequestTimeout = 500000; // milliseconds
    static constexpr int RECONNECT_TIMEOUT = 20;           // seconds
    // The text masked values are replaced by in log lines.
    static constexpr std::string_view kMasked = kWebSocketMaskedValue;

    // Seconds of frame time the connect loop waits (counted as described at Connect).
    float connectionTimeOut = 5.0f;
    int32_t ReconnectTryCount = 0;
    // Handler names whose notifications go through the match's notification queue.
    const std::map<std::string, std::string, std::less<>> NotiExecuteType{{"Dead", "Que"}, {"Win", "Que"}};

    IngameClient();
    ~IngameClient() override;

    // Starts connecting: the state becomes Connecting, a new socket is opened on the next frame,
    // and the connect loop waits. Each pass of the loop waits a frame, adds that frame's duration
    // (Time::DeltaTime) to the connect time and waits one more frame, so the 5 s limit is reached
    // after about 10 s. Once the state leaves Connecting, `onConnect` runs whatever the new state;
    // on the time-out the client closes, the session destroys the object after 1 s and a box says
    // the server cannot be reached, whose button loads the start scene; `onConnect` does not run.
    void Connect(std::string url, std::function<void()> onConnect);
    // Unconnected or Closing: nothing. Closed: Reconnect(). Otherwise: stops a pending open, then
    // closes the socket (its close event releases it), or without a socket sets Closed.
    void Close();

    IngameClientStates State() const { return _state; }
    bool IsReconnecting() const { return _isReconnecting; }
    void SetIsReconnecting(bool value) { _isReconnecting = value; }
    // The last measured one-way delay in seconds.
    float getLatency() const { return static_cast<float>(timeSync.delay) / 1000.0f; }
    int64_t LastRequestId() const { return _lastRequestId; }
    const IngameTimeSync& TimeSync() const { return timeSync; }

    // Builds an envelope: the next id (ids start at 1, never reset, also used up when nothing is
    // sent), the estimated server time, and "param" from the flat list.
    [[nodiscard]] WebSocketRequest req(std::string method, const WebSocketArgList& args);

    // Sends a typed request; see the class comment for when the callback runs. `sensitive` names
    // the parameters masked in the log line. This and Request are defined in IngameClientSend.h,
    // which a sending unit includes.
    template <class T>
    std::shared_ptr<IngameRequest> send(const WebSocketRequest& envelope, Response<T> callback,
                                        bool isBlockTouch, const IngameSensitive& sensitive = {});

    // The untyped path (the ping): no callback. With an open socket the request is sent and Sent;
    // without one it fails with "WebSocket is not open".
    std::shared_ptr<IngameRequest> Send(std::string method, const WebSocketArgList& args,
                                        const std::type_info* resultType = nullptr);
    template <class T> std::shared_ptr<IngameRequest> Send(std::string method, const WebSocketArgList& args)
    {
        return Send(std::move(method), args, &typeid(T));
    }

    // Sends one catalogue row with its arguments, in the row's order and types.
    template <class R, class... P, class... A>
    std::shared_ptr<IngameRequest> Request(const IngameCall<R, P...>& call, Response<R> callback,
                                           const A&... args);
    template <class R>
    std::shared_ptr<IngameRequest> Request(const IngameFixedCall<R>& call, Response<R> callback);

    // The rows with rules of their own.
    // Sends only for the tutorial codes 201 and 202; any other logs "Invalid tutorial code : <n>"
    // and sends nothing (the callback does not run).
    std::shared_ptr<IngameRequest> SaveTutorialStep(int32_t tutorialNum, int32_t tutorialStep,
                                                    Response<IngameNoResult> callback);
    // Leaves the Connected state (Unconnected, so a later Close does nothing), then sends.
    std::shared_ptr<IngameRequest> LeftRoom(bool waitingRoom, Response<IngameNoResult> callback);
    // A reply with a result resets ReconnectTryCount before the callback runs.
    std::shared_ptr<IngameRequest> ReJoinRoom(int64_t userNum,
                                              Response<Varnholt::Model::MyInfoData> callback);
    // These send nothing and never call back.
    void FreeFieldItem(const std::string& itemCode) { (void)itemCode; }
    void MakeWound() {}

    // Used by the notification routine: the oldest queued notification, false when none.
    bool TryGetNextNotification(WebSocketMessage& message);
    size_t NotificationCount() const { return _notifications.size(); }
    // "Que" for the handler names routed through the notification queue, else empty.
    std::string GetExecuteType(std::string_view handlerName) const;

    // The watchdog and the reconnect policy.
    void EnableInternetCheck(bool enable);
    bool IsInternetCheckRunning() const { return _internetCheckEnabled; }
    void Reconnect();

    // Releases the socket: queued notifications are delivered at once through the session (each
    // failure logged, the next still delivered), pending requests fail ("WebSocket is closed";
    // without a socket a time-out), handlers are dropped, the socket is closed when `close`, and
    // the state becomes Closed.
    void ReleaseWebSocket(bool close);
    // Fails every pending request with the error and forgets their callbacks, which never run.
    void CancelRequests(std::exception_ptr error);

    // The receive path, as the socket's handlers call it; public for tests, fuzzing and benchmarks.
    // A text that is not an envelope, or a binary frame that does not inflate (gzip, read 8192
    // bytes at a time, at most the socket's message bound) to UTF-8, is logged and dropped.
    void HandleText(std::string_view text);
    void HandleBinary(std::span<const uint8_t> data);

    // Requests sent and not answered, in send order; callbacks waiting for replies.
    const std::deque<std::shared_ptr<IngameRequest>>& PendingRequests() const { return _requests; }
    size_t PendingCallbackCount() const { return _responseList.size(); }
    // The current socket, or null.
    Morwick::WebSocket::WebSocket* Socket() const { return _ws.get(); }

protected:
    void OnDestroy() override;

private:
    engine::Routine ConnectRoutine(std::function<void()> onConnect);
    engine::Routine OpenStep(std::string url);

    void Open(Morwick::WebSocket::WebSocket& ws);
    void OnText(Morwick::WebSocket::WebSocket& ws, std::string_view text);
    void OnBinary(Morwick::WebSocket::WebSocket& ws, const engine::ByteArray& data);
    void OnError(Morwick::WebSocket::WebSocket& ws, const std::exception& error);
    void OnClosed(Morwick::WebSocket::WebSocket& ws, bool wasClean,
                  Morwick::WebSocket::WebSocketStatusCodes code, const std::string& reason);
    // What an error event and a connection the server ended under an open socket (with or without
    // a close handshake) lead to: the tutorial's box, else the reconnect policy. Called after the
    // socket was released.
    void OnConnectionLost(const std::string& message);
    void Subscribe(Morwick::WebSocket::WebSocket& ws);
    void Unsubscribe(Morwick::WebSocket::WebSocket& ws);

    bool IsSocketOpen() const;
    IIngameClientSession& Session() const;
    void BlockControl(bool blocking);
    void OnResponse(const WebSocketMessage& message);
    void HandleMessage(WebSocketMessage message);
    // Sends the text as one frame; false without an open socket or when the write failed.
    bool SendText(const std::string& text);
    void LogSent(const WebSocketRequest& envelope, const IngameSensitive& sensitive) const;
    // Sends a typed request's envelope: Sent, pending, blocking when asked, logged. False, after the
    // action-log line during a match, when there is no open socket.
    bool SendPrepared(const std::shared_ptr<IngameRequest>& request, const WebSocketRequest& envelope,
                      bool isBlockTouch, const IngameSensitive& sensitive);
    void ShowConnectFailed();

    IngameTimeSync timeSync;
    int64_t _lastRequestId = 0;
    IngameClientStates _state = IngameClientStates::Unconnected;
    bool _isReconnecting = false;
    bool _internetCheckEnabled = false;
    // Close() asked the open socket to close: its close event is our own ending, not a loss.
    bool _closeAsked = false;
    // Shared so that a call into the socket holds it while the socket's own events release it.
    std::shared_ptr<Morwick::WebSocket::WebSocket> _ws;
    engine::Routine _connectRoutine;
    engine::Routine _openStep;
    std::deque<std::shared_ptr<IngameRequest>> _requests;
    std::vector<std::unique_ptr<IResponse>> _responseList;
    std::deque<WebSocketMessage> _notifications;
    // The message bound of the socket, applied to inflated frames too.
    int64_t _maxMessageBytes;

    // ---- Watchdog and reconnect ----
public:
    // A request went unanswered too long: unless a reconnect is under way, releases and closes
    // the socket, then Reconnect().
    void OnRequestTimeout();

private:
    friend class IngameClientWatchdog;
    // The running watchdog (IngameClientWatchdog::Run), held from the open event until stopped.
    engine::Routine internetReachabilityCheck;
};
