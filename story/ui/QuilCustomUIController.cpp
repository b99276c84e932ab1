/*
 * Runs the buttons and popups of the story screen and passes the player's presses on to the story
 * engine's services. Awake finds the child objects by name, takes the services and binds the
 * clicks; OnEnable and OnDisable add and remove the auto-play and back-key listeners, so they
 * depend on what Awake stored. An open log blocks the x2, auto and skip handlers. A confirmed skip
 * goes from the popup to SkipStory, which waits for AllDisable to clear the stage before it ends
 * the story.
 */
#include "story/ui/QuilCustomUIController.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/Button.h"
#include "engine/vn/Engine.h"
#include "engine/vn/EngineCommands.h"
#include "engine/vn/Services.h"
#include "services/QeGameManager.h"
#include "story/QeQuillmereManager.h"
#include "story/ui/QeUIT_NickChangePopup.h"
#include "story/ui/QeUIT_SimplePopup.h"
#include "story/ui/QuilCustomPopup.h"
#include "story/ui/QuilCustomUIButton.h"

#include <vector>

namespace
{
// Fade lengths that AllDisable hands to the actors. The skip waits for all of them, so the longest
// one sets how long the player waits.
constexpr double kCharacterFadeSeconds = 1.5;
constexpr double kBackgroundFadeSeconds = 2.0;
constexpr double kPrinterFadeSeconds = 3.0;

// A missing owner, child or component ends in the same null and one log line, so the caller has to
// test the result.
template <class T> T* ChildComponent(engine::SceneObject* owner, const char* name)
{
    engine::SceneObject* child = owner != nullptr ? owner->Find(name) : nullptr;
    T* found = child != nullptr ? child->GetComponent<T>() : nullptr;
    if (found == nullptr)
        QeLogger::LogError(std::string("[QuilCustomUIController] no ") + engine::TypeNameOf<T>() + " on " +
                           name);
    return found;
}

// Cuts a type name down to what follows its last colon: engine::vn::ScriptPlayer has that colon at
// index 11, so 12 characters go and ScriptPlayer stays. A name without a colon is kept whole.
template <class T> std::string KindName()
{
    std::string name = engine::TypeNameOf<T>();
    if (const size_t colon = name.rfind(':'); colon != std::string::npos)
        name.erase(0, colon + 1);
    return name;
}
} // namespace

// Asking for the lobby does not stop the caller: null comes back and Awake carries on with its
// remaining steps. Several missing services therefore log and ask for the scene change once each.
template <class T> T* QuilCustomUIController::LoadService()
{
    if (T* service = engine::vn::Engine::GetService<T>())
        return service;
    QeLogger::LogError("[IlvenneUIButtonController.LoadService] <" + KindName<T>() + "> is Null");
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
    return nullptr;
}

