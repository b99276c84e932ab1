#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "tutorial/E_DIRECTION.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class SceneObject;
}
class QeTutorialUI_Dialogue;
class QeTutorialUI_TouchBackBG;
class QeUIT_FadeInOut;

// The base of every tutorial overlay, on the root of the overlay's template. It runs the tutorial
// as numbered steps ("Step1", "Step2", ...) and highlights the real screens without touching them:
// a dimmed touch catcher covers everything, and a widget to point at is shown as a live copy over
// the real one, in panels numbered above the catcher; a tap on the copy is forwarded to the real
// button or tab. Derived scripts set themselves up in _Awake and give the steps. Everything it
// makes at run time (catcher, speech box, fade, cursor, arrow, copies) lies under its own object
// and goes with it. Main thread only.
class QeTutorialUI : public engine::Component
{
public:
    using Callback = std::function<void()>;

    static constexpr int BASIC_DHEPTH = 30;

    // ---- Hooks for the derived scripts ----

    // Set-up, at the overlay's creation after the touch catcher and the step root exist.
    virtual void _Awake() {}
    // Whether the tutorial of that key may start now; false leaves the overlay inactive, for reuse.
    virtual bool _IsRun(int tutorial_key)
    {
        (void)tutorial_key;
        return true;
    }
    // True ends the tutorial at once, without showing it.
    virtual bool _SkipCondition() { return false; }

    // ---- Called by the manager ----

    void StartTutorial();
    void ChangeStep(Callback start, Callback update, float delay);
    void CloseTutorial();

    // ---- For the derived scripts ----

    void SetStartFunc(Callback start, Callback update, float delay);
    void NextStep(Callback start, Callback update, float delay);
    // The real widget of that name: below `parent`, or the scene's active one without a parent.
    // A miss ends the tutorial.
    engine::SceneObject* FindUI(engine::SceneObject* parent, const std::string& ui);
    // A tappable copy of orgUI whose tap runs the real widget and then endCall.
    engine::SceneObject* FocusUI(engine::SceneObject* orgUI, Callback endCall, E_DIRECTION arrowDir,
                                 float addX = 0.0f, float addY = 0.0f);
    // A copy of orgUI for show; deleteCollider lets taps fall through to the touch catcher.
    engine::SceneObject* FocusUI(engine::SceneObject* orgUI, bool deleteCollider);
    void AddButtonUI(engine::SceneObject* target, engine::SceneObject* orgTarget, Callback endCall,
                     bool ClearSet);
    void FocusUIAllHide();
    void SetActiveColliderFocusUI(bool active);
    void RemoveCollider(engine::SceneObject* go);
    void SetPanelDepth(engine::SceneObject* go);
    void SetPanelDepth(engine::SceneObject* go, int depth);
    engine::SceneObject* LocateGuideArrow(engine::SceneObject* target, E_DIRECTION dir, float addPosX = 0.0f,
                                          float addPosY = 0.0f);
    void SetCursorUI(engine::SceneObject* target, float x, float y);
    void SetCursorUIPosition(float x, float y);
    void TutorialOnBack();
    void StartStory(const std::string& tutorialCode, Callback storyEndCallback, bool isEndDestroy,
                    std::vector<std::pair<std::string, std::string>> variables = {});
    void EndTutorial(Callback cb);

    // ---- Properties ----

    int p_maxDepth() const { return _maxDepth; }
    void p_maxDepth(int depth) { _maxDepth = depth; }
    int p_topPanelDepth() const { return _topPanelDepth; }
    int p_key() const { return _key; }
    void p_key(int key) { _key = key; }
    int p_step() const { return _step; }
    engine::SceneObject* p_goStep() const { return _goStep.Get(); }
    QeTutorialUI_TouchBackBG* p_touchBG() const { return _touchBG.Get(); }
    engine::SceneObject* p_focusBtn() const { return _focusBtn.Get(); }
    const std::vector<engine::Ref<engine::SceneObject>>& p_focusUIList() const { return _focusUIList; }
    // Made on first read under the overlay.
    QeTutorialUI_Dialogue* p_messageBox();
    QeUIT_FadeInOut* p_fadeInOut();
    engine::SceneObject* p_goCusor();
    engine::SceneObject* p_goGuideArrow() const { return _goGuideArrow.Get(); }

    void Awake() override;
    void Update() override;

protected:
    // The number of the current step; a script may set it to resume at a saved step.
    int _step = 0;

private:
    engine::Routine StepRoutine(Callback start, Callback update, float delay);

    int _maxDepth = BASIC_DHEPTH;
    int _topPanelDepth = BASIC_DHEPTH;
    int _key = 0;
    engine::Ref<engine::SceneObject> _goStep;
    engine::Ref<QeTutorialUI_Dialogue> _messageBox;
    engine::Ref<QeUIT_FadeInOut> _fadeInOut;
    engine::Ref<engine::SceneObject> _goCusor;
    engine::Ref<QeTutorialUI_TouchBackBG> _touchBG;
    engine::Ref<engine::SceneObject> _focusBtn;
    std::vector<engine::Ref<engine::SceneObject>> _focusUIList;
    engine::Ref<engine::SceneObject> _goStepRoot;
    engine::Ref<engine::SceneObject> _goGuideArrow;
    Callback _startFunc;
    Callback _updateFunc;
    float _delay = 0.0f;
};
