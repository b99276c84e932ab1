/*
 * Carries the shared parts of a guided match: system messages, waits on match conditions, requests
 * to the match server and the clean-up at the end. Co_Resume picks the step for the reached number
 * and hands it to NextStep; GoToStep later saves that number, stops what the old step left running
 * and starts the next one. The waits are routines on the overlay, so the StopAllRoutines in
 * Exit_Step, LateUpdate and OnDestroy ends them together. The message strip and its button are
 * optional, so the code tests for them first. The tutorial code and the saved step live in
 * QeTutorialManager.
 */
#include "tutorial/QeTutorialUI_Advanced.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/presentation/IntroEffect.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "model/records/MapRecords.h"
#include "services/QeGameManager.h"
#include "services/QePluginLogManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <cctype>

namespace M = Varnholt::Model;

namespace TutorialActions
{
// Where the AI players are, with this overlay's own reply; refusals go to the match's error handling.
inline constexpr IngameAction FindAILocation{IngameCatalogue::EverythingLocation, "EverythingLocation"};
} // namespace TutorialActions

namespace
{
constexpr int32_t kAILocation = 10;
constexpr double kSystemMessageSeconds = 2.0;

std::string Upper(std::string_view text)
{
    std::string upper(text);
    // std::toupper is undefined for negative values, which a plain char can hold, hence the
    // unsigned char parameter. It works byte by byte: "Ab1" becomes "AB1".
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace

std::string QeTutorialUI_Advanced::ClassName(M::QeE_CharacterClass aiCharacter)
{
    return Upper(engine::Enum<M::QeE_CharacterClass>::Name(aiCharacter, ""));
}

const M::EnemyInfomation* QeTutorialUI_Advanced::FindAIPlayer(M::QeE_CharacterClass aiCharacter)
{
    if (Ingame::inst == nullptr)
        return nullptr;
    const std::string name = ClassName(aiCharacter);
    // An empty name is found at position 0 of any string, so without this test the first enemy
    // would match whatever its nickname.
    if (name.empty())
        return nullptr;
    for (const M::EnemyInfomation* enemy : Ingame::inst->game().allEnemyInfomation.GetEnemies(true))
    {
        // A case-sensitive substring match: the nickname may carry more text around the class
        // name, but must hold the name itself in upper case.
        if (enemy != nullptr && enemy->userNickname.find(name) != std::string::npos)
            return enemy;
    }
    return nullptr;
}

// ---- Wrappers ----

SystemMsgUI::SystemMsgUI(engine::SceneObject* root) : QeScriptObject(root)
{
    // A missing label is logged once, here; SetMsg then does nothing.
    label_SystemMsg = FindComponent<engine::ui::UILabel>(root, "Label_SystemMsg");
    if (!label_SystemMsg)
        QeLogger::LogError("UILabel is null.");
}

void SystemMsgUI::SetMsg(const std::string& text)
{
    if (engine::ui::UILabel* label = label_SystemMsg.Get())
        label->SetText(text);
}

ShowLastMsgButtonUI::ShowLastMsgButtonUI(engine::SceneObject* root) : QeScriptObject(root)
{
    acBtn = FindComponent<QeUIButton>(root, "Btn_ShowLastMsg");
    if (!acBtn)
        QeLogger::LogError("QeUIButton is null.");
    label_ShowLastMsg = FindComponent<engine::ui::UILabel>(root, "Label_ShowLastMsg");
    if (!label_ShowLastMsg)
        QeLogger::LogError("UILabel is null.");
    else
        label_ShowLastMsg->SetText(LocalizationDB::Dynamic("dialogue_system_btn_skip"));
}

void ShowLastMsgButtonUI::SetEvent(std::function<void()> callback)
{
    if (QeUIButton* button = acBtn.Get())
        button->EventClick(std::move(callback), QeE_SOUND_FX_TYPE::UI_BTN);
}

// ---- Creation ----

void QeTutorialUI_Advanced::_Awake()
{
    // A script that overrides _Awake must call this one too, or both wrappers stay null and no
    // system message appears.
    if (engine::SceneObject* strip = QeObjectFinder::FindChild(Owner(), "SystemMsgUI"))
        _uiSystemMsg = std::make_unique<SystemMsgUI>(strip);
    if (engine::SceneObject* button = QeObjectFinder::FindChild(Owner(), "Btn_ShowLastMsg"))
        _uiShowLastMsgBtn = std::make_unique<ShowLastMsgButtonUI>(button);
}

void QeTutorialUI_Advanced::HideSkipAndDim()
{
    if (QeTutorialUI_TouchBackBG* catcher = p_touchBG())
    {
        catcher->ActiveSkipButton(false);
        catcher->SetBackgroundAlpha(0.1f);
    }
}

engine::SceneObject* QeTutorialUI_Advanced::MakePointingCursor()
{
    engine::SceneObject* cursor = p_goCusor();
    if (cursor == nullptr)
        return nullptr;
    RemoveCollider(cursor);
    // Only a step that points at something shows it.
    cursor->SetActive(false);
    return cursor;
}

// ---- Messages ----

void QeTutorialUI_Advanced::ShowSystemMessage(const std::string& key)
{
    if (!_uiSystemMsg)
        return;
    // Nothing here times the message: it stays until another text replaces it or Exit_Step or
    // LateUpdate hides the strip.
    _uiSystemMsg->SetMsg(LocalizationDB::Dynamic(key));
    _uiSystemMsg->SetActive(true);
    if (_uiShowLastMsgBtn)
        _uiShowLastMsgBtn->SetActive(false);
}

void QeTutorialUI_Advanced::SetSystemMessageEvent(Callback callback)
{
    if (!_uiShowLastMsgBtn)
        return;
    // The button keeps the closure, and the callback may end the overlay. The overlay is therefore
    // looked up through the Ref after the callback has run, and the button is hidden only if it is
    // still there.
    engine::Ref<QeTutorialUI_Advanced> self(this);
    _uiShowLastMsgBtn->SetEvent(
        [self, callback = std::move(callback)]
        {
            if (callback)
                callback();
            if (QeTutorialUI_Advanced* overlay = self.Get(); overlay != nullptr && overlay->_uiShowLastMsgBtn)
                overlay->_uiShowLastMsgBtn->SetActive(false);
        });
}

// Shows each key for 2 seconds, so three keys take 6. The list is taken by value because the
// routine outlives the call that made it, and a reference could dangle after the first wait. The
// last text stays on the strip; only the button is hidden at the end.
engine::Routine QeTutorialUI_Advanced::Co_ShowSystemMessage(std::vector<std::string> keys)
{
    // Leaves the strip hidden if it was, so an empty list does not bring up an old text.
    if (keys.empty())
        co_return;
    if (_uiSystemMsg)
        _uiSystemMsg->SetActive(true);
    if (_uiShowLastMsgBtn)
        _uiShowLastMsgBtn->SetActive(true);
    const engine::WaitForSeconds shown{kSystemMessageSeconds};
    for (const std::string& key : keys)
    {
        if (_uiSystemMsg)
            _uiSystemMsg->SetMsg(LocalizationDB::Dynamic(key));
        co_await shown;
    }
    if (_uiShowLastMsgBtn)
        _uiShowLastMsgBtn->SetActive(false);
}

// ---- Waiting routines ----

engine::Routine QeTutorialUI_Advanced::Co_Action(TutorialWait yieldCondition, Callback action)
{
    // The variant holds one of three waits, so the last branch can take the Routine without a
    // test. If this routine is stopped during the wait, the action does not run.
    if (const double* seconds = std::get_if<double>(&yieldCondition))
    {
        const engine::WaitForSeconds wait{*seconds};
        co_await wait;
    }
    else if (std::holds_alternative<engine::WaitForEndOfFrame>(yieldCondition))
    {
        co_await engine::WaitForEndOfFrame{};
    }
    else
    {
        engine::Routine other = std::get<engine::Routine>(yieldCondition);
        co_await other;
    }
    if (action)
        action();
}

engine::Routine QeTutorialUI_Advanced::Co_WhileAction(Predicate condition, TutorialWait yieldCondition,
                                                      Callback action)
{
    // The condition is tested before each wait and not after it, so the action can run once more
    // after the condition has turned false. With a wait of 0.5 seconds and a condition that turns
    // false at 0.7, the action runs at about 0.5 and 1.0. An empty condition ends the routine
    // without any action.
    while (condition && condition())
    {
        if (const double* seconds = std::get_if<double>(&yieldCondition))
        {
            const engine::WaitForSeconds wait{*seconds};
            co_await wait;
        }
        else if (std::holds_alternative<engine::WaitForEndOfFrame>(yieldCondition))
        {
            co_await engine::WaitForEndOfFrame{};
        }
        else
        {
            engine::Routine other = std::get<engine::Routine>(yieldCondition);
            co_await other;
        }
        if (action)
            action();
    }
}

engine::Routine QeTutorialUI_Advanced::Co_WaitAction(Predicate condition, Callback action)
{
    // The condition names what to wait out, not what to wait for. It is tested before the first
    // wait, so one that is already false, or empty, lets the action run without a frame's delay.
    while (condition && condition())
        co_await engine::NextFrame{};
    if (action)
        action();
}

// ---- The mini-map watch ----

namespace
{
bool MapShown()
{
    // A missing map counts as hidden. Co_WaitOpenMap therefore ends in that case too, and the
    // Co_FindAI it starts returns at its own null test.
    Ingame_MiniMap* map = Ingame_MiniMap::inst();
    return map != nullptr && map->Owner() != nullptr && map->Owner()->ActiveInHierarchy();
}
} // namespace

// Works in turn with Co_WaitOpenMap to send one request per opening of the map: this routine waits
// until the map shows and asks, the other waits until it is hidden and starts this one again. The
// cycle runs until the map is gone or the overlay's routines are stopped.
engine::Routine QeTutorialUI_Advanced::Co_FindAI(std::vector<M::QeE_CharacterClass> aiCharacters)
{
    if (Ingame_MiniMap::inst() == nullptr)
        co_return;
    while (!MapShown())
    {
        co_await engine::NextFrame{};
        // Looked up again after each frame, since the map can go while the routine waits.
        if (Ingame_MiniMap::inst() == nullptr)
            co_return;
    }
    // FindAI copies the list for its reply, so it must run before the list is moved into the next
    // routine; a moved-from list could leave no class to match.
    FindAI(aiCharacters);
    StartRoutine(Co_WaitOpenMap(std::move(aiCharacters)));
}

engine::Routine QeTutorialUI_Advanced::Co_WaitOpenMap(std::vector<M::QeE_CharacterClass> aiCharacters)
{
    while (MapShown())
        co_await engine::NextFrame{};
    StartRoutine(Co_FindAI(std::move(aiCharacters)));
}

void QeTutorialUI_Advanced::FindAI(const std::vector<M::QeE_CharacterClass>& aiCharacters)
{
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr || socket->p_ingameClient() == nullptr)
    {
        QeLogger::LogError("IngameClient is null.");
        return;
    }
    (void)TutorialActions::FindAILocation.Send(
        *socket,
        {.succeeded =
             [aiCharacters](Ingame_Socket&, M::EverythingLocation& location)
         {
             // This runs with the reply, when the overlay may already be gone. The closure
             // therefore holds its own copy of the classes and no `this`; ClassName is static and
             // needs no object.
             if (!location.enemyInformations)
             {
                 QeLogger::LogError("List<EnemyInformation> is null.");
                 return;
             }
             std::vector<M::EnemyInfomation> marked;
             for (const M::EnemyInfomation& enemy : *location.enemyInformations)
             {
                 if (enemy.Dead)
                     continue;
                 for (M::QeE_CharacterClass aiCharacter : aiCharacters)
                 {
                     if (enemy.userNickname.find(ClassName(aiCharacter)) != std::string::npos)
                         marked.push_back(enemy);
                 }
             }
             // The list is passed on even when it is empty, which happens when no living enemy
             // matches.
             if (Ingame_MiniMap* map = Ingame_MiniMap::inst())
                 map->SetAiPosition(marked);
             else
                 QeLogger::LogError("Ingame_MiniMap is null.");
         }},
        kAILocation);
}

// ---- Requests ----

void QeTutorialUI_Advanced::Ready2Find(M::QeE_CharacterClass aiCharacter, Callback callback)
{
    Ready2Find(ClassName(aiCharacter), std::move(callback));
}

void QeTutorialUI_Advanced::Ready2Find(const std::string& aiCharacter, Callback callback)
{
    // Lets a caller write the name in any case; a name that comes from ClassName is not changed by
    // it.
    const std::string name = Upper(aiCharacter);
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogError("EnemyInfomation is null.");
        return;
    }
    const std::vector<const M::EnemyInfomation*> enemies =
        Ingame::inst->game().allEnemyInfomation.GetEnemies(true);
    const M::EnemyInfomation* found = nullptr;
    for (const M::EnemyInfomation* enemy : enemies)
    {
        if (enemy != nullptr && enemy->userNickname.find(name) != std::string::npos)
        {
            found = enemy;
            break;
        }
    }
    // On this and the other early returns the callback is not run, so a step that waits for it
    // does not go on; the log line is the only trace.
    if (found == nullptr)
    {
        QeLogger::LogError("Failed to find EnemyInfomation[{0}].", name);
        return;
    }
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("IngameClient is null.");
        return;
    }
    socket->Ready2Find(found->userNumber, std::move(callback));
}

