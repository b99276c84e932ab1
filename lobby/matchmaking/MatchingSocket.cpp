/*
 * Runs one matchmaking session from entry to handover. An API request yields a server address and
 * a seat key, a WebSocket is opened to that address, and an enter or prepare request goes over it.
 * Replies are matched by id to the requests in _requests, while notifications drive the screens
 * and _matchingStatus; a completed match passes to Ingame_Socket and this object closes. _state
 * follows the connection and _matchingStatus the player's progress, and _closed marks the end of
 * the session, which is why routines test it after each wait that could outlive it.
 */
#include "lobby/matchmaking/MatchingSocket.h"

#include "core/QeLogger.h"
#include "core/TessPingChecker.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_Chat_Matching.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"
#include "lobby/matchmaking/QeUIL_LobbyTeamChat.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/tournament/QeUIL_Lobby_TournamentInfo.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/client/WebSocketRequest.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/MatchingRecords.h"
#include "model/records/Tournament.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/IngameApi.h"
#include "net/api/LobbyApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/TournamentApi.h"
#include "net/websocket/WebSocket.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <array>
#include <utility>

namespace M = Varnholt::Model;
using Morwick::WebSocket::WebSocket;

namespace
{

constexpr double kLoadingSeconds = 10.0;
// The seat key of "matchingParam" admits the player to the match.
constexpr std::array<std::string_view, 1> kSeatKeyPaths{"matchingParam/bk"};

IApiErrorPresenter& UI()
{
    return IApiErrorPresenter::Current();
}

void ShowBox(std::string message, std::optional<std::string> title, ApiBoxKind kind,
             std::function<void(ApiBoxAnswer)> handler = nullptr)
{
    ApiBox box;
    box.message = std::move(message);
    box.title = std::move(title);
    box.kind = kind;
    box.handler = std::move(handler);
    UI().ShowBox(std::move(box));
}

// If the value cannot be formatted into the localized pattern, the raw pattern is returned, so the
// player still sees a text, with its placeholder unfilled.
std::string FormatText(std::string_view key, const std::string& value)
{
    const std::string pattern = LocalizationDB::Dynamic(key);
    return engine::TryFormat(pattern, value).value_or(pattern);
}

// Returns null both when the parameter does not parse and when the message has none. Both cases
// are logged here, so callers only test for null and leave.
template <class T> std::shared_ptr<T> ReadParam(const WebSocketMessage& message)
{
    auto read = WebSocketParam<T>::Read(message);
    if (read.IsError())
    {
        QeLogger::LogError("[MatchingSocket] the parameter of {0} does not read: {1}", message.method,
                           read.GetError().Message());
        return nullptr;
    }
    if (read.Value().param == nullptr)
        QeLogger::LogError("[MatchingSocket] {0} came without its parameter", message.method);
    return std::move(read.Value().param);
}

// Cancels a running matching through the indicator, when one waits.
void CancelWaiting()
{
    QeUIL_MatchingUI* indicator = QeUIL_MatchingUI::Current();
    if (indicator != nullptr && indicator->IsWaiting(false))
        indicator->CancelMatch();
}

} // namespace

// ---- Exceptions and requests ----

namespace
{

// Known codes give the enum's name and others their digits, so if 9999 has no name the text is
// "9999". OnRequestFailed may show such an exception text as a box title.
std::string MatchingErrorText(int32_t code)
{
    if (const auto name = engine::Enum<MatchingError>::NameOf(static_cast<MatchingError>(code)))
        return std::string(*name);
    return std::to_string(code);
}

} // namespace

MatchingException::MatchingException(int32_t code) : std::runtime_error(MatchingErrorText(code)), code(code) {}

// Turns a refusing reply into an exception that keeps the server's code.
std::exception_ptr MatchingRequest::Refusal(const WebSocketMessage& reply) const
{
    return std::make_exception_ptr(MatchingException(reply.code));
}

// ---- Life ----

MatchingSocket::MatchingSocket() : _maxMessageBytes(WebSocket::DefaultMaxMessageLength) {}

// The event handlers hold a raw pointer to this object, and the WebSocket is shared and may
// outlive it, so they are removed here even when neither Close nor OnDestroy ran.
MatchingSocket::~MatchingSocket()
{
    if (_ws)
        Unsubscribe(*_ws);
}

void MatchingSocket::Awake()
{
    _instance = engine::Ref<MatchingSocket>(this);
    _matchingStatus = MatchingStatus::Idle;
}

void MatchingSocket::OnDestroy()
{
    // Set before the release: the release fails the pending requests, and WaitReply then drops
    // their callbacks instead of running them on an object being destroyed.
    _closed = true;
    ReleaseWebSocket(true);
}

void MatchingSocket::SetStatus(MatchingStatus status)
{
    _matchingStatus = status;
    QeLogger::Log("Change Matching Status: {0}",
                  std::string(engine::Enum<MatchingStatus>::NameOf(status).value_or("?")));
}

