#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Fades the widget or panel of its object in whenever it is enabled and, on request, out (then
// deactivates the object). Popups use it. A fade request during a fade is ignored, except
// FadeInAfterCancelFadeOut. Fades run on an alpha tween of the object, on the frame clock.
//
// The finish list works as one shared list: the tween's finish list is this list itself (seen
// live, as it changes), and one reusable handler is re-targeted at each fade and appended again;
// every entry of that handler calls its current target. With the default methods the list is
// emptied at the end of each fade, so the finish method runs once per fade. Main thread only.
class FadeControl : public engine::Component
{
public:
    static constexpr const char* DEFAULT_FINISHED_METHOD_FADE_IN = "ClearEventList";
    static constexpr const char* DEFAULT_FINISHED_METHOD_FADE_OUT = "DeActivePopUp";

    // One entry of the finish list: a method by name on a component, or a callback.
    struct FinishHandler
    {
        engine::Ref<engine::Component> target;
        std::string method;
        std::function<void()> callback;

        void Run() const;
    };
    using HandlerPtr = std::shared_ptr<FinishHandler>;

    FadeControl() = default;
    FadeControl(const FadeControl& other);

    std::vector<HandlerPtr> eventOnFinishedFadeList;
    // Reused for every fade; re-targeted each time.
    HandlerPtr eventOnFinishedFade;
    bool onFadeEffect = true;
    float FADE_SPEED = 0.1f;
    // This component when unset.
    engine::Ref<engine::Component> eventTargetFadeIn;
    engine::Ref<engine::Component> eventTargetFadeOut;
    std::string methodOnFinishedFadeIn = DEFAULT_FINISHED_METHOD_FADE_IN;
    std::string methodOnFinishedFadeOut = DEFAULT_FINISHED_METHOD_FADE_OUT;
    bool isFading = false;
    bool isSoundOn = true;

    engine::Component* Event_Target_Class_Fade_In() const { return eventTargetFadeIn.Get(); }
    void Event_Target_Class_Fade_In(engine::Component* target) { eventTargetFadeIn = target; }
    engine::Component* Event_Target_Class_Fade_Out() const { return eventTargetFadeOut.Get(); }
    void Event_Target_Class_Fade_Out(engine::Component* target) { eventTargetFadeOut = target; }
    const std::string& Method_Onfinished_Fade_In() const { return methodOnFinishedFadeIn; }
    void Method_Onfinished_Fade_In(std::string method) { methodOnFinishedFadeIn = std::move(method); }
    const std::string& Method_Onfinished_Fade_Out() const { return methodOnFinishedFadeOut; }
    void Method_Onfinished_Fade_Out(std::string method) { methodOnFinishedFadeOut = std::move(method); }
    bool IsFading() const { return isFading; }
    void IsFading(bool fading) { isFading = fading; }

    // Makes the list and the reusable handler when missing; unset targets become this component.
    void Init();
    void FadeIn();
    void FadeOut();
    // Plays the popup-close sound (when isSoundOn), then fades out; onFinished runs before the
    // object is deactivated. Without the fade effect the object hides at once and onFinished is
    // not called.
    void FadeOut(std::function<void()> onFinished);
    void FadeOut(std::function<void()> onFinished, float fadeOutTime);
    // Deactivates the object, then ClearEventList.
    void DeActivePopUp();
    // Empties the finish list and clears isFading.
    void ClearEventList();
    // Only while fading: fades back in; the cancelled fade-out's finish no longer runs.
    void FadeInAfterCancelFadeOut();
    // The widget and the panel of the object (each when present) take the alpha.
    void InitAlphaAtFadeStart(float alpha);
    // Re-targets the reusable handler and appends it (again) to the list, then `extra` when
    // given; the object's alpha tween (added when missing) finishes with the list.
    void SetFinishCallBack(engine::Component* target, const std::string& method,
                           std::function<void()> extra = {});

    // "ClearEventList", "DeActivePopUp", "FadeIn", "FadeOut", "FadeInAfterCancelFadeOut".
    const engine::NamedCallTable* NamedCalls() const override;
    // Reads "onFadeEffect", "FADE_SPEED", "methodOnFinishedFadeIn", "methodOnFinishedFadeOut",
    // "isSoundOn".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Runs the list live, as the shared list it stands for: an entry that empties or changes
    // the list ends or shifts the pass.
    void RunFinishList();
    void StartAlphaTween(float to, float duration);
};