void QuilCustomUIController::Awake()
{
    engine::SceneObject* owner = Owner();
    // Made only with the engine's UI: elsewhere there are no services to take, and sending the
    // player to the lobby for that would be wrong.
    engine::SceneObject* engineRoot = engine::vn::Engine::RootObject();
    if (owner == nullptr || engineRoot == nullptr || !owner->IsChildOf(engineRoot))
    {
        QeLogger::LogError("[QuilCustomUIController] not on the story engine's UI; nothing to control");
        return;
    }
    // 1. The parts, and the story's popups dressed once and hidden.
    _logButton = ChildComponent<QuilCustomUIButton>(owner, "LogButton");
    _x2Button = ChildComponent<QuilCustomUIButton>(owner, "X2Button");
    _autoButton = ChildComponent<QuilCustomUIButton>(owner, "AutoPlayButton");
    _skipButton = ChildComponent<QuilCustomUIButton>(owner, "SkipButton");
    _popup = ChildComponent<QuilCustomPopup>(owner, "Popup");
    _simplePopup = ChildComponent<QeUIT_SimplePopup>(owner, "UIT_SimplePopup");
    _nickChangePopup = ChildComponent<QeUIT_NickChangePopup>(owner, "UIT_NickChangePopup");
    _backPanel = owner != nullptr ? owner->Find("BackPanel") : nullptr;
    if (QeUIT_SimplePopup* simple = _simplePopup.Get())
    {
        simple->Init();
        simple->SetShown(false);
    }
    if (QeUIT_NickChangePopup* nickname = _nickChangePopup.Get())
    {
        nickname->Init();
        nickname->SetShown(false);
    }

    // 2. The engine's services.
    _scriptPlayer = LoadService<engine::vn::ScriptPlayer>();
    _uiManager = LoadService<engine::vn::UIManager>();
    _textPrinterManager = LoadService<engine::vn::TextPrinterManager>();
    _characterManager = LoadService<engine::vn::CharacterManager>();
    _backgroundManager = LoadService<engine::vn::BackgroundManager>();
    _inputManager = LoadService<engine::vn::InputManager>();

    // 3. The buttons' handlers.
    const engine::Ref<QuilCustomUIController> me(this);
    // The listener holds a Ref instead of this, so a click that comes after the controller is gone
    // finds null and does nothing. A button that was not found is passed over, and the others
    // still get their handlers.
    auto bind = [me](QuilCustomUIButton* button, void (QuilCustomUIController::*handler)())
    {
        if (button != nullptr)
            button->AddClickListener(
                [me, handler]
                {
                    if (QuilCustomUIController* controller = me.Get())
                        (controller->*handler)();
                });
    };
    bind(_logButton.Get(), &QuilCustomUIController::OnClickLogButton);
    bind(_x2Button.Get(), &QuilCustomUIController::OnClickX2Button);
    bind(_autoButton.Get(), &QuilCustomUIController::OnClickAutoButton);
    bind(_skipButton.Get(), &QuilCustomUIController::OnClickSkipButton);

    // 4. The backlog: the engine may make its panel after this UI, so it is taken again at first
    // use and reported missing only once everything of the engine exists (Start).
    _logUI = LogUI();

    // 5. The buttons' pictures, their highlights hidden.
    const std::pair<QuilCustomUIButton*, const char*> dress[] = {{_logButton.Get(), "Log"},
                                                                 {_x2Button.Get(), "Speed"},
                                                                 {_autoButton.Get(), "Auto"},
                                                                 {_skipButton.Get(), "Skip"}};
    // The highlight must start off for more than looks: OnClickX2Button reads it to decide which
    // speed comes next.
    for (const auto& [button, picture] : dress)
        if (button != nullptr)
            button->SetButtonTexture(picture).SetFocusTexture(DEFAULT_FOCUS_TEXTURE).SetFocusActive(false);

    // 6. The speed x2 works from.
    if (engine::vn::TextPrinterManager* printers = _textPrinterManager.Get())
        _defaultTextSpeed = printers->PrintSpeed();

    // 8. The skip question, and the catcher behind it that closes it.
    if (QuilCustomPopup* popup = _popup.Get())
    {
        popup->Init();
        popup->SetShown(false);
    }
    if (engine::SceneObject* back = _backPanel.Get())
    {
        if (auto* catcher = back->GetComponent<engine::ui::canvas::Button>())
            catcher->onClick
                .Add(
                    [me]
                    {
                        QuilCustomUIController* controller = me.Get();
                        engine::SceneObject* panel =
                            controller != nullptr ? controller->_backPanel.Get() : nullptr;
                        // A hidden panel means no question is open; going on would call
                        // PopupSetting(false) without a PopupSetting(true) before it.
                        if (panel == nullptr || !panel->ActiveSelf())
                            return;
                        if (QuilCustomPopup* popup = controller->_popup.Get())
                            popup->SetShown(false);
                        controller->PopupSetting(false);
                    })
                .Release();
        back->SetActive(false);
    }
}

void QuilCustomUIController::Start()
{
    // _uiManager is null when Awake left early or found no such service. Both were logged already,
    // so the backlog is not reported on top.
    if (_uiManager.Get() != nullptr && LogUI() == nullptr)
        QeLogger::LogError("[QuilCustomUIController] logUI is Null");
}

// Goes to GetService directly and not through LoadService, because a backlog that is not made yet
// must not send the player to the lobby. Null stays possible, and each caller tests for it.
engine::vn::Backlog* QuilCustomUIController::LogUI()
{
    if (_logUI.Get() == nullptr)
        _logUI = engine::vn::Engine::GetService<engine::vn::Backlog>();
    return _logUI.Get();
}

