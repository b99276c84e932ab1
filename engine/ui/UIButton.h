#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEventHandler.h"

#include <string>

namespace engine::ui
{

class UIWidget;

enum class ButtonState
{
    Normal,
    Hover,
    Pressed,
    Disabled,
};

// Tints the widget of a target object (default: its own object) by pointer state: hover,
// pressed and disabled colours, blending linearly over Duration() seconds of unscaled time from
// the current tint. The normal colour is the widget's colour when first needed. A cleared
// target (SetTweenTarget(nullptr)) tints nothing. Main thread only.
class UIButtonColor : public Component, public IUIEventHandler
{
public:
    UIButtonColor();
    UIButtonColor(const UIButtonColor& other);

    SceneObject* TweenTarget() const { return _target.Get(); }
    void SetTweenTarget(SceneObject* target);
    const Color& HoverColor() const { return _hover; }
    void SetHoverColor(const Color& color) { _hover = color; }
    const Color& PressedColor() const { return _pressed; }
    void SetPressedColor(const Color& color) { _pressed = color; }
    const Color& DisabledColor() const { return _disabled; }
    void SetDisabledColor(const Color& color) { _disabled = color; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds < 0.0f ? 0.0f : seconds; }
    // The colour of the normal state.
    Color DefaultColor() const;
    void SetDefaultColor(const Color& color);
    // Takes the target widget's current colour as the normal one.
    void ResetDefaultColor();

    ButtonState State() const { return _state; }
    // Moves to the state's colour, at once or over the duration.
    virtual void SetState(ButtonState state, bool immediate);

    void OnHover(bool over) override;
    void OnPress(bool pressed) override;

    // Reads "hover", "pressed", "disabled" (colours), "duration", "target" (a layout path; ""
    // keeps the own object, "none" clears it).
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIButtonColor>(*this); }

protected:
    void Awake() override;
    void OnDisable() override;
    // Takes part in the Update pass only while blending (see SetUpdateWanted), hence final.
    void Update() final;
    // True while the button takes input (UIButton: enabled and its collider enabled).
    virtual bool AcceptsInput() const { return Enabled(); }
    UIWidget* TargetWidget() const;

private:
    void Init() const;
    void SetBlending(bool blending);

    mutable Ref<SceneObject> _target;
    mutable bool _initialized = false;
    bool _targetCleared = false;
    std::string _targetPath;
    Color _hover{225.0f / 255.0f, 200.0f / 255.0f, 150.0f / 255.0f, 1.0f};
    Color _pressed{183.0f / 255.0f, 163.0f / 255.0f, 123.0f / 255.0f, 1.0f};
    Color _disabled = Color::Grey();
    float _duration = 0.2f;
    mutable Color _default = Color::White();
    ButtonState _state = ButtonState::Normal;
    Color _from;
    Color _to;
    float _elapsed = 0.0f;
    bool _blending = false;
};

// A button: UIButtonColor plus click listeners, an enabled switch that also switches the
// collider, and optional sprite names per state for the sprite on the target.
class UIButton : public UIButtonColor
{
public:
    UIButton() = default;
    UIButton(const UIButton& other);

    EventList<> onClick;
    // The button whose onClick is being raised, or null.
    static UIButton* Current();

    // Enabled and, when it has a collider, the collider enabled.
    bool IsEnabled() const;
    // Switches the collider (when there is one) and shows the disabled or normal state.
    void SetIsEnabled(bool enabled);

    // Sprite names for the states (empty: leave the sprite's name).
    void SetStateSprites(std::string normal, std::string hover, std::string pressed, std::string disabled);

    void OnClick() override;
    void SetState(ButtonState state, bool immediate) override;

    // Reads the colour properties and "normalSprite", "hoverSprite", "pressedSprite",
    // "disabledSprite".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIButton>(*this); }

protected:
    bool AcceptsInput() const override { return IsEnabled(); }

private:
    std::string _sprites[4];
};

// Scales a target object (default its own) by pointer state: Hover() while the mouse is over
// it, Pressed() while pressed, its starting scale otherwise; each factor multiplies the
// starting scale and is reached linearly over Duration() seconds of unscaled time.
class UIButtonScale : public Component, public IUIEventHandler
{
public:
    UIButtonScale();
    UIButtonScale(const UIButtonScale& other);

    SceneObject* TweenTarget() const { return _target.Get(); }
    void SetTweenTarget(SceneObject* target);
    Vector3 Hover() const { return _hover; }
    void SetHover(const Vector3& factor) { _hover = factor; }
    Vector3 Pressed() const { return _pressed; }
    void SetPressed(const Vector3& factor) { _pressed = factor; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds < 0.0f ? 0.0f : seconds; }

    void OnHover(bool over) override;
    void OnPress(bool pressed) override;

    // Reads "hover", "pressed" ([x, y, z] or [x, y]), "duration".
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const CloneMap& map) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIButtonScale>(*this); }

protected:
    void Start() override;
    void OnDisable() override;
    // Takes part in the Update pass only while moving (see SetUpdateWanted), hence final.
    void Update() final;

private:
    void Init();
    void MoveTo(const Vector3& factor);
    void SetMoving(bool moving);

    Ref<SceneObject> _target;
    bool _initialized = false;
    Vector3 _base = Vector3::One();
    Vector3 _hover{1.1f, 1.1f, 1.1f};
    Vector3 _pressed{1.05f, 1.05f, 1.05f};
    float _duration = 0.2f;
    Vector3 _from;
    Vector3 _to;
    float _elapsed = 0.0f;
    bool _moving = false;
};

} // namespace engine::ui
