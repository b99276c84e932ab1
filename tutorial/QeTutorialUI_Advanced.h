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

    SystemMsgUI* p_systemMsg() const { return _uiSystemMsg.get(); }
    ShowLastMsgButtonUI* p_showLastMsgBtn() const { return _uiShowLastMsgBtn.get(); }

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    // The catcher set-up both scripts share: no skip button, a faint background.
    void HideSkipAndDim();

private:
    std::unique_ptr<SystemMsgUI> _uiSystemMsg;
    std::unique_ptr<ShowLastMsgButtonUI> _uiShowLastMsgBtn;
};
