#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/session/IngameRequestFailed.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/Socket_Notification.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/IngameApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/ScenarioApi.h"
#include "resources/sound/QeSoundManager.h"
#include "scenario/ScenarioLoader.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

constexpr double kEntryLoadingSeconds = 10.0;

QeUIL_GameWaiting* WaitingRoom()
{
    return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
}

// An entry endpoint refused or failed: the server's message under "실패"; the socket object stays.
void ShowSeatFailure(const std::string& operation, const std::string& message)
{
    IApiErrorPresenter& ui = IApiErrorPresenter::Current();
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
    engine::Ref<Ingame_Socket> self(&socket);
    auto answer = [operation, self, onSeat = std::move(onSeat)](const std::optional<RequestDelegateError>& error,
                                                                std::shared_ptr<IngameRequestResult> result)
    {
        if (error || result == nullptr)
        {
            ShowSeatFailure(operation, error ? error->message : std::string("no seat in the answer"));
            return;
        }
        Ingame_Socket* facade = self.Get();
        if (facade == nullptr)
        {
            QeLogger::LogWarning("[Ingame_Socket." + operation + "] the socket object is gone; the seat is dropped");
            IApiErrorPresenter::Current().HideLoading();
            return;
        }
        onSeat(*facade, *result);
    };
    (void)RequestDelegate::request<IngameRequestResult>(std::move(request), false, std::move(answer));
}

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
    Ingame_Socket* socket = QeNetworkManager::Instance().p_socket();
    if (socket == nullptr)
        QeLogger::LogError(std::string("[Ingame_Socket] ") + operation + " without a match socket object");
    return socket;
}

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

bool Ingame_Socket::SetObserver(const std::string& observerNickname, int64_t observerUserNum)
{
    if (observerUserNum == 0 || observerNickname.empty())
        return false;
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr && user->userNum == observerUserNum;
}

template <class R>
void Ingame_Socket::EnterRoom(std::string tag, std::string connectedLine, const std::string& address,
                              RoomSend<R> send, RoomGood<R> onGood)
{
    engine::Ref<Ingame_Socket> self(this);
    auto onConnect = [self, tag = std::move(tag), connectedLine = std::move(connectedLine), send = std::move(send),
                      onGood = std::move(onGood)]
    {
        Ingame_Socket* facade = self.Get();
        if (facade == nullptr)
            return;
        QeLogger::Log(connectedLine);
        IngameClient* client = facade->ingameClientComp.Get();
        if (client == nullptr)
        {
            QeLogger::LogError("[Ingame_Socket." + tag + "] the match client is gone");
            return;
        }
        auto reply = [self, tag, onGood](const std::shared_ptr<IngameRequest>& request, std::shared_ptr<R> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            Ingame_Socket* socket = self.Get();
            if (socket == nullptr)
                return;
            if (result == nullptr)
            {
                IngameRequestFailed::DebugIngameRequestFailed(socket, request, tag);
                if (IngameClient* matchClient = socket->ingameClientComp.Get())
                    matchClient->Close();
                return;
            }
            onGood(*socket, *result);
        };
        (void)send(*client, std::move(reply));
    };
    ConnectBattle(address, std::move(onConnect));
}

template <class R>
Ingame_Socket::RoomGood<R> Ingame_Socket::WaitingRoomOf(std::string requestedRoomKey, PlayMode playMode,
                                                        bool withObserver)
{
    return [requestedRoomKey = std::move(requestedRoomKey), playMode, withObserver](Ingame_Socket& socket,
                                                                                    const R& reply)
    {
        std::string roomKey = requestedRoomKey;
        if constexpr (requires { reply.roomKey; })
            roomKey = reply.roomKey;
        const ObserverInfo observer = withObserver ? ObserverOf(reply) : ObserverInfo{};
        socket.HandlePrivateRoom(reply.characters, reply.userPerkListMap, reply.userTitleListMap,
                                 reply.userMatchingCardListMap, roomKey, playMode, observer);
    };
}

void Ingame_Socket::KeepSeat(const M::IngameServerInfo& seat, std::optional<bool> chatBlock)
{
    _battleSeatKey = seat.battleSeatKey;
    _battleHost = seat.address;
    if (chatBlock)
        QeUIL_GameWaiting::p_isBlockChat = *chatBlock;
}

// ---- Entries ----