// Ends the session for good. Nothing here sets _closed back to false, so a later entry needs a new
// object. Callers may still finish their current step, since the owner is destroyed only at the
// end of the frame.
void MatchingSocket::Close()
{
    _chatQueue.clear();
    ReleaseWebSocket(true);
    // The object works on until the end of the frame; nothing of this session may run meanwhile.
    _closed = true;
    if (engine::SceneObject* owner = Owner())
        engine::Destroy(owner);
}

// ---- Entry ----

MatchingSocket::Entry MatchingSocket::Entry::Queue(PlayMode playMode, int64_t userNum, int32_t rankPoint,
                                                   int32_t difficulty)
{
    // The nickname stays empty because only the PrepareMatching request of a team room sends one.
    return {.kind = EntryKind::Queue,
            .playMode = playMode,
            .userNum = userNum,
            .rankPoint = rankPoint,
            .difficulty = difficulty,
            .nickname = {},
            .host = false};
}

MatchingSocket::Entry MatchingSocket::Entry::TeamRoom(int64_t userNum, const std::string& nickname, int32_t rankPoint,
                                                      int32_t difficulty, bool host)
{
    return {.kind = EntryKind::TeamRoom,
            .playMode = PlayMode::TEAM,
            .userNum = userNum,
            .rankPoint = rankPoint,
            .difficulty = difficulty,
            .nickname = nickname,
            .host = host};
}

void MatchingSocket::EnterNormalMatching(int64_t userNum, int32_t rankPoint, const M::BattleOptionParam& options,
                                         M::NormalMatchingMode difficulty)
{
    StartEntry(Entry::Queue(PlayMode::NORMAL, userNum, rankPoint, static_cast<int32_t>(difficulty)),
               IngameApi::RequestMatchingNormal(options));
}

void MatchingSocket::EnterRankMatching(int64_t userNum, int32_t rankPoint, const M::BattleOptionParam& options)
{
    // Rank and tournament entries take no difficulty from the caller, so the MatchingParam sent
    // later carries 0 there.
    StartEntry(Entry::Queue(PlayMode::RANK, userNum, rankPoint, 0), IngameApi::RequestMatchingRank(options));
}

void MatchingSocket::EnterTournamentMatching(int64_t userNum, int32_t rankPoint, const M::BattleOptionParam& options,
                                             M::TournamentEnter entry)
{
    // The entry is this method's own copy. Options already inside it are overwritten by the ones
    // passed alongside.
    entry.BattleOptionParam = options;
    StartEntry(Entry::Queue(PlayMode::TOURNURMENT, userNum, rankPoint, 0), TournamentApi::enterTournament(entry));
}

void MatchingSocket::CreateTeamMatchingPrepareRoom(int64_t userNum, const std::string& nickname, int32_t rankPoint,
                                                   const M::BattleOptionParam& options,
                                                   M::NormalMatchingMode difficulty)
{
    StartEntry(Entry::TeamRoom(userNum, nickname, rankPoint, static_cast<int32_t>(difficulty), true),
               IngameApi::RequestMatchingTeam(options));
}

void MatchingSocket::JoinTeamMatchingPrepareRoom(int64_t userNum, const std::string& nickname, int32_t rankPoint,
                                                 const M::BattleOptionParam& options,
                                                 M::NormalMatchingMode difficulty, const std::string& roomKey)
{
    // An invited player must reach the region where the inviter's room lives, so the location is
    // replaced in a copy of the options. Without an invitation, or with an empty region, the
    // options go out as given.
    M::BattleOptionParam aimed = options;
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.p_Invited && player.p_invitationRegion && !player.p_invitationRegion->empty())
        aimed.SetLocation(*player.p_invitationRegion);
    StartEntry(Entry::TeamRoom(userNum, nickname, rankPoint, static_cast<int32_t>(difficulty), false),
               IngameApi::RequestJoinMatchingTeam(aimed, roomKey));
}

// Common first step of all entries. The entry is kept in the callback because its values are
// needed again once the WebSocket is open. The callback holds a Ref and not a plain pointer, since
// the object can be gone when the answer comes.
void MatchingSocket::StartEntry(Entry entry, std::shared_ptr<Morwick::Http::HttpRequest> request)
{
    UI().ShowLoading(kLoadingSeconds);
    engine::Ref<MatchingSocket> self(this);
    // An answer the central error handling took calls nobody: the overlay closes by itself and
    // this idle socket waits for the next entry or the scene change.
    (void)RequestDelegate::request<IngameRequestResult>(
        std::move(request),
        [self, entry = std::move(entry)](const std::optional<RequestDelegateError>& error,
                                         std::shared_ptr<IngameRequestResult> answer)
        {
            MatchingSocket* socket = self.Get();
            // The player left while the request ran. Only the loading overlay, which does not
            // belong to this object, still has to be cleared.
            if (socket == nullptr || socket->_closed)
            {
                UI().HideLoading();
                return;
            }
            if (error || answer == nullptr)
            {
                UI().HideLoading();
                QeLogger::LogError("[MatchingSocket] the entry failed: {0}",
                                   error ? error->message : std::string("no answer"));
                socket->Close();
                return;
            }
            socket->OnEntryAnswer(entry, *answer);
        });
}

