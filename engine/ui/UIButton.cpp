/*
 * Gives buttons their reaction to the pointer: a colour blend, a sprite swap, a scale change and
 * the click itself. Hover and press events pick a goal, and Update then moves the target from its
 * present look to that goal over the duration, asking for updates only while a blend runs. Both
 * effects read the target's resting colour or scale once, in a lazy Init, and come back to it
 * afterwards. UIButton adds sprite names per state and raises onClick, with the clicked button
 * readable through Current while the handlers run.
 */
#include "engine/ui/UIButton.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>

namespace engine::ui
{

namespace
{

Ref<UIButton> g_currentButton;

// The state a button returns to when its press ends: hover when the mouse is still over it.
ButtonState RestingState(const SceneObject* owner)
{
    // Only a negative touch id, the mouse, can rest on hover. The end of a finger's press gives
    // Normal even when the object is still the hovered one.
    return UICamera::CurrentTouchId() < 0 && UICamera::HoveredObject() == owner ? ButtonState::Hover
                                                                                : ButtonState::Normal;
}

} // namespace

// ---- UIButtonColor ----

UIButtonColor::UIButtonColor()
{
    SetUpdateWanted(false);
}

// The resting colour, the state and any running blend are left out, so the copy reads its own
// resting colour at its first Init.
UIButtonColor::UIButtonColor(const UIButtonColor& other)
    : Component(other), IUIEventHandler(other), _target(other._target), _targetCleared(other._targetCleared),
      _targetPath(other._targetPath), _hover(other._hover), _pressed(other._pressed),
      _disabled(other._disabled), _duration(other._duration)
{
    SetUpdateWanted(false);
}

void UIButtonColor::SetBlending(bool blending)
{
    _blending = blending;
    SetUpdateWanted(blending);
}

void UIButtonColor::Init() const
{
    // Without an owner nothing is marked as done, so a later call tries again. Most entry points
    // call this first, and only the first successful run has an effect.
    if (_initialized || Owner() == nullptr)
        return;
    _initialized = true;
    // _targetCleared tells "no target on purpose" from "none given". Only the second falls back:
    // to the path if there is one, and to the owner when the path is empty or finds nothing.
    if (_target.Get() == nullptr && !_targetCleared)
    {
        SceneObject* found = _targetPath.empty() ? Owner() : ResolveObjectPath(*Owner(), _targetPath);
        _target = Ref<SceneObject>(found != nullptr ? found : Owner());
    }
    if (UIWidget* widget = TargetWidget())
        _default = widget->GetColor();
}

UIWidget* UIButtonColor::TargetWidget() const
{
    SceneObject* target = _target.Get();
    return target != nullptr ? target->GetComponent<UIWidget>() : nullptr;
}

void UIButtonColor::SetTweenTarget(SceneObject* target)
{
    // Init runs first so that a later one cannot replace the target and resting colour set here.
    // The blend is stopped because its end colours belong to the old target.
    Init();
    _target = Ref<SceneObject>(target);
    _targetCleared = target == nullptr;
    SetBlending(false);
    if (UIWidget* widget = TargetWidget())
        _default = widget->GetColor();
}

Color UIButtonColor::DefaultColor() const
{
    Init();
    return _default;
}

void UIButtonColor::SetDefaultColor(const Color& color)
{
    // Without this, the first Init to come would overwrite the given colour with the widget's own.
    Init();
    _default = color;
}

void UIButtonColor::ResetDefaultColor()
{
    Init();
    // Takes whatever the widget shows now, so a call in the middle of a blend makes the blended
    // colour the resting one.
    if (UIWidget* widget = TargetWidget())
        _default = widget->GetColor();
}

void UIButtonColor::SetState(ButtonState state, bool immediate)
{
    Init();
    // Recorded before the widget is looked up, so the state is right even when there is nothing to
    // tint.
    _state = state;
    UIWidget* widget = TargetWidget();
    if (widget == nullptr)
        return;
    Color goal = _default;
    switch (state)
    {
    case ButtonState::Normal:
        break;
    case ButtonState::Hover:
        goal = _hover;
        break;
    case ButtonState::Pressed:
        goal = _pressed;
        break;
    case ButtonState::Disabled:
        goal = _disabled;
        break;
    }
    // A duration of zero must not reach Update, which divides by it.
    if (immediate || _duration <= 0.0f)
    {
        SetBlending(false);
        widget->SetColor(goal);
        return;
    }
    // Starts from the colour on screen, not from the old state's colour, so a blend cut short by
    // another does not jump.
    _from = widget->GetColor();
    _to = goal;
    _elapsed = 0.0f;
    SetBlending(true);
}

void UIButtonColor::OnHover(bool over)
{
    if (AcceptsInput())
        SetState(over ? ButtonState::Hover : ButtonState::Normal, false);
}

void UIButtonColor::OnPress(bool pressed)
{
    if (!AcceptsInput())
        return;
    SetState(pressed ? ButtonState::Pressed : RestingState(Owner()), false);
}

void UIButtonColor::Awake()
{
    Init();
}

void UIButtonColor::OnDisable()
{
    // The Disabled state is left alone so that a button that was disabled keeps its disabled
    // colour. Other states go straight to the resting colour, with no blend.
    if (_initialized && _state != ButtonState::Disabled)
    {
        SetBlending(false);
        if (UIWidget* widget = TargetWidget())
            widget->SetColor(_default);
        _state = ButtonState::Normal;
    }
}

void UIButtonColor::Update()
{
    if (!_blending)
        return;
    UIWidget* widget = TargetWidget();
    if (widget == nullptr)
    {
        SetBlending(false);
        return;
    }
    _elapsed += static_cast<float>(Time::UnscaledDeltaTime());
    // The cap makes a long frame land exactly on the goal: with a duration of 0.2, an elapsed 0.05
    // gives 0.25 and an elapsed 0.3 gives 1.
    const float t = std::min(_elapsed / _duration, 1.0f);
    widget->SetColor(Color::Lerp(_from, _to, t));
    if (t >= 1.0f)
        SetBlending(false);
}

void UIButtonColor::RemapReferences(const CloneMap& map)
{
    // The copy constructor took over the original's target; without this step a cloned button
    // could go on tinting the original's widget.
    _target = map.Map(_target);
}

void UIButtonColor::ReadProperties(const engine::PropertyReader& read)
{
    read.ColorValue("hover", _hover);
    read.ColorValue("pressed", _pressed);
    read.ColorValue("disabled", _disabled);
    if (read.Float("duration", _duration) && _duration < 0.0f)
        _duration = 0.0f;
    std::string target;
    if (read.String("target", target))
    {
        // "none" is a reserved word here, not a path. Any other text is only stored, and Init
        // resolves it from the owner.
        _targetCleared = target == "none";
        _targetPath = _targetCleared ? std::string() : target;
    }
}

// ---- UIButton ----

UIButton::UIButton(const UIButton& other) : UIButtonColor(other)
{
    // Only the sprite names are copied here; onClick is not.
    for (int i = 0; i < 4; ++i)
        _sprites[i] = other._sprites[i];
}

UIButton* UIButton::Current()
{
    // Null outside a click, since OnClick puts the previous value back when its handlers return.
    return g_currentButton.Get();
}

bool UIButton::IsEnabled() const
{
    if (!Enabled())
        return false;
    // With a collider, both it and the button must be enabled; without one, the button's own flag
    // decides.
    const auto* collider = GetComponent<UIBoxCollider>();
    return collider == nullptr || collider->Enabled();
}

void UIButton::SetIsEnabled(bool enabled)
{
    if (auto* collider = GetComponent<UIBoxCollider>())
        collider->SetEnabled(enabled);
    else
        SetEnabled(enabled);
    // Comes after the switch because disabling the component can run OnDisable, which puts the
    // resting colour back over the disabled one. It is immediate so that the colour does not
    // depend on later updates.
    SetState(enabled ? ButtonState::Normal : ButtonState::Disabled, true);
}

void UIButton::SetStateSprites(std::string normal, std::string hover, std::string pressed,
                               std::string disabled)
{
    _sprites[0] = std::move(normal);
    _sprites[1] = std::move(hover);
    _sprites[2] = std::move(pressed);
    _sprites[3] = std::move(disabled);
}

void UIButton::OnClick()
{
    if (!IsEnabled())
        return;
    // Clicks can nest: when a handler of A clicks B, Current gives B during B's handlers and A
    // again afterwards.
    Ref<UIButton> previous = g_currentButton;
    g_currentButton = Ref<UIButton>(this);
    onClick.Raise();
    g_currentButton = previous;
}

void UIButton::SetState(ButtonState state, bool immediate)
{
    UIButtonColor::SetState(state, immediate);
    // The state's value is the index, so ButtonState must keep the order normal, hover, pressed,
    // disabled. An empty name leaves the sprite as it is, so a button with only a pressed sprite
    // needs a normal one to change back.
    const std::string& name = _sprites[static_cast<int>(state)];
    SceneObject* target = TweenTarget();
    if (name.empty() || target == nullptr)
        return;
    if (auto* sprite = target->GetComponent<UISprite>())
        sprite->SetSpriteName(name);
}

void UIButton::ReadProperties(const engine::PropertyReader& read)
{
    UIButtonColor::ReadProperties(read);
    read.String("normalSprite", _sprites[0]);
    read.String("hoverSprite", _sprites[1]);
    read.String("pressedSprite", _sprites[2]);
    read.String("disabledSprite", _sprites[3]);
}

// ---- UIButtonScale ----

UIButtonScale::UIButtonScale()
{
    SetUpdateWanted(false);
}

UIButtonScale::UIButtonScale(const UIButtonScale& other)
    : Component(other), IUIEventHandler(other), _target(other._target), _hover(other._hover),
      _pressed(other._pressed), _duration(other._duration)
{
    SetUpdateWanted(false);
}

void UIButtonScale::SetMoving(bool moving)
{
    _moving = moving;
    SetUpdateWanted(moving);
}

void UIButtonScale::Init()
{
    if (_initialized || Owner() == nullptr)
        return;
    _initialized = true;
    if (_target.Get() == nullptr)
        _target = Ref<SceneObject>(Owner());
    // The scale that the factors multiply, read once before any move changes it.
    _base = _target->LocalScale();
}

void UIButtonScale::SetTweenTarget(SceneObject* target)
{
    _target = Ref<SceneObject>(target);
    // Makes Init read the base scale again, from the new target. A null target falls back to the
    // owner here, while in UIButtonColor it means no target.
    _initialized = false;
    SetMoving(false);
    Init();
}

void UIButtonScale::MoveTo(const Vector3& factor)
{
    Init();
    SceneObject* target = _target.Get();
    if (target == nullptr)
        return;
    // Multiplies the base and not the current scale, so repeated hovers do not add up: a base of 2
    // with a factor of 1.1 gives 2.2 each time.
    const Vector3 goal = Vector3::Scale(_base, factor);
    if (_duration <= 0.0f)
    {
        target->SetLocalScale(goal);
        SetMoving(false);
        return;
    }
    _from = target->LocalScale();
    _to = goal;
    _elapsed = 0.0f;
    SetMoving(true);
}

void UIButtonScale::OnHover(bool over)
{
    if (Enabled())
        MoveTo(over ? _hover : Vector3::One());
}

void UIButtonScale::OnPress(bool pressed)
{
    if (!Enabled())
        return;
    // The end of a press goes back to the hover factor while the mouse is still over the object,
    // otherwise to the base scale.
    MoveTo(pressed ? _pressed : (RestingState(Owner()) == ButtonState::Hover ? _hover : Vector3::One()));
}

void UIButtonScale::Start()
{
    Init();
}

void UIButtonScale::OnDisable()
{
    // Before Init the base has not been read, and writing it would give the target a wrong scale.
    if (!_initialized)
        return;
    SetMoving(false);
    if (SceneObject* target = _target.Get())
        target->SetLocalScale(_base);
}

void UIButtonScale::Update()
{
    if (!_moving)
        return;
    SceneObject* target = _target.Get();
    if (target == nullptr)
    {
        SetMoving(false);
        return;
    }
    _elapsed += static_cast<float>(Time::UnscaledDeltaTime());
    const float t = std::min(_elapsed / _duration, 1.0f);
    // Linear on each axis: from 1 to 1.1, a quarter of the way gives 1.025.
    target->SetLocalScale(_from + (_to - _from) * t);
    if (t >= 1.0f)
        SetMoving(false);
}

void UIButtonScale::RemapReferences(const CloneMap& map)
{
    _target = map.Map(_target);
}

void UIButtonScale::ReadProperties(const engine::PropertyReader& read)
{
    read.Vec3("hover", _hover, 1.0f);
    read.Vec3("pressed", _pressed, 1.0f);
    // A negative duration becomes 0, which MoveTo applies at once.
    if (read.Float("duration", _duration) && _duration < 0.0f)
        _duration = 0.0f;
}

} // namespace engine::ui
