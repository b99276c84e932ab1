/*
 * Drives the start-up as a queue of step objects found by name under this screen. GameStart picks
 * the fresh or the restored list, Enqueue turns it into references, and NextStep runs one step at
 * a time; each step calls NextStep again when it is done. An empty queue leads through a fade to
 * FinishStartScene, which picks the next scene and destroys the start overlays. _Awake has to
 * gather the children first, and the callbacks that may outlive the screen either hold a Ref or
 * capture nothing.
 */
#include "startup/steps/QeUIS_StartSceneUI.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/BattleApi.h"
#include "net/api/ErrorType.h"
#include "net/api/RequestDelegate.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "startup/dialogs/QeUIS_AccessTerms.h"
#include "startup/steps/QeUIS_StepBase.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIManager.h"

namespace
{
// Only a missing child is logged; a child that lacks the component is not. The root may be null,
// and the log line then carries an empty parent name.
template <class T> engine::Ref<T> ChildComponent(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(root, name);
    if (child == nullptr)
    {
        QeLogger::LogError("Not found child in " + (root ? root->Name() : std::string()) + " : " +
                           std::string(name));
        return engine::Ref<T>();
    }
    return engine::Ref<T>(child->GetComponent<T>());
}

void ChangeGameScene(QeE_GAMESCENE_TYPE scene)
{
    QeGameManager::Instance().ChangeScene(scene);
}
} // namespace

// This and the getters below can return null, when the child was not found or has since been
// destroyed, so callers check before use.
QeUIS_AccessTerms* QeUIS_StartSceneUI::p_accessTerms() const
{
    return _accessTerms.Get();
}
QeUIS_StepBase* QeUIS_StartSceneUI::p_curStep() const
{
    return _curStep.Get();
}
engine::ui::UIProgressBar* QeUIS_StartSceneUI::p_pro() const
{
    return _pro.Get();
}
engine::ui::UILabel* QeUIS_StartSceneUI::p_lblProgess() const
{
    return _lblProgess.Get();
}
engine::ui::UILabel* QeUIS_StartSceneUI::p_lblDownMessage() const
{
    return _lblDownMessage.Get();
}

// _Awake loads the table from this path, so the properties have to be read before it runs.
void QeUIS_StartSceneUI::ReadProperties(const engine::PropertyReader& read)
{
    QeUIScene::ReadProperties(read);
    read.String("startGameText", _startGameTextPath);
}

void QeUIS_StartSceneUI::_Awake()
{
    WillNotPlayFade();
    WillNotPlayNotch();

    engine::SceneObject* root = Owner();
    _lblState = ChildComponent<engine::ui::UILabel>(root, "State_Label");
    _accessTerms = ChildComponent<QeUIS_AccessTerms>(root, "UIS_AccessTerms");
    _goTitleImageRoot = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "TitleImage"));
    if (!_goTitleImageRoot)
        QeLogger::LogError("Not found child in " + Name() + " : TitleImage");
    _pro = ChildComponent<engine::ui::UIProgressBar>(root, "ProgressBar");
    // Both labels are looked up beneath the bar, not the screen, so a missing bar costs the labels
    // as well.
    engine::SceneObject* bar = _pro ? _pro->Owner() : nullptr;
    _lblProgess = ChildComponent<engine::ui::UILabel>(bar, "Progress_Label");
    _lblDownMessage = ChildComponent<engine::ui::UILabel>(bar, "DownMessage_Label");

    QeUIManager& ui = QeUIManager::Instance();
    ui.SetStartSceneUI(this);
    ui.displayNotchValue = QeUserConfig::Instance().GetNotch();

    // The cast gives null for an asset of another kind too, so a wrong path and a wrong type end
    // in the same error below.
    _startGameText = std::dynamic_pointer_cast<engine::TextAsset>(
        QeResourceManager::Instance().LoadBuiltIn(_startGameTextPath));
    if (_startGameText == nullptr)
        QeLogger::LogError("[QeUIS_StartSceneUI] the boot text table {0} is missing", _startGameTextPath);
    LocalizationDB::StartTextLoad(_startGameText);
}

