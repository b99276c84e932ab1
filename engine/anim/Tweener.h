#pragma once

#include "engine/anim/Ease.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class SceneObject;
class PropertyReader;

// How a tween runs on after reaching its end.
enum class TweenStyle
{
    Once = 0,     // stops at the end and runs its finish list
    Loop = 1,     // starts again from the other end, for ever
    PingPong = 2, // turns round at each end, for ever
};

// One entry of a tween's finish list: a callback, or an allow-listed operation called by name
// on a component (Component::CallNamed) or on every component of an object
// (SceneObject::SendNamedCall). Named targets are held weakly: a target that has been destroyed
// is skipped quietly; a target that does not declare the name is logged.
class TweenFinish
{
public:
    static TweenFinish Call(std::function<void()> callback);
    static TweenFinish Named(Component* target, std::string method);
    static TweenFinish Named(SceneObject* target, std::string method);
    // A named target given by a path from the tween's object ("" the object itself, "../" a
    // step up, then child names as SceneObject::Find takes them), resolved when the tween wakes.
    // Template entries read as this.
    static TweenFinish NamedAt(std::string path, std::string method);

    void Run() const;

    bool IsCallback() const { return static_cast<bool>(_callback); }
    const std::string& Method() const { return _method; }
    Component* TargetComponent() const { return _component.Get(); }
    SceneObject* TargetObject() const { return _object.Get(); }

    // For clones: the same entry with its targets moved into the copied subtree.
    TweenFinish Remapped(const CloneMap& map) const;
    // Resolves a path target against the tween's object; logs a path that leads nowhere.
    void Resolve(SceneObject& from);

private:
    std::function<void()> _callback;
    Ref<Component> _component;
    Ref<SceneObject> _object;
    std::string _method;
    std::string _path;
    bool _pending = false; // a path not resolved yet
};

// The base of the component tweens: a value of the object (position, scale, alpha, ...) runs
// from `from` to `to` over Duration seconds after Delay seconds, shaped by Curve.
//
// Enabled means running: a tween advances in its Update while it is enabled and active, and a
// Once tween disables itself when it reaches its end. Progress is the factor, 0 at `from` and
// 1 at `to`; playing forward raises it and playing in reverse lowers it. Time is counted from
// the frame after the one in which the tween was started or enabled, in unscaled frame time by
// default (UI tweens go on while the game is paused) or in scaled time. While the delay runs
// nothing is applied.
//
// When a Once tween ends, it applies its end value exactly, disables itself and then runs its
// finish list: a snapshot, in order. A handler may change the list (the change applies to the
// next finish) or play the tween again; an exception in a handler is logged and ends that pass.
class Tweener : public Component
{
public:
    ~Tweener() override;

    TweenStyle Style() const { return _style; }
    void SetStyle(TweenStyle style) { _style = style; }
    double Delay() const { return _delay; }
    void SetDelay(double seconds) { _delay = seconds > 0.0 ? seconds : 0.0; }
    double Duration() const { return _duration; }
    // A duration of 0 or less jumps to the end at the first step.
    void SetDuration(double seconds) { _duration = seconds > 0.0 ? seconds : 0.0; }
    const AnimationCurve& Curve() const { return _curve; }
    void SetCurve(AnimationCurve curve) { _curve = std::move(curve); }
    bool UsesUnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    // Linear progress in [0, 1].
    float Factor() const { return _factor; }
    // Moves the progress (clamped to [0, 1]) and applies the value there at once. A running
    // Once tween set to its end finishes at its next step.
    void SetFactor(float factor);
    bool IsForward() const { return _direction > 0; }

    // Plays towards `to` (forward) or `from` (reverse). A disabled tween is enabled and starts
    // afresh (its delay runs again); a running one only turns round. The value at the current
    // progress is applied at once (after the delay); a tween of duration 0 ends inside the call
    // (unless the call comes from its own finish list, which it then ends in the next frame).
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Puts the progress back at the start of the current direction (0 forward, 1 reverse),
    // applies that value and lets the delay run again on the next start.
    void ResetToBeginning();
    // Applies the value for a progress without changing the tween's own progress.
    void Sample(float factor, bool finished);

    // The finish list, in order. SetOnFinished replaces it as a whole (the list is copied).
    const std::vector<TweenFinish>& OnFinished() const { return _onFinished; }
    void SetOnFinished(std::vector<TweenFinish> list) { _onFinished = std::move(list); }
    void AddOnFinished(TweenFinish entry) { _onFinished.push_back(std::move(entry)); }
    void ClearOnFinished() { _onFinished.clear(); }

    // The tween whose finish list is running (innermost), or null: lets one handler serve several.
    static Tweener* Current();

    // "duration", "delay" (seconds), "style" ("Once", "Loop", "PingPong" or 0..2), "curve" (see
    // AnimationCurve::FromJson), "unscaledTime" (bool), "factor", and "onFinished": a list of
    // { "target": path, "method": name } (see TweenFinish::NamedAt). Typed tweens add "from"
    // and "to".
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const CloneMap& map) override;
    // "PlayForward", "PlayReverse" and "ResetToBeginning" by name: an animation event (or any
    // call by name on the object) plays the tweens of its object.
    const NamedCallTable* NamedCalls() const override;

protected:
    Tweener();
    Tweener(const Tweener& other);

    // Applies the value at `eased` (the curve's value at the progress; overshooting curves
    // go below 0 or above 1). `finished` is set for the final sample of a Once tween.
    virtual void OnUpdate(float eased, bool finished) = 0;
    // Reads "from" and "to" in the typed tweens.
    virtual void ReadValues(const PropertyReader& reader) = 0;

    // The shared part of the typed Begin functions: duration, no delay, Once, a linear curve,
    // forward from progress 0, enabled and running from the next frame. The finish list is kept.
    void Restart(double duration);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Advance(double seconds);
    void Finish();

    TweenStyle _style = TweenStyle::Once;
    double _delay = 0.0;
    double _duration = 1.0;
    AnimationCurve _curve;
    bool _unscaledTime = true;

    float _factor = 0.0f;
    int _direction = 1;
    bool _started = false;
    double _delayLeft = 0.0;
    long long _holdFrame = -1; // no progress in this frame (the one the tween was started in)
    bool _finishing = false;   // the finish list is running
    std::vector<TweenFinish> _onFinished;
};

// Gets the tween of type T on the object, or adds one (disabled until started).
template <class T> T* GetOrAddTween(SceneObject& object);

} // namespace engine

#include "engine/runtime/SceneObject.h"

namespace engine
{

template <class T> T* GetOrAddTween(SceneObject& object)
{
    if (T* existing = object.GetComponent<T>())
        return existing;
    auto created = std::make_unique<T>();
    created->SetEnabled(false);
    return static_cast<T*>(object.AddComponent(std::move(created)));
}

} // namespace engine