void MatchingSocket::OnEntryAnswer(const Entry& entry, const IngameRequestResult& answer)
{
    QePlayerInfo::Instance().p_IsChatRestricted = answer.isChatRestricted;
    // Kept in the object and not just in the callback: the enter request sends it now, and
    // HandOver needs it again when the match is complete.
    battleSeatKey = answer.ingameServerInfo.battleSeatKey;
    const std::string roomKey = answer.ingameServerInfo.roomKey;
    engine::Ref<MatchingSocket> self(this);
    Connect(answer.ingameServerInfo.address,
            [self, entry, roomKey]
            {
                MatchingSocket* socket = self.Get();
                if (socket == nullptr)
                    return;
                // For a player joining a friend's room with rank points 1200, this holds play mode
                // TEAM, 1200 and host false. The same parameter serves both kinds of entry; the
                // kind only decides which request carries it.
                const M::MatchingParam param(entry.userNum, entry.rankPoint, static_cast<int32_t>(entry.playMode),
                                             entry.difficulty, socket->battleSeatKey,
                                             ApiConstants::GetMatchingLocationCode(), entry.host,
                                             QePlayerInfo::Instance().IsAssigningLeague());
                if (entry.kind == EntryKind::Queue)
                {
                    (void)socket->Send(Req("EnterMatching", WebSocketArgs("matchingParam", param)),
                                       [self, mode = entry.playMode](const std::shared_ptr<MatchingRequest>& request,
                                                                     bool succeeded)
                                       {
                                           if (MatchingSocket* s = self.Get())
                                           {
                                               if (succeeded)
                                                   s->EnterMatching(mode);
                                               else
                                                   s->OnRequestFailed(*request);
                                           }
                                       });
                    return;
                }
                // The room key of the answer, not the code the player typed.
                (void)socket->Send(
                    Req("PrepareMatching",
                        WebSocketArgs("matchingParam", param, "roomKey", roomKey, "nickname", entry.nickname)),
                    [self](const std::shared_ptr<MatchingRequest>& request, bool succeeded)
                    {
                        if (MatchingSocket* s = self.Get())
                        {
                            if (succeeded)
                                s->EnterPrepareRoom();
                            else
                                s->OnRequestFailed(*request);
                        }
                    });
            });
}

// ---- Requests ----

WebSocketRequest MatchingSocket::Req(std::string method, const WebSocketArgList& args)
{
    // Incremented first, so ids rise with each envelope built and a reply can be matched even when
    // answers come out of order. An envelope that is never sent still uses up its id.
    ++_lastRequestId;
    return WebSocketRequest(std::move(method), _lastRequestId, 0, args);
}

bool MatchingSocket::IsOpen() const
{
    return _ws != nullptr && Morwick::WebSocket::WebSocketStatesExtension::IsOpen(_ws->State());
}

// Queues a request, writes it and reports the outcome through the response. If the socket is not
// open, the response runs with false before Send returns, so a caller must be ready for its
// callback during the call.
std::shared_ptr<MatchingRequest> MatchingSocket::Send(const WebSocketRequest& envelope,
                                                                      Response response)
{
    auto request = std::make_shared<MatchingRequest>(envelope, nullptr);
    if (!IsOpen())
    {
        // Unsent and without an error: a failure of the entry requests then reads as a network error.
        QeLogger::LogError("[MatchingSocket.Send] {0}: the WebSocket is not open", envelope.method);
        if (response)
            response(request, false);
        return request;
    }
    request->SetRequestTime(engine::Services::WallClock()->UtcNow());
    // Queued before the write, so that a release during the write finds this request and fails it.
    // Requests are only appended here, which keeps the oldest at the front, where PingRoutine
    // looks for the timeout.
    _requests.push_back(request);
    // The log gets the masked form, because the seat key must not be readable there; the wire gets
    // the full JSON.
    QeLogger::Debug("[MatchingSocket.Send] {0}", envelope.ToMaskedJson(kSeatKeyPaths));
    // Held here: a failed write releases the socket inside Send, which fails the request already.
    const std::shared_ptr<WebSocket> ws = _ws;
    if (!ws->Send(envelope.ToJson()))
        QeLogger::LogError("[MatchingSocket.Send] {0}: the frame was not written", envelope.method);
    StartRoutine(WaitReply(request, std::move(response)));
    return request;
}

engine::Routine MatchingSocket::WaitReply(std::shared_ptr<MatchingRequest> request, Response response)
{
    co_await request;
    // After the session has ended the response is dropped, not called with false, so a deliberate
    // Close does not show the failure box for each pending request.
    if (_closed)
        co_return;
    // A refused reply and a request failed by a lost connection both arrive as false; the callback
    // tells them apart through the request itself.
    if (response)
        response(request, IngameRequestStatesExtension::IsDone(request->State()));
}

// ---- Connecting ----