void QeTutorialUI_Advanced::SaveTutorialStep(int32_t tutorialCode, int32_t step, Callback callback)
{
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError("IngameClient is null.");
        return;
    }
    socket->SaveTutorialStep(tutorialCode, step, std::move(callback));
}

void QeTutorialUI_Advanced::Exit_Step()
{
    // Ends the message series, the map watch and any other wait of the old step, so that none of
    // them acts during the next one. Whatever the next step needs must be started after this call.
    StopAllRoutines();
    if (engine::SceneObject* cursor = p_goCusor())
        cursor->SetActive(false);
    if (_uiSystemMsg)
        _uiSystemMsg->SetActive(false);
    // Drops the old step's skip action, which a late tap would otherwise still run.
    if (_uiShowLastMsgBtn)
        _uiShowLastMsgBtn->SetEvent(nullptr);
    // Code and step are copied into locals so that the log line names the saved numbers even if
    // `_step` has moved on by then. The callback does nothing but log: GoToStep does not wait for
    // the save.
    const int32_t code = static_cast<int32_t>(QeTutorialManager::Instance().p_TutorialCode());
    const int32_t step = _step;
    SaveTutorialStep(code, step,
                     [code, step]
                     { QeLogger::Debug("[SaveTutorialStep] code : {0} / step : {1}", code, step); });
}

