#include "lobby/matchmaking/QeUIL_MatchingUI.h"

#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

bool QeUIL_MatchingUI::IsWaiting(bool isShowPopup)
{
    if (_isWaiting && isShowPopup)
        ShowBlockingPopUp(nullptr);
    return _isWaiting;
}

void QeUIL_MatchingUI::ShowBlockingPopUp(std::function<void()> callback)
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        // Without a box there is nothing to close, so the caller is not kept waiting.
        if (callback)
            callback();
        return;
    }
    // A text row with a broken pattern shows as it is rather than not at all.
    const std::string pattern = LocalizationDB::Dynamic("{0}을 찾는 중엔\\n이용할 수 없습니다.");
    const std::string message =
        engine::TryFormat(pattern, PlayModeExtension::GetName(_playMode)).value_or(pattern);
    box->ShowMessage(message, LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::ERROR_OK,
                     [callback = std::move(callback)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                     {
                         if (callback)
                             callback();
                     });
}

void QeUIL_MatchingUI::StartWaiting(PlayMode mode)
{
    _playMode = mode;
    _isWaiting = true;
}

void QeUIL_MatchingUI::StopWaiting()
{
    _isWaiting = false;
}

void QeUIL_MatchingUI::CancelMatch()
{
    StopWaiting();
    ++_cancelCount;
}

void QeUIL_MatchingUI::OnSuccessMatching()
{
    // The mode the indicator matched; one started without a mode goes by the player's choice.
    const PlayMode mode = _playMode != PlayMode::NONE ? _playMode : QePlayerInfo::Instance().p_PlayMode;
    const bool team = PlayModeExtension::IsTeamMode(mode);
    StopWaiting();
    QeUIManager& ui = QeUIManager::Instance();
    if (QeUIL_GameWaiting* room = ui.p_gameWaitingUI<QeUIL_GameWaiting>())
        room->SetPlayMode(mode);
    ui.ChangeScene(QeE_UI_SCENE::L_GameWaiting,
                   team ? QeE_UI_PART::L_GameWaiting_TeamRoom : QeE_UI_PART::L_GameWaiting_Normal);
    // The room starts where the match found: the team pick, or the countdown.
    if (QeUIL_GameWaiting* room = ui.p_gameWaitingUI<QeUIL_GameWaiting>())
        room->p_waitRoomStatus(team ? QeE_STATE::SELECT_CHARACTER : QeE_STATE::COUNT_DOWN);
}

void QeUIL_MatchingUI::Awake()
{
    _current = this;
}

void QeUIL_MatchingUI::OnDestroy()
{
    if (_current.Get() == this)
        _current = {};
}
