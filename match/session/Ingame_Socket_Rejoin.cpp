/*
 * Brings a player back into a running match, takes them out of one, and decides when a lost
 * connection is tried again. A rejoin passes through StartRejoinRoom, BeginRejoin, the connect
 * callback, ReJoinRoom, OnRejoined and RejoinScene, each step resting on the success of the one
 * before. A lost connection enters at Reconnect, which schedules a routine that waits for the
 * network, asks the web API for a running match and hands its host back to BeginRejoin. The
 * client's reconnecting flag ties these together: Reconnect sets it, and it is cleared when the
 * ready request is answered or an attempt fails and is counted again.
 */
#include "core/InternetReachabilityVerifier.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/WatchSeams.h"
#include "match/hud/CastingUI.h"
#include "match/hud/ConnectionPanels.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/IntroEffect.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/session/IngameAction.h"
#include "match/session/IngameRequestFailed.h"
#include "match/session/Ingame_Socket.h"
#include "match/session/Socket_Notification.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/BattleApi.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "services/QeGameManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <limits>

namespace
{

using Varnholt::Model::DeadReasonResult;
using Varnholt::Model::MyInfoData;

bool IsLoaded(QeE_GAMESCENE_TYPE scene)
{
    return QeGameManager::Instance().IsLoadedScene(scene);
}

void LoadScene(QeE_GAMESCENE_TYPE scene)
{
    QeGameManager::Instance().ChangeScene(scene);
}

// Takes the confirm type only to fit the message box's handler: whichever button closed the box,
// the start scene is loaded.
void LoadStartScene(QeE_MESSAGE_BOX_CONFIRM_TYPE)
{
    LoadScene(QeE_GAMESCENE_TYPE::StartScene);
}

// A box of two text keys; without a screen to show it on (no message box), only logged.
void KeyBox(const std::string& textKey, const std::string& titleKey, QeE_MESSAGE_BOX_TYPE type,
            Callback_MESSAGE_BOX handler)
{
    QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    if (box == nullptr)
    {
        // Returning here drops the handler, so a follow-up such as LoadStartScene runs only after
        // a box was really shown.
        QeLogger::LogError("[Ingame_Socket] no message box for \"" + textKey + "\"");
        return;
    }
    box->ShowMessageFromGameText(textKey, titleKey, type, std::move(handler));
}

// Tries the player's screen and the observer's one after the other, because ReconnectInternal may
// have shown either. The match screen is looked up only while a match state exists.
void HideReconnectPanels()
{
    if (Ingame::inst != nullptr)
    {
        if (IngameUIManager* match = IngameUIManager::Instance())
            match->HideReconnect();
    }
    if (ConnectionPanels* observer = WatchSeams::Screens().Connection())
        observer->HideReconnect();
}

// Gives 0 when nobody is signed in, so the rejoin request can be built without a user.
int64_t SignedInUserNum()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user ? user->userNum : 0;
}

// The exits, as rows of the facade's actions.
inline constexpr IngameAction ExitGameRow{IngameCatalogue::GameExit, "ExitGame"};
// Sends the same request as the row above, but a refusal is reported under its own tag.
inline constexpr IngameAction ExitScenarioGameRow{IngameCatalogue::GameExit, "ExitScenarioGame"};
// The second request of a scenario exit, sent by LeftScenarioRoom once the first one has
// succeeded.
inline constexpr IngameAction LeftScenarioRoomRow{IngameCatalogue::LeftRoom, "LeftScenarioRoom"};

} // namespace

// ---- Rejoin ----

bool Ingame_Socket::StartRejoinRoom(const std::string& battleHost, bool isRejoin, bool isChatRestricted)
{
    // The lobby's match socket comes first and the global instance is the fallback, so a rejoin
    // can also start where the lobby has none to offer.
    Ingame_Socket* socket = LobbySeams::Lobby().MatchSocket();
    if (socket == nullptr)
        socket = Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket] StartRejoinRoom without a match socket object");
        return false;
    }
    return socket->BeginRejoin(battleHost, isRejoin, isChatRestricted);
}