void MatchingSocket::Connect(const std::string& url, std::function<void()> onConnect)
{
    // A live connection is shut first, which also fails the requests still waiting on it. An
    // attempt that is still connecting is handled below and in ConnectRoutine.
    if (_state == MatchingSocketState::Connected)
        ReleaseWebSocket(true);
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy())
    {
        QeLogger::LogError("[MatchingSocket.Connect] the socket object is inactive");
        return;
    }
    // Two connect routines would both write _state and _ws. Stopping the earlier one also means
    // its onConnect never runs.
    if (_connectRoutine.IsRunning())
        StopRoutine(_connectRoutine);
    _connectRoutine = StartRoutine(ConnectRoutine(url, std::move(onConnect)));
}

engine::Routine MatchingSocket::ConnectRoutine(std::string url, std::function<void()> onConnect)
{
    _state = MatchingSocketState::Connecting;
    if (_ws)
    {
        // Left over from an attempt that was stopped midway. Without this its late events would
        // still reach this object and change the state of the new connection.
        Unsubscribe(*_ws);
        _ws.reset();
    }
    _ws = std::make_shared<WebSocket>();
    _maxMessageBytes = _ws->MaxMessageLength();
    // The connect limit below tells the player; the WebSocket's own limits stay beyond it.
    const auto budget = static_cast<int32_t>((connectionTimeOut + 1.0) * 1000.0);
    _ws->SetConnectTimeout(std::max(_ws->ConnectTimeout(), budget));
    _ws->SetResponseTimeout(std::max(_ws->ResponseTimeout(), budget));
    Subscribe(*_ws);
    {
        // A local share keeps the WebSocket alive through Open, even if an event raised inside the
        // call makes ReleaseWebSocket drop _ws.
        const std::shared_ptr<WebSocket> ws = _ws;
        if (!ws->Open(url))
            QeLogger::LogError("[MatchingSocket.Connect] the address cannot be opened: {0}", url);
    }
    co_await engine::NextFrame{};
    // The server's time to answer, on the real clock: however fast the frames run.
    const double connectStart = engine::Time::RealClockNow();
    // The events end this loop by changing _state: OnOpen to Connected, a release to Closed. After
    // a release, onConnect's Send finds no open socket and reports failure at once.
    while (_state == MatchingSocketState::Connecting)
    {
        const double connectTime = engine::Time::RealClockNow() - connectStart;
        if (connectTime > connectionTimeOut)
        {
            QeLogger::LogError("[MatchingSocket.Connect] timed out after {0} s", connectTime);
            Close();
            ShowBox(LocalizationDB::Dynamic("서버에 접속할 수 없습니다"), std::nullopt, ApiBoxKind::OK);
            co_return;
        }
        co_await engine::NextFrame{};
    }
    if (_closed)
        co_return;
    // Awake set this already, but a release clears it, so a reconnected object has to register
    // itself again.
    _instance = engine::Ref<MatchingSocket>(this);
    if (onConnect)
        onConnect();
    // onConnect may have failed its request and closed the session, and a closed session must not
    // start pinging.
    if (_closed)
        co_return;
    // An older ping routine could see the new connection as Connected and carry on, so it is
    // stopped to keep a single one running.
    if (_pingRoutine.IsRunning())
        StopRoutine(_pingRoutine);
    _pingRoutine = StartRoutine(PingRoutine());
}

engine::Routine MatchingSocket::PingRoutine()
{
    while (_state == MatchingSocketState::Connected && !_closed)
    {
        // Checking the front is enough, as it has waited longest. Pings sit in the same queue, so
        // a server that stops answering is noticed even when the player does nothing. The check
        // runs once per PING_INTERVAL, so the timeout can be noticed up to one interval late.
        if (!_requests.empty() && _requests.front()->WaitedMilliseconds() > kRequestTimeoutMs)
        {
            QeLogger::LogError("[MatchingSocket] {0} {1} unanswered for {2} ms; the session ends",
                               _requests.front()->RequestMethod, _requests.front()->RequestId,
                               _requests.front()->WaitedMilliseconds());
            // Close comes first, so the requests fail and their callbacks are dropped, and the
            // player sees just the disconnect box.
            Close();
            ShowDisconnected();
            co_return;
        }
        (void)Send(Req("Ping", {}), nullptr);
        // The pause follows the real clock, so game time scaling does not change the ping rhythm.
        co_await engine::WaitForRealClockSeconds{PING_INTERVAL};
    }
}

// Keep this list in step with Unsubscribe: a handler added here but not removed there would still
// be called on a released session.
void MatchingSocket::Subscribe(WebSocket& ws)
{
    ws.OnOpen += {this, &MatchingSocket::OnOpen};
    ws.OnMessage += {this, &MatchingSocket::OnText};
    ws.OnBinary += {this, &MatchingSocket::OnBinary};
    ws.OnError += {this, &MatchingSocket::OnError};
    ws.OnClose += {this, &MatchingSocket::OnClosed};
}

void MatchingSocket::Unsubscribe(WebSocket& ws)
{
    ws.OnOpen -= {this, &MatchingSocket::OnOpen};
    ws.OnMessage -= {this, &MatchingSocket::OnText};
    ws.OnBinary -= {this, &MatchingSocket::OnBinary};
    ws.OnError -= {this, &MatchingSocket::OnError};
    ws.OnClose -= {this, &MatchingSocket::OnClosed};
}

