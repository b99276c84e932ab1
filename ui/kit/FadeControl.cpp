/*
 * Fades the owner object in or out with its alpha tween, using isFading as the gate that turns
 * away overlapping requests. Enabling fills in missing defaults and starts a fade-in. A fade sets
 * the starting alpha, installs what happens at the end, then starts the tween. When a fade that
 * uses the finish list ends, RunFinishList walks the handlers, which by default reach
 * ClearEventList or DeActivePopUp by name through NamedCalls. Those two reopen the gate, so a
 * custom finish method must lead to one of them, or the flag stays set until something else clears
 * it, such as OnDisable.
 */
#include "ui/kit/FadeControl.h"

#include "engine/anim/WidgetTweens.h"
#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "resources/sound/QeSoundManager.h"

// A callback takes precedence over the named method. A missing target or an empty name ends
// quietly, while a name the target does not declare is logged as a warning.
void FadeControl::FinishHandler::Run() const
{
    if (callback)
    {
        callback();
        return;
    }
    engine::Component* component = target.Get();
    if (component == nullptr || method.empty())
        return;
    if (!component->CallNamed(method))
        engine::Logger::Write(engine::LogLevel::Warning, "[FadeControl] " + component->TypeName() + " on '" +
                                                             component->Name() + "' does not declare '" +
                                                             method + "'");
}

// The finish list, the reusable handler and isFading keep their defaults in the copy. A shared
// handler would let one component's fade re-target the other's, and a copied flag would block the
// copy's first FadeIn.
FadeControl::FadeControl(const FadeControl& other)
    : engine::Component(other), onFadeEffect(other.onFadeEffect), FADE_SPEED(other.FADE_SPEED),
      eventTargetFadeIn(other.eventTargetFadeIn), eventTargetFadeOut(other.eventTargetFadeOut),
      methodOnFinishedFadeIn(other.methodOnFinishedFadeIn),
      methodOnFinishedFadeOut(other.methodOnFinishedFadeOut), isSoundOn(other.isSoundOn)
{
    // A target that was the original itself is taken up by Init, as an unset one.
    if (eventTargetFadeIn == &other)
        eventTargetFadeIn.Reset();
    if (eventTargetFadeOut == &other)
        eventTargetFadeOut.Reset();
}

std::unique_ptr<engine::Component> FadeControl::Clone() const
{
    return std::make_unique<FadeControl>(*this);
}

void FadeControl::RemapReferences(const engine::CloneMap& map)
{
    eventTargetFadeIn = map.Map(eventTargetFadeIn);
    eventTargetFadeOut = map.Map(eventTargetFadeOut);
}

void FadeControl::ReadProperties(const engine::PropertyReader& read)
{
    read.Bool("onFadeEffect", onFadeEffect);
    read.Float("FADE_SPEED", FADE_SPEED);
    read.String("methodOnFinishedFadeIn", methodOnFinishedFadeIn);
    read.String("methodOnFinishedFadeOut", methodOnFinishedFadeOut);
    read.Bool("isSoundOn", isSoundOn);
}

const engine::NamedCallTable* FadeControl::NamedCalls() const
{
    // Built once and shared by all instances. The cast picks the parameterless FadeOut among its
    // three overloads.
    static const engine::NamedCallTable table{
        {engine::NamedCall("ClearEventList", &FadeControl::ClearEventList),
         engine::NamedCall("DeActivePopUp", &FadeControl::DeActivePopUp),
         engine::NamedCall("FadeIn", &FadeControl::FadeIn),
         engine::NamedCall("FadeOut", static_cast<void (FadeControl::*)()>(&FadeControl::FadeOut)),
         engine::NamedCall("FadeInAfterCancelFadeOut", &FadeControl::FadeInAfterCancelFadeOut)},
        engine::Component::NamedCalls()};
    return &table;
}

void FadeControl::OnEnable()
{
    Init();
    FadeIn();
}

void FadeControl::OnDisable()
{
    // Otherwise a fade cut short by disabling would leave the flag set, and the FadeIn of the next
    // OnEnable would return at once.
    isFading = false;
}

void FadeControl::Init()
{
    if (!eventOnFinishedFade)
        eventOnFinishedFade = std::make_shared<FinishHandler>();
    if (!eventTargetFadeIn)
        eventTargetFadeIn = this;
    if (!eventTargetFadeOut)
        eventTargetFadeOut = this;
}

void FadeControl::InitAlphaAtFadeStart(float alpha)
{
    if (auto* widget = GetComponent<engine::ui::UIWidget>())
        widget->SetAlpha(alpha);
    if (auto* panel = GetComponent<engine::ui::UIPanel>())
        panel->SetAlpha(alpha);
}

