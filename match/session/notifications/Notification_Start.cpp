/*
 * Applies the general match notifications: start, ready, joining and leaving players, chat, a ban
 * from the room, errors and match information. The handlers check their payload and then choose a
 * target by what is present: the waiting room behind the lobby seam, the match state in
 * Ingame::inst, or a HUD or result singleton looked up at that moment. A missing target is
 * skipped, so a message that arrives between scenes is mostly dropped. StartGame carries the
 * session onward: it initialises the match state first and then leaves the next step to the
 * matching overlay, the waiting room or a direct scene change.
 */
#include "data/lookups/MatchAnnouncementsLookups.h"
#include "match/GuideSeams.h"
#include "match/LobbySeams.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "core/TessPingChecker.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "engine/json/Json.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/hud/ChattingManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/LatencyModel.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/LobbyApi.h"
#include "net/api/RequestDelegate.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "services/QePluginLogManager.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

namespace M = Varnholt::Model;

namespace
{

bool IsLoaded(QeE_GAMESCENE_TYPE scene)
{
    return QeGameManager::Instance().IsLoadedScene(scene);
}

IMatchWaitingRoom* WaitingRoom()
{
    return LobbySeams::Lobby().WaitingRoom();
}

// The lobby overlay's matching indicator. In the lobby the overlay is made on first use, as the
// lobby needs it; any other scene takes only one that already exists, so a late "startGame" never
// lays the lobby's overlay over the match.
IMatchMatchingIndicator* MatchingIndicator()
{
    return LobbySeams::Lobby().OverlayMatchingIndicator(IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene));
}

// The caller's text becomes the box title, while the body is a fixed sentence saying that the
// connection was lost. Both ways out lead to StartScene: with a box only after the player answers
// it, without one at once. The callback ignores which answer was given.
void ShowCloseBoxThenTitle(const std::string& title)
{
    const std::string message = LocalizationDB::Dynamic("게임 서버와 접속이 끊겼습니다.");
    QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
    if (box == nullptr)
    {
        // Without a box nothing could be answered; the title is the only way on.
        QeLogger::LogError("[Ingame_Socket_Notification.Exception] no message box for " + title);
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
        return;
    }
    box->ShowMessage(message, title, QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                     [](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                     { QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene); });
}

} // namespace

// ---- Shared helpers ----

void Ingame_Socket_Notification::MakeActionLog(const std::string& message)
{
    // Both tests are needed: StartGame runs Ingame::Init before it asks for the match scene, so
    // match state and match scene need not appear together. A line logged outside the scene is
    // dropped, not kept for later.
    if (!IsLoaded(QeE_GAMESCENE_TYPE::Ingame) || Ingame::inst == nullptr)
        return;
    Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, message, "");
}

void Ingame_Socket_Notification::ShowSkillEffect(const std::string& skillName)
{
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
        hud->SkillEffectPlay(skillName);
}

void Ingame_Socket_Notification::SendHttpLatencyLog()
{
    // Two sources feed one record: the HTTP request statistics and the ping checker. Existing()
    // may yield null for either, and the figures of a missing source are then sent as 0, as is the
    // user number when there is no user.
    const TessPingChecker* ping = TessPingChecker::Existing();
    const bool waiter = RequestDelegate::Existing() != nullptr;
    const auto& user = QePlayerInfo::Instance().p_user();
    const int32_t httpCount = waiter ? RequestDelegate::GetCount() : 0;
    const int32_t pingCount = ping != nullptr ? ping->GetCount() : 0;
    // Without samples the statistics' minimum is a placeholder above any maximum; 0 says "none".
    const M::LatencyHttpModel log(user != nullptr ? user->userNum : 0, ApiConstants::RootHttpsUrl(),
                                  waiter ? RequestDelegate::GetMax() : 0,
                                  httpCount > 0 ? RequestDelegate::GetMin() : 0,
                                  waiter ? RequestDelegate::GetAvg() : 0, httpCount,
                                  ping != nullptr ? ping->GetMax() : 0, pingCount > 0 ? ping->GetMin() : 0,
                                  ping != nullptr ? ping->GetAvg() : 0, pingCount);
    (void)RequestDelegate::request<engine::json::Value>(
        LobbyApi::latencyLog(log),
        [](const std::optional<RequestDelegateError>& error, const std::shared_ptr<engine::json::Value>&)
        {
            // The HTTP samples are cleared only once the server has accepted the log. After a
            // failure they stay and count towards the next one. The ping figures are not reset
            // here.
            if (error)
                QeLogger::LogError("[Ingame_Socket_Notification.SendHttpLatencyLog] " + error->message);
            else
                RequestDelegate::Clear();
        });
}

