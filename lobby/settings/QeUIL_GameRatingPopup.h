#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine::ui
{
class UIPanel;
}

// The age-rating notice of the PC settings page (template "UIL_GameRatingPopup"): shown full-screen
// over the global fade cover, it fades in over 0.5 s, holds 2 s, fades out over 0.5 s, then the cover
// lifts (after 0.3 s, over 0.2 s) and the notice hides. The page makes it once and reuses it. Main
// thread only.
class QeUIL_GameRatingPopup : public engine::Component
{
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kHoldSeconds = 2.0f;
    static constexpr float kCoverDelaySeconds = 0.3f;
    static constexpr float kCoverFadeSeconds = 0.2f;

    // Puts the cover up at once and shows the notice from the start (a notice still showing
    // starts over).
    void Open();
    [[nodiscard]] engine::ui::UIPanel* p_panel() const { return _panel.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_GameRatingPopup>(*this);
    }

private:
    engine::Routine ShowRoutine();
    engine::Routine FadeRoutine(float from, float to, float duration);
    void SetAlpha(float alpha);

    engine::Ref<engine::ui::UIPanel> _panel;
    engine::Routine _show;
};
