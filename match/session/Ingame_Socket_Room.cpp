/*
 * Gets the player onto a match server and into a room. Private and scenario rooms first ask the
 * web API for a seat through AskSeat; ready, tutorial and matched rooms are handed theirs by the
 * caller. From there EnterRoom connects and sends the room request once the line is up. Good
 * replies end in HandlePrivateRoom, in OnMatchedRoom or, for a tutorial, directly in StartRoom. An
 * entry's true result says only that the work has begun: later failures are shown to the player,
 * not returned.
 */
#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "match/GuideSeams.h"
#include "match/LobbySeams.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/session/IngameAction.h"
#include "match/session/IngameRequestFailed.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/Socket_Notification.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/IngameApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/ScenarioApi.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

// Handed to each ShowLoading call below; the replies hide the overlay themselves.
constexpr double kEntryLoadingSeconds = 10.0;

// Looked up at each use instead of being kept, because the room may come into being in the middle
// of an entry, as in HandlePrivateRoom.
IMatchWaitingRoom* WaitingRoom()
{
    return LobbySeams::Lobby().WaitingRoom();
}

// An entry endpoint refused or failed: the server's message under "실패"; the socket object stays.
void ShowSeatFailure(const std::string& operation, const std::string& message)
{
    IApiErrorPresenter& ui = IApiErrorPresenter::Current();
    // Hidden before the box is shown, so that the overlay does not stay up along with it.
    ui.HideLoading();
    QeLogger::LogError("[Ingame_Socket." + operation + "] " + message);
    ApiBox box;
    box.message = message;
    box.title = LocalizationDB::Dynamic("실패");
    box.kind = ApiBoxKind::OK;
    ui.ShowBox(std::move(box));
}

// Asks an entry endpoint for a seat, then hands it to the facade, when the facade still lives.
// The central handling keeps the server's own codes; an HTTP failure is the entry's box alone.
void AskSeat(const std::string& operation, std::shared_ptr<Morwick::Http::HttpRequest> request,
             Ingame_Socket& socket, std::function<void(Ingame_Socket&, const IngameRequestResult&)> onSeat)
{
    // The answer arrives later, when the socket object may be gone, so only a Ref to it is kept.
    engine::Ref<Ingame_Socket> self(&socket);
    auto answer =
        [operation, self, onSeat = std::move(onSeat)](const std::optional<RequestDelegateError>& error,
                                                      std::shared_ptr<IngameRequestResult> result)
    {
        // Checked before the facade is looked up: the failure box needs only the entry's name, so
        // it appears even when the socket object is gone.
        if (error || result == nullptr)
        {
            ShowSeatFailure(operation, error ? error->message : std::string("no seat in the answer"));
            return;
        }
        Ingame_Socket* facade = self.Get();
        if (facade == nullptr)
        {
            QeLogger::LogWarning("[Ingame_Socket." + operation +
                                 "] the socket object is gone; the seat is dropped");
            // With the facade gone no room request will follow, so the overlay has to be hidden
            // here.
            IApiErrorPresenter::Current().HideLoading();
            return;
        }
        // The seat is passed by reference and belongs to this answer, so the entries copy its key
        // into their connect callback before they return.
        onSeat(*facade, *result);
    };
    (void)RequestDelegate::request<IngameRequestResult>(std::move(request), false, std::move(answer));
}

// The room requests, as action rows: the tag is the entry's name, under which a refusal is reported.
namespace RoomActions
{
inline constexpr IngameAction CreatePrivateRoom{IngameCatalogue::CreateRoom, "CreatePrivateRoom"};
inline constexpr IngameAction JoinPrivateRoom{IngameCatalogue::JoinRoom, "JoinPrivateRoom"};
// Sends the same call as a private room; the separate tag makes a refusal name the entry that was
// really used.
inline constexpr IngameAction JoinScenario{IngameCatalogue::CreateRoom, "JoinScenario"};
inline constexpr IngameAction CreateReadyRoom{IngameCatalogue::CreateReadyRoom, "CreateReadyRoom"};
inline constexpr IngameAction JoinReadyRoom{IngameCatalogue::JoinReadyRoom, "JoinReadyRoom"};
inline constexpr IngameAction CreateTutorialRoom{IngameCatalogue::CreateTutorialRoom, "CreateTutorialRoom"};
// Sent by its entry directly and not through SendRoomRequest, whose failure step would close the
// client.
inline constexpr IngameAction JoinMatchedRoom{IngameCatalogue::JoinMatchedRoom, "JoinMatchedRoom"};
inline constexpr IngameAction StartRoom{IngameCatalogue::StartRoom, "StartRoom"};
} // namespace RoomActions

