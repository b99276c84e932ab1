/*
 * Drives one step through its life. Awake parks the object inactive, Excute wakes it, remembers
 * the screen and hands over to the subclass, and End passes control on through the screen's
 * NextStep before switching the object off. The screen is held by weak reference, so each use of
 * it here tests for null first.
 */
#include "startup/steps/QeUIS_StepBase.h"

#include "core/QeLogger.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneObject.h"
#include "startup/steps/QeUIS_StartSceneUI.h"
#include "startup/steps/StartStepEvents.h"

void QeUIS_StepBase::Awake()
{
    _Awake();
    Owner()->SetActive(false);
}

void QeUIS_StepBase::Excute(QeUIS_StartSceneUI* scene)
{
    QeLogger::Log("<========================= Excute Step " + Name());
    Owner()->SetActive(true);
    // Stored before _Excute runs, because a step may call End from inside that hook, and End needs
    // the screen to go on.
    _scene = engine::Ref<QeUIS_StartSceneUI>(scene);
    StartStepEvents::Raise({Name(), StartStepPhase::Started});
    _Excute();
}

void QeUIS_StepBase::End()
{
    QeLogger::Log("<========================= Success Step " + Name());
    StartStepEvents::Raise({Name(), StartStepPhase::Ended});
    // Held weakly: the next step, or the end of the start-up it leads to, may destroy this object.
    const engine::Ref<QeUIS_StepBase> self(this);
    if (QeUIS_StartSceneUI* scene = _scene.Get())
        scene->NextStep();
    else
        QeLogger::LogError("[QeUIS_StepBase] " + Name() + " ended without a start screen");
    if (QeUIS_StepBase* step = self.Get())
        step->Owner()->SetActive(false);
}

void QeUIS_StepBase::SetStateUI(const std::string& lblState)
{
    if (QeUIS_StartSceneUI* scene = _scene.Get())
        scene->ChangeStateUI(lblState);
}

void QeUIS_StepBase::DelayCall(std::function<void()> delayAction, float delay)
{
    (void)StartRoutine(DelayActionCoroutine(std::move(delayAction), delay));
}

engine::Routine QeUIS_StepBase::DelayActionCoroutine(std::function<void()> action, float delay)
{
    const engine::WaitForSeconds wait{delay};
    co_await wait;
    co_await wait;
    const engine::WaitUntil focused{[] { return engine::Runtime::Instance().HasApplicationFocus(); }};
    co_await focused;
    // This wait begins only once focus is there, so with a positive delay the action does not fire
    // at the very moment the player returns.
    co_await wait;
    if (action)
        action();
}

QeUIS_StartSceneUI* QeUIS_StepBase::p_scene() const
{
    return _scene.Get();
}
