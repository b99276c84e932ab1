#pragma once

#include "engine/anim/Ease.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Color.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace engine
{

class IRandom;
class SceneObject;

namespace ui
{
class UIRect;
class UIWidget;
} // namespace ui

class Tween;

namespace detail
{
struct TweenState;
// Registers a prepared tween with the library (for the library's own makers).
Tween AddTween(std::shared_ptr<TweenState> state);
} // namespace detail

enum class Axis
{
    X,
    Y,
    Z,
};

// A handle to one tween of the tween library (see Tweens). Copies refer to the same tween;
// the handle stays valid (and answers IsActive false) after the tween has ended. The setters
// are meant to be chained right after the tween is made: they apply from the tween's next step
// (a delay set after the tween started no longer matters). Main thread only.
class Tween
{
public:
    Tween() = default;

    bool IsValid() const { return _state != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Waiting for its delay or running: not ended, killed or cut off by its target's destruction.
    bool IsActive() const;
    // Its delay is over and it runs.
    bool IsPlaying() const;
    // Reached its end (or was completed) and ran its completion.
    bool IsComplete() const;
    double Duration() const;
    double Delay() const;
    // Seconds run since the delay ended (at most the duration).
    double Elapsed() const;
    // The object the tween acts on or is linked to, null when none or destroyed.
    Object* Target() const;

    Tween& SetEase(Ease ease);
    Tween& SetCurve(AnimationCurve curve);
    Tween& SetDelay(double seconds);
    // Runs on unscaled frame time (it goes on at time scale 0) instead of scaled time.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Rounds every value the tween writes to whole units (halves to even).
    Tween& SetSnapping(bool snapping = true);
    // Links a value tween to an object: it ends quietly when the object is destroyed, and
    // Tweens::Kill of the object ends it.
    Tween& SetTarget(Object* target);
    // Called once, after the end value has been applied (also when completed by Kill or Complete;
    // never when killed without completing). Replaces an earlier completion.
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween where it stands, or with complete jumps to its end first (applying the end
    // value and running its completion). Nothing once it has ended.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

private:
    friend class Tweens;
    friend Tween detail::AddTween(std::shared_ptr<detail::TweenState>);
    explicit Tween(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}

    std::shared_ptr<detail::TweenState> _state;
};

// The tween library: one-call tweens of scene objects and plain values, advanced once per frame
// on the frame clock. A tween counts its delay and duration from the frame after the one it was
// made in, in scaled time unless SetUnscaledTime; tweens due in the same frame advance and
// complete in the order they were made. A tween reads its start value when its delay ends, so a
// delayed move starts from wherever an earlier tween left the object. Targets are held weakly:
// a tween whose target is destroyed ends quietly, without its completion. The default ease is
// OutQuad, except for punches and shakes, which carry their own shape and default to Linear.
//
// The tweens are driven by a hidden object kept across scene loads; resetting the runtime drops
// every tween. Main thread only.
class Tweens
{
public:
    // World-space moves of the object's position.
    static Tween Move(SceneObject* target, const Vector3& to, double duration, bool snapping = false);
    static Tween MoveAxis(SceneObject* target, Axis axis, float to, double duration, bool snapping = false);
    // Moves of the local position.
    static Tween LocalMove(SceneObject* target, const Vector3& to, double duration, bool snapping = false);
    static Tween LocalMoveAxis(SceneObject* target, Axis axis, float to, double duration,
                               bool snapping = false);

    // The local scale to `to`, or to a uniform scale.
    static Tween Scale(SceneObject* target, const Vector3& to, double duration);
    static Tween Scale(SceneObject* target, float to, double duration);

    // Turns about the z axis (the one facing the viewer) to `degrees`, the shorter way round,
    // keeping the other angles: of the world rotation, or of the local one.
    static Tween RotateZ(SceneObject* target, float degrees, double duration);
    static Tween LocalRotateZ(SceneObject* target, float degrees, double duration);

    // The own alpha of a widget or panel, and the colour of a widget (the target is the component).
    static Tween Fade(ui::UIRect* target, float to, double duration);
    static Tween Tint(ui::UIWidget* target, const Color& to, double duration);

    // A plain value from `from` to `to`, handed to onUpdate at every step.
    static Tween Value(float from, float to, double duration, std::function<void(float)> onUpdate);
    // A value read through getter when the tween starts and written through setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    double duration);

    // Pushes the local position (or scale) by `punch` and lets it spring back to where it
    // was, swinging `vibrato` times a second, each swing back `elasticity` (0..1) as far as the
    // swing out, the swings dying away; it ends exactly where it started.
    static Tween PunchPosition(SceneObject* target, const Vector3& punch, double duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
    static Tween PunchScale(SceneObject* target, const Vector3& punch, double duration, int vibrato = 10,
                            float elasticity = 1.0f);

    // Pushes the local rotation about the z axis (the one facing the viewer) by `degrees` and lets
    // it spring back the same way as PunchPosition; the other angles are kept, and it ends exactly
    // at the angle it started from.
    static Tween PunchRotation(SceneObject* target, float degrees, double duration, int vibrato = 10,
                               float elasticity = 1.0f);

    // Shakes the local position by up to `strength` per axis, `vibrato` shakes a second, each
    // heading back the way the last one came within `randomness` degrees (0 shakes along one
    // line), dying away when fadeOut; it ends exactly where it started. The shake's directions
    // are drawn from `random` (Services::Random() when null) when the tween is made, so a seeded
    // source repeats the same shake.
    static Tween ShakePosition(SceneObject* target, double duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                               bool fadeOut = true, IRandom* random = nullptr);

    // Moves the position (world or local) to `to` in `jumps` hops, each rising `power` above the
    // straight line.
    static Tween Jump(SceneObject* target, const Vector3& to, float power, int jumps, double duration,
                      bool snapping = false);
    static Tween LocalJump(SceneObject* target, const Vector3& to, float power, int jumps, double duration,
                           bool snapping = false);

    // Calls `callback` once after `seconds` (a tween with nothing to move).
    static Tween DelayedCall(double seconds, std::function<void()> callback);

    // Ends every tween acting on or linked to the object (completing them first with complete);
    // the number ended.
    static size_t Kill(const Object* target, bool complete = false);
    static size_t Complete(const Object* target) { return Kill(target, true); }
    static size_t KillAll(bool complete = false);
    // Tweens that have not ended, all or of one target.
    static size_t ActiveCount();
    static bool IsTweening(const Object* target);
    // Whether a tween that has not ended acts on the object, on an object below it, or on a
    // component of one of them.
    static bool IsTweeningWithin(const SceneObject* root);

private:
    friend class TweenDriver;
    static void Tick();
    static void DropAll();
};

} // namespace engine
