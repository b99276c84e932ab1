#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEventHandler.h"

#include <string>

namespace engine::ui
{

class UIWidget;

enum class ProgressFill
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

// A value from 0 to 1 shown by a foreground widget: a filled sprite or texture gets the value
// as its fill amount (its fill direction and inversion follow the bar's), any other widget
// draws that part of itself (DrawRegion). An optional thumb object is placed at the value along
// the background (else the foreground) widget. With NumberOfSteps > 1 the value snaps to that
// many evenly spaced steps. Main thread only.
class UIProgressBar : public Component
{
public:
    UIProgressBar() = default;
    UIProgressBar(const UIProgressBar& other);

    float Value() const { return _value; }
    // Clamped and snapped; onChange is raised when the value changes and `notify`.
    void SetValue(float value, bool notify = true);
    int NumberOfSteps() const { return _steps; }
    void SetNumberOfSteps(int steps);
    ProgressFill FillDirection() const { return _fill; }
    void SetFillDirection(ProgressFill fill);

    UIWidget* Foreground() const;
    void SetForeground(UIWidget* widget);
    UIWidget* Background() const;
    void SetBackground(UIWidget* widget);
    SceneObject* Thumb() const;
    void SetThumb(SceneObject* thumb);

    EventList<> onChange;
    // The bar whose onChange is being raised, or null.
    static UIProgressBar* Current();

    // Shows the value on the foreground and thumb now; derived bars add their own look.
    virtual void ForceUpdate();

    // Reads "value", "steps", "fillDirection", "foreground", "background", "thumb" (layout paths).
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIProgressBar>(*this); }

protected:
    void Start() override;
    // The value at a screen point along the bar (for sliders), or the current value when there
    // is no widget to measure against.
    float ValueAtScreenPoint(Vector2 screen) const;

private:
    void ResolvePaths() const;

    float _value = 1.0f;
    int _steps = 0;
    ProgressFill _fill = ProgressFill::LeftToRight;
    mutable Ref<UIWidget> _foreground;
    mutable Ref<UIWidget> _background;
    mutable Ref<SceneObject> _thumb;
    mutable std::string _foregroundPath;
    mutable std::string _backgroundPath;
    mutable std::string _thumbPath;
};

// A progress bar the player drags: a press or drag on its object sets the value at the pointer.
class UISlider : public UIProgressBar, public IUIEventHandler
{
public:
    UISlider() = default;
    UISlider(const UISlider& other) = default;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<UISlider>(*this); }
};

} // namespace engine::ui