void MatchingSocket::OnOpen(WebSocket& ws)
{
    _state = MatchingSocketState::Connected;
    QeLogger::Log("[MatchingSocket.OnOpen] {0}", ws.Url());
    if (TessPingChecker* ping = TessPingChecker::Instance())
        ping->PingTest(ws.PingHost(), 5.0);
}

void MatchingSocket::OnText(WebSocket&, std::string_view text)
{
    HandleText(text);
}

void MatchingSocket::OnBinary(WebSocket&, const engine::ByteArray& data)
{
    HandleBinary(std::span<const uint8_t>(data.data(), data.size()));
}

void MatchingSocket::OnError(WebSocket&, const std::exception& error)
{
    lastException = error.what();
    QeLogger::LogError("[MatchingSocket.OnError] {0}", lastException);
    // False, because the connection is already failing and needs no closing handshake from us. The
    // release also unsubscribes, so a close event following the error cannot bring up a second
    // box.
    ReleaseWebSocket(false);
    ShowDisconnected();
}

void MatchingSocket::OnClosed(WebSocket&, bool wasClean, Morwick::WebSocket::WebSocketStatusCodes code,
                              const std::string& reason)
{
    QeLogger::Log("[MatchingSocket.OnClose] wasClean: {0}, code: {1}, reason: {2}", wasClean,
                  static_cast<int32_t>(code), reason);
    ReleaseWebSocket(false);
    ShowDisconnected();
}

// Uses no state of the session, so it also works right after Close. Whatever the answer, the box
// leads back to the start scene.
void MatchingSocket::ShowDisconnected()
{
    ShowBox(LocalizationDB::Dynamic("서버와 접속이 끊겨 게임을 재시작합니다."), LocalizationDB::Dynamic("알림"),
            ApiBoxKind::ERROR_OK, [](ApiBoxAnswer) { UI().ChangeToStartScene(); });
}

// Drops the connection and fails everything waiting on it. Calling it again without a WebSocket
// only repeats the cleared instance and the Closed state. The close flag says whether this side
// must still shut the connection down.
void MatchingSocket::ReleaseWebSocket(bool close)
{
    // Only this object's own registration is cleared; a newer socket that has taken the place
    // keeps it.
    if (_instance.Get() == this)
        _instance = {};
    if (_ws)
    {
        // The queue is emptied before any request fails, so code that runs because of a failure
        // finds no stale entries and cannot disturb this loop.
        std::deque<std::shared_ptr<MatchingRequest>> pending = std::move(_requests);
        _requests.clear();
        for (const auto& request : pending)
            request->SetException(std::make_exception_ptr(std::runtime_error("WebSocket is closed")));
        std::shared_ptr<WebSocket> ws = std::move(_ws);
        // Unsubscribed before ws->Close, so closing on purpose does not come back through OnClosed
        // and tell the player the connection was lost.
        Unsubscribe(*ws);
        if (close)
            ws->Close();
    }
    // Set even when there was no WebSocket: this value ends the loops of ConnectRoutine and
    // PingRoutine.
    _state = MatchingSocketState::Closed;
}

// ---- Receiving ----

void MatchingSocket::HandleBinary(std::span<const uint8_t> data)
{
    // Binary frames are compressed envelopes. Inflating is bounded by the message limit
    // ConnectRoutine took from the WebSocket, so a small frame cannot grow without end. A bad
    // frame is dropped and the session goes on.
    auto text = InflateEnvelopeFrame(data, _maxMessageBytes);
    if (text.IsError())
    {
        QeLogger::LogError("[MatchingSocket.OnBinary] frame of {0} bytes dropped: {1}",
                           static_cast<int64_t>(data.size()), text.GetError().Message());
        return;
    }
    HandleText(text.Value());
}

void MatchingSocket::HandleText(std::string_view text)
{
    auto parsed = WebSocketMessage::Parse(text);
    if (parsed.IsError())
    {
        QeLogger::LogError("[MatchingSocket.OnMessage] message of {0} bytes dropped: {1}",
                           static_cast<int64_t>(text.size()), parsed.GetError().Message());
        return;
    }
    HandleMessage(std::move(parsed.Value()));
}

// Splits incoming traffic: notifications go to HandleNotification, anything else is a reply and
// completes the request with the same id. A late or repeated reply finds no request and changes
// nothing.
void MatchingSocket::HandleMessage(WebSocketMessage message)
{
    if (message.IsNotification())
    {
        QeLogger::Debug("[MatchingSocket.Notification] {0}", message.method);
        HandleNotification(message);
        return;
    }
    auto pending = std::find_if(_requests.begin(), _requests.end(),
                                [&](const auto& request) { return request->RequestId == message.id; });
    if (pending == _requests.end())
    {
        QeLogger::Log("[MatchingSocket.OnMessage] reply {0} matches no request; dropped", message.id);
        return;
    }
    // The request is held and taken out of the queue before it is completed, because its
    // completion may lead to code that changes _requests and would invalidate the iterator.
    std::shared_ptr<MatchingRequest> request = *pending;
    _requests.erase(pending);
    request->SetResponse(std::move(message));
}