// Stores the entry data, then connects and leaves the rest to the connect callback. A true result
// means only that a connection was asked for, not that the player is back in the match.
bool Ingame_Socket::BeginRejoin(const std::string& battleHost, bool isfromTitle, bool isChatRestricted)
{
    // These fields are written before the client is checked, so they describe this entry even when
    // the function returns false.
    _entry = Entry::RejoinStarted;
    _battleHost = battleHost;
    _isRejoin = isfromTitle;
    _isChatRestricted = isChatRestricted;
    QeLogger::Log("[Ingame_Socket] StartRejoinRoom host " + battleHost);
    IngameClient* client = ingameClientComp.Get();
    if (client == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket] StartRejoinRoom without a match client");
        return false;
    }
    // The connection is made later, and the facade may be destroyed by then. The callback
    // therefore holds a Ref and looks the object up again instead of capturing this.
    engine::Ref<Ingame_Socket> self(this);
    client->Connect(battleHost,
                    [self, isfromTitle, isChatRestricted]
                    {
                        if (Ingame_Socket* facade = self.Get())
                            facade->ReJoinRoom(isfromTitle, isChatRestricted);
                    });
    return true;
}

void Ingame_Socket::ReJoinRoom(bool isfromTitle, bool isChatRestricted)
{
    IngameClient* client = ingameClientComp.Get();
    if (client == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.ReJoinRoom] no match client");
        return;
    }
    // The answer also arrives later, so it goes through a Ref in the same way. A null result
    // stands for a failed request.
    engine::Ref<Ingame_Socket> self(this);
    (void)client->ReJoinRoom(
        SignedInUserNum(),
        [self, isfromTitle, isChatRestricted](const std::shared_ptr<IngameRequest>& request,
                                              std::shared_ptr<MyInfoData> result)
        {
            Ingame_Socket* facade = self.Get();
            if (facade == nullptr)
                return;
            if (result == nullptr)
            {
                // The connection was opened for this request alone, so a refusal closes it before
                // the failure is reported.
                if (IngameClient* failed = facade->ingameClientComp.Get())
                    failed->Close();
                IngameRequestFailed::DebugIngameRequestFailed(facade, request, "RejoinRoom");
                return;
            }
            facade->OnRejoined(std::move(*result), isfromTitle, isChatRestricted);
        });
}

// Applies the server's record before a scene is touched. An observer's record starts a watch
// session, a living match state is refreshed in place, and without one a new state is created from
// the record.
void Ingame_Socket::OnRejoined(MyInfoData data, bool isfromTitle, bool isChatRestricted)
{
    // A resumed match may fetch its result again.
    BanExitResult = false;
    QeLogger::Log("[ReJoinRoom] tutorialNum[{0}]", data.tutorialNum);
    GuidedMatch::Record(static_cast<QeE_TUTORIAL_CODE>(data.tutorialNum), data.tutorialCleared, data.tutorialStep);
    // Has to be set before the branches below, because Start, Update and Init are handed this
    // record.
    data.SetChatRestricted(isChatRestricted);

    // Tested first, so an observer's record goes to the watch session even while an Ingame state
    // exists.
    if (data.isObserverMode)
    {
        WatchSeams::Session().Start(data, true);
    }
    else if (Ingame::inst != nullptr)
    {
        // The server moved the player meanwhile: the client follows before it refreshes.
        if (Ingame::inst->player().currentFieldType != data.fieldType)
            StartMoveMap(data.fieldType);
        Ingame::inst->Update(data);
    }
    else
    {
        Ingame::Init(data);
    }

    // Clamping before the cast keeps the 64-bit seconds inside 32 bits: -5 becomes 0, 90 stays 90,
    // and 3,000,000,000 becomes 2,147,483,647 instead of turning negative.
    m_fieldRestrictRemainSec = static_cast<int32_t>(
        std::clamp<int64_t>(data.fieldRestrictRemainSec, 0, std::numeric_limits<int32_t>::max()));
    ResetPing();
    // Comes last, so the scene that is loaded or resumed finds the match state and the remaining
    // seconds already set.
    RejoinScene(data, isfromTitle);
}

