#pragma once

#include "core/QeScriptObject.h"
#include "engine/runtime/Routine.h"
#include "model/records/CharacterClass.h"
#include "tutorial/QeTutorialUI.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::ui
{
class UILabel;
}
class QeUIButton;
namespace Varnholt::Model
{
struct EnemyInfomation;
}

// The guided matches' one-line system message strip ("SystemMsgUI" with "Label_SystemMsg").
class SystemMsgUI : public Tessivar::QeScriptObject
{
public:
    explicit SystemMsgUI(engine::SceneObject* root);
    void SetMsg(const std::string& text);
    engine::ui::UILabel* Label() const { return label_SystemMsg.Get(); }

private:
    engine::Ref<engine::ui::UILabel> label_SystemMsg;
};

// The button that shows the last system message again ("Btn_ShowLastMsg" with "Label_ShowLastMsg").
class ShowLastMsgButtonUI : public Tessivar::QeScriptObject
{
public:
    explicit ShowLastMsgButtonUI(engine::SceneObject* root);
    // Null removes the tap action.
    void SetEvent(std::function<void()> callback);
    QeUIButton* Button() const { return acBtn.Get(); }

private:
    engine::Ref<QeUIButton> acBtn;
    engine::Ref<engine::ui::UILabel> label_ShowLastMsg;
};

// What a routine of the guided matches waits on once: seconds, the end of the frame, or the end of
// another routine.
using TutorialWait = std::variant<double, engine::WaitForEndOfFrame, engine::Routine>;

// The base of the two guided matches against the server's AI players: the system messages, the
// routines that wait for match conditions, the requests that name an AI player or ask where they
// are, the saving of the reached step on the match server, and the end with the match. The
// routines run on this overlay and stop with it.
class QeTutorialUI_Advanced : public QeTutorialUI
{
public:
    using Predicate = std::function<bool()>;
    // A class tutorial's step for a saved step number; a number it does not list gives its first.
    using StepTable = std::function<Callback(int32_t savedStep)>;

    void _Awake() override;

    void ShowSystemMessage(const std::string& key);
    void SetSystemMessageEvent(Callback callback);
    engine::Routine Co_ShowSystemMessage(std::vector<std::string> keys);
    engine::Routine Co_Action(TutorialWait yieldCondition, Callback action);
    engine::Routine Co_WhileAction(Predicate condition, TutorialWait yieldCondition, Callback action);
    engine::Routine Co_WaitAction(Predicate condition, Callback action);
    engine::Routine Co_FindAI(std::vector<Varnholt::Model::QeE_CharacterClass> aiCharacters);
    engine::Routine Co_WaitOpenMap(std::vector<Varnholt::Model::QeE_CharacterClass> aiCharacters);
    void FindAI(const std::vector<Varnholt::Model::QeE_CharacterClass>& aiCharacters);
    void Ready2Find(Varnholt::Model::QeE_CharacterClass aiCharacter, Callback callback);
    void Ready2Find(const std::string& aiCharacter, Callback callback);
    void SaveTutorialStep(int32_t tutorialCode, int32_t step, Callback callback);
    void Exit_Step();

    // The first frame's resumption: after the match's intro, the catcher cleared, `_step` raised to
    // the step saved on the server, and the step the table gives for it a second later.
    engine::Routine Co_Resume(StepTable table);

    // The upper-cased member name of the class, which the server's AI players carry in their
    // nicknames ("" for a number that is no member).
    static std::string ClassName(Varnholt::Model::QeE_CharacterClass aiCharacter);
    // "{prefix}001" style keys from `first` to `last`, numbers in three digits.
    static std::vector<std::string> MessageKeys(const std::string& prefix, int first, int last);
    // The first enemy, the player left out, whose nickname holds the class's upper-cased name;
    // null without a match or such an enemy.
    static const Varnholt::Model::EnemyInfomation*
    FindAIPlayer(Varnholt::Model::QeE_CharacterClass aiCharacter);

    SystemMsgUI* p_systemMsg() const { return _uiSystemMsg.get(); }
    ShowLastMsgButtonUI* p_showLastMsgBtn() const { return _uiShowLastMsgBtn.get(); }

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    // The catcher set-up both scripts share: no skip button, a faint background.
    void HideSkipAndDim();
    // Makes the cursor, hidden and without a touch area of its own: it lies over the HUD control
    // it points at, which must still take the player's tap.
    engine::SceneObject* MakePointingCursor();
    // Saves the step reached and starts the next one after `delay` seconds.
    void GoToStep(Callback step, float delay);
    // Starts the message run over `keys` and makes the last-message button skip it: the skip
    // stops the run and shows the last key. `then` runs once, at the run's end or on the skip.
    engine::Routine StartSkippableMessages(std::vector<std::string> keys, Callback then);

private:
    std::unique_ptr<SystemMsgUI> _uiSystemMsg;
    std::unique_ptr<ShowLastMsgButtonUI> _uiShowLastMsgBtn;
};