void QeUIS_StartSceneUI::Start()
{
    QeUIScene::Start();
    // The sequence ends by changing the game scene and destroying this screen: outside the start
    // scene that would tear down whatever holds it.
    if (!QeGameManager::Instance().IsLoadedScene(QeE_GAMESCENE_TYPE::StartScene))
    {
        // Leaving here keeps _restartRegistered false, so OnDestroy will not touch a restart hook
        // this screen never set.
        QeLogger::LogError("[QeUIS_StartSceneUI] outside the start scene: the start-up does not run");
        return;
    }
    SetHalvaneLogo();

    QeUIManager& ui = QeUIManager::Instance();
    ui.p_goUIRoot(engine::FindActiveObject("UI_Root"));
    ui.CreateSceneUI();
    ui.RefreshUIAnchor(Owner(), false);
    // This platform has no activity object to hand over; the API constants keep an empty one.
    ApiConstants::setJavaObject(std::any());

    if (QeUIG_FadeInOut* fade = ui.p_fadeInOut())
    {
        fade->FadeOut(0.5f, 1.0f, nullptr);
        fade->Owner()->SetActive(false);
    }

    // Asking the game manager for the start scene while it is shown starts the steps again.
    const engine::Ref<QeUIS_StartSceneUI> self(this);
    // The game manager may keep the hook longer than the screen lives, so it holds a Ref and looks
    // the screen up at each call.
    QeGameManager::Instance().SetStartUpRestart(
        [self]
        {
            if (QeUIS_StartSceneUI* screen = self.Get())
                screen->GameStart();
        });
    // Set before GameStart, so that the hook is removed even if the screen goes away while the
    // steps run.
    _restartRegistered = true;

    GameStart();
}

void QeUIS_StartSceneUI::OnDestroy()
{
    // Without the flag, a screen that stopped early in Start would clear a hook that belongs to
    // another one.
    if (_restartRegistered)
        QeGameManager::Instance().SetStartUpRestart(nullptr);
    QeUIScene::OnDestroy();
}

// Clearing first makes a restart begin from the top instead of adding to what was left. A name
// that cannot be resolved shortens the run rather than stopping it: if one of the 12 fresh steps
// is missing, 11 are queued in the same order.
template <size_t N> void QeUIS_StartSceneUI::Enqueue(const std::array<std::string_view, N>& names)
{
    _stepQueue.clear();
    for (std::string_view name : names)
    {
        engine::SceneObject* object = QeObjectFinder::FindChild(Owner(), name);
        QeUIS_StepBase* step = object != nullptr ? object->GetComponent<QeUIS_StepBase>() : nullptr;
        if (object == nullptr)
            QeLogger::LogError("[QeUIS_StartSceneUI] the step object {0} is missing; the step is left out",
                               name);
        else if (step == nullptr)
            QeLogger::LogError("[QeUIS_StartSceneUI] {0} carries no step component; the step is left out",
                               name);
        else
            _stepQueue.emplace_back(step);
    }
}

// The choice is made anew at each call, so the same restart hook runs the 12 fresh steps before
// sign-in and the 7 restored ones afterwards. The version label is written only on the fresh path.
void QeUIS_StartSceneUI::GameStart()
{
    if (QeNetworkManager::Instance().isSigninSession)
    {
        RestoreSession();
        return;
    }
    Enqueue(kFreshSteps);
    ChangeGameVersion();
    NextStep();
}

// Does not check for a sign-in session itself; a direct caller gets the restored list in any case.
void QeUIS_StartSceneUI::RestoreSession()
{
    Enqueue(kRestoredSteps);
    NextStep();
}