bool Ingame_Socket::CreatePrivateRoom(M::BattleOptionParam battleOption, PlayMode playMode)
{
    Ingame_Socket* socket = EntrySocket("CreatePrivateRoom");
    if (socket == nullptr)
        return false;
    IApiErrorPresenter::Current().ShowLoading(kEntryLoadingSeconds);
    AskSeat("CreatePrivateRoom", IngameApi::RequestCreatePrivateRoom(battleOption, playMode), *socket,
            [playMode](Ingame_Socket& facade, const IngameRequestResult& seat)
            {
                facade.KeepSeat(seat.ingameServerInfo, seat.isChatRestricted);
                const std::string seatKey = seat.ingameServerInfo.battleSeatKey;
                facade.EnterRoom<M::CreatePrivateRoomResult>(
                    "CreatePrivateRoom", "Connected", seat.ingameServerInfo.address,
                    [seatKey, playMode](IngameClient& client, Response<M::CreatePrivateRoomResult> reply)
                    { return client.Request(IngameCatalogue::CreateRoom, std::move(reply), seatKey, playMode); },
                    WaitingRoomOf<M::CreatePrivateRoomResult>({}, playMode, true));
            });
    return true;
}

bool Ingame_Socket::JoinPrivateRoom(M::BattleOptionParam battleOption, const std::string& roomKey, PlayMode playMode)
{
    Ingame_Socket* socket = EntrySocket("JoinPrivateRoom");
    if (socket == nullptr)
        return false;
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (player.p_Invited && player.p_invitationRegion && !player.p_invitationRegion->empty())
        battleOption.SetLocation(*player.p_invitationRegion);
    socket->_roomKey = roomKey;
    AskSeat("JoinPrivateRoom", IngameApi::RequestJoinPrivateRoom(battleOption, playMode, roomKey), *socket,
            [playMode, roomKey](Ingame_Socket& facade, const IngameRequestResult& seat)
            {
                facade.KeepSeat(seat.ingameServerInfo, seat.isChatRestricted);
                const std::string seatKey = seat.ingameServerInfo.battleSeatKey;
                facade.EnterRoom<M::JoinPrivateRoomResult>(
                    "JoinPrivateRoom", "Connected", seat.ingameServerInfo.address,
                    [seatKey, roomKey](IngameClient& client, Response<M::JoinPrivateRoomResult> reply)
                    { return client.Request(IngameCatalogue::JoinRoom, std::move(reply), roomKey, seatKey); },
                    WaitingRoomOf<M::JoinPrivateRoomResult>(roomKey, playMode, true));
            });
    return true;
}

bool Ingame_Socket::JoinScenario(int32_t taskNum, PlayMode playMode)
{
    Ingame_Socket* socket = EntrySocket("JoinScenario");
    if (socket == nullptr)
        return false;
    AskSeat("JoinScenario", ScenarioApi::kScenarioStart.Send({taskNum}), *socket,
            [playMode](Ingame_Socket& facade, const IngameRequestResult& seat)
            {
                facade.KeepSeat(seat.ingameServerInfo, std::nullopt);
                const std::string seatKey = seat.ingameServerInfo.battleSeatKey;
                facade.EnterRoom<M::CreatePrivateRoomResult>(
                    "JoinScenario", "Connected", seat.ingameServerInfo.address,
                    [seatKey, playMode](IngameClient& client, Response<M::CreatePrivateRoomResult> reply)
                    { return client.Request(IngameCatalogue::CreateRoom, std::move(reply), seatKey, playMode); },
                    WaitingRoomOf<M::CreatePrivateRoomResult>({}, playMode, false));
            });
    return true;
}

bool Ingame_Socket::CreateReadyRoom(const M::BroadcastReadyRoom& readyRoom, const M::IngameServerInfo& serverInfo,
                                    PlayMode playMode, bool isChatRestricted)
{
    Ingame_Socket* socket = EntrySocket("CreateReadyRoom");
    if (socket == nullptr)
        return false;
    socket->KeepSeat(serverInfo, isChatRestricted);
    QeTutorialManager::isTutorial = false;
    const std::string seatKey = serverInfo.battleSeatKey;
    socket->EnterRoom<M::CreateReadyRoomResult>(
        "CreateReadyRoom", "ReadyRoom Connected", serverInfo.address,
        [seatKey, readyRoom](IngameClient& client, Response<M::CreateReadyRoomResult> reply)
        { return client.Request(IngameCatalogue::CreateReadyRoom, std::move(reply), seatKey, readyRoom); },
        WaitingRoomOf<M::CreateReadyRoomResult>({}, playMode, true));
    return true;
}