void Ingame_Socket::RejoinScene(const MyInfoData& data, bool isfromTitle)
{
    // Four cases follow. From the title the match scene is loaded; inside a match scene the ready
    // request is sent; in the start scene nothing is added; anywhere else the player is sent to
    // the title. The first three go on to Notification, the last returns before it.
    if (isfromTitle)
    {
        fStartGame = false;
        // A match resumed from the title counts as unscripted, which keeps ReconnectInternal and
        // GetGameResult off their tutorial branches.
        GuidedMatch::isScripted = false;
        LoadScene(data.isObserverMode ? QeE_GAMESCENE_TYPE::Observer : QeE_GAMESCENE_TYPE::Ingame);
    }
    else if (IsLoaded(QeE_GAMESCENE_TYPE::Observer) || IsLoaded(QeE_GAMESCENE_TYPE::Ingame))
    {
        // The server has taken the player back once it answers the ready request: only then may
        // the watchdog judge the connection again.
        const bool inMatch = !IsLoaded(QeE_GAMESCENE_TYPE::Observer);
        // The observer test above is made now and captured, so the answer acts on the scene in
        // which the request was sent.
        engine::Ref<Ingame_Socket> self(this);
        Ready(
            [self, inMatch](bool wasStarted)
            {
                Ingame_Socket* facade = self.Get();
                if (facade == nullptr)
                    return;
                QeLogger::Log("Was Started");
                // Until this flag is cleared, Reconnect ignores further reports of a lost
                // connection.
                if (IngameClient* client = facade->ingameClientComp.Get())
                    client->SetIsReconnecting(false);
                // An observer is done once the flag is cleared; the intro, game status and
                // interface below belong to a player.
                if (!inMatch)
                    return;
                IntroEffect* intro = IntroEffect::Instance();
                // The player came back before the match began, so the intro goes on waiting for
                // the others and the interface is not restarted.
                if (!wasStarted)
                {
                    if (intro != nullptr)
                        intro->WaitOtherPlayers();
                    else
                        QeLogger::Log("[rejoi] was not started : introEffect is null");
                    return;
                }
                // Whatever the player was doing when the connection dropped is over, so the status
                // returns to idle before the interface restarts.
                if (Ingame::inst != nullptr)
                    Ingame::inst->game().gameStatus = IngameStatus::Idle;
                facade->RestartUI();
                // The match is already under way, so an intro that has not ended yet is cleared.
                if (intro != nullptr && !intro->IsEnd())
                    intro->Clear(true);
            });
    }
    else if (!IsLoaded(QeE_GAMESCENE_TYPE::StartScene))
    {
        // A rejoin that finds the player in the lobby cannot be honoured any more.
        KeyBox("이미 방이 시작되었습니다.\n접속을 위해 타이틀로 돌아갑니다.", "알림",
               QeE_MESSAGE_BOX_TYPE::ERROR_OK, LoadStartScene);
        return;
    }
    Notification(static_cast<PlayMode>(data.mode), data.isObserverMode);
}

// ---- Leaving ----

