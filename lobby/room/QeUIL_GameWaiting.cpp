/*
 * Builds the waiting room screen out of its layout and handles its opening, closing, back key,
 * leave question and incoming chat. _Awake looks up the parts and blocks once and keeps them as
 * Refs; the later methods go through those Refs and accept an empty one. _ChangeScene then
 * arranges the blocks for the part being shown, and _CloseScene ends in the same Clear that _Start
 * runs, so a room begins from a reset screen. The back key and the close button both lead to
 * ShowPopUp_LeftRoom, whose answer is checked against the room state again before LeftRoom runs.
 */
#include "lobby/room/QeUIL_GameWaiting.h"

#include "data/text/lookups/PlayModeLookups.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/live/QeBroadcastManager.h"
#include "model/records/Character.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace M = Varnholt::Model;

namespace
{

// Accepts null so that a failed child lookup can be passed straight in; the result is then null as
// well.
engine::ui::UILabel* LabelOf(engine::SceneObject* object)
{
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}

// The key is the Korean sentence itself, looked up for the current language. Without a message box
// the text is only logged and the caller carries on.
void ShowOkBox(const std::string& key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(LocalizationDB::Dynamic(key), QeE_MESSAGE_BOX_TYPE::OK);
    else
        QeLogger::LogError("[QeUIL_GameWaiting] no message box for \"" + key + "\"");
}

} // namespace

// ---- The screen ----

void QeUIL_GameWaiting::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_GameWaiting>(QeE_UI_SCENE::L_GameWaiting,
                                                               "UIL_GameWaiting");
}

void QeUIL_GameWaiting::_Awake()
{
    _partNormal = FindPart<QeUIL_GameWaitingPart_Normal>(QeE_UI_PART::L_GameWaiting_Normal, "Part_Normal");
    _partTeam = FindPart<QeUIL_GameWaitingPart_Team>(QeE_UI_PART::L_GameWaiting_Team, "Part_Team");
    _partTeamRoom = FindPart<QeUIL_GameWaitingPart_TeamRoom>(QeE_UI_PART::L_GameWaiting_TeamRoom, "Part_TeamRoom");

    // The blocks the room's states show and hide; a layout without one goes on without it.
    auto child = [this](const char* name) { return engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(Owner(), name)); };
    _waitRoomStateLabel = LabelOf(child("Label_WaitRoomState").Get());
    _averageLeagueObj = child("AverageLeague");
    if (engine::SceneObject* badge = _averageLeagueObj.Get())
        _averageLeagueLabel = LabelOf(QeObjectFinder::FindChild(badge, "Label"));
    _roomInfoObj = child("RoomInfo");
    _closeBtnObj = child("Button_Close");
    if (engine::SceneObject* close = _closeBtnObj.Get())
        (void)QeUIButton::EventClick(close, [this] { ShowPopUp_LeftRoom(); });
    _chatObj = child("UIL_Chat");
    if (QeUIL_Chat* chat = p_chat())
        chat->Init();
    // A button the layout lacks still adds an empty Ref, so the list keeps three entries in the
    // order invite, add-AI, start.
    for (const char* button : {"Button_Invite", "Button_InviteAI", "Button_Start"})
        _roomButtons.push_back(child(button));
    AwakeRoomControls();
}

void QeUIL_GameWaiting::_Start()
{
    Clear();
}

void QeUIL_GameWaiting::_ChangeScene(QeE_UI_PART part)
{
    if (part == QeE_UI_PART::L_GameWaiting_TeamRoom)
    {
        // The pick has its own time line and chat; the room's blocks stay out of its way.
        ShowRoomInfo(false);
        SetAvgLeague(M::League::NONE);
        ShowCloseButton(false);
        // Passing the stored text back hides the line without losing what it said.
        ShowStateLine(false, _stateText);
        ShowRoomButtons(false);
        ShowChat(false);
        return;
    }
    UpdateObserverUI();
    // The host is settled before the screen opens, so this applies the stored flag to the buttons
    // instead of working it out again.
    ActiveOwner(_isOwner);
    UpdateButtonAI();
    StartRoutine(ActiveOnCloseBtnAfterConnectedSocket());
}

void QeUIL_GameWaiting::_CloseScene()
{
    if (IsQueuedMatch())
        QeSoundManager::Instance().StopHeartBeatFx();
    Clear();
}