bool Ingame_Socket::JoinReadyRoom(const M::IngameServerInfo& serverInfo, const std::string& roomKey,
                                  PlayMode playMode, bool isChatRestricted)
{
    Ingame_Socket* socket = EntrySocket("JoinReadyRoom");
    if (socket == nullptr)
        return false;
    socket->KeepSeat(serverInfo, isChatRestricted);
    socket->_roomKey = roomKey;
    QeTutorialManager::isTutorial = false;
    const std::string seatKey = serverInfo.battleSeatKey;
    socket->EnterRoom<M::JoinReadyRoomResult>(
        "JoinReadyRoom", "ReadyRoom Connected", serverInfo.address,
        [seatKey, roomKey](IngameClient& client, Response<M::JoinReadyRoomResult> reply)
        { return client.Request(IngameCatalogue::JoinReadyRoom, std::move(reply), seatKey, roomKey); },
        WaitingRoomOf<M::JoinReadyRoomResult>(roomKey, playMode, true));
    return true;
}

bool Ingame_Socket::CreateTutorialRoom(int32_t tutorialNum, PlayMode playMode,
                                       const std::optional<M::IngameServerInfo>& serverInfo)
{
    (void)tutorialNum;
    Ingame_Socket* socket = EntrySocket("CreateTutorialRoom");
    if (socket == nullptr)
        return false;
    if (!serverInfo)
    {
        QeLogger::LogError("IngameServerInfo is null.");
        return false;
    }
    socket->KeepSeat(*serverInfo, std::nullopt);
    const std::string seatKey = serverInfo->battleSeatKey;
    socket->EnterRoom<M::CreatePrivateRoomResult>(
        "CreateTutorialRoom", "Connected", serverInfo->address,
        [seatKey, playMode](IngameClient& client, Response<M::CreatePrivateRoomResult> reply)
        { return client.Request(IngameCatalogue::CreateTutorialRoom, std::move(reply), seatKey, playMode); },
        [](Ingame_Socket& facade, const M::CreatePrivateRoomResult& reply)
        {
            // A tutorial match starts without a waiting room.
            IApiErrorPresenter::Current().ShowLoading(kEntryLoadingSeconds);
            facade.StartRoom(reply.roomKey);
        });
    return true;
}

bool Ingame_Socket::JoinMatchedRoom(bool isRejoin, int64_t userNum, const std::string& roomKey,
                                    const std::string& battleHost, const std::string& battleSeatKey)
{
    Ingame_Socket* socket = EntrySocket("JoinMatchedRoom");
    if (socket == nullptr)
        return false;
    socket->_entry = Entry::JoinMatched;
    socket->_isRejoin = isRejoin;
    socket->_userNum = userNum;
    socket->_roomKey = roomKey;
    socket->_battleHost = battleHost;
    socket->_battleSeatKey = battleSeatKey;
    // The room and seat keys admit the player to the room: they stay out of the log.
    QeLogger::Log("[Ingame_Socket] JoinMatchedRoom host " + battleHost);
    engine::Ref<Ingame_Socket> self(socket);
    socket->ConnectBattle(
        battleHost,
        [self, fromTitle = isRejoin, userNum, roomKey, battleSeatKey]
        {
            Ingame_Socket* facade = self.Get();
            IngameClient* client = facade != nullptr ? facade->ingameClientComp.Get() : nullptr;
            if (client == nullptr)
                return;
            QeLogger::Log("Connected");
            Response<M::JoinMatchedRoomResult> reply =
                [self, fromTitle](const std::shared_ptr<IngameRequest>& request,
                                  std::shared_ptr<M::JoinMatchedRoomResult> result)
            {
                if (Ingame_Socket* matched = self.Get())
                    matched->OnMatchedRoomReply(fromTitle, request, result);
            };
            (void)client->Request(IngameCatalogue::JoinMatchedRoom, std::move(reply), userNum, roomKey,
                                  battleSeatKey);
        });
    return true;
}

void Ingame_Socket::OnMatchedRoomReply(bool fromTitle, const std::shared_ptr<IngameRequest>& request,
                                       const std::shared_ptr<M::JoinMatchedRoomResult>& result)
{
    if (result == nullptr)
    {
        IApiErrorPresenter::Current().HideLoading();
        ScenarioLoader::Clear();
        // The client stays open: the failure handling decides where the player goes.
        IngameRequestFailed::DebugIngameRequestFailed(this, request, "JoinMatchedRoom");
        return;
    }
    EventLogger::Instance().NewUserEvent(EventLogger::NewUserEventType::BattleJoin);
    QeLogger::Log("[JoinMatchedRoom]");
    BanExitResult = false;
    fStartGame = !fromTitle;
    StartPing();
    const auto mode = static_cast<PlayMode>(result->GetBattleMode());
    if (PlayModeExtension::IsTeamMode(mode))
    {
        QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
        if (matching != nullptr && matching->IsWaiting(false))
            matching->OnSuccessMatching();
        else
            QeLogger::LogError("[Ingame_Socekt.Lobby.JoinMatchedRoom] Lobby_WaitingMatch.inst is not waiting");
    }
    if (result->characters)
    {
        if (QeUIL_GameWaiting* waiting = WaitingRoom())
            waiting->SetData_UserList(result->characters, result->myTeamNumber, result->userPerkListMap,
                                      result->userTitleListMap, result->userMatchingCardListMap);
    }
    Notification(mode, false);
}

