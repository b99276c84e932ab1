#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/vn/Services.h"

#include <optional>

namespace engine::ui::canvas
{
class CanvasGroup;
}

namespace engine::vn
{

// A story UI on a canvas (a printer panel, the backlog): shown and hidden through the canvas
// group on its object, whose alpha fades over the UI's fade time (game time) and which takes the
// pointer only while the UI is visible. Without a group only the visibility is kept. Main thread
// only.
class CustomUI : public Component
{
public:
    bool IsVisible() const { return _visible; }
    // Stores the visibility; with a group, unless interaction is disabled, the group is
    // interactable and blocks raycasts exactly when visible, and its alpha goes to 1 or 0 over
    // the fade time (the given one, or the UI's own), at once for 0. Does not wait.
    virtual void SetVisible(bool visible, std::optional<double> fadeTime = std::nullopt);
    // As SetVisible, and ends when the fade is done.
    virtual Routine ChangeVisibilityAsync(bool visible, std::optional<double> duration = std::nullopt);
    virtual Routine Show();
    virtual Routine Hide();

    double FadeTime() const { return _fadeTime; }
    void SetFadeTime(double seconds) { _fadeTime = seconds < 0.0 ? 0.0 : seconds; }
    bool InteractionDisabled() const { return _disableInteraction; }
    void SetInteractionDisabled(bool disabled) { _disableInteraction = disabled; }
    // The group on the object, or null.
    ui::canvas::CanvasGroup* Group() const;
    // The group's alpha; 1 or 0 by the visibility without a group.
    float Opacity() const;

    ListenerList<bool> onVisibilityChanged;

    // Reads "fadeTime", "visibleOnAwake" and "disableInteraction".
    void ReadProperties(const PropertyReader& read) override;

protected:
    CustomUI() = default;
    CustomUI(const CustomUI& other);
    // Takes the visibility of visibleOnAwake at once.
    void Awake() override;
    // Stores the visibility and sets the group's interaction, without touching its alpha.
    void ApplyVisibility(bool visible);
    // Fades the group's alpha to `alpha` over `seconds`; a later fade ends an earlier one.
    Routine FadeGroup(float alpha, double seconds);

private:
    bool _visible = false;
    bool _visibleOnAwake = false;
    bool _disableInteraction = false;
    double _fadeTime = 0.3;
    uint64_t _fadeGeneration = 0;
};

} // namespace engine::vn
