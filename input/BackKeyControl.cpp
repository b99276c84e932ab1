/*
 * Turns a release of the back key into the action that fits the scene, the game mode and the
 * back-key status. Update drops presses that are locked out and passes the others to a handler or
 * to one of the Check methods, which act through BackKeyHandlers, the pop-up control and the game
 * manager. They share one status kept in QePlayerInfo, so a question asked on one press changes
 * what the next press does.
 */
#include "input/BackKeyControl.h"

#include "core/QeLogger.h"
#include "core/QeSceneSwitcher.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/reflect/Enum.h"
#include "input/BackKeyHandlers.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupTypes.h"

namespace
{
// Returns a reference, so assigning to Status() changes the shared value itself.
BackKeyStatus& Status()
{
    return QePlayerInfo::Instance().BackKeyStatusInScence;
}

bool PopupOpen()
{
    const PopUpControl* popup = PopUpControl::inst();
    return popup != nullptr && popup->IsOpen();
}
} // namespace

std::unique_ptr<engine::Component> BackKeyControl::Clone() const
{
    // The copy is built by hand from a new component, so a setting that clones should keep has to
    // be copied here as well.
    auto copy = std::make_unique<BackKeyControl>();
    copy->returnActionPanel = returnActionPanel;
    copy->ignoreBackKey = ignoreBackKey;
    copy->SetEnabled(Enabled());
    return copy;
}

bool BackKeyControl::IsOnClickedBackKey()
{
    // Reacts to the release, so holding the key down gives one answer and not one per frame.
    return engine::Services::Input()->GetKeyUp(engine::KeyCode::Escape);
}

void BackKeyControl::Update()
{
    if (BackKeyHandlers::Tutorial().IsBackKeyLocked() || !IsOnClickedBackKey())
        return;
    // Comes before the scene and mode checks, so while the key is ignored neither the observer's
    // question nor the scenario's can appear.
    if (ignoreBackKey)
    {
        CheckIgnoredBackKey();
        return;
    }
    // The observer scene is handled before the mode is looked at, so the game mode has no say in
    // it.
    if (QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::Observer))
    {
        CheckBackKeyEventInObserver();
        return;
    }
    switch (QeGameManager::Instance().p_modeStatus())
    {
    case QeE_GAME_MODE::NONE:
        BackKeyHandlers::Match().AnswerResult();
        break;
    case QeE_GAME_MODE::PLAYING:
        CheckBackKeyEventInGame();
        break;
    case QeE_GAME_MODE::PLAYEND:
        CheckBackKeyEventInPlayEnd();
        break;
    case QeE_GAME_MODE::SCENARIO:
        CheckBackKeyEventInScenario();
        break;
    default:
        break;
    }
}

void BackKeyControl::CheckIgnoredBackKey()
{
    // A scenario that switched the key off still lets a solo player give up; the status stays.
    IBackKeyMatch& match = BackKeyHandlers::Match();
    if (QeGameManager::Instance().p_modeStatus() != QeE_GAME_MODE::PLAYING || match.IsTeamMatch())
        return;
    if (!match.IsMainPanelOpen())
        return;
    // An open pop-up takes the press, so the question to give up has to wait for a later one.
    if (PopupOpen())
        PopUpControl::inst()->ClosePopUp();
    else
        (void)match.AskToGiveUp();
}

void BackKeyControl::CheckBackKeyEventInObserver()
{
    // Once the watched match has ended, the key is the end banner's button and then the result's
    // way out; each answers it alone. Asking to stop watching as well would leave the room twice,
    // the second time with the watcher's exit after the room was already left.
    if (BackKeyHandlers::Observer().AnswerEnded())
        return;

    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
        return;
    // The no button puts the status back to NONE; the yes button leaves it at QUIT and stops
    // watching.
    Status() = BackKeyStatus::QUIT;
    popup->CustomSimplePopup(
        ButtonCountType::TWO, PopupTitleType::DEFAULT, LocalizationDB::Dynamic("이 실험은 실패야..."),
        LocalizationDB::Dynamic("게임을 종료하시겠습니까?"), "예", "아니오",
        [] { BackKeyHandlers::Observer().StopWatching(); },
        [] { Status() = BackKeyStatus::NONE; });
}