void QeTutorialUI_Advanced::GoToStep(Callback step, float delay)
{
    // Must come first: it stops the overlay's routines and saves `_step` as it stands, so a step
    // started before it could be stopped at once.
    Exit_Step();
    NextStep(std::move(step), nullptr, delay);
}

engine::Routine QeTutorialUI_Advanced::StartSkippableMessages(std::vector<std::string> keys, Callback then)
{
    // Read before the next line moves the list away.
    const std::string last = keys.empty() ? std::string() : keys.back();
    engine::Routine messages = Co_ShowSystemMessage(std::move(keys));
    // With keys A, B and C and a tap after 3 seconds, B is showing: the run stops, C appears at
    // once and `then` runs. Without a tap, `then` runs after 6 seconds through the Co_Action
    // below.
    SetSystemMessageEvent(
        [this, messages, last, then]
        {
            messages.Stop();
            ShowSystemMessage(last);
            if (then)
                then();
        });
    StartRoutine(messages);
    // Waits on the run: a skip stops it, so this never acts after a skip.
    StartRoutine(Co_Action(messages, then));
    return messages;
}

std::vector<std::string> QeTutorialUI_Advanced::MessageKeys(const std::string& prefix, int first, int last)
{
    std::vector<std::string> keys;
    for (int number = first; number <= last; ++number)
    {
        std::string digits = std::to_string(number);
        // The test also guards the subtraction, which is unsigned: for 1234 it would be 3 - 4 and
        // wrap to a huge count. So 7 gives "007", 42 gives "042" and 1234 stays as it is.
        if (digits.size() < 3)
            digits.insert(0, 3 - digits.size(), '0');
        keys.push_back(prefix + digits);
    }
    return keys;
}

