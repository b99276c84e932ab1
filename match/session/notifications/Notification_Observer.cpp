/*
 * Gives the host that watches a room its own reaction to part of the server's messages.
 * ObserverRows ties message names to the handlers, which mostly decide by the loaded scene.
 * StartObserve starts the watch session first and then goes one of two ways: in the lobby it hands
 * over to the matching indicator or the waiting room's countdown, elsewhere it loads the observer
 * scene unless that is already there. Chat and departures touch nothing but the lobby's waiting
 * room.
 */
#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/text/SwearWordManager.h"
#include "match/GuideSeams.h"
#include "match/LobbySeams.h"
#include "match/WatchSeams.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/session/notifications/NotificationCatalogue.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIManager.h"

namespace NotificationCatalogue
{

namespace M = Varnholt::Model;
using O = Observer_Socket_Notification;

// What the room's observing host hears in its own way; "userJoin" and every other name keep the
// match component's handling.
std::vector<NotificationRow> ObserverRows()
{
    // Handled names the record type that the handler takes by pointer; Bare fits ReadyGame, which
    // takes no record. A new handler needs a row here, or its message stays with the match
    // component.
    std::vector<NotificationRow> rows;
    rows.push_back(Handled<M::MyInfoData>("startObserve", &O::StartObserve));
    rows.push_back(Bare("readyGame", &O::ReadyGame));
    rows.push_back(Handled<M::ChatModel>("userChat", &O::UserChat));
    rows.push_back(Handled<M::ChangeCharacter>("userLeft", &O::UserLeft));
    rows.push_back(Handled<M::ExceptionResult>("exception", &O::Exception));
    // These three rows lead to empty handlers and are still needed: without a row the name would
    // fall back to the match component, whose Dead and SystemShutdown play the player's own
    // defeat.
    rows.push_back(Handled<M::DeathInfoClass>("dead", &O::Dead));
    rows.push_back(Handled<M::RestrictFieldInfo>("hacked", &O::Hacked));
    rows.push_back(Handled<M::SystemShutDownInfo>("systemShutdown", &O::SystemShutdown));
    return rows;
}

} // namespace NotificationCatalogue

void Observer_Socket_Notification::StartObserve(const Varnholt::Model::MyInfoData* data)
{
    if (data == nullptr)
    {
        QeLogger::LogError("[StartObserve] ObserveInfoData is null");
        return;
    }
    QeGameManager& game = QeGameManager::Instance();
    // Logged before Start replaces or begins the session, because inside the match scene the mode
    // comes from the session already being watched. If that session has no mode, nothing is
    // logged; outside the match scene the mode comes from the player info.
    if (!game.IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame))
        EventLogger::Instance().LogBattleStart(QePlayerInfo::Instance().p_PlayMode, true);
    else if (const std::optional<PlayMode> watched = WatchSeams::Session().WatchedPlayMode())
        EventLogger::Instance().LogBattleStart(*watched, true);

    // Runs ahead of every scene branch, so the session has its data whether the lobby counts down
    // or the scene changes directly.
    WatchSeams::Session().Start(*data, false);

    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        IMatchLobby& lobby = LobbySeams::Lobby();
        IMatchMatchingIndicator* matching = lobby.OverlayMatchingIndicator(true);
        // A running matching takes the message for itself: the indicator is told of the match and
        // the waiting room is left alone.
        if (matching != nullptr && matching->IsMatching())
        {
            matching->OnMatchFound();
            return;
        }
        IMatchWaitingRoom* room = lobby.WaitingRoom();
        if (room == nullptr)
        {
            QeLogger::LogError("[StartObserve] no waiting room to count down");
            return;
        }
        // The room counts down and its observing host then loads the observer scene.
        room->EnterRoomStatus(QeE_STATE::COUNT_DOWN);
        if (PlayModeExtension::IsNecessaryRoomKey(room->RunningPlayMode()))
            room->BlockStartWhileRequested(true);
        return;
    }
    // A repeated message inside the observer scene has restarted the session above, and the scene
    // itself is not loaded again.
    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::Observer))
        return;
    // Cleared before the scene change, so the observer scene does not start with the flag left
    // over from a scripted match.
    GuidedMatch::isScripted = false;
    game.ChangeScene(QeE_GAMESCENE_TYPE::Observer);
}

void Observer_Socket_Notification::ReadyGame()
{
    // "readyGame" may come before the observer scene loads: the log process is made here then.
    WatchSeams::Session().ReadyGame();
}

void Observer_Socket_Notification::UserChat(const Varnholt::Model::ChatModel* received)
{
    if (received == nullptr)
        return;
    // The observer's screens show no chat: only the waiting room of the lobby does.
    if (!QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        return;
    QeUIManager& ui = QeUIManager::Instance();
    // The lobby scene holds several screens, so the loaded scene alone is not enough: a chat line
    // that arrives on another screen is dropped.
    if (ui.p_curUIScene() != QeE_UI_SCENE::L_GameWaiting)
        return;
    // The received record is const, so the filter writes its result into a copy. Without an
    // existing filter the message is shown as it came.
    Varnholt::Model::ChatModel chat = *received;
    if (SwearWordManager* filter = SwearWordManager::Existing())
        chat.message = filter->CheckAndReplaceChat(chat.message);
    if (IMatchWaitingRoom* room = LobbySeams::Lobby().WaitingRoom())
        room->ShowChatLine(chat.userNick, chat.message);
}

void Observer_Socket_Notification::UserLeft(const Varnholt::Model::ChangeCharacter* result)
{
    if (result == nullptr || !result->character)
    {
        QeLogger::LogError("[Ingame_Socket.Notification.UserLeft] result is null");
        return;
    }
    if (!QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
        return;
    if (IMatchWaitingRoom* room = LobbySeams::Lobby().WaitingRoom())
    {
        // The team list is covered before the player is taken out, so the change happens under the
        // cover.
        room->CoverTeamListForChange();
        room->RemoveLeftPlayer(*result->character);
    }
}

// Passes the record on untouched, null included, so an exception is handled just as it is for a
// player in the match.
void Observer_Socket_Notification::Exception(const Varnholt::Model::ExceptionResult* result)
{
    Ingame_Socket_Notification::Exception(result);
}

// The watched players' deaths, hacks and the server's shutdown notice reach the observer through
// the action log, not here.
void Observer_Socket_Notification::Dead(const Varnholt::Model::DeathInfoClass*) {}

void Observer_Socket_Notification::Hacked(const Varnholt::Model::RestrictFieldInfo*) {}

void Observer_Socket_Notification::SystemShutdown(const Varnholt::Model::SystemShutDownInfo*) {}