void QuilCustomUIController::OnEnable()
{
    const engine::Ref<QuilCustomUIController> me(this);
    if (engine::vn::ScriptPlayer* player = _scriptPlayer.Get())
        _autoListener = player->onAutoPlayChanged.Add(
            [me](bool enable)
            {
                if (QuilCustomUIController* controller = me.Get())
                    controller->HandleAutoModeChange(enable);
            });
    if (engine::vn::InputManager* input = _inputManager.Get())
        _backKeyListener = input->AddListener(engine::vn::InputManager::kReturnBack,
                                              [me]
                                              {
                                                  if (QuilCustomUIController* controller = me.Get())
                                                      controller->OnClickBackKey();
                                              });
}

void QuilCustomUIController::OnDisable()
{
    // An id of 0 means nothing was added. After AllDisable the script player's Ref is empty, so
    // this removal is passed over while the back key's listener is still taken off.
    if (engine::vn::ScriptPlayer* player = _scriptPlayer.Get(); player != nullptr && _autoListener != 0)
        player->onAutoPlayChanged.Remove(_autoListener);
    if (engine::vn::InputManager* input = _inputManager.Get(); input != nullptr && _backKeyListener != 0)
        input->RemoveListener(engine::vn::InputManager::kReturnBack, _backKeyListener);
    _autoListener = 0;
    _backKeyListener = 0;
}

void QuilCustomUIController::ShowPopup(const std::string& message, std::function<void()> applyCallback,
                                       std::function<void()> cancelCallback)
{
    if (QeUIT_SimplePopup* simple = _simplePopup.Get())
        simple->ShowPopup(message, std::move(applyCallback), std::move(cancelCallback));
}

void QuilCustomUIController::ShowNickChangePopup()
{
    if (QeUIT_NickChangePopup* nickname = _nickChangePopup.Get())
        nickname->ShowPopup();
}

void QuilCustomUIController::ActiveSkipButton(bool isActive)
{
    if (QuilCustomUIButton* skip = _skipButton.Get(); skip != nullptr && skip->Owner() != nullptr)
        engine::Show(skip->Owner(), isActive);
}

// Counts a missing backlog as closed, so the other buttons keep working without one.
bool QuilCustomUIController::IsLogShown()
{
    const engine::vn::Backlog* log = LogUI();
    return log != nullptr && log->IsShown();
}

void QuilCustomUIController::OnClickLogButton()
{
    engine::vn::Backlog* log = LogUI();
    QuilCustomUIButton* button = _logButton.Get();
    if (log == nullptr || button == nullptr)
        return;
    if (log->IsShown())
    {
        button->SetButtonTexture("Log");
        log->SetShown(false);
    }
    else
    {
        button->SetButtonTexture("Close");
        log->SetShown(true);
    }
    button->SetFocusActive();
    (void)StartRoutine(OnClickBlock(_logButton, kClickBlockSeconds));
}

void QuilCustomUIController::OnClickX2Button()
{
    QuilCustomUIButton* button = _x2Button.Get();
    if (IsLogShown() || button == nullptr)
        return;
    // The speed is chosen from the highlight as it was before this press, so this has to come
    // before SetFocusActive. Both speeds derive from the stored default and never from the current
    // speed: with a default of 20 the presses give 30, then 20, then 30 again, without creeping
    // up.
    if (engine::vn::TextPrinterManager* printers = _textPrinterManager.Get())
        printers->SetPrintSpeed(button->IsFocusActive() ? _defaultTextSpeed : _defaultTextSpeed * kSpeedUp);
    button->SetFocusActive();
    (void)StartRoutine(OnClickBlock(_x2Button, kClickBlockSeconds));
}

void QuilCustomUIController::OnClickAutoButton()
{
    QuilCustomUIButton* button = _autoButton.Get();
    if (IsLogShown() || button == nullptr)
        return;
    // The highlight changes with the press. When the player reports an auto-play change,
    // HandleAutoModeChange sets it again from the reported value, which settles it if the two
    // differ.
    button->SetFocusActive();
    if (engine::vn::ScriptPlayer* player = _scriptPlayer.Get())
        player->SetAutoPlay(!player->IsAutoPlayActive());
    (void)StartRoutine(OnClickBlock(_autoButton, kClickBlockSeconds));
}

