/*
 * Applies tween progress to the alpha, colour, size or bar value of the UI component on the same
 * object. Each Begin gets or adds its tween, takes the current value as the start and calls
 * Restart; from then on the base class calls OnUpdate, which blends the two ends and writes the
 * result through SetValue. The component is looked up on every access rather than stored, so one
 * added or removed during a run is noticed.
 */
#include "engine/anim/WidgetTweens.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace engine
{

namespace
{

void WarnMissing(bool& warned, const Component& tween, const char* what)
{
    // SetValue runs at every step, so without this flag, kept per tween, a missing component would
    // fill the log each frame.
    if (warned)
        return;
    warned = true;
    std::string text = "[";
    text.append(tween.TypeName()).append("] '").append(tween.Name()).append("' has no ").append(what);
    text.append("; nothing changes");
    Logger::Write(LogLevel::Warning, text);
}

} // namespace

// ---- TweenAlpha ----

ui::UIRect* TweenAlpha::Rect() const
{
    return Owner() != nullptr ? Owner()->GetComponent<ui::UIRect>() : nullptr;
}

float TweenAlpha::Value() const
{
    ui::UIRect* rect = Rect();
    return rect != nullptr ? rect->Alpha() : 1.0f;
}

void TweenAlpha::SetValue(float alpha)
{
    if (ui::UIRect* rect = Rect())
        rect->SetAlpha(alpha);
    else
        WarnMissing(_warned, *this, "widget or panel");
}

TweenAlpha* TweenAlpha::Begin(SceneObject& object, double duration, float alpha)
{
    TweenAlpha* tween = GetOrAddTween<TweenAlpha>(object);
    // Read before _from is overwritten by anything else: a fade caught at alpha 0.6 continues from
    // 0.6 without a jump, whatever its old ends were.
    tween->_from = tween->Value();
    tween->_to = alpha;
    tween->Restart(duration);
    return tween;
}

void TweenAlpha::OnUpdate(float eased, bool)
{
    // From 1 to 0.2, an eased value of 0.5 gives 0.6, and an overshooting 1.1 gives 0.12, beyond
    // the end.
    SetValue(_from + (_to - _from) * eased);
}

void TweenAlpha::ReadValues(const PropertyReader& reader)
{
    reader.Float("from", _from);
    reader.Float("to", _to);
}

// ---- TweenColor ----

ui::UIWidget* TweenColor::Widget() const
{
    return Owner() != nullptr ? Owner()->GetComponent<ui::UIWidget>() : nullptr;
}

Color TweenColor::Value() const
{
    ui::UIWidget* widget = Widget();
    // White also becomes the start colour when Begin is called on an object without a widget.
    return widget != nullptr ? widget->GetColor() : Color::White();
}

void TweenColor::SetValue(const Color& color)
{
    if (ui::UIWidget* widget = Widget())
        widget->SetColor(color);
    else
        WarnMissing(_warned, *this, "widget");
}

TweenColor* TweenColor::Begin(SceneObject& object, double duration, const Color& color)
{
    TweenColor* tween = GetOrAddTween<TweenColor>(object);
    tween->_from = tween->Value();
    tween->_to = color;
    tween->Restart(duration);
    return tween;
}

void TweenColor::OnUpdate(float eased, bool)
{
    // Unclamped, so an overshooting curve overshoots the colour too (the widget clamps on draw).
    SetValue({_from.r + (_to.r - _from.r) * eased, _from.g + (_to.g - _from.g) * eased,
              _from.b + (_to.b - _from.b) * eased, _from.a + (_to.a - _from.a) * eased});
}

void TweenColor::ReadValues(const PropertyReader& reader)
{
    reader.ColorValue("from", _from);
    reader.ColorValue("to", _to);
}

// ---- TweenSize ----

ui::UIWidget* TweenSize::Widget() const
{
    return Owner() != nullptr ? Owner()->GetComponent<ui::UIWidget>() : nullptr;
}

int TweenSize::Value() const
{
    ui::UIWidget* widget = Widget();
    if (widget == nullptr)
        return 0;
    return _dimension == Dimension::Width ? widget->Width() : widget->Height();
}

void TweenSize::SetValue(int size)
{
    ui::UIWidget* widget = Widget();
    if (widget == nullptr)
    {
        WarnMissing(_warned, *this, "widget");
        return;
    }
    if (_dimension == Dimension::Width)
        widget->SetWidth(size);
    else
        widget->SetHeight(size);
}

void TweenSize::BeginFromCurrent(double duration, int to)
{
    // Value depends on _dimension, which the constructor fixes, so the same code serves width and
    // height.
    _from = Value();
    _to = to;
    Restart(duration);
}

void TweenSize::OnUpdate(float eased, bool)
{
    float size = static_cast<float>(_from) + static_cast<float>(_to - _from) * eased;
    // Rounding rather than cutting off keeps growing and shrinking even: 100 to 105 at 0.5 is
    // 102.5 and becomes 103, while 102.9 would be cut to 102 by the cast alone.
    SetValue(static_cast<int>(std::lround(size)));
}

void TweenSize::ReadValues(const PropertyReader& reader)
{
    reader.Int("from", _from);
    reader.Int("to", _to);
}

TweenWidth* TweenWidth::Begin(ui::UIWidget& widget, double duration, int width)
{
    // The widget must sit on an object, as its owner is dereferenced unchecked. The tween later
    // finds its widget through that object and does not keep this reference.
    TweenWidth* tween = GetOrAddTween<TweenWidth>(*widget.Owner());
    tween->BeginFromCurrent(duration, width);
    return tween;
}

TweenHeight* TweenHeight::Begin(ui::UIWidget& widget, double duration, int height)
{
    // Tweens are looked up by type, so a height tween and a width tween can run on the same object
    // at once, each with its own duration and finish list.
    TweenHeight* tween = GetOrAddTween<TweenHeight>(*widget.Owner());
    tween->BeginFromCurrent(duration, height);
    return tween;
}

// ---- TweenSliderValue ----

ui::UIProgressBar* TweenSliderValue::Bar() const
{
    return Owner() != nullptr ? Owner()->GetComponent<ui::UIProgressBar>() : nullptr;
}

float TweenSliderValue::Value() const
{
    ui::UIProgressBar* bar = Bar();
    return bar != nullptr ? bar->Value() : 0.0f;
}

void TweenSliderValue::SetValue(float value)
{
    if (ui::UIProgressBar* bar = Bar())
        bar->SetValue(value);
    else
        WarnMissing(_warned, *this, "progress bar or slider");
}

TweenSliderValue* TweenSliderValue::Begin(SceneObject& object, double duration, float value)
{
    TweenSliderValue* tween = GetOrAddTween<TweenSliderValue>(object);
    // As the start is the bar's present value, calling Begin again in mid-run heads for the new
    // value from where the bar stands.
    tween->_from = tween->Value();
    tween->_to = value;
    tween->Restart(duration);
    return tween;
}

void TweenSliderValue::OnUpdate(float eased, bool)
{
    // The blend is not limited here, so a curve that overshoots passes values beyond the two ends
    // to the bar.
    SetValue(_from + (_to - _from) * eased);
}

void TweenSliderValue::ReadValues(const PropertyReader& reader)
{
    reader.Float("from", _from);
    reader.Float("to", _to);
}

} // namespace engine
