#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <functional>
#include <string>

class QeUIS_StartSceneUI;

// One start-up step: a component on a child object of the start screen. The object stays inactive
// until its step runs (Excute activates it), and End deactivates it again, which also stops every
// waiting routine still running on it. Subclasses override the underscore hooks:
// - _Awake: once, when the step object is created (before it is deactivated);
// - _Excute: the step's work; it ends by calling End (or never, leaving the start-up on it);
// - _OnBack: the back key reached the step while it runs; true when consumed.
// Main thread only.
class QeUIS_StepBase : public engine::Component
{
public:
    // Starts the step for the screen that runs it.
    void Excute(QeUIS_StartSceneUI* scene);
    // Ends the step: the next step starts first, then this step's object stops.
    void End();
    // The screen's state label, without text lookup.
    void SetStateUI(const std::string& lblState);
    // Runs the action after the delay rule, on this step.
    void DelayCall(std::function<void()> delayAction, float delay);
    // The delay rule: waits `delay` seconds, `delay` seconds again, until the application has
    // input focus, and `delay` seconds a third time, then runs the action. With focus throughout a
    // delay of 1 s takes 3 s.
    engine::Routine DelayActionCoroutine(std::function<void()> action, float delay);

    QeUIS_StartSceneUI* p_scene() const;

    virtual void _Awake() {}
    virtual void _Excute() {}
    [[nodiscard]] virtual bool _OnBack() { return false; }

protected:
    void Awake() override;

    engine::Ref<QeUIS_StartSceneUI> _scene;
};