void QuilCustomUIController::OnClickSkipButton()
{
    // _isSkip is true while the question is up, which keeps a second press or the back key from
    // opening it twice.
    if (IsLogShown() || _isSkip)
        return;
    if (engine::vn::ScriptPlayer* player = _scriptPlayer.Get();
        player != nullptr && player->PlayedScriptName() == SKIP_DISABLED_SCRIPT)
    {
        QeLogger::SimpleTrace("Current Scrip is Tutotirla_3. Disable Skip Button.");
        return;
    }
    PopupSetting(true);
    QuilCustomPopup* popup = _popup.Get();
    if (popup == nullptr)
        return;
    const engine::Ref<QuilCustomUIController> me(this);
    popup->OpenPopup(
        LocalizationDB::Dynamic("HV_APS_3"),
        [me]
        {
            if (QuilCustomUIController* controller = me.Get())
                (void)controller->StartRoutine(controller->SkipStory());
        },
        [me]
        {
            if (QuilCustomUIController* controller = me.Get())
                controller->PopupSetting(false);
        });
}

// The routine must wait for AllDisable: without the co_await the story would be ended with the
// actors still on the stage.
engine::Routine QuilCustomUIController::SkipStory()
{
    co_await StartRoutine(AllDisable());
    QeQuillmereManager::Instance().EndStory(false);
}

// With the log open the key closes it through the log button's own handler, so the button's
// picture changes back as well. Otherwise it acts as the skip button, and while _isSkip is set
// that press does nothing.
void QuilCustomUIController::OnClickBackKey()
{
    if (IsLogShown())
        OnClickLogButton();
    else
        OnClickSkipButton();
}

// isEnable reaches the flag and the back panel but not the highlight call, so the calls have to
// alternate: true when the question opens, false when it closes.
void QuilCustomUIController::PopupSetting(bool isEnable)
{
    _isSkip = isEnable;
    if (engine::SceneObject* back = _backPanel.Get())
        engine::Show(back, isEnable);
    if (QuilCustomUIButton* skip = _skipButton.Get())
        skip->SetFocusActive();
}

engine::Routine QuilCustomUIController::AllDisable()
{
    auto all = [](engine::vn::ActorManager* manager)
    { return manager != nullptr ? manager->GetAllActors() : std::vector<engine::vn::Actor*>(); };
    // These are plain pointers, and the lists are read for the last time when the fades are made,
    // before the only co_await here. A wait put in between could let an actor be destroyed while
    // it is still listed.
    const std::vector<engine::vn::Actor*> characters = all(_characterManager.Get());
    const std::vector<engine::vn::Actor*> backgrounds = all(_backgroundManager.Get());
    const std::vector<engine::vn::Actor*> printers = all(_textPrinterManager.Get());
    if (engine::vn::ScriptPlayer* player = _scriptPlayer.Get())
    {
        player->Stop();
        engine::Destroy(player);
    }
    // With the Ref empty, the auto and skip handlers and OnDisable treat the player as absent from
    // here on.
    _scriptPlayer.Reset();
    std::vector<engine::Routine> fades;
    for (engine::vn::Actor* actor : characters)
        fades.push_back(actor->ChangeVisibilityAsync(false, kCharacterFadeSeconds, engine::Ease::Linear));
    for (engine::vn::Actor* actor : backgrounds)
        fades.push_back(actor->ChangeVisibilityAsync(false, kBackgroundFadeSeconds, engine::Ease::Linear));
    for (engine::vn::Actor* actor : printers)
        fades.push_back(actor->ChangeVisibilityAsync(false, kPrinterFadeSeconds, engine::Ease::Linear));
    co_await engine::vn::WaitForAll(std::move(fades));
}

// Passes the value on explicitly, unlike the click handlers, so hearing the same state twice
// leaves the highlight right.
void QuilCustomUIController::HandleAutoModeChange(bool enable)
{
    if (QuilCustomUIButton* button = _autoButton.Get())
        button->SetFocusActive(enable);
}

// The Ref is taken by value because the routine outlives the call that started it. It is read
// again after the wait, since the button may have gone in the meantime.
engine::Routine QuilCustomUIController::OnClickBlock(engine::Ref<QuilCustomUIButton> button, float seconds)
{
    if (QuilCustomUIButton* held = button.Get())
        held->SetEnable(false);
    co_await engine::WaitForSeconds{seconds};
    if (QuilCustomUIButton* held = button.Get())
        held->SetEnable(true);
}