// A create or join request: every reply hides the loading overlay; a good one runs `onGood`; a
// refused one is reported under the row's tag and closes the match client.
template <class Call, class... A>
void SendRoomRequest(const IngameAction<Call>& action, Ingame_Socket& facade,
                     std::function<void(Ingame_Socket&, const typename Call::ResultType&)> onGood,
                     const A&... args)
{
    using R = typename Call::ResultType;
    (void)action.Send(facade,
                      {.always = [](Ingame_Socket&) { IApiErrorPresenter::Current().HideLoading(); },
                       .succeeded = [onGood = std::move(onGood)](Ingame_Socket& socket, R& reply)
                       { onGood(socket, reply); },
                       .failed =
                           [](Ingame_Socket& socket)
                       {
                           // A refused room leaves nothing to do on this connection, so it is
                           // closed here. The client may already be missing, hence the check.
                           if (IngameClient* client = socket.p_ingameClient())
                               client->Close();
                       }},
                      args...);
}

// The flag concerns this player, while nick and number name whoever observes. If the reply names
// user 7, user 7 gets true and the others get false, but all of them learn the nick.
template <class R> Ingame_Socket::ObserverInfo ObserverOf(const R& reply)
{
    Ingame_Socket::ObserverInfo info;
    info.isObserver = Ingame_Socket::SetObserver(reply.observerNickName, reply.observerUserNum);
    info.observerNick = reply.observerNickName;
    info.observerUserNum = reply.observerUserNum;
    return info;
}

} // namespace

// ---- Shared steps ----

Ingame_Socket* Ingame_Socket::EntrySocket(const char* operation)
{
    // Only the lobby's socket is accepted, with no fallback to the global instance as in
    // StartRejoinRoom. The operation name serves the log alone.
    Ingame_Socket* socket = LobbySeams::Lobby().MatchSocket();
    if (socket == nullptr)
        QeLogger::LogError(std::string("[Ingame_Socket] ") + operation + " without a match socket object");
    return socket;
}

// Without a match client nothing is connected and the callback does not run; the log is the only
// trace.
void Ingame_Socket::ConnectBattle(const std::string& address, std::function<void()> onConnect)
{
    IngameClient* client = ingameClientComp.Get();
    if (client == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.ConnectBattle] the socket object has no match client");
        return;
    }
    client->Connect(address, std::move(onConnect));
}

// Stores nothing: it answers whether the signed-in user is the named observer. A number of 0 or an
// empty nick means that the room has no observer, and a missing user gives false.
bool Ingame_Socket::SetObserver(const std::string& observerNickname, int64_t observerUserNum)
{
    if (observerUserNum == 0 || observerNickname.empty())
        return false;
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr && user->userNum == observerUserNum;
}

void Ingame_Socket::EnterRoom(std::string connectedLine, const std::string& address,
                              std::function<void(Ingame_Socket&)> sendRoomRequest)
{
    // The room request needs an open connection, so it is packed into the connect callback
    // together with the line to log, and is dropped if the facade is gone by then.
    engine::Ref<Ingame_Socket> self(this);
    auto onConnect = [self, connectedLine = std::move(connectedLine), send = std::move(sendRoomRequest)]
    {
        Ingame_Socket* facade = self.Get();
        if (facade == nullptr)
            return;
        QeLogger::Log(connectedLine);
        send(*facade);
    };
    ConnectBattle(address, std::move(onConnect));
}

template <class R>
Ingame_Socket::RoomGood<R> Ingame_Socket::WaitingRoomOf(std::string requestedRoomKey, PlayMode playMode,
                                                        bool withObserver)
{
    // Builds the step that opens the waiting room from a good reply. Everything is captured by
    // value, because it runs long after the entry has returned.
    return [requestedRoomKey = std::move(requestedRoomKey), playMode, withObserver](Ingame_Socket& socket,
                                                                                    const R& reply)
    {
        std::string roomKey = requestedRoomKey;
        // Decided per reply type at compile time: a reply that carries a room key replaces the
        // requested one. Creating passes an empty key and relies on this; joining keeps its own
        // key where the reply type has none.
        if constexpr (requires { reply.roomKey; })
            roomKey = reply.roomKey;
        // Both sides of the choice are compiled, so a reply type needs the observer fields even
        // when withObserver is false.
        const ObserverInfo observer = withObserver ? ObserverOf(reply) : ObserverInfo{};
        socket.HandlePrivateRoom(reply.characters, reply.userPerkListMap, reply.userTitleListMap,
                                 reply.userMatchingCardListMap, roomKey, playMode, observer);
    };
}