void MatchingSocket::HandleNotification(const WebSocketMessage& message)
{
    QeUIManager& ui = QeUIManager::Instance();
    const std::string& method = message.method;
    if (method == "MatchingWaiting")
    {
        auto result = ReadParam<M::PrepareMatchingResult>(message);
        if (result == nullptr)
            return;
        // A notice that crosses the player's leave must not pull them back into the room.
        if (const QeUIL_GameReadyPart_TeamRoom* leaving = QeUIL_GameReadyPart_TeamRoom::Current();
            leaving != nullptr && leaving->p_isExit)
        {
            QeLogger::Log("[MatchingSocket] MatchingWaiting while leaving the room; ignored");
            return;
        }
        QeNetworkManager& network = QeNetworkManager::Instance();
        // The key and the member list are stored before the scene changes, so the room finds them
        // when it opens. Later notices overwrite the whole list, and UpdateData refreshes a room
        // already on screen.
        network.secretRoomKey = result->roomKey;
        network.p_teamRoomUserList = result->matchingUserList;
        ui.ChangeScene(QeE_UI_SCENE::L_GameReady, QeE_UI_PART::L_GameReady_TeamRoom);
        if (QeUIL_GameReadyPart_TeamRoom* room = QeUIL_GameReadyPart_TeamRoom::Current())
            room->UpdateData();
        return;
    }
    if (method == "MatchingStart")
    {
        // EnterPrepareRoom had switched the indicator to waiting in a room; that is undone before
        // EnterMatching starts the wait for opponents.
        if (QeUIL_MatchingUI* indicator = QeUIL_MatchingUI::Current())
            indicator->SetWaiting(false);
        EnterMatching(PlayMode::TEAM);
        return;
    }
    if (method == "MatchingComplete")
    {
        auto result = ReadParam<M::MatchingResult>(message);
        if (result == nullptr)
            return;
        if (QeUIG_MessageBox* box = ui.p_messageBox(); box != nullptr && box->IsShown())
            box->Close();
        // Exited means DelayedExit is already leaving, so a match found now must not pull the
        // player in.
        if (_matchingStatus == MatchingStatus::Exited)
        {
            QeLogger::Log("[MatchingSocket] MatchingComplete after the exit; ignored");
            return;
        }
        // The match won the race against a requested exit. The overlay raised by ExitMatching is
        // removed and the player goes on into the match.
        if (_matchingStatus == MatchingStatus::WaitingExit)
            UI().HideLoading();
        // Leaving WaitingExit makes the one-second DelayedExit give up, if it is still pending.
        SetStatus(MatchingStatus::Matched);
        HandOver(result->roomKey, result->host);
        return;
    }
    if (method == "MatchingBreak")
    {
        auto result = ReadParam<M::MatchingBreakResult>(message);
        if (result == nullptr)
            return;
        const auto& user = QePlayerInfo::Instance().p_user();
        // The player who caused the break gets no box, only the cancelled indicator. Without a
        // user record the notice counts as someone else's.
        if (user == nullptr || result->nickname != user->nickname)
        {
            if (result->matchingStart)
                ShowBox(FormatText("HV_FM_025", result->nickname), std::nullopt, ApiBoxKind::OK);
            else
                ShowBox(LocalizationDB::Dynamic("HV_FM_023"), std::nullopt, ApiBoxKind::OK);
        }
        CancelWaiting();
        return;
    }
    if (method == "userBaned")
    {
        QePlayerInfo& player = QePlayerInfo::Instance();
        // The invitation ended with the room. If it stayed, the next JoinTeamMatchingPrepareRoom
        // would still aim at the inviter's region.
        player.p_Invited = false;
        player.p_invitationRegion = std::nullopt;
        ShowBox(LocalizationDB::Dynamic("방장이 강퇴했거나 방장이 방에서 나갔습니다."), LocalizationDB::Dynamic("알림"),
                ApiBoxKind::ERROR_OK);
        CancelWaiting();
        return;
    }
    if (method == "Chat")
    {
        auto chat = ReadParam<M::ChatModel>(message);
        if (chat != nullptr)
            CreateChat(chat->userNick, chat->message);
        return;
    }
    if (method == "TournamentParticipantCount")
    {
        auto info = ReadParam<TournamentApi::TournamentParticipantInfo>(message);
        if (info == nullptr)
            return;
        QeUIL_Lobby* lobby = ui.p_lobbyUI();
        // The lobby or its tournament strip may not exist on the current screen; the count is then
        // dropped.
        if (QeUIL_Lobby_TournamentInfo* strip = lobby != nullptr ? lobby->p_tournamentInfo() : nullptr)
            strip->UpdateTournamentInfo(info->count, info->reward);
        return;
    }
    // Common ending of the two tournament notices below: stop the wait, then refresh the lobby's
    // tournament view. It captures ui by reference, which is fine only because it runs before this
    // function returns.
    const auto tournamentTail = [&ui]
    {
        CancelWaiting();
        if (QeUIL_Lobby* lobby = ui.p_lobbyUI())
            lobby->UpdateTournament();
    };
    if (method == "TournamentCandidateMatchingFailed")
    {
        ShowBox(FormatText("TOURNAMENT_SP_12", LocalizationDB::Dynamic("TOURNAMENT_FINAL")), std::nullopt,
                ApiBoxKind::OK);
        tournamentTail();
        return;
    }
    if (method == "TournamentDefaultWin")
    {
        ShowBox(LocalizationDB::Dynamic("TOURNAMENT_SP_11"), std::nullopt, ApiBoxKind::OK);
        tournamentTail();
        return;
    }
    // "NoBattleHost" and names not known change nothing.
}

