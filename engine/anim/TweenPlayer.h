#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIEventHandler.h"

namespace engine
{

class SceneObject;
class Tweener;

// What starts a TweenPlayer.
enum class TweenTrigger
{
    OnPress = 0, // forward when pressed, in reverse when released
    OnClick = 1, // forward on a click
};

// Starts the tweens of a target object (its own object unless set), and with IncludeChildren
// those of its descendants active in the hierarchy too, when its trigger arrives from the UI
// toolkit's input (the events of its object's collider), or on Play. Buttons use it to shrink
// and darken while pressed.
class TweenPlayer final : public Component, public ui::IUIEventHandler
{
public:
    // The object whose tweens play; its own object when unset (or destroyed).
    SceneObject* Target() const;
    void SetTarget(SceneObject* target) { _target = Ref<SceneObject>(target); }
    bool IncludeChildren() const { return _includeChildren; }
    void SetIncludeChildren(bool include) { _includeChildren = include; }
    TweenTrigger Trigger() const { return _trigger; }
    void SetTrigger(TweenTrigger trigger) { _trigger = trigger; }
    // Each tween is put back at its beginning before it plays.
    bool ResetOnPlay() const { return _resetOnPlay; }
    void SetResetOnPlay(bool reset) { _resetOnPlay = reset; }

    // Plays every tween of the target (and, with IncludeChildren, of its active descendants,
    // depth-first in child order) forward or in reverse, enabling those that are disabled.
    // Does nothing while this player is not active and enabled.
    void Play(bool forward);

    // Input from the toolkit: a press going down (true) or up (false), and a click.
    void OnPress(bool pressed) override;
    void OnClick() override;

    // The tweens Play would start now.
    std::vector<Tweener*> Tweens() const;

    // "includeChildren", "resetOnPlay" (bools), "trigger" ("OnPress", "OnClick" or 0, 1),
    // "target" (a child path from this object; "" or absent: this object).
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TweenPlayer>(*this); }
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;

private:
    Ref<SceneObject> _target;
    std::string _targetPath;
    bool _includeChildren = false;
    bool _resetOnPlay = false;
    TweenTrigger _trigger = TweenTrigger::OnPress;
};

} // namespace engine