bool QeUIL_GameWaiting::_OnBack()
{
    switch (_waitRoomStatus)
    {
    case QeE_STATE::START:
        return false;
    case QeE_STATE::COUNT_DOWN:
        ShowOkBox("게임이 시작되었습니다.");
        return true;
    // Takes in EXIT_BAN too: the question still appears there, and an OK is then turned down by
    // IsPossibleLeft. In a queued team match no box opens, yet the key is consumed.
    default:
        ShowPopUp_LeftRoom();
        return true;
    }
}

void QeUIL_GameWaiting::Clear()
{
    ShowCloseButton(false);
    ClearRoomControls();
    SetAvgLeague(M::League::NONE);
    ShowRoomInfo(true);
    ShowRoomButtons(true);
    ShowStateLine(false, std::string());
    _chatLines.clear();
    if (QeUIL_Chat* chat = p_chat())
        chat->Clear();
    // Drops only the room's share of the records; a card that still holds one keeps it alive.
    _joinedUserCharacters.clear();
    p_isInvited = false;
    QePlayerInfo::Instance().p_listInvitedFriends.clear();
    QeNetworkManager::Instance().secretRoomKey.clear();
    QeBroadcastManager::Instance().p_bindJoinReadyRoom(std::nullopt);
    QeBroadcastManager::IsReadyRoomProgress = false;
}

PlayMode QeUIL_GameWaiting::p_currentPlayMode() const
{
    // With NONE stored and TEAM chosen by the player this gives TEAM; once SetPlayMode has stored
    // another mode, the player's choice no longer counts.
    return _playMode != PlayMode::NONE ? _playMode : QePlayerInfo::Instance().p_PlayMode;
}

QeUIL_Chat* QeUIL_GameWaiting::p_chat() const
{
    engine::SceneObject* chat = _chatObj.Get();
    return chat != nullptr ? chat->GetComponent<QeUIL_Chat>() : nullptr;
}

void QeUIL_GameWaiting::ShowPopUp_LeftRoom()
{
    const PlayMode mode = p_currentPlayMode();
    if (mode == PlayMode::TEAM)
        return;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameWaiting] no message box for the leave question");
        return;
    }
    std::string question;
    if (PlayModeExtension::IsQueueMatch(mode))
    {
        const std::string pattern = LocalizationDB::Dynamic("{0} 대기열에서\\n나갈까요?");
        // If the translated pattern cannot be formatted, the pattern itself is shown, with its {0}
        // left in.
        question = engine::TryFormat(pattern, PlayModeLookups::GetName(mode)).value_or(pattern);
    }
    else
        question = LocalizationDB::Dynamic("대기방을 나가시겠습니까?");
    // The callback holds a Ref instead of a bare this because the screen may be gone by the time
    // the player answers; Get then gives null and the answer is dropped.
    engine::Ref<QeUIL_GameWaiting> self(this);
    box->ShowMessage(question, LocalizationDB::Dynamic("나가기"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                     [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                     {
                         QeUIL_GameWaiting* waiting = self.Get();
                         if (waiting == nullptr || answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                             return;
                         // The answer may come after the match began to start.
                         if (!waiting->IsPossibleLeft())
                             ShowOkBox("곧 게임이 시작됩니다.");
                         else
                             waiting->LeftRoom();
                     });
}

void QeUIL_GameWaiting::UpdateChat(const std::string& nickname, const std::string& message)
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_CHAT);
    // Room is made before adding: with 50 lines stored the oldest goes and the new one brings the
    // count back to 50. This store is separate from the panel's own, which has a limit of 100.
    if (_chatLines.size() >= kMaxChatLines)
        _chatLines.erase(_chatLines.begin());
    _chatLines.push_back({nickname, message});
    QeUIL_Chat* chat = p_chat();
    // On the pick part the line goes to the pick's chat, and if that is null no panel shows it,
    // though it stays stored above. Only when the pick part itself is missing does the room's chat
    // remain the target.
    if (QeUIManager::Instance().p_curUIPart() == QeE_UI_PART::L_GameWaiting_TeamRoom)
        if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
            chat = pick->p_chat();
    if (chat != nullptr)
        chat->UpdateChat(nickname, message);
}
