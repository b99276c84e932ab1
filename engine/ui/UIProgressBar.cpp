/*
 * Turns a value from 0 to 1 into what a bar shows, and for sliders turns a pointer position back
 * into a value. Changes go through SetValue, which clamps, snaps and stores the value, redraws
 * through ForceUpdate and only then raises onChange. Widgets named in a layout are kept as paths
 * until a getter first needs them. A slider's press and drag take ValueAtScreenPoint, the inverse
 * of the thumb placement in ForceUpdate, and hand the result to SetValue.
 */
#include "engine/ui/UIProgressBar.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

namespace
{
// Shared by all bars; SetValue sets it around a raise.
Ref<UIProgressBar> g_current;
}

// onChange is left out, so a copy starts without the source's listeners. The references still name
// the source's widgets until RemapReferences runs.
UIProgressBar::UIProgressBar(const UIProgressBar& other)
    : Component(other), _value(other._value), _steps(other._steps), _fill(other._fill),
      _foreground(other._foreground), _background(other._background), _thumb(other._thumb),
      _foregroundPath(other._foregroundPath), _backgroundPath(other._backgroundPath),
      _thumbPath(other._thumbPath)
{
}

UIProgressBar* UIProgressBar::Current()
{
    return g_current.Get();
}

// Const because the getters call it; the references and paths it fills in are mutable.
void UIProgressBar::ResolvePaths() const
{
    // Without an owner there is nothing to search from, so the paths are kept for a later call.
    if (Owner() == nullptr)
        return;
    auto resolve = [this](std::string& path) -> SceneObject*
    {
        if (path.empty())
            return nullptr;
        SceneObject* found = ResolveObjectPath(*Owner(), path);
        // Cleared whether or not the object is found, so each path is searched for once and a
        // missing one costs nothing later.
        path.clear();
        return found;
    };
    if (SceneObject* found = resolve(_foregroundPath))
        _foreground = Ref<UIWidget>(found->GetComponent<UIWidget>());
    if (SceneObject* found = resolve(_backgroundPath))
        _background = Ref<UIWidget>(found->GetComponent<UIWidget>());
    if (SceneObject* found = resolve(_thumbPath))
        _thumb = Ref<SceneObject>(found);
}

UIWidget* UIProgressBar::Foreground() const
{
    ResolvePaths();
    return _foreground.Get();
}

void UIProgressBar::SetForeground(UIWidget* widget)
{
    _foreground = Ref<UIWidget>(widget);
    ForceUpdate();
}

UIWidget* UIProgressBar::Background() const
{
    ResolvePaths();
    return _background.Get();
}

void UIProgressBar::SetBackground(UIWidget* widget)
{
    _background = Ref<UIWidget>(widget);
    ForceUpdate();
}

SceneObject* UIProgressBar::Thumb() const
{
    ResolvePaths();
    return _thumb.Get();
}

void UIProgressBar::SetThumb(SceneObject* thumb)
{
    _thumb = Ref<SceneObject>(thumb);
    ForceUpdate();
}

void UIProgressBar::SetNumberOfSteps(int steps)
{
    _steps = std::max(steps, 0);
    SetValue(_value);
}

void UIProgressBar::SetFillDirection(ProgressFill fill)
{
    _fill = fill;
    ForceUpdate();
}

void UIProgressBar::SetValue(float value, bool notify)
{
    // NaN would pass through the clamp, so any value that is not finite becomes 0, infinity
    // included.
    value = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    if (_steps > 1)
    {
        // N steps have N - 1 gaps between them: with 5 steps, 0.6 * 4 = 2.4 rounds to 2 and gives
        // 0.5.
        const float last = static_cast<float>(_steps - 1);
        value = std::round(value * last) / last;
    }
    if (value == _value)
        return;
    _value = value;
    ForceUpdate();
    if (notify)
    {
        // Put back afterwards, because a handler may set another bar and raise that one's onChange
        // inside this one.
        Ref<UIProgressBar> previous = g_current;
        g_current = Ref<UIProgressBar>(this);
        onChange.Raise();
        g_current = previous;
    }
}