// The loop goes round again only for destroyed steps. As soon as a live one is started, control
// passes to that step, which must call NextStep or the start-up stays where it is.
void QeUIS_StartSceneUI::NextStep()
{
    while (!_stepQueue.empty())
    {
        // Wipes the state text of the previous step, so a step that sets none does not show a
        // stale one.
        ChangeStateUI(std::string());
        engine::Ref<QeUIS_StepBase> next = _stepQueue.front();
        // Removed before it runs, because a step may finish at once and call NextStep from inside
        // Excute; left at the front, it would be started again.
        _stepQueue.pop_front();
        // A step object destroyed while queued is passed over.
        if (QeUIS_StepBase* step = next.Get())
        {
            // Set before Excute for the same reason: a nested NextStep stores a later step here,
            // and assigning afterwards would overwrite it.
            _curStep = next;
            step->Excute(this);
            return;
        }
    }
    // With no current step, _OnBack returns false while the closing fade runs.
    _curStep = engine::Ref<QeUIS_StepBase>();
    QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut();
    if (fade == nullptr)
    {
        QeLogger::LogError("[QeUIS_StartSceneUI] no fade overlay; the start-up ends without a fade");
        FinishStartScene();
        return;
    }
    // The screen can be destroyed during the fade, in which case the end of the fade does nothing.
    const engine::Ref<QeUIS_StartSceneUI> self(this);
    fade->FadeIn(0.3f, 1.5f,
                 [self]
                 {
                     if (QeUIS_StartSceneUI* screen = self.Get())
                         screen->FinishStartScene();
                 });
}

void QeUIS_StartSceneUI::ChangeStateUI(const std::string& lblState)
{
    if (engine::ui::UILabel* label = _lblState.Get())
        label->SetText(lblState);
}

void QeUIS_StartSceneUI::ChangeGameVersion()
{
    engine::SceneObject* child = QeObjectFinder::FindChild(Owner(), "GameVersion_Label");
    engine::ui::UILabel* label = child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
    if (label == nullptr)
    {
        QeLogger::LogError("Not found child in " + Name() + " : GameVersion_Label");
        return;
    }
    label->SetText("Version " + ApiConstants::GetServerCode() + "." + ApiConstants::AppClientVersion());
}

void QeUIS_StartSceneUI::ChangeTitleImage(const std::string& prefName)
{
    const std::string path = "Image/" + prefName;
    auto objectTemplate =
        std::dynamic_pointer_cast<engine::ObjectTemplate>(QeResourceManager::Instance().LoadBuiltIn(path));
    // Reached for a missing picture and for an asset that is not an object template; the title
    // area then stays as it is, without a log line.
    if (objectTemplate == nullptr)
        return;
    engine::SceneObject* picture = objectTemplate->Instantiate(_goTitleImageRoot.Get());
    picture->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    QeUIManager::Instance().PadSkinSize(QeObjectFinder::FindChild(picture, "CharacterModel"), 1.4f);
    QeLogger::Log("[ChangeTitleImage] Create title image Path = " + path);
}

void QeUIS_StartSceneUI::SetHalvaneLogo()
{
    ChangeTitleImage(kTitleImage);
    if (engine::SceneObject* logos = QeObjectFinder::FindChild(Owner(), "UI_LogoIcons"))
        logos->SetActive(false);
}

// Chooses between three ways out: the test tutorial, the prologue for a player without a nickname,
// and the lobby for everyone else.
void QeUIS_StartSceneUI::FinishStartScene()
{
    QeLogger::Log("StartScene Complete!!! Change LobbyScene");
    QeTutorialManager& tutorial = QeTutorialManager::Instance();
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (tutorial.isTestTutorial)
    {
        // The tutorial flag, the new-user flag and the scenario are all set before the scene
        // change is requested, so the prologue can find them ready.
        QeTutorialManager::isTutorial = true;
        player.isNewUser = true;
        Ingame::InitScenario();
        ChangeGameScene(QeE_GAMESCENE_TYPE::PrologueTutorial);
        return;
    }

    const auto& user = player.p_user();
    // A null user counts as new as well, and testing it first keeps the nickname from being read
    // through a null pointer.
    if (user == nullptr || user->nickname.empty())
    {
        QeUserConfig::Instance().SetOldUser(false);
        player.isNewUser = true;
        EventLogger& events = EventLogger::Instance();
        const auto& identity = player.p_userIdentity();
        // A missing identity counts as not Google.
        const bool google = identity && identity->authProvider == AuthProvider::GOOGLE;
        events.NewUserEvent(google ? EventLogger::NewUserEventType::GoogleLoginSuccess
                                   : EventLogger::NewUserEventType::GoogleLoginFailed);
        events.NewUserEvent(EventLogger::NewUserEventType::TutorialBegin);
        LoadTutorial();
    }
    else
        ChangeGameScene(QeE_GAMESCENE_TYPE::LobbyScene);

    // Stays last, after the scene change has been requested: one of these parts is the start
    // screen, so members should not be used after the loop. The casts give the list one element
    // type, and absent parts are skipped.
    QeUIManager& ui = QeUIManager::Instance();
    for (engine::Component* part : {static_cast<engine::Component*>(ui.p_s_loading()),
                                    static_cast<engine::Component*>(ui.p_s_messageBox()),
                                    static_cast<engine::Component*>(ui.p_s_fadeInOut()),
                                    static_cast<engine::Component*>(ui.p_startUI())})
        if (part != nullptr)
            engine::Destroy(part->Owner());
}

