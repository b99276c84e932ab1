/*
 * Shows and hides the shade and spinner as the panel's open and close hooks run. The children are
 * bound once on waking, and a missing one is skipped.
 */
#include "match/hud/IngameLoading.h"

#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"

void IngameLoading::_Awake()
{
    SetOption(PanelOptions::OpenableAfterEndGame);
    backShade = Owner()->Find("BackShade");
    spinner = Owner()->Find("Spinner");
    if (engine::SceneObject* turning = spinner.Get())
        spinnerTween = turning->GetComponent<engine::TweenAlpha>();
    // Children have their own active flags, so showing the owner alone reveals neither until
    // OnOpen calls activeOn.
    activeOff();
    // Closed until the first opening, as every closed panel is.
    Owner()->SetActive(false);
}

void IngameLoading::OnOpen()
{
    if (engine::TweenAlpha* tween = spinnerTween.Get())
    {
        // Rewinding first makes each opening start the pulse from its beginning, not from where
        // the last one stopped.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    activeOn();
}

void IngameLoading::OnClose()
{
    activeOff();
}

void IngameLoading::activeOn()
{
    if (engine::SceneObject* shade = backShade.Get())
        shade->SetActive(true);
    if (engine::SceneObject* turning = spinner.Get())
        turning->SetActive(true);
}

void IngameLoading::activeOff()
{
    if (engine::SceneObject* shade = backShade.Get())
        shade->SetActive(false);
    if (engine::SceneObject* turning = spinner.Get())
        turning->SetActive(false);
}