void Ingame_Socket::LeftRoom(bool isWaitRoom)
{
    // A missing client is treated as Closed below, so leaving also works without one. Only a
    // Connected client asks the server; the other states are settled locally.
    IngameClient* client = ingameClientComp.Get();
    const IngameClientStates state = client != nullptr ? client->State() : IngameClientStates::Closed;
    if (state == IngameClientStates::Connected)
    {
        engine::Ref<Ingame_Socket> self(this);
        (void)client->LeftRoom(isWaitRoom,
                               [self, isWaitRoom](const std::shared_ptr<IngameRequest>& request,
                                                  std::shared_ptr<IngameNoResult> result)
                               {
                                   Ingame_Socket* facade = self.Get();
                                   if (facade == nullptr)
                                       return;
                                   // For this request any result at all means success, and null
                                   // means failure.
                                   if (result != nullptr)
                                   {
                                       facade->OnLeftRoom(isWaitRoom);
                                       return;
                                   }
                                   // The overlay is closed first so that it does not stay up with
                                   // the error box, whose button leads to the start scene.
                                   if (IngameUIManager* ui = IngameUIManager::Instance())
                                       ui->CloseLoading();
                                   KeyBox("방을 나가던중 에러가 발생했습니다", "나가기 실패",
                                          QeE_MESSAGE_BOX_TYPE::ERROR_OK, LoadStartScene);
                                   IngameRequestFailed::DebugIngameRequestFailed(facade, request,
                                                                                 "SendLeftRoom");
                               });
        return;
    }
    // There is no connection left to ask over, so the socket object is dropped at once. A player
    // already in the lobby stays there, without a reload.
    if (state == IngameClientStates::Closed)
    {
        DestroySocket(1.0f);
        if (IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
            return;
    }
    // Reached when the client is closed outside the lobby, and also for a state that is neither
    // Connected nor Closed; in that second case the socket object is left as it is.
    LoadScene(QeE_GAMESCENE_TYPE::LobbyScene);
}

// Runs once the server has confirmed the leave. The connection is given up first; then either a
// scene is loaded or, inside the lobby, only the screen changes.
void Ingame_Socket::OnLeftRoom(bool isWaitRoom)
{
    DestroySocket(1.0f);
    CloseSocket();
    if (!IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        // A server about to close sends the player to the title rather than into its lobby.
        const Ingame_Result* result = Ingame_Result::Instance();
        // Without a result screen nothing is known of a closing server, so the lobby is chosen.
        const bool serverClosing = result != nullptr && result->GetServerClose();
        LoadScene(serverClosing ? QeE_GAMESCENE_TYPE::StartScene : QeE_GAMESCENE_TYPE::LobbyScene);
        return;
    }
    QeUIManager& ui = QeUIManager::Instance();
    // Leaving a waiting room also forgets the loaded scenario and checks for a battle still
    // running; any other leave opens the lobby's main screen.
    if (isWaitRoom)
    {
        ScenarioLoader::Clear();
        ui.MovePrevScene();
        LobbySeams::Lobby().CheckRunningBattle();
    }
    else
    {
        ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
    }
    if (IMatchWaitingRoom* waiting = LobbySeams::Lobby().WaitingRoom())
        waiting->EnterRoomStatus(QeE_STATE::NONE);
    // Only the path that stays in the lobby gets here; the one that loads a scene has returned
    // above.
    IApiErrorPresenter::Current().HideLoading();
}

// ---- Surrender and exits ----

void Ingame_Socket::ExitGame(const DeadReasonResult& deadReasonResult, std::function<void()> callback)
{
    // No new search may start while the surrender is on its way.
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->ActiveSearchCollider(false);
    (void)ExitGameRow.Send(*this, {.succeeded = [deadReasonResult, callback = std::move(callback)](
                                                    Ingame_Socket& facade, IngameNoResult&)
                                   {
                                       // The steps below run only when the server accepts the
                                       // exit; a refusal leaves the defeat screen and the play
                                       // mode untouched.
                                       QeLogger::Log("[ExitRoom SUCCESS]");
                                       // A cast that still reports a rest is ended before the
                                       // defeat is shown.
                                       if (CastingUI* casting = CastingUI::Instance();
                                           casting != nullptr && casting->GetRestStatus(false))
                                           casting->OnEventEndRest();
                                       if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
                                           backdrop->Close();
                                       if (GameOverEffect* defeat = GameOverEffect::Instance())
                                       {
                                           // The reason of death is handed over before GameLose,
                                           // so the defeat sequence has it when it starts.
                                           defeat->SetupDeadResult(deadReasonResult);
                                           defeat->GameLose();
                                       }
                                       facade.fStartGame = false;
                                       // In this mode Reconnect returns early, so a connection
                                       // that drops after the surrender starts no new attempt.
                                       QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
                                       // Called last, so the caller finds the match already marked
                                       // as ended. An empty callback is allowed.
                                       if (callback)
                                           callback();
                                   }});
}

// Sends the same exit request as a surrender but shows no defeat: the reason is ignored, and the
// success step only ends the mode and calls back.
void Ingame_Socket::ExitObserver(const DeadReasonResult&, std::function<void()> callback)
{
    (void)ExitGameRow.Send(*this,
                           {.succeeded = [callback = std::move(callback)](Ingame_Socket&, IngameNoResult&)
                            {
                                QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
                                if (callback)
                                    callback();
                            }});
}

// Leaving a scenario takes two requests in order: the game exit, then the room. The second is sent
// from the success step of the first, so a refused exit leaves the player in the room.
void Ingame_Socket::ExitScenarioGame()
{
    (void)ExitScenarioGameRow.Send(
        *this, {.succeeded = [](Ingame_Socket& facade, IngameNoResult&) { facade.LeftScenarioRoom(); }});
}

// Keeps the connection until the server has answered, because the request travels over it. Only
// then is it closed and the defeat shown.
void Ingame_Socket::LeftScenarioRoom()
{
    (void)LeftScenarioRoomRow.Send(*this,
                                   {.succeeded =
                                        [](Ingame_Socket& facade, IngameNoResult&)
                                    {
                                        facade.CloseSocket();
                                        if (GameOverEffect* defeat = GameOverEffect::Instance())
                                            defeat->GameLose();
                                    }},
                                   0);
}

// ---- Reconnect policy ----

void Ingame_Socket::Reconnect(IngameClient& client)
{
    // Decides what a lost connection leads to: a return to the title, nothing, a delayed attempt,
    // or a popup that leaves the next attempt to the player.
    QeGameManager& game = QeGameManager::Instance();
    // In the lobby or start scene there is no match screen to resume, so no attempt is counted.
    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene) ||
        game.IsLoadedScene(QeE_GAMESCENE_TYPE::StartScene))
    {
        KeyBox("서버와 접속이 끊겨 게임을 재시작합니다.", "알림", QeE_MESSAGE_BOX_TYPE::ERROR_OK,
               LoadStartScene);
        return;
    }
    // Keeps one loss from being counted twice while an attempt is under way, and ignores losses
    // after the match has ended. Code that wants another attempt must clear the reconnecting flag
    // before it calls in here.
    if (client.IsReconnecting() || game.p_modeStatus() == QeE_GAME_MODE::PLAYEND)
    {
        QeLogger::Log("[Reconnect] isReconnecting: {0}, modeStatus: {1}", client.IsReconnecting(),
                      std::string(engine::Enum<QeE_GAME_MODE>::NameOf(game.p_modeStatus()).value_or("?")));
        return;
    }
    client.SetIsReconnecting(true);
    // Raised before the comparison, so with a limit of 3, for instance, counts 1, 2 and 3 start an
    // attempt and count 4 goes to the popup.
    ++client.ReconnectTryCount;
    QeLogger::Log("Retry Count: {0}", client.ReconnectTryCount);
    if (client.ReconnectTryCount <= kReconnectAttempts)
    {
        // An attempt that gave up calls in here from its own routine, which ends right after.
        if (reconnectAttempt.IsRunning() && !_endingAttempt)
            StopRoutine(reconnectAttempt);
        // The handle keeps track of the current attempt, so that a later one can stop it first.
        reconnectAttempt = StartRoutine(ReconnectAfterDelay());
        return;
    }
    // The automatic attempts are used up. The reconnecting flag stays set while the popup is open,
    // so further reports of the loss are ignored until the player asks again.
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
    {
        QeLogger::LogError("[Reconnect] no popup for the failed reconnects; loading the start scene");
        LoadScene(QeE_GAMESCENE_TYPE::StartScene);
        return;
    }
    // The popup's attempt starts without the one-second pause. If it fails too, the count is
    // already above the limit and this popup appears again.
    engine::Ref<Ingame_Socket> self(this);
    popup->Error(LocalizationDB::Dynamic("네트워크 오류"),
                 LocalizationDB::Dynamic("서버 요청이 실패했습니다.\n네트워크 상태를 점검해주세요."),
                 [self]
                 {
                     if (Ingame_Socket* facade = self.Get())
                         facade->StartReconnectAttempt();
                 });
}