void UIProgressBar::ForceUpdate()
{
    const bool horizontal = _fill == ProgressFill::LeftToRight || _fill == ProgressFill::RightToLeft;
    const bool inverted = _fill == ProgressFill::RightToLeft || _fill == ProgressFill::TopToBottom;
    if (UIWidget* foreground = Foreground())
    {
        auto* sprite = dynamic_cast<UIBasicSprite*>(foreground);
        if (sprite != nullptr && sprite->Type() == SpriteType::Filled)
        {
            // Other fill types keep their own direction and inversion and take only the amount.
            if (sprite->GetFillDirection() == FillDirection::Horizontal ||
                sprite->GetFillDirection() == FillDirection::Vertical)
            {
                sprite->SetFillDirection(horizontal ? FillDirection::Horizontal : FillDirection::Vertical);
                sprite->SetInvert(inverted);
            }
            sprite->SetFillAmount(_value);
        }
        else if (horizontal)
            foreground->SetDrawRegion(inverted ? Rect{1.0f - _value, 0.0f, 1.0f, 1.0f}
                                               : Rect{0.0f, 0.0f, _value, 1.0f});
        else
            foreground->SetDrawRegion(inverted ? Rect{0.0f, 1.0f - _value, 1.0f, 1.0f}
                                               : Rect{0.0f, 0.0f, 1.0f, _value});
    }
    SceneObject* thumb = Thumb();
    UIWidget* track = Background() != nullptr ? Background() : Foreground();
    if (thumb != nullptr && track != nullptr)
    {
        const auto corners = track->WorldCorners();
        // Measured from the left or bottom edge: a right-to-left bar at 0.25 has its thumb at 0.75
        // of the width.
        const float t = inverted ? 1.0f - _value : _value;
        // Corner 0 to 3 runs along the width and 0 to 1 along the height. Adding edge vectors
        // keeps the thumb on a rotated track; the half edge centres it across the bar.
        Vector3 at;
        if (horizontal)
            at = corners[0] + (corners[3] - corners[0]) * t + (corners[1] - corners[0]) * 0.5f;
        else
            at = corners[0] + (corners[1] - corners[0]) * t + (corners[3] - corners[0]) * 0.5f;
        // Only x and y follow the track; the thumb keeps its own z.
        const Vector3 before = thumb->Position();
        thumb->SetPosition({at.x, at.y, before.z});
    }
}

float UIProgressBar::ValueAtScreenPoint(Vector2 screen) const
{
    UIWidget* track = Background() != nullptr ? Background() : Foreground();
    if (track == nullptr || track->Owner() == nullptr)
        return _value;
    const SceneObject& object = *track->Owner();
    // The first active camera that shows the track's layer decides; later ones are not asked.
    for (UICamera* ui : UICamera::ActiveCameras())
    {
        const Camera* camera = ui->GetCamera();
        if (!camera->ShowsLayer(object.Layer()))
            continue;
        const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        // Taken at the track's z, then measured in local space, where the rectangle has straight
        // sides even if the bar is turned.
        const Vector3 local = object.InverseTransformPoint({world.x, world.y, object.Position().z});
        const Rect rect = track->LocalRect();
        const bool horizontal = _fill == ProgressFill::LeftToRight || _fill == ProgressFill::RightToLeft;
        const bool inverted = _fill == ProgressFill::RightToLeft || _fill == ProgressFill::TopToBottom;
        // For a rectangle from -100 to 100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when
        // inverted. An empty rectangle gives 0 instead of dividing by zero.
        float t = horizontal ? (rect.Width() > 0.0f ? (local.x - rect.xMin) / rect.Width() : 0.0f)
                             : (rect.Height() > 0.0f ? (local.y - rect.yMin) / rect.Height() : 0.0f);
        t = std::clamp(t, 0.0f, 1.0f);
        return inverted ? 1.0f - t : t;
    }
    return _value;
}

// ReadProperties only stores what it reads, so this is where a bar from a layout first shows its
// value.
void UIProgressBar::Start()
{
    ForceUpdate();
}

// Paths not yet resolved need no mapping: they are text and are looked up from the copy's own
// object.
void UIProgressBar::RemapReferences(const CloneMap& map)
{
    _foreground = map.Map(_foreground);
    _background = map.Map(_background);
    _thumb = map.Map(_thumb);
}

void UIProgressBar::ReadProperties(const engine::PropertyReader& read)
{
    if (read.Float("value", _value))
        _value = std::clamp(std::isfinite(_value) ? _value : 0.0f, 0.0f, 1.0f);
    if (read.Int("steps", _steps))
        _steps = std::max(_steps, 0);
    read.Enum("fillDirection", _fill,
              {{"LeftToRight", ProgressFill::LeftToRight},
               {"RightToLeft", ProgressFill::RightToLeft},
               {"BottomToTop", ProgressFill::BottomToTop},
               {"TopToBottom", ProgressFill::TopToBottom}});
    read.String("foreground", _foregroundPath);
    read.String("background", _backgroundPath);
    read.String("thumb", _thumbPath);
}

// A release changes nothing; the value stays where the last press or drag left it.
void UISlider::OnPress(bool pressed)
{
    if (pressed)
        SetValue(ValueAtScreenPoint(UICamera::CurrentTouchPosition()));
}

// Uses the pointer's position and not the delta, so no error builds up, and dragging past an end
// holds the value at 0 or 1.
void UISlider::OnDrag(Vector2)
{
    SetValue(ValueAtScreenPoint(UICamera::CurrentTouchPosition()));
}

} // namespace engine::ui
