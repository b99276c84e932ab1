/*
 * Takes the player out of the finished match. The end button, or a confirmed back key, reaches
 * OnClickLeft, which locks itself, covers the screen with the loading overlay and starts
 * GoToLobby. After a short wait that routine picks the exit from three facts: whether the match
 * was scripted, whether the server is closing, and whether a socket exists. Then it drops the
 * match state.
 */
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Routine.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/hud/IngameUIManager.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/Ingame_Result_Players.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "services/QeGameManager.h"
#include "ui/popup/PopUpControl.h"

namespace
{

constexpr double kLeaveDelaySeconds = 0.5;
constexpr const char* kServerClosingMessage = "서버가 닫혀 메인화면으로 돌아갑니다.";

// A free function, so the popup can keep it as a callback without holding on to the result screen.
void LoadStartScene()
{
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
}

} // namespace

void Ingame_Result::OnClickLeft()
{
    if (isClickedGoToLobby)
        return;
    // Set before anything else and not reset here, so a second tap or a confirmed back key during
    // the wait cannot start another exit.
    isClickedGoToLobby = true;
    ScenarioLoader::Clear();
    if (IngameUIManager* ui = IngameUIManager::Instance())
        ui->OpenLoading();
    // Has to happen while the match root still exists: CurrentPlayMode answers NONE without one,
    // and GoToLobby ends by destroying it.
    LobbySeams::Lobby().KeepDecidedPlayMode(CurrentPlayMode());
    QeLogger::Log("[Ingame_Result] leaving for the lobby");
    const engine::Routine leaving = StartRoutine(GoToLobby());
    // A hidden screen runs no routine: leave at once rather than not at all.
    if (!leaving.IsRunning() && !leaving.IsDone())
    {
        QeLogger::LogWarning("[Ingame_Result] the screen is hidden; leaving without the delay");
        Ingame_Socket* facade = Ingame_Socket::Instance();
        if (facade != nullptr && !GuidedMatch::isScripted)
            facade->LeftRoom(false);
        else
            LoadStartScene();
    }
}

engine::Routine Ingame_Result::GoToLobby()
{
    const engine::WaitForSeconds wait{kLeaveDelaySeconds};
    co_await wait;
    if (GuidedMatch::isScripted)
    {
        if (isServerClose)
        {
            // The overlay from OnClickLeft is closed before the notice is shown. The start scene
            // then loads from the notice's callback, or directly when there is no popup to show
            // it.
            if (IngameUIManager* ui = IngameUIManager::Instance())
                ui->CloseLoading();
            if (PopUpControl* popup = PopUpControl::inst())
                popup->Error(LocalizationDB::Dynamic("알림"), LocalizationDB::Dynamic(kServerClosingMessage),
                             LoadStartScene);
            else
            {
                QeLogger::LogError("[Ingame_Result] no popup for the server's closing notice");
                LoadStartScene();
            }
        }
        else
        {
            QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
        }
    }
    else if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        // The reply loads the lobby, or the start scene when the server is closing.
        facade->LeftRoom(false);
    }
    else
    {
        LoadStartScene();
    }
    // The branches meet here, so the tutorial code is cleared and the match root destroyed
    // whichever exit was taken.
    GuidedMatch::code = QeE_TUTORIAL_CODE::None;
    Ingame::Destroy();
}

// Handles one thing per press, in this order: an open player list, a running win or defeat effect,
// an open popup, and last the question whether to leave.
void Ingame_Result::OnClickBackKey()
{
    if (Ingame_Result_Players* players = Ingame_Result_Players::Instance(); players != nullptr && players->IsOpened())
    {
        players->close();
        return;
    }
    const GameOverEffect* defeat = GameOverEffect::Instance();
    const GameWinEffect* win = GameWinEffect::Instance();
    // The key is swallowed while either end effect is open, so the player cannot leave from under
    // it.
    if ((defeat != nullptr && defeat->IsOpened()) || (win != nullptr && win->IsOpened()))
        return;
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
        return;
    // A popup that counts as open but sits under an inactive parent is not treated as on top; the
    // question is asked instead.
    if (popup->IsOpen() && popup->Owner()->ActiveInHierarchy())
    {
        popup->ClosePopUp();
        return;
    }
    popup->CustomSimplePopup(ButtonCountType::TWO, PopupTitleType::DEFAULT, LocalizationDB::Dynamic("종료"),
                             LocalizationDB::Dynamic("로비로 이동하시겠습니까?"), "확인", "취소",
                             []
                             {
                                 // Looked up when the player confirms, not captured when asked,
                                 // because the screen may be gone by then.
                                 if (Ingame_Result* screen = Ingame_Result::Instance())
                                     screen->OnClickLeft();
                             },
                             nullptr);
}