void BackKeyControl::CheckBackKeyEventInGame()
{
    // Mid-sequence the screen is not the player's yet: the intro, a running search, a reconnection.
    IBackKeyMatch& match = BackKeyHandlers::Match();
    if (match.IsMidSequence())
        return;

    QeLogger::Log("[CheckBackKeyEventInGame]" + std::string(engine::Enum<BackKeyStatus>::Name(Status())));
    switch (Status())
    {
    case BackKeyStatus::NONE:
        // A team match is tested first, so for it CloseTopLayer is not called and the question to
        // give up is not reached.
        if (match.IsTeamMatch() || IsRemainClosePanel())
            return;
        if (PopupOpen())
            PopUpControl::inst()->ClosePopUp();
        else if (match.AskToGiveUp())
            Status() = BackKeyStatus::QUIT;
        break;
    case BackKeyStatus::CLOSE:
        // The main collider is closed only when no pop-up is open and CloseTopLayer returns false;
        // before that, the press ends with the pop-up or layer.
        if (!IsRemainClosePanel())
            match.CloseMainCollider();
        break;
    case BackKeyStatus::QUIT:
        // Follows a press that asked to give up. This press only resets the status, so the
        // question can come again with the one after it.
        Status() = BackKeyStatus::NONE;
        break;
    default:
        break;
    }
}

bool BackKeyControl::IsRemainClosePanel()
{
    // More than a query: with no pop-up open it calls CloseTopLayer and returns its result, so
    // calling it twice for one press could act on two layers. An open pop-up cuts the expression
    // short and leaves the layers alone.
    return PopupOpen() || BackKeyHandlers::Match().CloseTopLayer();
}

void BackKeyControl::CheckBackKeyEventInPlayEnd()
{
    switch (Status())
    {
    case BackKeyStatus::NONE:
    // QUIT is answered like NONE, so a question to give up left over from play does not cost the
    // player an extra press at the ending.
    case BackKeyStatus::QUIT:
        BackKeyHandlers::Match().AnswerEnding();
        break;
    case BackKeyStatus::CLOSE:
        BackKeyHandlers::Match().CloseMainCollider();
        break;
    default:
        break;
    }
}

void BackKeyControl::CheckBackKeyEventInScenario()
{
    switch (Status())
    {
    case BackKeyStatus::QUIT:
        // The question was asked on an earlier press; this one resets the status, and the next
        // press asks again.
        Status() = BackKeyStatus::NONE;
        break;
    case BackKeyStatus::CLOSE:
        BackKeyHandlers::Match().CloseMainCollider();
        break;
    case BackKeyStatus::NONE:
    {
        PopUpControl* popup = PopUpControl::inst();
        // Leaves the status at NONE, so a later press tries the question again.
        if (popup == nullptr)
            return;
        // A skippable stretch asks the skip's own question and skips; otherwise the story stops.
        std::optional<BackKeySkip> skip = BackKeyHandlers::Match().ScenarioSkip();
        // The question is copied into message, so skip's callback can be moved out below without
        // affecting the text.
        const std::string message =
            skip ? skip->question : LocalizationDB::Dynamic("스토리 감상을 중단하시겠습니까?");
        PopUpControl::Callback confirm;
        if (skip)
            confirm = std::move(skip->skip);
        else
            confirm = [] { QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene); };
        popup->CustomSimplePopup(ButtonCountType::TWO, PopupTitleType::DEFAULT,
                                 LocalizationDB::Dynamic("알림"), message, "예", "아니오", std::move(confirm),
                                 nullptr);
        // Set only after the question has been put up, so QUIT here means that it was asked.
        Status() = BackKeyStatus::QUIT;
        break;
    }
    default:
        break;
    }
}

void BackKeyControl::ExitObserverRoom()
{
    BackKeyHandlers::Observer().LeaveRoom();
}
