#pragma once

#include "engine/core/ByteArray.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/session/client/IngameRequest.h"
#include "match/session/client/WebSocketEnvelope.h"
#include "model/records/League.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Morwick::Http
{
class HttpRequest;
}
namespace Morwick::WebSocket
{
class WebSocket;
enum class WebSocketStatusCodes : uint16_t;
} // namespace Morwick::WebSocket

namespace Varnholt::Model
{
struct BattleOptionParam;
struct TournamentEnter;
} // namespace Varnholt::Model

struct IngameRequestResult;

VH_ENUM(MatchingStatus, int32_t, Idle = 0, Matching = 1, Matched = 2, WaitingExit = 3, Exited = 4)
VH_ENUM(MatchingSocketState, int32_t, Unconnected = 0, Connecting = 1, Connected = 2, Closing = 3, Closed = 4)
// The match-making server's reply codes besides 200; 2002 has no name.
VH_ENUM(MatchingError, int32_t, InvalidMatchingMode = 2000, AlreadyJoinedMatching = 2001,
        EmptyMatchingToken = 2003, InvalidCommand = 2004, NotMatchingUser = 2005, InvalidRoomKey = 2006,
        CannotFindRoom = 2007, NoMoreJoinRoom = 2008, CannotFindUser = 2009, ParameterEmpty = 2010,
        CannotJoinBanUser = 2011, Unknown = 5000)

// The match-making server refused a request. The text is the code's MatchingError name, or its
// decimal number for a code the enumeration lacks.
class MatchingException : public std::runtime_error
{
public:
    explicit MatchingException(int32_t code);
    const int32_t code;
};

// A request of the match-making socket: an IngameRequest whose refusals are MatchingExceptions.
class MatchingRequest : public IngameRequest
{
public:
    using IngameRequest::IngameRequest;
    // The reply's code; -1 without a reply.
    [[nodiscard]] int32_t getCode() const { return Response() != nullptr ? Response()->code : -1; }

protected:
    [[nodiscard]] std::exception_ptr Refusal(const WebSocketMessage& reply) const override;
};

// The client of the match-making server: from a mode choice to a found match. It asks the game
// server for a match-making address and keys, opens a WebSocket there, enters a queue or a team
// prepare room, pings, answers the server's notifications and, once a match is found, hands host,
// room key and seat key to the match connection and closes itself.
//
// It lives on a scene object of its own, "MatchingSocket", made by
// QeNetworkManager::CreateMatchingSocket and never kept across scene loads. At most one is live
// (inst). Main thread only: the WebSocket raises its events from its per-frame pump.
//
// Every session ends in Close(), which destroys the object; destroying it ends every routine of it
// (connect, ping, reply waits, delayed exits), so no callback of a closed socket runs.
//
// Logging: the seat key ("bk" of "matchingParam") is masked in every sent envelope's log line.
class MatchingSocket : public engine::Component
{
public:
    static constexpr const char* kObjectName = "MatchingSocket";
    static constexpr size_t _CHAT_QUEUE_MAX_COUNT = 100;
    // Seconds of game time between pings.
    static constexpr double PING_INTERVAL = 5.0;
    // The oldest unanswered request ends the session after this long on the UTC wall clock, so
    // time spent paused counts.
    static constexpr int64_t kRequestTimeoutMs = 5000;

    // A request's outcome: `succeeded` is true only for a reply with code 200 (a missing result
    // counts as an empty one); false when it was refused, not sent or its connection went away.
    using Response = std::function<void(const std::shared_ptr<MatchingRequest>& request, bool succeeded)>;

    // The live socket, or null.
    [[nodiscard]] static MatchingSocket* inst() { return _instance.Get(); }
    // The last request id handed out; ids are never reused during the run, by any socket.
    [[nodiscard]] static int64_t lastRequestId() { return _lastRequestId; }

    // Seconds of frame time a connect may take.
    float connectionTimeOut = 5.0f;
    // This player asked to start a team match, or a team match began.
    bool p_startTeamMatching = false;
    // The seat key of the entry answer, handed to the match connection at the end.
    std::string battleSeatKey;
    // The last error the WebSocket reported; empty without one.
    std::string lastException;

    [[nodiscard]] MatchingStatus matchingStatus() const { return _matchingStatus; }
    [[nodiscard]] MatchingSocketState state() const { return _state; }
    [[nodiscard]] const std::deque<std::string>& p_chatQueue() const { return _chatQueue; }
    // Requests sent and not answered, in send order.
    [[nodiscard]] const std::deque<std::shared_ptr<MatchingRequest>>& requests() const { return _requests; }

    // ---- Entry: each shows the loading overlay, asks the game server for a seat and enters ----
    void EnterNormalMatching(int64_t userNum, int32_t rankPoint, const Varnholt::Model::BattleOptionParam& options,
                             Varnholt::Model::NormalMatchingMode difficulty);
    void EnterRankMatching(int64_t userNum, int32_t rankPoint, const Varnholt::Model::BattleOptionParam& options);
    // `entry` carries the tournament mode, league border and stage the tournament screen chose;
    // its battle options are replaced by `options`.
    void EnterTournamentMatching(int64_t userNum, int32_t rankPoint,
                                 const Varnholt::Model::BattleOptionParam& options,
                                 Varnholt::Model::TournamentEnter entry);
    void CreateTeamMatchingPrepareRoom(int64_t userNum, const std::string& nickname, int32_t rankPoint,
                                       const Varnholt::Model::BattleOptionParam& options,
                                       Varnholt::Model::NormalMatchingMode difficulty);
    // The room key is one path segment, whatever it holds. An invited player's options aim at the
    // invitation's region alone.
    void JoinTeamMatchingPrepareRoom(int64_t userNum, const std::string& nickname, int32_t rankPoint,
                                     const Varnholt::Model::BattleOptionParam& options,
                                     Varnholt::Model::NormalMatchingMode difficulty, const std::string& roomKey);