// Remembers the seat for this entry. A chatBlock of nullopt, as scenario and tutorial rooms pass,
// leaves the lobby's chat setting as it was.
void Ingame_Socket::KeepSeat(const M::IngameServerInfo& seat, std::optional<bool> chatBlock)
{
    _battleSeatKey = seat.battleSeatKey;
    _battleHost = seat.address;
    if (chatBlock)
        LobbySeams::Lobby().SetRoomChatBlocked(*chatBlock);
}

// ---- Entries ----

bool Ingame_Socket::CreatePrivateRoom(M::BattleOptionParam battleOption, PlayMode playMode)
{
    // The socket is checked before the overlay goes up, since without it no answer would come to
    // hide it again.
    Ingame_Socket* socket = EntrySocket("CreatePrivateRoom");
    if (socket == nullptr)
        return false;
    // Stays up across the seat request, the connection and the room request; a seat failure or the
    // room's reply hides it.
    IApiErrorPresenter::Current().ShowLoading(kEntryLoadingSeconds);
    AskSeat("CreatePrivateRoom", IngameApi::RequestCreatePrivateRoom(battleOption, playMode), *socket,
            [playMode](Ingame_Socket& facade, const IngameRequestResult& seat)
            {
                // Kept before connecting, so the facade already holds the seat and the chat
                // setting when the room replies.
                facade.KeepSeat(seat.ingameServerInfo, seat.isChatRestricted);
                facade.EnterRoom(
                    "Connected", seat.ingameServerInfo.address,
                    [seatKey = seat.ingameServerInfo.battleSeatKey, playMode](Ingame_Socket& entered)
                    {
                        // The requested key is empty because the server names a new room; the true
                        // asks for the reply's observer to be read.
                        SendRoomRequest(RoomActions::CreatePrivateRoom, entered,
                                        WaitingRoomOf<M::CreatePrivateRoomResult>({}, playMode, true),
                                        seatKey, playMode);
                    });
            });
    return true;
}

bool Ingame_Socket::JoinPrivateRoom(M::BattleOptionParam battleOption, const std::string& roomKey,
                                    PlayMode playMode)
{
    Ingame_Socket* socket = EntrySocket("JoinPrivateRoom");
    if (socket == nullptr)
        return false;
    const QePlayerInfo& player = QePlayerInfo::Instance();
    // An invited player must look for the room in the region the invitation names, so the location
    // is replaced before the request is built. Without an invitation, or with an absent or empty
    // region, the caller's choice stands.
    if (player.p_Invited && player.p_invitationRegion && !player.p_invitationRegion->empty())
        battleOption.SetLocation(*player.p_invitationRegion);
    // Stored here because KeepSeat takes over only the seat key, the address and the chat setting.
    socket->_roomKey = roomKey;
    AskSeat("JoinPrivateRoom", IngameApi::RequestJoinPrivateRoom(battleOption, playMode, roomKey), *socket,
            [playMode, roomKey](Ingame_Socket& facade, const IngameRequestResult& seat)
            {
                facade.KeepSeat(seat.ingameServerInfo, seat.isChatRestricted);
                facade.EnterRoom(
                    "Connected", seat.ingameServerInfo.address,
                    [seatKey = seat.ingameServerInfo.battleSeatKey, playMode, roomKey](Ingame_Socket& entered)
                    {
                        // The room key comes before the seat key in this request. JoinReadyRoom
                        // sends them the other way round, so the arguments must not be copied from
                        // one to the other.
                        SendRoomRequest(RoomActions::JoinPrivateRoom, entered,
                                        WaitingRoomOf<M::JoinPrivateRoomResult>(roomKey, playMode, true),
                                        roomKey, seatKey);
                    });
            });
    return true;
}