// ---- Handlers ----

void Ingame_Socket_Notification::StartGame(const M::MyInfoData* received)
{
    // Three situations are told apart below. An overlay that is matching takes the start over; an
    // overlay that is not matching leaves the choice to the tutorial number; without an overlay
    // the match scene is loaded directly, unless it is already there.
    if (received == nullptr)
    {
        QeLogger::LogError("[StartGame] _Data is null");
        return;
    }
    // The payload is const, so the room's chat block is written into a copy. Ingame::Init must be
    // given this copy, or the match would begin without that restriction.
    M::MyInfoData data = *received;
    QeGameManager& game = QeGameManager::Instance();
    // Read once on arrival and used again at the end. A start received inside the match scene is
    // logged with the running match's play mode, any other with the mode the player has chosen.
    const bool inMatchScene = IsLoaded(QeE_GAMESCENE_TYPE::Ingame);
    if (!inMatchScene)
        EventLogger::Instance().LogBattleStart(QePlayerInfo::Instance().p_PlayMode, false);
    else if (Ingame::inst != nullptr)
        EventLogger::Instance().LogBattleStart(Ingame::inst->game().p_PlayMode(), false);

    data.SetChatRestricted(LobbySeams::Lobby().IsRoomChatBlocked());
    IMatchWaitingRoom* room = WaitingRoom();
    if (room != nullptr)
        room->ShowAverageLeague(data.avgLeague);
    // Runs ahead of every branch below, so the match data is in place whichever of them leads to
    // the scene change, including a countdown that changes scene later.
    Ingame::Init(data);
    EventLogger::Instance().NewUserEvent(EventLogger::NewUserEventType::BattleStart);

    if (IMatchMatchingIndicator* matching = MatchingIndicator())
    {
        SendHttpLatencyLog();
        // A search in progress ends here: the overlay decides what follows, and neither the
        // tutorial record nor the room status is touched.
        if (matching->IsMatching())
        {
            matching->OnMatchFound();
            return;
        }
        // The number is cast without a range check. A value the switch does not name ends in the
        // default branch and is handled as an ordinary room.
        const auto code = static_cast<QeE_TUTORIAL_CODE>(data.tutorialNum);
        GuidedMatch::Record(code, data.tutorialCleared);
        using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;
        switch (code)
        {
        case QeE_TUTORIAL_CODE::Basic:
            QeLogger::LogError("Basic Tutorial is local game. Please, do not connect server.");
            return;
        case QeE_TUTORIAL_CODE::AT_First:
        case QeE_TUTORIAL_CODE::AT_Second:
        case QeE_TUTORIAL_CODE::Combat:
            // The last arm of this expression stands for Combat. Another case label added to this
            // group would also be tracked as StartCombatPractice unless the expression grows with
            // it.
            QePluginLogManager::Instance().TrackEvent(code == QeE_TUTORIAL_CODE::AT_First    ? Event::StartAdvancedTutorial
                                                      : code == QeE_TUTORIAL_CODE::AT_Second ? Event::StartAdvancedTutorial2
                                                                                             : Event::StartCombatPractice);
            game.ChangeScene(QeE_GAMESCENE_TYPE::Ingame);
            return;
        default:
            if (room == nullptr)
            {
                QeLogger::LogError("[StartGame] no waiting room to count down");
                return;
            }
            // The same notification drives two steps. A room in SELECT_CHARACTER, for example,
            // goes to COUNT_DOWN on the first start; if it is still in COUNT_DOWN when the next
            // one arrives, it goes to START.
            room->EnterRoomStatus(room->RoomStatus() == QeE_STATE::COUNT_DOWN ? QeE_STATE::START
                                                                              : QeE_STATE::COUNT_DOWN);
            return;
        }
    }
    // A start received in the match itself needs no scene change; Init above has already taken the
    // new data.
    if (inMatchScene)
        return;
    // This path does not call GuidedMatch::Record, so the scripted flag is cleared by hand;
    // otherwise a value left by an earlier guided match would carry over.
    GuidedMatch::isScripted = false;
    game.ChangeScene(QeE_GAMESCENE_TYPE::Ingame);
}

