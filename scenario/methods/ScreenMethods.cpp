/*
 * Runs fades, fog changes, the skip button, the back key and the intro as scenario jobs. The
 * widget-backed methods look their widget up under the manager's object on construction and hold
 * it weakly; a missing one becomes an error only when Start needs it. Start reads the job's
 * attributes and sets the effect going, and the fade and fog methods start the inherited timer
 * before that. Skip and IntroControl keep the type from Start, because their Update decides by it
 * when the job is over.
 */
#include "scenario/methods/ScreenMethods.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "input/BackKeyControl.h"
#include "match/presentation/IntroEffect.h"
#include "match/scenario/ScenarioScreenWidgets.h"
#include "match/scenario/SkipUI.h"
#include "scenario/JobContext.h"
#include "scenario/ScenarioManager.h"

namespace Scenario::ScenarioMethods
{

namespace
{

// A missing object and a missing component both give an empty reference, so a constructor does not
// fail for the lack of its widget.
template <class T> engine::Ref<T> Widget(ScenarioManager& manager, std::string_view path)
{
    engine::SceneObject* object = manager.Owner()->Find(path);
    return engine::Ref<T>(object != nullptr ? object->GetComponent<T>() : nullptr);
}

template <class T> T& Required(const engine::Ref<T>& widget, std::string_view path)
{
    // Looked at again on each use, as the widget may have been destroyed since the constructor
    // found it.
    T* alive = widget.Get();
    if (alive == nullptr)
        throw ScenarioError("no " + std::string(path) + " under the scenario manager");
    return *alive;
}

float Seconds(const JobContext& context)
{
    // The job gives milliseconds and the widgets take seconds: ms 1500 gives 1.5.
    return context.GetValue<float>("ms") / 1000.0f;
}

} // namespace

FadeIn::FadeIn(ScenarioManager& manager)
    : TimedMethod(manager), fade(Widget<ScenarioUI::FadeUI>(manager, "Fade"))
{
}

void FadeIn::Start(JobContext& context)
{
    StartTimer(context);
    ScenarioUI::FadeUI& widget = Required(fade, "Fade");
    if (context.GetValue<std::string>("type") == "eye")
    {
        widget.EyeFadeOut(Seconds(context));
        // The other effect is cleared at once. A finished FadeOut leaves both the dark layer and
        // the closed eyes on, and either would still cover the picture.
        widget.Fade(0.0f, 0.0f);
    }
    else
    {
        widget.Fade(0.0f, Seconds(context));
        widget.EyeFadeOut(0.0f);
    }
}

FadeOut::FadeOut(ScenarioManager& manager)
    : TimedMethod(manager), fade(Widget<ScenarioUI::FadeUI>(manager, "Fade"))
{
}

void FadeOut::Start(JobContext& context)
{
    StartTimer(context);
    ScenarioUI::FadeUI& widget = Required(fade, "Fade");
    if (context.GetValue<std::string>("type") == "eye")
        widget.EyeFadeIn(Seconds(context));
    else
        widget.Fade(1.0f, Seconds(context));
}

bool FadeOut::Update(JobContext& context)
{
    if (!TimedMethod::Update(context))
        return false;
    // Whatever the type, the screen ends dark with the eyes closed.
    if (ScenarioUI::FadeUI* widget = fade.Get())
    {
        widget->Fade(1.0f, 0.0f);
        widget->EyeFadeIn(0.0f);
    }
    return true;
}

FogAlpha::FogAlpha(ScenarioManager& manager)
    : TimedMethod(manager), fog(Widget<ScenarioUI::FogUI>(manager, "Fog"))
{
}

void FogAlpha::Start(JobContext& context)
{
    StartTimer(context);
    Required(fog, "Fog").FogAlpha(context.GetValue<float>("a"), Seconds(context));
}

FogColor::FogColor(ScenarioManager& manager)
    : TimedMethod(manager), fog(Widget<ScenarioUI::FogUI>(manager, "Fog"))
{
}

void FogColor::Start(JobContext& context)
{
    StartTimer(context);
    // Each channel is scaled from 255 down to 1, so 51 becomes 0.2 and 255 becomes 1.0; nothing
    // here clamps a larger number. Alpha is fixed at 1.0.
    Required(fog, "Fog")
        .FogColor(static_cast<float>(context.GetValue<int32_t>("r")) / 255.0f,
                  static_cast<float>(context.GetValue<int32_t>("g")) / 255.0f,
                  static_cast<float>(context.GetValue<int32_t>("b")) / 255.0f, 1.0f, Seconds(context));
}

void Skip::Start(JobContext& context)
{
    type = context.GetValue<std::string>("type");
    SkipUI* skip = SkipUI::Instance();
    if (skip == nullptr)
        throw ScenarioError("no skip button in this scene");
    // A type other than show and hide changes nothing here and only waits in Update.
    if (type == "show")
    {
        skip->desc = LocalizationDB::Dynamic(context.GetValue<std::string>("desc"));
        skip->SetAlpha(1.0f);
    }
    else if (type == "hide")
        skip->SetAlpha(0.0f);
}

bool Skip::Update(JobContext&)
{
    if (type == "hide")
        return true;
    // The flag stays raised until the button is reset, so later skips pass at once.
    const SkipUI* skip = SkipUI::Instance();
    // A button that has gone counts as pressed, so its absence cannot hold the line.
    return skip == nullptr || skip->GetSkipFlag();
}

void Skip::Release()
{
    if (SkipUI* skip = SkipUI::Instance())
        skip->Reset();
}

void KeyControl::Start(JobContext& context)
{
    const std::string key = context.GetValue<std::string>("key");
    if (key != "back")
    {
        QeLogger::LogError("[IngameUIContext] 적합하지 않은 key : {0}", key);
        return;
    }
    BackKeyControl* control = BackKeyControl::Instance();
    if (control == nullptr)
    {
        QeLogger::Debug("[ScenarioMethod.KeyControl] no back-key handler in this scene");
        return;
    }
    // Only the exact text "true" leaves the back key working; a missing attribute, "True" or "1"
    // makes the match ignore it.
    control->ignoreBackKey = context.GetValue("enable") != std::optional<std::string>("true");
}

IntroControl::IntroControl(ScenarioManager& manager)
    : ScenarioMethod(manager), intro(Widget<ScenarioUI::IntroUI>(manager, "Intro"))
{
}

void IntroControl::Start(JobContext& context)
{
    type = context.GetValue<std::string>("type");
    // The waiting types touch no widget here, so a missing intro is an error for "start" alone.
    if (type != "start")
        return;
    ScenarioUI::IntroUI& widget = Required(intro, "Intro");
    widget.SetIntroTitle(context.GetValue<std::string>("text"));
    widget.ShowDirecting_Intro();
}

bool IntroControl::Update(JobContext&)
{
    if (type == "start")
        return true;
    if (type == "wait")
    {
        const ScenarioUI::IntroUI* widget = intro.Get();
        // No widget means nothing to wait for, whereas waitNormalGame below goes on waiting as
        // long as its effect does not exist.
        return widget == nullptr || !widget->isDoingDirection;
    }
    if (type == "waitNormalGame")
    {
        const IntroEffect* effect = IntroEffect::Instance();
        return effect != nullptr && !effect->IsPlaying();
    }
    // An unknown type blocks its line until the manager is cleared, as scenario authors expect.
    return false;
}

} // namespace Scenario::ScenarioMethods