bool Ingame_Socket::JoinScenario(int32_t taskNum, PlayMode playMode)
{
    Ingame_Socket* socket = EntrySocket("JoinScenario");
    if (socket == nullptr)
        return false;
    // Only the task number goes into the seat request. The play mode is used afterwards, in the
    // room request and for the waiting room.
    AskSeat("JoinScenario", ScenarioApi::kScenarioStart.Send({taskNum}), *socket,
            [playMode](Ingame_Socket& facade, const IngameRequestResult& seat)
            {
                facade.KeepSeat(seat.ingameServerInfo, std::nullopt);
                facade.EnterRoom(
                    "Connected", seat.ingameServerInfo.address,
                    [seatKey = seat.ingameServerInfo.battleSeatKey, playMode](Ingame_Socket& entered)
                    {
                        // Uses the reply type of a private room but passes false, so an observer
                        // named in the reply is ignored.
                        SendRoomRequest(RoomActions::JoinScenario, entered,
                                        WaitingRoomOf<M::CreatePrivateRoomResult>({}, playMode, false),
                                        seatKey, playMode);
                    });
            });
    return true;
}

bool Ingame_Socket::CreateReadyRoom(const M::BroadcastReadyRoom& readyRoom,
                                    const M::IngameServerInfo& serverInfo, PlayMode playMode,
                                    bool isChatRestricted)
{
    Ingame_Socket* socket = EntrySocket("CreateReadyRoom");
    if (socket == nullptr)
        return false;
    // The caller already holds the seat, so there is no web request and the connection starts at
    // once.
    socket->KeepSeat(serverInfo, isChatRestricted);
    // Clears what an earlier guided match may have left. Otherwise GetGameResult would show a
    // tutorial result without asking the server.
    GuidedMatch::isScripted = false;
    socket->EnterRoom("ReadyRoom Connected", serverInfo.address,
                      [seatKey = serverInfo.battleSeatKey, readyRoom, playMode](Ingame_Socket& entered)
                      {
                          SendRoomRequest(RoomActions::CreateReadyRoom, entered,
                                          WaitingRoomOf<M::CreateReadyRoomResult>({}, playMode, true),
                                          seatKey, readyRoom);
                      });
    return true;
}

bool Ingame_Socket::JoinReadyRoom(const M::IngameServerInfo& serverInfo, const std::string& roomKey,
                                  PlayMode playMode, bool isChatRestricted)
{
    Ingame_Socket* socket = EntrySocket("JoinReadyRoom");
    if (socket == nullptr)
        return false;
    socket->KeepSeat(serverInfo, isChatRestricted);
    // Kept for the facade, while the callback below carries its own copy for the request and the
    // waiting room.
    socket->_roomKey = roomKey;
    GuidedMatch::isScripted = false;
    socket->EnterRoom("ReadyRoom Connected", serverInfo.address,
                      [seatKey = serverInfo.battleSeatKey, roomKey, playMode](Ingame_Socket& entered)
                      {
                          // Here the seat key comes first, followed by the room key.
                          SendRoomRequest(RoomActions::JoinReadyRoom, entered,
                                          WaitingRoomOf<M::JoinReadyRoomResult>(roomKey, playMode, true),
                                          seatKey, roomKey);
                      });
    return true;
}

bool Ingame_Socket::CreateTutorialRoom(int32_t tutorialNum, PlayMode playMode,
                                       const std::optional<M::IngameServerInfo>& serverInfo)
{
    (void)tutorialNum;
    Ingame_Socket* socket = EntrySocket("CreateTutorialRoom");
    if (socket == nullptr)
        return false;
    // Refused before a field is changed or a connection opened, so the previous entry's data stays
    // intact.
    if (!serverInfo)
    {
        QeLogger::LogError("IngameServerInfo is null.");
        return false;
    }
    socket->KeepSeat(*serverInfo, std::nullopt);
    socket->EnterRoom("Connected", serverInfo->address,
                      [seatKey = serverInfo->battleSeatKey, playMode](Ingame_Socket& entered)
                      {
                          // Takes the place of WaitingRoomOf as the step for a good reply: the
                          // room is started with the key the server just gave it, and
                          // HandlePrivateRoom is not involved.
                          RoomGood<M::CreatePrivateRoomResult> start =
                              [](Ingame_Socket& facade, const M::CreatePrivateRoomResult& reply)
                          {
                              // A tutorial match starts without a waiting room.
                              IApiErrorPresenter::Current().ShowLoading(kEntryLoadingSeconds);
                              facade.StartRoom(reply.roomKey);
                          };
                          SendRoomRequest(RoomActions::CreateTutorialRoom, entered, std::move(start), seatKey,
                                          playMode);
                      });
    return true;
}