// ---- Session steps ----

void MatchingSocket::EnterMatching(PlayMode playMode)
{
    if (playMode == PlayMode::TEAM)
        p_startTeamMatching = true;
    // Matching is the only status from which ExitMatching works, so it is set before the screens
    // that offer the exit appear.
    SetStatus(MatchingStatus::Matching);
    if (QeUIL_MatchingUI* indicator = QeUIL_MatchingUI::Current())
    {
        indicator->Show();
        indicator->OnStartWaiting(playMode);
    }
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby);
    UI().HideLoading();
}

void MatchingSocket::EnterPrepareRoom()
{
    // A player in a prepare room counts as Matching too, so ExitMatching also serves to leave the
    // room.
    SetStatus(MatchingStatus::Matching);
    QeSoundManager::Instance().StopBgm();
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::WAITROOM_READY);
    UI().HideLoading();
    // The room screen itself comes with the first MatchingWaiting.
    if (QeUIL_MatchingUI* indicator = QeUIL_MatchingUI::Current())
    {
        indicator->SetWaiting(true);
        indicator->SetPlayMode(PlayMode::TEAM);
    }
}

void MatchingSocket::HandOver(const std::string& roomKey, const std::string& host)
{
    const auto& user = QePlayerInfo::Instance().p_user();
    // The matched room is joined only if the new socket object was created. This session closes in
    // either case, and last, since the seat key is read from it.
    if (QeNetworkManager::Instance().CreateSocket("Ingame_Socket_Matched") != nullptr)
        (void)Ingame_Socket::JoinMatchedRoom(false, user ? user->userNum : 0, roomKey, host, battleSeatKey);
    Close();
}

void MatchingSocket::StartTeamMatching(const std::string& roomKey)
{
    p_startTeamMatching = true;
    UI().ShowLoading(kLoadingSeconds);
    engine::Ref<MatchingSocket> self(this);
    (void)Send(Req("StartMatching", WebSocketArgs("roomKey", roomKey)),
               [self](const std::shared_ptr<MatchingRequest>& request, bool succeeded)
               {
                   UI().HideLoading();
                   // The overlay is cleared even if this object is gone; the rest needs it alive.
                   // Success needs no step here, as the MatchingStart notification moves the
                   // screens on.
                   if (MatchingSocket* socket = self.Get(); socket != nullptr && !succeeded)
                   {
                       socket->OnRequestFailed(*request);
                       // The waiting room must not keep offering the start that just failed.
                       if (auto* waiting = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>())
                           waiting->EnableBtnsForMatchingStart(false);
                   }
               });
}

void MatchingSocket::ExitMatching(std::function<void()> callback)
{
    // Makes a repeated tap harmless: the first call moves the status to WaitingExit, and the
    // second returns here without running its callback.
    if (_matchingStatus != MatchingStatus::Matching)
        return;
    SetStatus(MatchingStatus::WaitingExit);
    UI().ShowLoading(kLoadingSeconds);
    engine::Ref<MatchingSocket> self(this);
    (void)Send(Req("ExitMatching", {}),
               [self, callback = std::move(callback)](const std::shared_ptr<MatchingRequest>& request,
                                                      bool succeeded)
               {
                   MatchingSocket* socket = self.Get();
                   if (socket == nullptr)
                       return;
                   if (!succeeded)
                   {
                       socket->OnRequestFailed(*request);
                       return;
                   }
                   // Two timers start together. Normally the one at 1 s sets Exited and its check
                   // closes the session, so the one at 10 s finds _closed and stops. If the check
                   // never called back, the one at 10 s still runs, because it does not ask for
                   // WaitingExit. If a match arrives within the first second, HandOver closes the
                   // session and both stop.
                   socket->StartRoutine(socket->DelayedExit(1.0, true, callback));
                   socket->StartRoutine(socket->DelayedExit(10.0, false, callback));
               });
}