void QeUIS_StartSceneUI::LoadTutorial()
{
    Ingame::InitScenario();
    QeTutorialManager::isTutorial = true;
    ChangeGameScene(QeE_GAMESCENE_TYPE::PrologueTutorial);
}

void QeUIS_StartSceneUI::StartRunningGame()
{
    (void)StartRoutine(RunningGameRoutine());
}

// Waits 0.3 seconds, then asks the server for the running battle. The answer's callback captures
// nothing, so it works even if this screen is gone by then.
engine::Routine QeUIS_StartSceneUI::RunningGameRoutine()
{
    const engine::WaitForSeconds settle{0.3};
    co_await settle;
    (void)RequestDelegate::request<BattleApi::BattleRunningResult>(
        BattleApi::BattleRunning(), false,
        [](const std::optional<RequestDelegateError>& error,
           const std::shared_ptr<BattleApi::BattleRunningResult>& result)
        {
            EventLogger& events = EventLogger::Instance();
            auto toStart = [](QeE_MESSAGE_BOX_CONFIRM_TYPE)
            { ChangeGameScene(QeE_GAMESCENE_TYPE::StartScene); };
            // An answer without a record is treated like an error, with a fixed text in place of
            // the server's message.
            if (error || result == nullptr)
            {
                const std::string message = error ? error->message : std::string("no running battle record");
                QeUIG_BoxBase* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
                // Tells a match that is simply over from a real failure; only the box's text and
                // title differ, and both lead back to the start scene.
                const bool ended =
                    error && error->errorType == static_cast<int32_t>(ErrorType::NO_RUNNING_BATTLE_EXISTS);
                events.LogBattleResume(false, message);
                // The scene change normally waits for the box to be confirmed; with no box it is
                // made directly, so the player is not left stuck.
                if (box == nullptr)
                {
                    QeLogger::LogError("[QeUIS_StartSceneUI] no message box for the failed rejoin: " +
                                       message);
                    ChangeGameScene(QeE_GAMESCENE_TYPE::StartScene);
                }
                else if (ended)
                    box->ShowMessageFromGameText("게임이 이미 종료되었습니다.", "알림",
                                                 QeE_MESSAGE_BOX_TYPE::ERROR_OK, toStart);
                else
                    box->ShowMessageFromGameText(message, "실패", QeE_MESSAGE_BOX_TYPE::ERROR_OK, toStart);
                return;
            }
            events.LogBattleResume(true, "");
            QeNetworkManager& network = QeNetworkManager::Instance();
            // A started battle is rejoined through its host alone. One that is matched but not yet
            // started is joined as a room, which also takes the room key, the seat key and the
            // user number. Either way the socket has to exist first.
            if (result->isStarted)
            {
                if (network.CreateSocket("Ingame_Socket_Rejoin") != nullptr)
                    (void)Ingame_Socket::StartRejoinRoom(result->battleHost, true, result->isChatRestricted);
            }
            else if (network.CreateSocket("Ingame_Socket_RejoinMatched") != nullptr)
            {
                // Without a loaded user the number sent is 0.
                const auto& user = QePlayerInfo::Instance().p_user();
                (void)Ingame_Socket::JoinMatchedRoom(true, user ? user->userNum : 0, result->roomKey,
                                                     result->battleHost, result->battleSeatKey);
            }
        });
}

// The running step decides whether Back was handled; between steps and after the last one the
// answer is false.
bool QeUIS_StartSceneUI::_OnBack()
{
    QeUIS_StepBase* step = _curStep.Get();
    return step != nullptr && step->_OnBack();
}