bool Ingame_Socket::JoinMatchedRoom(bool isRejoin, int64_t userNum, const std::string& roomKey,
                                    const std::string& battleHost, const std::string& battleSeatKey)
{
    Ingame_Socket* socket = EntrySocket("JoinMatchedRoom");
    if (socket == nullptr)
        return false;
    // Everything needed is already known, so the fields are set directly and not through KeepSeat;
    // the lobby's chat setting is not touched on this path.
    socket->_entry = Entry::JoinMatched;
    socket->_isRejoin = isRejoin;
    socket->_userNum = userNum;
    socket->_roomKey = roomKey;
    socket->_battleHost = battleHost;
    socket->_battleSeatKey = battleSeatKey;
    // The room and seat keys admit the player to the room: they stay out of the log.
    QeLogger::Log("[Ingame_Socket] JoinMatchedRoom host " + battleHost);
    // The rejoin flag travels on as fromTitle and decides in OnMatchedRoom whether the game counts
    // as started.
    socket->EnterRoom(
        "Connected", battleHost,
        [fromTitle = isRejoin, userNum, roomKey, battleSeatKey](Ingame_Socket& entered)
        {
            (void)RoomActions::JoinMatchedRoom.Send(
                entered,
                {.succeeded = [fromTitle](Ingame_Socket& facade, M::JoinMatchedRoomResult& reply)
                 { facade.OnMatchedRoom(fromTitle, reply); },
                 .failed =
                     [](Ingame_Socket&)
                 {
                     // The client stays open: the failure handling decides where the player goes.
                     IApiErrorPresenter::Current().HideLoading();
                     // The scenario was loaded for a room that the player does not enter, so it is
                     // forgotten.
                     ScenarioLoader::Clear();
                 }},
                userNum, roomKey, battleSeatKey);
        });
    return true;
}

// Prepares the facade for the matched game: opens the result latch, starts the ping, shows the
// arriving players and starts the notification routine.
void Ingame_Socket::OnMatchedRoom(bool fromTitle, const M::JoinMatchedRoomResult& reply)
{
    EventLogger::Instance().NewUserEvent(EventLogger::NewUserEventType::BattleJoin);
    QeLogger::Log("[JoinMatchedRoom]");
    // An earlier match may have left the latch closed, and GameResultRoutine would then return
    // without fetching this match's result.
    BanExitResult = false;
    // A fresh match gives true and one resumed from the title gives false, the same value
    // RejoinScene sets in that case.
    fStartGame = !fromTitle;
    StartPing();
    const auto mode = static_cast<PlayMode>(reply.GetBattleMode());
    // Only team modes report to the matching indicator. One that is missing or not waiting is
    // logged, and the entry goes on.
    if (PlayModeExtension::IsTeamMode(mode))
    {
        IMatchMatchingIndicator* matching = LobbySeams::Lobby().MatchingIndicator();
        if (matching != nullptr && matching->IsMatching())
            matching->OnMatchFound();
        else
            QeLogger::LogError(
                "[Ingame_Socekt.Lobby.JoinMatchedRoom] Lobby_WaitingMatch.inst is not waiting");
    }
    // Without a character list the waiting room is left alone, but the notification routine still
    // starts.
    if (reply.characters)
    {
        // The room fills as the matched mode's: a queued match shows its cards with the arrival.
        if (IMatchWaitingRoom* waiting = WaitingRoom())
        {
            waiting->OpenWithPlayMode(mode);
            waiting->ShowPlayers(reply.characters, reply.myTeamNumber, reply.userPerkListMap,
                                 reply.userTitleListMap, reply.userMatchingCardListMap);
        }
    }
    // The false means that a player entering by this path gets the notification component of a
    // player, not of an observer.
    Notification(mode, false);
}

// ---- The waiting room ----