// ---- The waiting room ----

void Ingame_Socket::HandlePrivateRoom(const std::optional<std::vector<M::Character>>& characters,
                                      const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                                      const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
                                      const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap,
                                      const std::string& roomKey, PlayMode playMode, const ObserverInfo& observerInfo)
{
    BanExitResult = false;
    QeSoundManager& sound = QeSoundManager::Instance();
    sound.StopBgm();
    sound.PlayFx(QeE_SOUND_FX_TYPE::WAITROOM_READY);
    QeUIManager& ui = QeUIManager::Instance();
    ui.SetReservationScene();

    QeUIL_GameWaiting* waiting = WaitingRoom();
    if (waiting == nullptr)
        QeLogger::LogError("[Ingame_Socket.HandlePrivateRoom] there is no waiting room to open");
    const bool observed = observerInfo.isObserver ||
                          (!observerInfo.observerNick.empty() && observerInfo.observerUserNum != 0);
    if (waiting != nullptr)
    {
        waiting->SetPlayMode(playMode);
        if (observed)
            waiting->SetObserver(true, observerInfo.observerNick, observerInfo.observerUserNum);
        else
        {
            const M::Character* host = nullptr;
            if (characters)
            {
                auto found = std::find_if(characters->begin(), characters->end(),
                                          [](const M::Character& character) { return character.host; });
                if (found != characters->end())
                    host = &*found;
            }
            waiting->SetOwner(true, host != nullptr ? host->userNickname : std::string(),
                              host != nullptr ? host->userNum : 0);
        }
    }
    ui.ChangeScene(QeE_UI_SCENE::L_GameWaiting, PlayModeExtension::IsTeamMode(playMode)
                                                    ? QeE_UI_PART::L_GameWaiting_Team
                                                    : QeE_UI_PART::L_GameWaiting_Normal);
    // The screen change may have made the room afresh.
    waiting = WaitingRoom();
    if (waiting != nullptr)
    {
        waiting->SetData_UserList(characters, 0, perkList, userTitleListMap, userMatchingCardListMap);
        waiting->p_waitRoomStatus(QeE_STATE::WAIT);
        waiting->SetRoomCode(roomKey);
    }
    IApiErrorPresenter::Current().HideLoading();
    QeNetworkManager::Instance().secretRoomKey = roomKey;
    fStartGame = true;
    StartPing();
    Notification(playMode, observerInfo.isObserver);
}

void Ingame_Socket::Notification(PlayMode mode, bool observer)
{
    Socket_Notification* component = p_notification();
    if (component == nullptr)
    {
        if (observer)
            component = Owner()->AddComponent<Observer_Socket_Notification>();
        else if (PlayModeExtension::IsTeamMode(mode))
            component = Owner()->AddComponent<Team_Socket_Notification>();
        else
            component = Owner()->AddComponent<Ingame_Socket_Notification>();
        SetNotification(component);
    }
    StartRoutine(component->Notification());
}

void Ingame_Socket::StartRoom(const std::string& roomKey)
{
    IngameClient* client = ingameClientComp.Get();
    if (client == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.StartRoom] the socket object has no match client");
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(kEntryLoadingSeconds);
    engine::Ref<Ingame_Socket> self(this);
    (void)client->Request(IngameCatalogue::StartRoom,
                          Response<IngameNoResult>(
                              [self](const std::shared_ptr<IngameRequest>& request, std::shared_ptr<IngameNoResult> result)
                              {
                                  IApiErrorPresenter::Current().HideLoading();
                                  if (result != nullptr)
                                  {
                                      QeLogger::Log("[StartRoom] Success");
                                      return;
                                  }
                                  if (QeUIL_GameWaiting* waiting = WaitingRoom())
                                      waiting->EnableBtnsForMatchingStart(false);
                                  if (Ingame_Socket* socket = self.Get())
                                      IngameRequestFailed::DebugIngameRequestFailed(socket, request, "StartRoom");
                              }),
                          roomKey);
}