engine::Routine MatchingSocket::DelayedExit(double seconds, bool onlyWhileWaitingExit, std::function<void()> callback)
{
    co_await engine::WaitForSeconds{seconds};
    if (_closed || (onlyWhileWaitingExit && _matchingStatus != MatchingStatus::WaitingExit))
        co_return;
    // A game already being played must not be interrupted by an exit that was asked for earlier.
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYING)
        co_return;
    // Set before the check goes out, so a MatchingComplete that arrives while it runs is ignored.
    SetStatus(MatchingStatus::Exited);
    engine::Ref<MatchingSocket> self(this);
    // A battle that had started comes back through the central handling's resume action; a failed
    // check leaves the later delayed exit as the retry.
    LobbyApi::RequestCheckRunningBattle(
        [self, callback]
        {
            // Both delayed exits may have a check under way. The first to return closes the
            // session, and this test keeps the other from running the callback twice.
            MatchingSocket* socket = self.Get();
            if (socket == nullptr || socket->_closed)
                return;
            socket->Close();
            if (callback)
                callback();
        });
}

void MatchingSocket::SendChatMessage(const std::string& message)
{
    // An empty message is not sent. A sent one is not added to _chatQueue here: lines enter the
    // store only through the Chat notification.
    if (message.empty())
        return;
    (void)Send(Req("chat", WebSocketArgs("message", message, "chatType", 0, "chatSubType", 0)), nullptr);
}

// The callback runs only when the server accepts the ban. A refusal leaves the session open,
// unlike the requests that go through OnRequestFailed, and the callback captures nothing of this
// object.
void MatchingSocket::UserBan(const std::string& nickname, std::function<void()> callback)
{
    (void)Send(Req("userBan", WebSocketArgs("banUserNick", nickname)),
               [callback = std::move(callback)](const std::shared_ptr<MatchingRequest>&, bool succeeded)
               {
                   if (succeeded && callback)
                       callback();
               });
}

void MatchingSocket::CreateChat(const std::string& nick, const std::string& msg)
{
    // The oldest line makes room before the new one is added, so the store never exceeds its
    // maximum. With a limit of 3, a, b, c followed by d becomes b, c, d.
    if (_chatQueue.size() >= _CHAT_QUEUE_MAX_COUNT)
        _chatQueue.pop_front();
    _chatQueue.push_back(nick + " : " + msg);
    // The view on screen shows the whole store; a view opened later reads it when it opens.
    QeUIManager& ui = QeUIManager::Instance();
    if (ui.p_curUIScene() == QeE_UI_SCENE::L_GameReady)
    {
        QeUIL_GameReadyPart_TeamRoom* room = QeUIL_GameReadyPart_TeamRoom::Current();
        if (QeUIL_Chat_Matching* chat = room != nullptr ? room->p_chat() : nullptr)
            chat->UpdateChat(_chatQueue);
    }
    else if (ui.p_curUIScene() == QeE_UI_SCENE::L_Lobby)
    {
        QeUIL_Lobby* lobby = ui.p_lobbyUI();
        QeUIL_LobbyTeamChat* teamChat = lobby != nullptr ? lobby->p_teamChat() : nullptr;
        if (QeUIL_Chat_Matching* chat = teamChat != nullptr ? teamChat->p_chat() : nullptr)
            chat->UpdateChat(_chatQueue);
    }
}

// ---- Failures ----

void MatchingSocket::OnRequestFailed(const MatchingRequest& request)
{
    // Shows one box chosen by code and then ends the session, so every failure routed here makes
    // the player enter again with a new socket.
    UI().HideLoading();
    const int32_t code = request.getCode();
    const std::string exception = request.ExceptionMessage();
    QeLogger::LogError("[MatchingSocket] {0} failed: code {1} {2}", request.RequestMethod, code, exception);
    const std::string cannotConnect = LocalizationDB::Dynamic("서버에 접속할 수 없습니다");
    switch (code)
    {
    case 2000:
    case 2001:
    case 2003:
    case 2004:
    case 2005:
    case 2009:
    case 2010:
    case 5000:
        ShowBox(cannotConnect, std::nullopt, ApiBoxKind::OK);
        break;
    case 2006:
    case 2007:
        ShowBox(LocalizationDB::Dynamic("방을 찾을 수 없습니다."), std::nullopt, ApiBoxKind::OK);
        break;
    case 2008:
        ShowBox(LocalizationDB::Dynamic("대기방이 가득 찼습니다"), std::nullopt, ApiBoxKind::OK);
        break;
    case 2011:
        // The player was banned from this room, so its key is forgotten and cannot be used for
        // another try.
        QeNetworkManager::Instance().secretRoomKey.clear();
        ShowBox(LocalizationDB::Dynamic("강퇴당한 방입니다."), std::nullopt, ApiBoxKind::OK);
        break;
    case -1:
        // The added period belongs to the fallback text alone; an exception text is shown as it
        // is.
        ShowBox(cannotConnect, !exception.empty() ? exception : LocalizationDB::Dynamic("네트워크 오류") + ".",
                ApiBoxKind::ERROR_OK);
        break;
    default:
        // For an unlisted code the title is the exception text or, if that is empty, the number:
        // code 3000 without a text gives "3000".
        ShowBox(cannotConnect, !exception.empty() ? exception : std::to_string(code), ApiBoxKind::ERROR_OK);
        break;
    }
    Close();
}
