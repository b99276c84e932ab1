#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <functional>
#include <memory>

namespace engine::ui
{
class UIBoxCollider;
class UILabel;
class UISprite;
} // namespace engine::ui

// A timed cover for a button that has no skill context (the main HUD's move button): the cover
// empties over the duration while the label counts the whole seconds left, and once it has run
// out the label shows the localised "이동" again. An optional blocking collider swallows taps
// while it runs and hands them to the block action.
//
// The children bound at creation: "Cover" (a filled sprite), "Label", and optionally
// "BlockCollider" (a box collider; a UIButton on it reports its taps). Main thread only.
class ButtonCoolDownControl : public engine::Component
{
public:
    using Action = std::function<void()>;

    engine::Ref<engine::ui::UISprite> buttonCover;
    engine::Ref<engine::ui::UIBoxCollider> blockCollider;
    engine::Ref<engine::ui::UILabel> desc;
    // Seconds.
    float duration = 0.0f;
    bool isEnable = false;
    // Seconds elapsed.
    float currentDuration = 0.0f;
    // Runs once, at the end.
    Action endCallback;
    // Runs on a tap of the blocking collider.
    Action blockTouchEvent;

    // Restarts from 0 when one runs, replacing both actions. A duration of 0 or less ends on the
    // next frame.
    void StartCoolDown(float duration, Action endCallback, Action blockTouchEvent);
    [[nodiscard]] bool IsDuration() const { return isEnable; }
    void OnClickBlock();
    // 0 or less: the localised "이동"; else the seconds rounded up.
    void SetLabel(float remaining);
    // 1 - current / max, the cover empty for a max of 0 or less.
    void SetFillAmount(float current, float max);

protected:
    void Awake() override;
    // Runs only while the cover does.
    void Update() final;

private:
    void SetBlocking(bool on);

    engine::Subscription _blockTap;
};
