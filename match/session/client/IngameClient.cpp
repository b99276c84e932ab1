/*
 * Runs the match's WebSocket connection: it opens the socket, pairs answers with requests, queues
 * notifications and reacts when the connection ends. Incoming frames pass through HandleText to
 * HandleMessage, which queues a notification or gives an answer to OnResponse. A pending request
 * sits in _requests and its callback in _responseList, matched by request id. ReleaseWebSocket
 * empties these containers and leaves the state Closed, and a lost connection goes through it
 * before a reconnect is asked for. Work beyond the connection, such as blocking the controls or
 * the reconnect itself, goes to the object's session.
 */
#include "match/session/client/IngameClient.h"

#include "core/QeLogger.h"
#include "core/TessLatencyLogger.h"
#include "core/TessPingChecker.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Json.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Time.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/session/client/IngameClientSend.h"
#include "match/session/client/IngameClientWatchdog.h"
#include "model/records/MatchStartRecords.h"
#include "net/websocket/WebSocket.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <stdexcept>

namespace
{

using Morwick::WebSocket::WebSocket;
using Morwick::WebSocket::WebSocketStates;

// Answers for a client whose object carries no session: does nothing.
IIngameClientSession& NullSession()
{
    static IIngameClientSession session;
    return session;
}

void LoadStartScene(QeE_MESSAGE_BOX_CONFIRM_TYPE)
{
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

} // namespace

namespace ingame_client_detail
{

void LogCallbackState(IngameRequestStates state, bool notDone)
{
    if (notDone)
        QeLogger::LogError("[INgameClinet.ResponseEntry.ExcuteCallback] failed / not done / state = " +
                           std::string(engine::Enum<IngameRequestStates>::NameOf(state).value_or("?")));
    else
        QeLogger::Log("[INgameClinet.ResponseEntry.ExcuteCallback] state = " +
                      std::string(engine::Enum<IngameRequestStates>::NameOf(state).value_or("?")));
}

} // namespace ingame_client_detail

// Gives the limit a usable value until OpenStep copies the one of the real socket.
IngameClient::IngameClient() : _maxMessageBytes(WebSocket::DefaultMaxMessageLength) {}

IngameClient::~IngameClient()
{
    // The handlers are bound to this client, and another shared_ptr may keep the socket alive
    // longer, so they are removed before the client is gone.
    if (_ws)
        Unsubscribe(*_ws);
}

// Looked up on each call, and never null: callers can use the result directly even when the client
// has no owner or the owner has no session component.
IIngameClientSession& IngameClient::Session() const
{
    if (engine::SceneObject* owner = Owner())
    {
        if (auto* session = owner->GetComponent<IIngameClientSession>())
            return *session;
    }
    return NullSession();
}

// ---- Connecting ----

void IngameClient::Connect(std::string url, std::function<void()> onConnect)
{
    // Set before the routines start, because ConnectRoutine waits only as long as the state is
    // Connecting. Calling Connect again during an attempt stops that attempt's routines and begins
    // anew.
    _state = IngameClientStates::Connecting;
    _closeAsked = false;
    if (_connectRoutine.IsRunning())
        _connectRoutine.Stop();
    if (_openStep.IsRunning())
        _openStep.Stop();
    // Assigned before ConnectRoutine is started, which awaits _openStep first; in the other order
    // it could await the step of the previous attempt.
    _openStep = OpenStep(std::move(url));
    _connectRoutine = StartRoutine(ConnectRoutine(std::move(onConnect)));
}

engine::Routine IngameClient::OpenStep(std::string url)
{
    co_await engine::NextFrame{};
    if (_ws)
    {
        // A connection left over from before is dropped without its events.
        Unsubscribe(*_ws);
        _ws.reset();
    }
    _ws = std::make_shared<WebSocket>();
    _maxMessageBytes = _ws->MaxMessageLength();
    // The connect loop decides when a connect has taken too long (and tells the player); the
    // socket's own limits for the connect and the handshake stay beyond it.
    const auto budget = static_cast<int32_t>((2.0 * connectionTimeOut + 1.0) * 1000.0);
    // With a connectionTimeOut of 10 the budget is (2 * 10 + 1) * 1000 = 21000 ms, one second
    // beyond the roughly 20 s the connect loop allows. Taking the larger value keeps a socket
    // limit that is already longer.
    _ws->SetConnectTimeout(std::max(_ws->ConnectTimeout(), budget));
    _ws->SetResponseTimeout(std::max(_ws->ResponseTimeout(), budget));
    // Subscribed before Open, so that an event raised inside that call reaches the client.
    Subscribe(*_ws);
    // Held here: an error raised inside Open releases the socket.
    const std::shared_ptr<WebSocket> ws = _ws;
    // A refused address is only logged here. Unless an event changes the state, ConnectRoutine
    // keeps waiting and tells the player when its time runs out.
    if (!ws->Open(url))
        QeLogger::LogError("[IngameClient.Connect] the address cannot be opened: " + url);
}

engine::Routine IngameClient::ConnectRoutine(std::function<void()> onConnect)
{
    // The clock starts after this step, so the frame OpenStep waits before it creates the socket
    // isn't counted.
    co_await _openStep;
    // The server's time to answer, on the real clock: however fast the frames run.
    const double connectStart = engine::Time::RealClockNow();
    double connectTime = 0.0;
    bool timedOut = false;
    while (_state == IngameClientStates::Connecting)
    {
        QeLogger::Debug("[IngameClient.Connect] state = " +
                        std::string(engine::Enum<IngameClientStates>::NameOf(_state).value_or("?")));
        co_await engine::NextFrame{};
        // Counted as the loop always has, one frame's time for every two frames it waits: a connect
        // gives up after about twice connectionTimeOut (the socket's own limits stay beyond that).
        connectTime = (engine::Time::RealClockNow() - connectStart) / 2.0;
        // connectTime is half the real time: with a connectionTimeOut of 10, 19 s of waiting
        // counts as 9.5 and goes on, while 20.2 s counts as 10.1 and gives up. The log below
        // prints the halved value too.
        if (connectTime > connectionTimeOut)
        {
            timedOut = true;
            break;
        }
        co_await engine::NextFrame{};
    }
    if (timedOut)
    {
        QeLogger::LogError("[IngameClient.Connect] timed out after {0} s", connectTime);
        Close();
        Session().DestroySocket(1.0f);
        ShowConnectFailed();
        co_return;
    }
    // Reached whenever the state has left Connecting, for Closed as well as for Connected, so
    // onConnect can't take an open connection for granted.
    if (onConnect)
        onConnect();
}

void IngameClient::ShowConnectFailed()
{
    QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    if (box == nullptr)
    {
        QeLogger::LogError("[IngameClient.Connect] no message box; loading the start scene");
        // Without a box there is no button to confirm, so the function the box would have called
        // is called directly.
        LoadStartScene(QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK);
        return;
    }
    box->ShowMessageFromGameText("서버에 접속할 수 없습니다", "알림", QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                                 LoadStartScene);
}

void IngameClient::Close()
{
    switch (_state)
    {
    case IngameClientStates::Unconnected:
    case IngameClientStates::Closing:
        return;
    // On a connection that has already ended, Close asks the session for a reconnect instead of
    // closing anything.
    case IngameClientStates::Closed:
        Reconnect();
        return;
    default:
        break;
    }
    // Stopped first, or a step still waiting for its frame would open a new socket after the
    // close.
    if (_openStep.IsRunning())
        _openStep.Stop();
    _closeAsked = true;
    // With a socket, the state becomes Closed later, when OnClosed releases it. Without one no
    // event will come, so the state is set here.
    if (const std::shared_ptr<WebSocket> ws = _ws)
        ws->Close();
    else
        _state = IngameClientStates::Closed;
}

// ---- Socket events ----

void IngameClient::Subscribe(WebSocket& ws)
{
    ws.OnOpen += {this, &IngameClient::Open};
    ws.OnMessage += {this, &IngameClient::OnText};
    ws.OnBinary += {this, &IngameClient::OnBinary};
    ws.OnError += {this, &IngameClient::OnError};
    ws.OnClose += {this, &IngameClient::OnClosed};
}

// Must mirror Subscribe pair for pair; a handler left out would still be called by a socket the
// client has dropped.
void IngameClient::Unsubscribe(WebSocket& ws)
{
    ws.OnOpen -= {this, &IngameClient::Open};
    ws.OnMessage -= {this, &IngameClient::OnText};
    ws.OnBinary -= {this, &IngameClient::OnBinary};
    ws.OnError -= {this, &IngameClient::OnError};
    ws.OnClose -= {this, &IngameClient::OnClosed};
}

void IngameClient::Open(WebSocket& ws)
{
    EnableInternetCheck(true);
    // Ends the wait in ConnectRoutine, and is the state Socket_Notification::Notification requires
    // at its start.
    _state = IngameClientStates::Connected;
    QeLogger::Log("[IngameClient.OnOpen] " + ws.Url());
    if (TessPingChecker* ping = TessPingChecker::Instance())
        ping->PingTest(ws.PingHost(), 5.0);
}

void IngameClient::OnText(WebSocket&, std::string_view text)
{
    HandleText(text);
}

void IngameClient::OnBinary(WebSocket&, const engine::ByteArray& data)
{
    HandleBinary(std::span<const uint8_t>(data.data(), data.size()));
}

void IngameClient::OnError(WebSocket&, const std::exception& error)
{
    // Copied first: releasing destroys the socket that owns the error.
    const std::string message = error.what();
    ++TessLatencyLogger::disconnectCount;
    EnableInternetCheck(false);
    // Passes false because the connection has already failed: the handlers are removed but no
    // Close is sent. With OnClosed removed as well, a close event that follows the error doesn't
    // count the loss a second time.
    ReleaseWebSocket(false);
    QeLogger::LogError("[IngameClient.OnError] " + message);
    OnConnectionLost(message);
}

void IngameClient::OnConnectionLost(const std::string& message)
{
    // A scripted match that hasn't reached PLAYEND is not rejoined: the player is told and
    // confirming leads to the start scene. Other matches go on to the reconnect below.
    if (GuidedMatch::isScripted && QeGameManager::Instance().p_modeStatus() != QeE_GAME_MODE::PLAYEND)
    {
        if (QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>())
            box->ShowMessage(LocalizationDB::Dynamic("게임 서버와 접속이 끊겼습니다."), message,
                             QeE_MESSAGE_BOX_TYPE::ERROR_OK, LoadStartScene);
        else
            LoadStartScene(QeE_MESSAGE_BOX_CONFIRM_TYPE::ERROR_OK);
    }
    else if (!_isReconnecting)
    {
        Reconnect();
    }
    else
    {
        QeLogger::Log("[IngameClient.OnError] isReconnecting is true");
        // The loss came during a reconnect, so no second one is started; clearing the flag lets
        // the next loss ask for one again.
        _isReconnecting = false;
    }
}

void IngameClient::OnClosed(WebSocket&, bool wasClean, Morwick::WebSocket::WebSocketStatusCodes code,
                            const std::string& reason)
{
    const std::string why = reason;
    // A connection that was open and that the server ended on its own is lost as surely as one
    // that failed with an error, which the socket raises for neither: without a close handshake
    // (the server's process gone, the network cut: the socket read the end of the stream, 4001)
    // or with one (the server going away, 1001). Released without a reconnect it would leave the
    // player in a room or match that no longer answers and never says so; the reconnect policy
    // asks what still runs and rejoins it, or tells the player and goes back to the title.
    const bool lost = _state == IngameClientStates::Connected && !_closeAsked;
    EnableInternetCheck(false);
    // Has to come after lost is worked out, since it sets _state to Closed. A close while still
    // Connecting doesn't count as lost; the Closed state then ends the wait in ConnectRoutine.
    ReleaseWebSocket(false);
    Session().CloseMatchLoadingPanel();
    if (!wasClean)
        QeLogger::Log("[IngameClinet.OnClose] wasClean: {0}, code: {1}, reason: {2}", wasClean,
                      static_cast<int32_t>(code), why);
    if (lost)
    {
        ++TessLatencyLogger::disconnectCount;
        const char* plain =
            wasClean ? "the server closed the connection" : "the connection ended without a close handshake";
        OnConnectionLost(why.empty() ? std::string(plain) : why);
    }
}

void IngameClient::OnDestroy()
{
    // Passes true because the connection may still be open when the object goes away.
    // Notifications still queued are handed to the session first.
    ReleaseWebSocket(true);
}

// ---- Receiving ----

void IngameClient::HandleBinary(std::span<const uint8_t> data)
{
    try
    {
        // The socket's message limit goes along because a compressed frame can unpack to far more
        // bytes than it had on the wire.
        auto text = InflateEnvelopeFrame(data, _maxMessageBytes);
        if (text.IsError())
        {
            QeLogger::LogError("[IngameClient.OnBinary] frame of {0} bytes dropped: {1}",
                               static_cast<int64_t>(data.size()), text.GetError().Message());
            return;
        }
        HandleText(text.Value());
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[IngameClient.OnBinary] frame dropped: {0}", std::string(error.what()));
    }
    catch (...)
    {
        QeLogger::LogError("[IngameClient.OnBinary] frame dropped: unknown error");
    }
}

void IngameClient::HandleText(std::string_view text)
{
    // Response callbacks run inside this block too, so one that throws is logged as a dropped
    // message and the exception doesn't travel up into the socket.
    try
    {
        auto parsed = WebSocketMessage::Parse(text);
        if (parsed.IsError())
        {
            QeLogger::LogError("[IngameClient.OnMessage] message of {0} bytes dropped: {1}",
                               static_cast<int64_t>(text.size()), parsed.GetError().Message());
            return;
        }
        HandleMessage(std::move(parsed.Value()));
    }
    catch (const std::exception& error)
    {
        QeLogger::LogError("[IngameClient.OnMessage] message dropped: {0}", std::string(error.what()));
    }
    catch (...)
    {
        QeLogger::LogError("[IngameClient.OnMessage] message dropped: unknown error");
    }
}

void IngameClient::HandleMessage(WebSocketMessage message)
{
    timeSync.Adjust(message.time);
    if (message.IsNotification())
    {
        QeLogger::Debug("[RecvNotification] {0}:{1}", message.method, message.json);
        // Queued before the session is told, so a session that reads the queue at once finds the
        // message there.
        _notifications.push_back(std::move(message));
        Session().OnNotificationQueued(*this);
        return;
    }
    if (message.code == 200)
        QeLogger::Debug("[Recv] {0}:{1}", message.id, message.code);
    else
        QeLogger::Log("[RecvError] {0}:{1}", message.id, message.code);
    // Any answer lifts the block, whatever its code and even if no request matches its id. It is
    // lifted before OnResponse so that a callback which sends again can block the controls anew.
    BlockControl(false);
    TessLatencyLogger::Check(message.id);
    OnResponse(message);
}

void IngameClient::OnResponse(const WebSocketMessage& message)
{
    auto pending = std::find_if(_requests.begin(), _requests.end(),
                                [&](const auto& request) { return request->RequestId == message.id; });
    // An id with no pending request, for example one already cancelled or answered, is ignored
    // without a log entry.
    if (pending == _requests.end())
        return;
    std::shared_ptr<IngameRequest> request = *pending;
    _requests.erase(pending);
    // The request's elapsed time goes along with the server's time here, while HandleMessage
    // passes timeSync the server's time alone. A ping ends just after this, before the search for
    // a callback.
    timeSync.Update(message.time, request->ElaspedMilliseconds());
    request->SetResponse(message);
    if (request->RequestMethod == "ping")
        return;
    auto entry = std::find_if(_responseList.begin(), _responseList.end(),
                              [&](const auto& response) { return response->GetRid() == message.id; });
    if (entry == _responseList.end())
    {
        QeLogger::LogError("[IngameClient.OnResponse] response is not found");
        return;
    }
    // Taken out before it runs: the callback may send, close or release.
    std::unique_ptr<IResponse> response = std::move(*entry);
    _responseList.erase(entry);
    response->ExcuteCallback();
}

bool IngameClient::TryGetNextNotification(WebSocketMessage& message)
{
    if (_notifications.empty())
        return false;
    // The caller's message is overwritten only when one was queued; on false it keeps its old
    // content.
    message = std::move(_notifications.front());
    _notifications.pop_front();
    return true;
}

std::string IngameClient::GetExecuteType(std::string_view handlerName) const
{
    // An empty string means the name has no special route, and Socket_Notification::Deliver then
    // calls the handler directly.
    auto found = NotiExecuteType.find(handlerName);
    return found == NotiExecuteType.end() ? std::string() : found->second;
}

// ---- Sending ----

WebSocketRequest IngameClient::req(std::string method, const WebSocketArgList& args)
{
    // Raised before use, so after id 7 the next envelope carries 8. OnResponse finds the request
    // by this number, so it must not repeat among pending requests; a Send refused for a closed
    // socket uses one up too.
    ++_lastRequestId;
    return WebSocketRequest(std::move(method), _lastRequestId, timeSync.PosixTime(), args);
}

bool IngameClient::IsSocketOpen() const
{
    return _ws && _ws->State() == WebSocketStates::Open;
}

bool IngameClient::SendText(const std::string& text)
{
    // Held here: a failed write raises the error event, which releases the socket.
    const std::shared_ptr<WebSocket> ws = _ws;
    return ws && ws->Send(std::string_view(text));
}

void IngameClient::LogSent(const WebSocketRequest& envelope, const IngameSensitive& sensitive) const
{
    // An empty list also satisfies all_of, so passing {} logs the envelope in full. A single
    // non-empty path is enough to switch to the masked form.
    if (std::all_of(sensitive.begin(), sensitive.end(), [](std::string_view path) { return path.empty(); }))
    {
        QeLogger::Debug("[IngameClient.Send] {0}", envelope.ToJson());
        return;
    }
    QeLogger::Debug("[IngameClient.Send] {0}", envelope.ToMaskedJson(sensitive));
}

bool IngameClient::SendPrepared(const std::shared_ptr<IngameRequest>& request,
                                const WebSocketRequest& envelope, bool isBlockTouch,
                                const IngameSensitive& sensitive)
{
    // On false nothing was queued or written and the request has not been failed, so that is left
    // to the caller.
    if (!IsSocketOpen())
    {
        if (Ingame::inst)
            Session().AddActionLog("게임 서버와 접속이 끊겼습니다.");
        return false;
    }
    request->SetRequestTime(engine::Services::WallClock()->UtcNow());
    // Queued before the write, because a failing write releases the socket and CancelRequests can
    // fail only the requests it finds in this list.
    _requests.push_back(request);
    const std::string text = envelope.ToJson();
    TessLatencyLogger::Save(envelope.id);
    // A failed write ends the connection inside Send, which fails the request already.
    (void)SendText(text);
    if (isBlockTouch)
        BlockControl(true);
    LogSent(envelope, sensitive);
    // True means the request was accepted, not that it was written: after a failed write the
    // request already carries its exception.
    return true;
}

std::shared_ptr<IngameRequest> IngameClient::Send(std::string method, const WebSocketArgList& args,
                                                  const std::type_info* resultType)
{
    WebSocketRequest envelope = req(std::move(method), args);
    auto request = std::make_shared<IngameRequest>(envelope, resultType);
    if (IsSocketOpen())
    {
        _requests.push_back(request);
        (void)SendText(envelope.ToJson());
        BlockControl(true);
        LogSent(envelope, {});
        request->SetRequestTime(engine::Services::WallClock()->UtcNow());
    }
    else
    {
        // With no open socket the caller still gets a request, already failed, rather than null.
        request->SetException(std::make_exception_ptr(std::runtime_error("WebSocket is not open")));
    }
    TessLatencyLogger::Save(envelope.id);
    return request;
}

std::shared_ptr<IngameRequest> IngameClient::SaveTutorialStep(int32_t tutorialNum, int32_t tutorialStep,
                                                              Response<IngameNoResult> callback)
{
    // For an invalid code nothing is sent, the callback doesn't run and the caller gets null.
    if (!IngameCatalogue::IsSavedTutorialCode(tutorialNum))
    {
        QeLogger::LogError("Invalid tutorial code : {0}", tutorialNum);
        return nullptr;
    }
    return Request(IngameCatalogue::SaveTutorialStep, std::move(callback), tutorialNum, tutorialStep);
}

std::shared_ptr<IngameRequest> IngameClient::LeftRoom(bool waitingRoom, Response<IngameNoResult> callback)
{
    // Set before sending, so that when the server then ends the connection OnClosed doesn't take
    // it for a loss and reconnect. Sending isn't hindered, as IsSocketOpen asks the socket and not
    // _state.
    _state = IngameClientStates::Unconnected;
    return Request(IngameCatalogue::LeftRoom, std::move(callback), waitingRoom ? 1 : 0);
}

std::shared_ptr<IngameRequest> IngameClient::ReJoinRoom(int64_t userNum,
                                                        Response<Varnholt::Model::MyInfoData> callback)
{
    // The answer can arrive after the client is destroyed, so the wrapper holds a Ref and not a
    // bare this. Only an answer with a result resets the count; the caller's callback runs either
    // way.
    engine::Ref<IngameClient> self(this);
    Response<Varnholt::Model::MyInfoData> wrapped =
        [self, callback = std::move(callback)](const std::shared_ptr<IngameRequest>& request,
                                               std::shared_ptr<Varnholt::Model::MyInfoData> result)
    {
        if (result && self)
            self->ReconnectTryCount = 0;
        if (callback)
            callback(request, std::move(result));
    };
    return Request(IngameCatalogue::ReJoinRoom, std::move(wrapped), userNum);
}

void IngameClient::BlockControl(bool blocking)
{
    Session().BlockControl(blocking);
}

// ---- Releasing ----

void IngameClient::ReleaseWebSocket(bool close)
{
    if (_ws)
    {
        // Taken out first: a handler may queue or release again.
        std::deque<WebSocketMessage> queued = std::move(_notifications);
        // A moved-from deque has no guaranteed content, so it is cleared explicitly.
        _notifications.clear();
        for (const WebSocketMessage& message : queued)
        {
            try
            {
                Session().EndSocketMessage(message);
            }
            catch (const std::exception& error)
            {
                QeLogger::LogError("[IngameClient.ReleaseWebSocket] {0} failed: {1}", message.method,
                                   std::string(error.what()));
            }
            catch (...)
            {
                QeLogger::LogError("[IngameClient.ReleaseWebSocket] {0} failed", message.method);
            }
        }
        CancelRequests(std::make_exception_ptr(std::runtime_error("WebSocket is closed")));
        // Drops whatever arrived in the queue while the handlers and cancelled requests ran, so
        // nothing from this connection is left for the next.
        _notifications.clear();
        // Tested again because a handler above may have released the socket in a nested call.
        if (_ws)
        {
            std::shared_ptr<WebSocket> ws = std::move(_ws);
            // Unsubscribed before closing, so this close doesn't come back through OnClosed as an
            // event of the client.
            Unsubscribe(*ws);
            if (close)
                ws->Close();
        }
    }
    else
    {
        // With no socket there are no handlers to remove, but pending requests still have to end;
        // they fail with IngameTimeoutError instead of the runtime_error used above.
        CancelRequests(std::make_exception_ptr(IngameTimeoutError("WebSocket is not connected")));
    }
    _state = IngameClientStates::Closed;
}

void IngameClient::CancelRequests(std::exception_ptr error)
{
    std::string message = "unknown";
    if (error)
    {
        try
        {
            // An exception_ptr can't be read directly; rethrowing it is the way to get at its text
            // for the log.
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            message = e.what();
        }
        catch (...)
        {
        }
    }
    QeLogger::Log("[IngameClient.CancelRequests] ex msg = {0}", message);
    std::deque<std::shared_ptr<IngameRequest>> requests = std::move(_requests);
    _requests.clear();
    // The callbacks are discarded without being run; the error reaches only the request objects.
    // Both lists are emptied before the first SetException, so code it triggers finds no old
    // entries and can't cancel the same request twice.
    std::vector<std::unique_ptr<IResponse>> dropped = std::move(_responseList);
    _responseList.clear();
    for (const auto& request : requests)
        request->SetException(error);
}

// ---- Watchdog and reconnect ----

void IngameClient::EnableInternetCheck(bool enable)
{
    if (enable)
    {
        // Keeps a second open from starting another watchdog next to the one already running.
        if (!internetReachabilityCheck.IsRunning())
            internetReachabilityCheck = StartRoutine(IngameClientWatchdog::Run(engine::Ref<IngameClient>(this)));
        _internetCheckEnabled = true;
        return;
    }
    if (internetReachabilityCheck.IsRunning())
        StopRoutine(internetReachabilityCheck);
    internetReachabilityCheck = engine::Routine();
    _internetCheckEnabled = false;
    // Hidden here because the stopped watchdog can no longer take its own indicator down.
    IngameClientWatchdog::ShowIndicator(false);
}

void IngameClient::OnRequestTimeout()
{
    // A timeout during a reconnect is ignored, otherwise it would tear down the connection being
    // set up.
    if (_isReconnecting)
        return;
    QeLogger::Log("[OnRequestTimeout] request timeout trying count over. start reconnect.");
    // Passes true since the socket may still be open though requests go unanswered. Its handlers
    // are removed first, so the close can't start a second reconnect through OnClosed.
    ReleaseWebSocket(true);
    Reconnect();
}

// The session decides how to reconnect; on an object without one this does nothing and the client
// stays as it is.
void IngameClient::Reconnect()
{
    Session().Reconnect(*this);
}