void FadeControl::SetFinishCallBack(engine::Component* target, const std::string& method,
                                    std::function<void()> extra)
{
    if (!eventOnFinishedFade)
        eventOnFinishedFade = std::make_shared<FinishHandler>();
    // Entries still in the list point to this same handler and change with it: after a cancelled
    // FadeOut() the list holds it twice, and both entries now call the fade-in method.
    eventOnFinishedFade->target = target;
    eventOnFinishedFade->method = method;
    eventOnFinishedFade->callback = nullptr;
    eventOnFinishedFadeList.push_back(eventOnFinishedFade);
    if (extra)
    {
        auto entry = std::make_shared<FinishHandler>();
        entry->callback = std::move(extra);
        eventOnFinishedFadeList.push_back(std::move(entry));
    }
    auto* tween = engine::GetOrAddTween<engine::TweenAlpha>(*Owner());
    engine::Ref<FadeControl> self(this);
    tween->SetOnFinished({engine::TweenFinish::Call(
        [self]
        {
            if (FadeControl* fade = self.Get())
                fade->RunFinishList();
        })});
}

void FadeControl::RunFinishList()
{
    // As one shared list: an entry that empties the list ends the pass, one that changes the
    // entry at its place makes the pass look at that place again.
    for (size_t i = 0; i < eventOnFinishedFadeList.size();)
    {
        // This copy keeps the handler alive while it runs, since ClearEventList drops the list's
        // pointers. With two default entries the first empties the list, 0 >= 0 holds, and the
        // second does not run.
        HandlerPtr entry = eventOnFinishedFadeList[i];
        if (entry)
        {
            entry->Run();
            if (i >= eventOnFinishedFadeList.size())
                break;
            if (eventOnFinishedFadeList[i] != entry)
                continue;
        }
        ++i;
    }
}

void FadeControl::StartAlphaTween(float to, float duration)
{
    (void)engine::TweenAlpha::Begin(*Owner(), duration, to);
}

void FadeControl::FadeIn()
{
    if (isFading || !onFadeEffect)
        return;
    if (!Owner()->ActiveSelf())
        Owner()->SetActive(true);
    isFading = true;
    InitAlphaAtFadeStart(0.0f);
    SetFinishCallBack(eventTargetFadeIn.Get(), methodOnFinishedFadeIn);
    StartAlphaTween(1.0f, FADE_SPEED);
}

void FadeControl::FadeOut()
{
    if (isFading)
        return;
    isFading = true;
    if (!onFadeEffect)
    {
        // Also clears the flag set just above, so hiding at once does not block the next fade.
        DeActivePopUp();
        return;
    }
    InitAlphaAtFadeStart(1.0f);
    SetFinishCallBack(eventTargetFadeOut.Get(), methodOnFinishedFadeOut);
    StartAlphaTween(0.0f, FADE_SPEED);
}

void FadeControl::FadeOut(std::function<void()> onFinished)
{
    FadeOut(std::move(onFinished), FADE_SPEED);
}

void FadeControl::FadeOut(std::function<void()> onFinished, float fadeOutTime)
{
    if (isFading)
        return;
    isFading = true;
    // Comes before the effect check, so the sound plays even when the object hides without a fade.
    if (isSoundOn)
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE);
    if (!onFadeEffect)
    {
        DeActivePopUp();
        return;
    }
    InitAlphaAtFadeStart(1.0f);
    auto* tween = engine::GetOrAddTween<engine::TweenAlpha>(*Owner());
    engine::Ref<FadeControl> self(this);
    // Replaces the tween's finish list, so RunFinishList, eventTargetFadeOut and
    // methodOnFinishedFadeOut play no part in this fade.
    tween->SetOnFinished({engine::TweenFinish::Call(
        [self, onFinished = std::move(onFinished)]
        {
            if (onFinished)
                onFinished();
            // Looked up only after onFinished, which may have destroyed the component.
            if (FadeControl* fade = self.Get())
                fade->DeActivePopUp();
        })});
    StartAlphaTween(0.0f, fadeOutTime);
}

void FadeControl::DeActivePopUp()
{
    Owner()->SetActive(false);
    ClearEventList();
}

void FadeControl::ClearEventList()
{
    eventOnFinishedFadeList.clear();
    isFading = false;
}

void FadeControl::FadeInAfterCancelFadeOut()
{
    if (!isFading)
        return;
    // FadeIn returns early while the flag is set. The flag does not tell the directions apart, so
    // a running fade-in restarts too, and either way alpha begins again at 0.
    isFading = false;
    FadeIn();
}