// Pauses for a second and then waits for the real attempt, so the stored handle counts as running
// until that attempt has ended.
engine::Routine Ingame_Socket::ReconnectAfterDelay()
{
    QeLogger::Log("[Reconnect / delayCall]");
    // The reconnect's pauses and time-out are the network's: real seconds, however fast the frames
    // run.
    const engine::WaitForRealClockSeconds second{1.0};
    co_await second;
    QeLogger::Log("[Reconnect / delayCall] in one second");
    engine::Routine attempt = ReconnectInternal();
    co_await attempt;
}

// Stops a running attempt first, so that two of them do not poll side by side.
void Ingame_Socket::StartReconnectAttempt()
{
    if (reconnectAttempt.IsRunning())
        StopRoutine(reconnectAttempt);
    reconnectAttempt = StartRoutine(ReconnectInternal());
}

// One attempt: quiets the match screens, waits until the network is verified or the time runs out,
// then asks whether the match still runs.
engine::Routine Ingame_Socket::ReconnectInternal()
{
    engine::Ref<Ingame_Socket> self(this);
    QeLogger::Log("[ReconnectInternal] ");
    if (Ingame::inst != nullptr)
    {
        if (IngameUIManager* ui = IngameUIManager::Instance())
            ui->ShowReconnect(IngameClient::RECONNECT_TIMEOUT);
        // Battles and searches need the server, so they are ended here and their controls switched
        // off; RestartUI comes once the ready request reports a started match.
        if (BattleManager* battle = BattleManager::Instance())
            battle->ForceEndBattle();
        if (Ingame_Basic* basic = Ingame_Basic::Instance())
        {
            basic->SetBtnStatusBattle(false);
            basic->ActiveSearchCollider(false);
        }
        if (Ingame_CharInfo* enemy = Ingame_CharInfo::Instance())
            enemy->close();
        if (SearchManager* search = SearchManager::Instance())
            search->CancelSearch();
        // A scripted match is not rejoined. The box leads to the start scene, and the reconnecting
        // flag stays set, so no further attempt is scheduled meanwhile.
        if (GuidedMatch::isScripted)
        {
            KeyBox("서버와 접속이 끊어졌습니다.\n 네트워크 상태를 확인하신 후 재시작해주세요.",
                   "시나리오 재접속 요청 실패", QeE_MESSAGE_BOX_TYPE::ERROR_OK, LoadStartScene);
            co_return;
        }
    }
    if (ConnectionPanels* observer = WatchSeams::Screens().Connection())
        observer->ShowReconnect(IngameClient::RECONNECT_TIMEOUT);

    // Taken once before the loop, so the time-out covers the whole wait and not a single poll.
    const double start = engine::Time::RealClockNow();
    InternetReachabilityVerifier* verifier = engine::FindObjectOfType<InternetReachabilityVerifier>();
    if (verifier != nullptr && ApiConstants::IsLocationChina())
        verifier->UseRegionalCheck(true);
    // The raw pointer serves only as a null test from here on. The verifier may be destroyed
    // during a pause, so each pass asks the Ref for it again.
    engine::Ref<InternetReachabilityVerifier> watched(verifier);
    // Without a verifier the loop is skipped and the server is asked straight away.
    while (verifier != nullptr)
    {
        InternetReachabilityVerifier* current = watched.Get();
        // A verifier that has vanished ends the wait just as a verified network does: the request
        // that follows then shows whether the server can be reached.
        if (current == nullptr || current->Status() == InternetReachabilityStatus::Verified)
            break;
        QeLogger::Log(
            "[ReconnectInternal] Watching for network to be rechable: " +
            std::string(engine::Enum<InternetReachabilityStatus>::NameOf(current->Status()).value_or("?")));
        // Checked once per poll, so giving up can come slightly late: with a time-out of 1 second
        // the passes run at about 0, 0.3, 0.6, 0.9 and 1.2 seconds, and the last one gives up.
        if (engine::Time::RealClockNow() - start >= IngameClient::RECONNECT_TIMEOUT)
        {
            if (IngameClient* client = ingameClientComp.Get())
            {
                // Has to be cleared before Reconnect is called, which would otherwise return at
                // once and schedule nothing.
                client->SetIsReconnecting(false);
                // Tells Reconnect that the running routine is this one, so it is not stopped from
                // within its own call. Reset right after, so later calls stop a stale attempt
                // again.
                _endingAttempt = true;
                Reconnect(*client);
                _endingAttempt = false;
            }
            co_return;
        }
        const engine::WaitForRealClockSeconds poll{0.3};
        co_await poll;
        // The facade may have been destroyed during the pause; going on would touch members that
        // no longer exist.
        if (self.Get() == nullptr)
            co_return;
    }
    AskRunningMatch();
}