void Ingame_Socket_Notification::ReadyGame()
{
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
        hud->StartGame(false);
}

void Ingame_Socket_Notification::UserJoin(const M::ChangeCharacter* result)
{
    // A joining player without its character cannot be shown; it counts as no payload.
    if (result == nullptr || !result->character)
    {
        QeLogger::LogError("[Ingame_Socket.Notification.UserJoin] result is null");
        return;
    }
    IMatchWaitingRoom* room = WaitingRoom();
    if (room == nullptr)
        return;
    // The list is covered before the entry is added, in the same order as for a removal. A payload
    // without perks is shown with an empty perk list.
    room->CoverTeamListForChange();
    room->AddJoinedPlayer(*result->character, result->perkIdList.value_or(std::vector<int32_t>{}), result->titleCode);
}

void Ingame_Socket_Notification::UserLeft(const M::ChangeCharacter* result)
{
    if (result == nullptr || !result->character)
    {
        QeLogger::LogError("[Ingame_Socket.Notification.UserLeft] result is null");
        return;
    }
    const std::string& nickname = result->character->userNickname;
    // In the lobby the player only disappears from the room's list. In other scenes the departure
    // goes to the action log and the result panel, each if it exists.
    if (IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        if (IMatchWaitingRoom* room = WaitingRoom())
        {
            room->CoverTeamListForChange();
            room->RemoveLeftPlayer(*result->character);
        }
        return;
    }
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().MakeActionLog(
            AllLogType::LOG, LocalizationDB::StringFormat("{0}님이 방에서 나갔습니다.", nickname), "");
    if (Ingame_Result_Players* players = Ingame_Result_Players::Instance())
        players->UserLeft(nickname);
}

void Ingame_Socket_Notification::UserChat(const M::ChatModel* received)
{
    if (received == nullptr)
        return;
    M::ChatModel chat = *received;
    // Received lines are masked here, sent ones by the sender; without a filter object the line
    // shows as it came.
    if (SwearWordManager* filter = SwearWordManager::Existing())
        chat.message = filter->CheckAndReplaceChat(chat.message);
    if (!IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        if (Ingame::inst == nullptr)
            return;
        // Muting hides only the NONE and Emoji types; a muted player's lines of other types still
        // appear. The test comes before the sound, so a hidden line is silent too.
        if (Ingame::inst->player().IsMuteUser(chat.userNick) &&
            (chat.chatType == ChatType::NONE || chat.chatType == ChatType::Emoji))
            return;
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_CHAT);
        if (ChattingManager* panel = ChattingManager::Instance())
            panel->ChatTextAdd(chat.userNick, chat.message, chat.chatType, chat.chatSubType);
        return;
    }
    // In the lobby a line is shown only while the waiting screen is the current one; otherwise it
    // is dropped without a sound.
    if (QeUIManager::Instance().p_curUIScene() != QeE_UI_SCENE::L_GameWaiting)
        return;
    if (IMatchWaitingRoom* room = WaitingRoom())
        room->ShowChatLine(chat.userNick, chat.message);
}

void Ingame_Socket_Notification::ExitBan()
{
    if (IMatchWaitingRoom* room = WaitingRoom())
        room->EnterRoomStatus(QeE_STATE::EXIT_BAN);
}

void Ingame_Socket_Notification::Exception(const M::ExceptionResult* result)
{
    // A missing result is logged but does not end the handler, because the player must still be
    // led out of the session.
    if (result == nullptr)
        QeLogger::LogError("[Ingame_Soceket.Notification.Exception] result is null");
    const std::string pattern = "[Noti] {0}";
    // A msg of "Full" gives "[Noti] Full", and a missing result gives "[Noti] Unknown". If
    // formatting fails, the raw pattern "[Noti] {0}" serves as the title.
    const std::string title = engine::TryFormat(pattern, result != nullptr ? result->msg : std::string("Unknown"))
                                  .value_or(pattern);
    ShowCloseBoxThenTitle(title);
}

void Ingame_Socket_Notification::GameInfo(const M::GameInfoResult* result)
{
    if (result == nullptr || Ingame::inst == nullptr)
        return;
    Ingame::inst->eventManager().SendNotiMsg(M::GameInfoResultLookups::GetLabel(*result));
}

void Ingame_Socket_Notification::InformationAll(const M::InformationAllNoti*)
{
    // The match component knows every other player from the game context already; the team
    // component keeps its teammates from this list.
}