void Ingame_Socket::HandlePrivateRoom(const std::optional<std::vector<M::Character>>& characters,
                                      const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                                      const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
                                      const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap,
                                      const std::string& roomKey, PlayMode playMode,
                                      const ObserverInfo& observerInfo)
{
    // Opens the result latch for the coming match, as the matched and rejoin paths do.
    BanExitResult = false;
    QeSoundManager& sound = QeSoundManager::Instance();
    sound.StopBgm();
    sound.PlayFx(QeE_SOUND_FX_TYPE::WAITROOM_READY);
    QeUIManager& ui = QeUIManager::Instance();
    ui.SetReservationScene();

    const bool observed =
        observerInfo.isObserver || (!observerInfo.observerNick.empty() && observerInfo.observerUserNum != 0);
    // Points into the character list, which outlives this call's use of it. It stays null when the
    // list is absent or nobody is marked as host; the room is then shown with an empty nick and
    // number 0.
    const M::Character* host = nullptr;
    if (characters)
    {
        auto found = std::find_if(characters->begin(), characters->end(),
                                  [](const M::Character& character) { return character.host; });
        if (found != characters->end())
            host = &*found;
    }
    // Sets the mode and names the owner: the observer if the room has one, whoever is looking, and
    // otherwise the host. It may run before or after the screen change, so it captures by
    // reference and is used only within this call.
    auto showOwner = [&](IMatchWaitingRoom& waiting)
    {
        waiting.OpenWithPlayMode(playMode);
        if (observed)
            waiting.ShowObservingHost(observerInfo.observerNick, observerInfo.observerUserNum);
        else
            waiting.ShowHost(host != nullptr ? host->userNickname : std::string(),
                             host != nullptr ? host->userNum : 0);
    };
    // Remembered so that the room found after the screen change can be compared with it.
    IMatchWaitingRoom* before = WaitingRoom();
    if (before != nullptr)
        showOwner(*before);
    ui.ChangeScene(QeE_UI_SCENE::L_GameWaiting, PlayModeExtension::IsTeamMode(playMode)
                                                    ? QeE_UI_PART::L_GameWaiting_Team
                                                    : QeE_UI_PART::L_GameWaiting_Normal);
    // The screen change makes the room when the scene had none yet.
    IMatchWaitingRoom* waiting = WaitingRoom();
    if (waiting == nullptr)
        QeLogger::LogError("[Ingame_Socket.HandlePrivateRoom] there is no waiting room to open");
    else
    {
        // A room that was there before has already been set up. If there was none and the change
        // created one, the pointers differ and it gets its owner now, once.
        if (waiting != before)
            showOwner(*waiting);
        // Follows the mode and owner, so the players are placed in a room that is already open.
        // The 0 stands where OnMatchedRoom passes the player's own team number.
        waiting->ShowPlayers(characters, 0, perkList, userTitleListMap, userMatchingCardListMap);
        waiting->EnterRoomStatus(QeE_STATE::WAIT);
        waiting->ShowRoomCode(roomKey);
    }
    IApiErrorPresenter::Current().HideLoading();
    // From here on the steps run even when no waiting room was found, so the overlay is hidden and
    // the ping started in either case.
    LobbySeams::Lobby().KeepPrivateRoomKey(roomKey);
    fStartGame = true;
    StartPing();
    // Passes whether this player observes, not whether the room has an observer, so the other
    // players keep the component of a player.
    Notification(playMode, observerInfo.isObserver);
}

void Ingame_Socket::Notification(PlayMode mode, bool observer)
{
    // The component is created on the first call and reused afterwards. Its kind is therefore
    // fixed by the mode and role of that first call for as long as it stays set.
    Socket_Notification* component = p_notification();
    if (component == nullptr)
    {
        // Tested before the team mode, so an observer of a team match still gets the observer's
        // component.
        if (observer)
            component = Owner()->AddComponent<Observer_Socket_Notification>();
        else if (PlayModeExtension::IsTeamMode(mode))
            component = Owner()->AddComponent<Team_Socket_Notification>();
        else
            component = Owner()->AddComponent<Ingame_Socket_Notification>();
        SetNotification(component);
    }
    // Started on each call, also for a component that already exists, because a rejoin comes
    // through here again.
    StartRoutine(component->Notification());
}

void Ingame_Socket::StartRoom(const std::string& roomKey)
{
    // Checked before the overlay goes up: without a client there would be no reply to hide it.
    if (ingameClientComp.Get() == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.StartRoom] the socket object has no match client");
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(kEntryLoadingSeconds);
    (void)RoomActions::StartRoom.Send(
        *this,
        {.always = [](Ingame_Socket&) { IApiErrorPresenter::Current().HideLoading(); },
         .succeeded = [](Ingame_Socket&, IngameNoResult&) { QeLogger::Log("[StartRoom] Success"); },
         .failed =
             [](Ingame_Socket&)
         {
             // Lifts the block on the start control, so that the start can be requested again
             // after a refusal.
             if (IMatchWaitingRoom* waiting = WaitingRoom())
                 waiting->BlockStartWhileRequested(false);
         }},
        roomKey);
}