void Ingame_Socket::AskRunningMatch()
{
    // The question goes through the web API, because the connection to the match server is the one
    // that was lost.
    engine::Ref<Ingame_Socket> self(this);
    (void)RequestDelegate::request<BattleApi::BattleRunningResult>(
        BattleApi::BattleRunning(), false,
        [self](const std::optional<RequestDelegateError>& error,
               const std::shared_ptr<BattleApi::BattleRunningResult>& result)
        {
            Ingame_Socket* facade = self.Get();
            if (facade == nullptr)
                return;
            // A definite answer that the match is over: no attempt follows, and the player is sent
            // to the title.
            if (error && error->errorType == static_cast<int32_t>(ErrorType::NO_RUNNING_BATTLE_EXISTS))
            {
                HideReconnectPanels();
                KeyBox("게임이 이미 종료되었습니다.\n타이틀화면으로 돌아갑니다.", "재접속 실패",
                       QeE_MESSAGE_BOX_TYPE::ERROR_OK, LoadStartScene);
                return;
            }
            // Any other failure says nothing about the match, so it counts as a failed attempt and
            // goes back to Reconnect with the flag cleared, where the limit applies.
            if (error || result == nullptr)
            {
                QeLogger::Log("[ReconnectInternal] Error: {0}",
                              error ? error->message : std::string("no running battle record"));
                if (IngameClient* client = facade->ingameClientComp.Get())
                {
                    client->SetIsReconnecting(false);
                    facade->Reconnect(*client);
                }
                return;
            }
            // The false passed below means the rejoin does not come from the title, so RejoinScene
            // keeps the loaded match scene and sends the ready request.
            HideReconnectPanels();
            (void)facade->BeginRejoin(result->battleHost, false, result->isChatRestricted);
        });
}