// ---- The resumption ----

engine::Routine QeTutorialUI_Advanced::Co_Resume(StepTable table)
{
    // The steps point at the HUD, which the intro still covers.
    while (IntroEffect* intro = IntroEffect::inst())
    {
        // The intro is looked up anew each frame, so both its end and its disappearance let the
        // steps begin.
        if (!intro->IsPlaying())
            break;
        co_await engine::NextFrame{};
    }
    if (QeTutorialUI_TouchBackBG* catcher = p_touchBG())
        catcher->SetBackgroundAlpha(0.0f);
    const int32_t saved = QeTutorialManager::Instance().p_TutorialStep();
    // The saved step only raises the number: a script that set 3 keeps it when 2 was saved, but
    // goes on at 5 when 5 was.
    if (_step < saved)
        _step = saved;
    Callback step = table ? table(_step) : Callback{};
    NextStep(std::move(step), nullptr, 1.0f);
}

// ---- The end ----

void QeTutorialUI_Advanced::LateUpdate()
{
    // This is called every frame while PLAYEND lasts; the IsDestroying test keeps the event from
    // being tracked again once the object is on its way out.
    if (QeGameManager::Instance().p_modeStatus() != QeE_GAME_MODE::PLAYEND || Owner()->IsDestroying())
        return;
    const QeE_TUTORIAL_CODE code = QeTutorialManager::Instance().p_TutorialCode();
    if (code == QeE_TUTORIAL_CODE::AT_Second)
        QePluginLogManager::Instance().TrackEvent(
            QePluginLogManager::QeE_EVENT_LOG_TYPE::CompleteAdvancedTutorial2);
    else if (code == QeE_TUTORIAL_CODE::AT_First)
        QePluginLogManager::Instance().TrackEvent(
            QePluginLogManager::QeE_EVENT_LOG_TYPE::CompleteAdvancedTutorial);
    EndTutorial(nullptr);
    StopAllRoutines();
    if (_uiSystemMsg)
        _uiSystemMsg->SetActive(false);
    if (_uiShowLastMsgBtn)
        _uiShowLastMsgBtn->SetActive(false);
    // The cursor sits under the HUD's button it points at, so it does not go with this overlay.
    if (engine::SceneObject* cursor = p_goCusor())
        cursor->SetActive(false);
}

void QeTutorialUI_Advanced::OnDestroy()
{
    // The object goes at the end of the frame, so this second end only writes the flag again.
    EndTutorial(nullptr);
    StopAllRoutines();
    // The overlay can also go before the match has ended, which LateUpdate would not notice, so
    // the manager is reset here.
    QeTutorialManager& manager = QeTutorialManager::Instance();
    manager.p_TutorialCode(QeE_TUTORIAL_CODE::None);
    manager.ingameTutorialClear = false;
    // Co_Resume raises `_step` to this number, so a value left over from this match would start
    // the next tutorial midway.
    manager.p_TutorialStep(0);
}