    // ---- In a session ----
    // The owner puts the team room into the queue.
    void StartTeamMatching(const std::string& roomKey);
    // Leaves the queue or the team room; only in status Matching (otherwise nothing happens and
    // the callback never runs). The callback runs once the server has let the player go.
    void ExitMatching(std::function<void()> callback);
    // Sends a chat line of the team room; an empty one is ignored. The line reaches the queue
    // only when the server sends it back.
    void SendChatMessage(const std::string& message);
    // The owner removes a member; the callback runs on a successful reply only.
    void UserBan(const std::string& nickname, std::function<void()> callback);
    // Appends "{nick} : {msg}", dropping the oldest line when 100 are held.
    void CreateChat(const std::string& nick, const std::string& msg);
    // Ends the session: clears the chat, releases the connection and destroys the object.
    void Close();

    // ---- Low level ----
    // Connects (releasing a live connection first: its pending requests fail) and runs onConnect
    // once the state has left Connecting; a connect that takes longer than connectionTimeOut of
    // frame time closes the socket and says the server cannot be reached.
    void Connect(const std::string& url, std::function<void()> onConnect);
    // Builds an envelope with the next id, time 0 and the flat argument list as "prm".
    [[nodiscard]] static WebSocketRequest Req(std::string method, const WebSocketArgList& args);
    // Sends and, once the request is final, calls back on a later routine step (at once, with
    // false, when there is no open WebSocket).
    std::shared_ptr<MatchingRequest> Send(const WebSocketRequest& envelope, Response response);

    // The receive path as the WebSocket's handlers call it; public for tests and fuzzing. A text
    // that is not an envelope, or a binary frame that does not inflate to UTF-8 within the
    // message bound, is logged and dropped.
    void HandleText(std::string_view text);
    void HandleBinary(std::span<const uint8_t> data);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class EntryKind
    {
        Queue,
        TeamRoom,
    };
    struct Entry
    {
        EntryKind kind = EntryKind::Queue;
        PlayMode playMode = PlayMode::NONE;
        int64_t userNum = 0;
        int32_t rankPoint = 0;
        int32_t difficulty = 0;
        std::string nickname;
        bool host = false;

        static Entry Queue(PlayMode playMode, int64_t userNum, int32_t rankPoint, int32_t difficulty);
        static Entry TeamRoom(int64_t userNum, const std::string& nickname, int32_t rankPoint, int32_t difficulty,
                              bool host);
    };

    void StartEntry(Entry entry, std::shared_ptr<Morwick::Http::HttpRequest> request);
    void OnEntryAnswer(const Entry& entry, const IngameRequestResult& answer);
    void SetStatus(MatchingStatus status);

    engine::Routine ConnectRoutine(std::string url, std::function<void()> onConnect);
    engine::Routine PingRoutine();
    engine::Routine WaitReply(std::shared_ptr<MatchingRequest> request, Response response);
    engine::Routine DelayedExit(double seconds, bool onlyWhileWaitingExit, std::function<void()> callback);

    void Subscribe(Morwick::WebSocket::WebSocket& ws);
    void Unsubscribe(Morwick::WebSocket::WebSocket& ws);
    void OnOpen(Morwick::WebSocket::WebSocket& ws);
    void OnText(Morwick::WebSocket::WebSocket& ws, std::string_view text);
    void OnBinary(Morwick::WebSocket::WebSocket& ws, const engine::ByteArray& data);
    void OnError(Morwick::WebSocket::WebSocket& ws, const std::exception& error);
    void OnClosed(Morwick::WebSocket::WebSocket& ws, bool wasClean, Morwick::WebSocket::WebSocketStatusCodes code,
                  const std::string& reason);
    // Releases the connection: clears inst, fails the pending requests ("WebSocket is closed"),
    // unsubscribes (so a release of our own never reaches the close handler), closes the
    // WebSocket when asked and drops it.
    void ReleaseWebSocket(bool close);
    [[nodiscard]] bool IsOpen() const;

    void HandleMessage(WebSocketMessage message);
    void HandleNotification(const WebSocketMessage& message);

    void EnterMatching(PlayMode playMode);
    void EnterPrepareRoom();
    void HandOver(const std::string& roomKey, const std::string& host);
    // The reply-code table of a failed EnterMatching, PrepareMatching, StartMatching or
    // ExitMatching, then Close().
    void OnRequestFailed(const MatchingRequest& request);
    // The disconnection box; its closing changes to the start scene.
    void ShowDisconnected();

    static inline engine::Ref<MatchingSocket> _instance;
    static inline int64_t _lastRequestId = 0;

    MatchingStatus _matchingStatus = MatchingStatus::Idle;
    MatchingSocketState _state = MatchingSocketState::Unconnected;
    std::deque<std::string> _chatQueue;
    std::deque<std::shared_ptr<MatchingRequest>> _requests;
    // Shared so that a call into the socket holds it while the socket's own events release it.
    std::shared_ptr<Morwick::WebSocket::WebSocket> _ws;
    engine::Routine _connectRoutine;
    engine::Routine _pingRoutine;
    // The message bound of the current WebSocket, applied to inflated frames too.
    int64_t _maxMessageBytes;
    bool _closed = false;

public:
    MatchingSocket();
    ~MatchingSocket() override;
};
