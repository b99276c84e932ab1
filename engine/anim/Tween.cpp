/*
 * Runs time-based animations by keeping shared tween states in one list and stepping each of them
 * once per frame. A maker such as Tweens::Move fills a state with two closures, one that reads the
 * start value and one that writes each step, and AddTween puts it in the list and returns a
 * handle. From then on TweenDriver calls Tick, which passes the frame time to Step; Step uses up
 * the delay, starts the tween, applies eased values and finally calls CompleteNow. Killing only
 * marks a state as ended, and Tick sweeps marked states out after its pass.
 */
#include "engine/anim/Tween.h"

#include "engine/log/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace engine
{

namespace detail
{

// Shared by the library's list and by the handles, so a handle can still be asked about a tween
// the list has dropped. The flags move one way: delayDone, then started, then ended; complete is
// set only when the end was reached and not on a plain kill.
struct TweenState
{
    // Reads start values when the delay ends.
    std::function<void(TweenState&)> startup;
    // Writes the value for the linear progress t and its eased value.
    std::function<void(const TweenState&, float t, float eased)> apply;
    // Emptied when it is run, which is what limits it to one call.
    std::function<void()> onComplete;

    Ref<Object> target;
    // Kept beside the weak reference because a destroyed target leaves that reference empty, and
    // only a nonzero id then tells "target gone" from "never had one".
    uint64_t targetId = 0; // 0: no target
    AnimationCurve curve = AnimationCurve(Ease::OutQuad);
    double delay = 0.0;
    double duration = 0.0;
    // Counts down from delay, which itself stays unchanged so that Tween::Delay can report it.
    double delayLeft = 0.0;
    double elapsed = 0.0;
    // Tick skips the state while the frame number still equals this one, so a tween does not
    // consume the frame time that passed before it existed.
    long long madeInFrame = 0;
    bool unscaled = false;
    bool snapping = false;
    bool delayDone = false;
    // Guards the startup closure, so the start value is read once whether the tween starts by
    // stepping or by being completed early.
    bool started = false;
    bool complete = false;
    bool ended = false;

    bool HasTarget() const { return targetId != 0; }
    bool TargetGone() const { return HasTarget() && !target; }
    // With the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    float Snap(float value) const { return snapping ? std::nearbyint(value) : value; }
    Vector3 Snap(const Vector3& value) const { return {Snap(value.x), Snap(value.y), Snap(value.z)}; }
};

} // namespace detail

using detail::TweenState;

// Advances the library once per frame in the Update pass. It lives on a hidden object kept
// across scene loads; when the runtime is reset it is destroyed and takes every tween with it.
class TweenDriver final : public Component
{
protected:
    void Update() override { Tweens::Tick(); }
    void OnDestroy() override { Tweens::DropAll(); }
};

namespace
{

// The one list of tweens, in the order they were made; Tick relies on that order for stepping and
// completion.
struct Library
{
    std::vector<std::shared_ptr<TweenState>> tweens;
    Ref<TweenDriver> driver;
    bool ticking = false;
};

Library& Lib()
{
    // Built on first use, so it does not depend on the order in which globals are initialised.
    static Library library;
    return library;
}

void EnsureDriver()
{
    Library& lib = Lib();
    // The reference tests false once the driver has been destroyed, so the next tween made after
    // that gets a new host.
    if (lib.driver)
        return;
    SceneObject* host = SceneObject::Create("[Tweens]");
    DontDestroyOnLoad(host);
    lib.driver = Ref<TweenDriver>(host->AddComponent<TweenDriver>());
}

void RunCompletion(TweenState& state)
{
    if (!state.onComplete)
        return;
    // Moved out first: the callback may set a new completion or kill other tweens.
    auto callback = std::move(state.onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // the old callback could still seem to be set.
    state.onComplete = nullptr;
    // Exceptions stop here, so one failing completion neither cuts Tick's pass short nor leaves
    // its ticking flag set.
    try
    {
        callback();
    }
    catch (const std::exception& e)
    {
        Logger::Write(LogLevel::Error, std::string("[Tweens] a completion threw: ") + e.what());
    }
    catch (...)
    {
        Logger::Write(LogLevel::Error, "[Tweens] a completion threw");
    }
}

// Called from Step when the delay is over and from CompleteNow, whichever comes first. Does
// nothing if the target is gone, since the startup closures dereference it.
void StartUp(TweenState& state)
{
    if (state.started || state.TargetGone())
        return;
    // Set before the closure runs, so a getter that completes this same tween does not read the
    // start value a second time.
    state.started = true;
    if (state.startup)
        state.startup(state);
}

// Jumps to the end, applies the end value and runs the completion.
void CompleteNow(TweenState& state)
{
    if (state.ended)
        return;
    // A tween may be completed while still waiting; its start value is then read now, because the
    // write closures work from it even at the end.
    state.delayDone = true;
    StartUp(state);
    state.elapsed = state.duration;
    // Both flags are set before any outside code runs: a Kill from the setter or the completion
    // finds the tween ended and returns, and IsComplete is already true inside the completion.
    state.ended = true;
    state.complete = true;
    // The end value goes through the curve as well, so a custom curve that does not evaluate to 1
    // at 1 leaves the object short of or past the goal.
    if (state.apply && !state.TargetGone())
        state.apply(state, 1.0f, state.curve.Evaluate(1.0f));
    RunCompletion(state);
}

// Advances one tween by a frame's time, first through the delay, then through the run.
void Step(TweenState& state, double seconds)
{
    if (!state.delayDone)
    {
        if (seconds < state.delayLeft)
        {
            state.delayLeft -= seconds;
            return;
        }
        // Time left over from the delay counts towards the run. With 0.010 s of delay left and a
        // 0.016 s frame, the tween starts with 0.006 s elapsed, so chained delays do not drift by
        // a frame each.
        seconds -= state.delayLeft;
        state.delayLeft = 0.0;
        state.delayDone = true;
    }
    StartUp(state);
    // Checked again because the startup closure can call a user getter, which may kill the tween
    // or destroy its target.
    if (state.ended || state.TargetGone())
        return;
    state.elapsed += seconds;
    // A zero duration completes here on its first step, even with a frame time of 0, so the
    // division below never sees a zero divisor.
    if (state.elapsed >= state.duration)
    {
        CompleteNow(state);
        return;
    }
    float t = static_cast<float>(state.elapsed / state.duration);
    if (state.apply)
        state.apply(state, t, state.curve.Evaluate(t));
}

// Makes a state that is not yet in the list. Negative and NaN durations both fail the comparison
// and become 0, which means the tween completes on the step that ends its delay.
std::shared_ptr<TweenState> NewState(Object* target, double duration)
{
    auto state = std::make_shared<TweenState>();
    if (target != nullptr)
    {
        state->target = Ref<Object>(target);
        state->targetId = target->InstanceId();
    }
    state->duration = duration > 0.0 ? duration : 0.0;
    return state;
}

// Reports the null target and returns an empty handle, on which the chained setters and Kill do
// nothing, so callers need no check of their own.
Tween Missing(const char* what)
{
    Logger::Write(LogLevel::Warning, std::string("[Tweens] ") + what + " without a target; nothing tweens");
    return Tween();
}

// The cast is unchecked: use it only in closures whose maker stored a SceneObject, and only while
// the target is alive. Step and CompleteNow test TargetGone before they call apply.
SceneObject* ObjectOf(const TweenState& state)
{
    return static_cast<SceneObject*>(state.target.Get());
}

// Returns a reference into the given vector, so the same helper both reads and overwrites one
// axis.
float& AxisOf(Vector3& v, Axis axis)
{
    return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
}

// Does not clamp t, so curves that overshoot can carry the value past b or back before a.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

// The shortest signed turn from one angle to another, in (-180, 180].
float ShortestTurn(float from, float to)
{
    // fmod leaves a value strictly between -360 and 360, so one correction is enough. From 350 to
    // 10 gives -340, which becomes a turn of 20; exactly -180 becomes 180.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn <= -180.0f)
        turn += 360.0f;
    return turn;
}

// A path of offsets from the start, passed through at equal intervals; it begins and ends at 0.
struct OffsetPath
{
    std::vector<Vector3> points;

    // Fewer than two points give no offset. With three points t = 0.75 lands at position 1.5,
    // halfway between points 1 and 2. At t = 1 the position is 2, but the index is held at 1 so
    // that index + 1 stays in range, and the fraction of 1 yields the last point.
    Vector3 At(float t) const
    {
        if (points.size() < 2)
            return {};
        t = std::clamp(t, 0.0f, 1.0f);
        float position = t * static_cast<float>(points.size() - 1);
        size_t index = std::min(static_cast<size_t>(position), points.size() - 2);
        return Lerp(points[index], points[index + 1], position - static_cast<float>(index));
    }
};

// The number of path intervals: vibrato 10 over 0.5 s gives 5. The minimum of 2 leaves at least
// one point between the two zeros and keeps the divisor swings - 1 in the path builders above
// zero.
int Swings(int vibrato, double duration)
{
    return std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
}

// Builds swings + 1 points. For 5 swings and elasticity 1 the factors on punch are 0, 1, -0.75,
// 0.5, -0.25, 0; elasticity scales only the backward, even-numbered swings, so at 0 the object
// never goes past its start.
OffsetPath PunchPath(const Vector3& punch, int swings, float elasticity)
{
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    OffsetPath path;
    path.points.push_back({});
    for (int k = 1; k < swings; ++k)
    {
        float amplitude = 1.0f - static_cast<float>(k - 1) / static_cast<float>(swings - 1);
        float side = (k % 2 == 1) ? 1.0f : -elasticity;
        path.points.push_back(punch * (amplitude * side));
    }
    path.points.push_back({});
    return path;
}

// The generator is called in a fixed order: the first angle, then a depth for the first shake,
// then a turn and a depth for each later one. Reordering or skipping a draw would change the shake
// a given seed produces.
OffsetPath ShakePath(const Vector3& strength, int shakes, float randomness, bool fadeOut, IRandom& random)
{
    constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    OffsetPath path;
    path.points.push_back({});
    float angle = random.Range(0.0f, 360.0f);
    for (int k = 1; k < shakes; ++k)
    {
        // The half turn sends each shake back across the start. With randomness 90 a shake at 30
        // degrees is followed by one between 120 and 300; with 0 it is followed by exactly 210.
        if (k > 1)
            angle += 180.0f + random.Range(-randomness, randomness);
        float amplitude = fadeOut ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(shakes - 1) : 1.0f;
        float depth = random.Range(-1.0f, 1.0f);
        path.points.push_back({std::cos(angle * kDegToRad) * strength.x * amplitude,
                               std::sin(angle * kDegToRad) * strength.y * amplitude,
                               depth * strength.z * amplitude});
    }
    path.points.push_back({});
    return path;
}

Tween MakeMove(SceneObject* target, const Vector3& to, double duration, bool snapping, bool world)
{
    auto state = NewState(target, duration);
    state->snapping = snapping;
    // Held through a shared pointer because startup and apply are separate closures: the first
    // fills it in and the second reads it at every step.
    auto from = std::make_shared<Vector3>();
    state->startup = [from, world](TweenState& s)
    {
        SceneObject* object = ObjectOf(s);
        *from = world ? object->Position() : object->LocalPosition();
    };
    state->apply = [from, to, world](const TweenState& s, float, float eased)
    {
        Vector3 value = s.Snap(Lerp(*from, to, eased));
        SceneObject* object = ObjectOf(s);
        if (world)
            object->SetPosition(value);
        else
            object->SetLocalPosition(value);
    };
    return detail::AddTween(std::move(state));
}

// Tweens a single coordinate, so that tweens on different axes of one object can run side by side.
Tween MakeAxisMove(SceneObject* target, Axis axis, float to, double duration, bool snapping, bool world)
{
    auto state = NewState(target, duration);
    state->snapping = snapping;
    auto from = std::make_shared<float>(0.0f);
    state->startup = [from, axis, world](TweenState& s)
    {
        Vector3 position = world ? ObjectOf(s)->Position() : ObjectOf(s)->LocalPosition();
        *from = AxisOf(position, axis);
    };
    state->apply = [from, to, axis, world](const TweenState& s, float, float eased)
    {
        SceneObject* object = ObjectOf(s);
        // The other axes are read each step: another tween may move them meanwhile.
        Vector3 position = world ? object->Position() : object->LocalPosition();
        // Only the tweened axis is replaced and snapped; the other two go back as they were just
        // read.
        AxisOf(position, axis) = s.Snap(*from + (to - *from) * eased);
        if (world)
            object->SetPosition(position);
        else
            object->SetLocalPosition(position);
    };
    return detail::AddTween(std::move(state));
}

// The signed turn is fixed when the tween starts. The x and y angles are also taken then and
// rewritten at each step, so changes made to them while the tween runs are overwritten.
Tween MakeRotateZ(SceneObject* target, float degrees, double duration, bool world)
{
    auto state = NewState(target, duration);
    auto from = std::make_shared<Vector3>();
    auto turn = std::make_shared<float>(0.0f);
    state->startup = [from, turn, degrees, world](TweenState& s)
    {
        SceneObject* object = ObjectOf(s);
        *from = (world ? object->Rotation() : object->LocalRotation()).EulerAngles();
        *turn = ShortestTurn(from->z, degrees);
    };
    state->apply = [from, turn, world](const TweenState& s, float, float eased)
    {
        SceneObject* object = ObjectOf(s);
        Quaternion rotation = Quaternion::Euler({from->x, from->y, from->z + *turn * eased});
        if (world)
            object->SetRotation(rotation);
        else
            object->SetLocalRotation(rotation);
    };
    return detail::AddTween(std::move(state));
}

Tween MakeJump(SceneObject* target, const Vector3& to, float power, int jumps, double duration, bool snapping,
               bool world)
{
    auto state = NewState(target, duration);
    state->snapping = snapping;
    // At least one hop, so zero or negative counts still give a single arc.
    jumps = std::max(1, jumps);
    auto from = std::make_shared<Vector3>();
    state->startup = [from, world](TweenState& s)
    {
        SceneObject* object = ObjectOf(s);
        *from = world ? object->Position() : object->LocalPosition();
    };
    state->apply = [from, to, power, jumps, world](const TweenState& s, float t, float eased)
    {
        // Each hop is a parabola over its share of the (linear) time.
        float hop = t * static_cast<float>(jumps);
        // The fraction of the current hop already covered. At the end it is forced to 0, so the
        // object lands with no height left over.
        float within = t >= 1.0f ? 0.0f : hop - std::floor(hop);
        Vector3 value = Lerp(*from, to, eased);
        // The factor 4w(1 - w) is 0 at both ends of a hop and 1 in its middle. With 2 jumps, t =
        // 0.25 gives w = 0.5 and adds the full power. The curve shapes only the travel, not the
        // timing of the hops.
        value.y += power * 4.0f * within * (1.0f - within);
        value = s.Snap(value);
        SceneObject* object = ObjectOf(s);
        if (world)
            object->SetPosition(value);
        else
            object->SetLocalPosition(value);
    };
    return detail::AddTween(std::move(state));
}

// Offsets a local vector of the object (position or scale) along a path from its start value.
Tween MakePathTween(SceneObject* target, OffsetPath path, double duration, bool snapping, bool scale)
{
    auto state = NewState(target, duration);
    state->snapping = snapping;
    // The path already carries the swing shape, and the eased value is used as the position along
    // it; SetEase afterwards replaces this and changes the pace of the swings.
    state->curve = AnimationCurve(Ease::Linear);
    auto from = std::make_shared<Vector3>();
    auto shared = std::make_shared<OffsetPath>(std::move(path));
    state->startup = [from, scale](TweenState& s)
    {
        SceneObject* object = ObjectOf(s);
        *from = scale ? object->LocalScale() : object->LocalPosition();
    };
    state->apply = [from, shared, scale](const TweenState& s, float, float eased)
    {
        Vector3 value = s.Snap(*from + shared->At(eased));
        SceneObject* object = ObjectOf(s);
        if (scale)
            object->SetLocalScale(value);
        else
            object->SetLocalPosition(value);
    };
    return detail::AddTween(std::move(state));
}

} // namespace

// ---- Tween ----

bool Tween::IsActive() const
{
    // Looks at the target as well, so the answer turns false as soon as the target is destroyed,
    // before Tick has marked the tween as ended.
    return _state != nullptr && !_state->ended && !_state->TargetGone();
}

bool Tween::IsPlaying() const
{
    // False until the first step even with no delay, since Step is what marks the delay as done.
    return IsActive() && _state->delayDone;
}

bool Tween::IsComplete() const
{
    return _state != nullptr && _state->complete;
}

double Tween::Duration() const
{
    return _state != nullptr ? _state->duration : 0.0;
}

double Tween::Delay() const
{
    return _state != nullptr ? _state->delay : 0.0;
}

double Tween::Elapsed() const
{
    return _state != nullptr ? _state->elapsed : 0.0;
}

Object* Tween::Target() const
{
    return _state != nullptr ? _state->target.Get() : nullptr;
}

Tween& Tween::SetEase(Ease ease)
{
    if (_state)
        _state->curve = AnimationCurve(ease);
    return *this;
}

Tween& Tween::SetCurve(AnimationCurve curve)
{
    if (_state)
        _state->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(double seconds)
{
    // Replaces the whole remaining wait: a tween 2 s into a 3 s delay that is given 5 waits 5 s
    // more.
    if (_state && !_state->delayDone)
    {
        _state->delay = seconds > 0.0 ? seconds : 0.0;
        _state->delayLeft = _state->delay;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled)
{
    if (_state)
        _state->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping)
{
    if (_state)
        _state->snapping = snapping;
    return *this;
}

Tween& Tween::SetTarget(Object* target)
{
    if (_state)
    {
        _state->target = Ref<Object>(target);
        // The id must change together with the reference: Kill and IsTweening match by id, and
        // TargetGone compares the two. A null target sets it to 0, so the tween counts as having
        // none.
        _state->targetId = target != nullptr ? target->InstanceId() : 0;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    // Only CompleteNow runs this, and it returns at once for an ended tween, so a callback set
    // after the end is stored but not called.
    if (_state)
        _state->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (!_state || _state->ended)
        return;
    // With the target gone there is nothing to write to, so the tween just ends, without its
    // completion.
    if (complete && !_state->TargetGone())
        CompleteNow(*_state);
    else
        _state->ended = true;
}

// ---- Tweens ----

Tween detail::AddTween(std::shared_ptr<TweenState> state)
{
    EnsureDriver();
    state->madeInFrame = Time::FrameCount();
    // Copied here because DelayedCall writes the delay straight into the state instead of going
    // through SetDelay.
    state->delayLeft = state->delay;
    // The list takes its own share of the state, so the tween keeps running when the caller
    // discards the handle.
    Lib().tweens.push_back(state);
    return Tween(std::move(state));
}

void Tweens::Tick()
{
    Library& lib = Lib();
    // A nested call returns at once; a second pass would advance tweens twice and erase entries
    // under the running loop.
    if (lib.ticking)
        return;
    lib.ticking = true;
    long long frame = Time::FrameCount();
    double scaled = Time::DeltaTime();
    double unscaled = Time::UnscaledDeltaTime();
    // Tweens made during the pass are appended and wait for the next frame; the list is read by
    // index because completions may add to it.
    size_t count = lib.tweens.size();
    // The fixed count leaves out tweens appended during the pass, while the live size is tested
    // too because a callback that leads to DropAll empties the list.
    for (size_t i = 0; i < count && i < lib.tweens.size(); ++i)
    {
        // Holds a share for the step: callbacks may grow the list, moving its storage, or clear
        // it.
        std::shared_ptr<TweenState> state = lib.tweens[i];
        if (state->ended || state->madeInFrame == frame)
            continue;
        if (state->TargetGone())
        {
            state->ended = true;
            continue;
        }
        // The clock is chosen on each step, so switching to unscaled time midway takes effect from
        // the next step.
        Step(*state, state->unscaled ? unscaled : scaled);
    }
    // Swept after the loop so that indices stay valid during it; the tweens that remain keep their
    // order.
    std::erase_if(lib.tweens,
                  [](const std::shared_ptr<TweenState>& s) { return s->ended || s->TargetGone(); });
    lib.ticking = false;
}

void Tweens::DropAll()
{
    Library& lib = Lib();
    // Marked before clearing, so handles still held elsewhere report the tween as inactive. No
    // completions run.
    for (const auto& state : lib.tweens)
        state->ended = true;
    lib.tweens.clear();
    lib.driver.Reset();
}

Tween Tweens::Move(SceneObject* target, const Vector3& to, double duration, bool snapping)
{
    if (target == nullptr)
        return Missing("Move");
    // The final argument selects world space; the local variants share the same makers and pass
    // false.
    return MakeMove(target, to, duration, snapping, true);
}

Tween Tweens::MoveAxis(SceneObject* target, Axis axis, float to, double duration, bool snapping)
{
    if (target == nullptr)
        return Missing("MoveAxis");
    return MakeAxisMove(target, axis, to, duration, snapping, true);
}

Tween Tweens::LocalMove(SceneObject* target, const Vector3& to, double duration, bool snapping)
{
    if (target == nullptr)
        return Missing("LocalMove");
    return MakeMove(target, to, duration, snapping, false);
}

Tween Tweens::LocalMoveAxis(SceneObject* target, Axis axis, float to, double duration, bool snapping)
{
    if (target == nullptr)
        return Missing("LocalMoveAxis");
    return MakeAxisMove(target, axis, to, duration, snapping, false);
}

Tween Tweens::Scale(SceneObject* target, const Vector3& to, double duration)
{
    if (target == nullptr)
        return Missing("Scale");
    auto state = NewState(target, duration);
    auto from = std::make_shared<Vector3>();
    state->startup = [from](TweenState& s) { *from = ObjectOf(s)->LocalScale(); };
    state->apply = [from, to](const TweenState& s, float, float eased)
    { ObjectOf(s)->SetLocalScale(s.Snap(Lerp(*from, to, eased))); };
    return detail::AddTween(std::move(state));
}

Tween Tweens::Scale(SceneObject* target, float to, double duration)
{
    return Scale(target, Vector3(to, to, to), duration);
}

Tween Tweens::RotateZ(SceneObject* target, float degrees, double duration)
{
    if (target == nullptr)
        return Missing("RotateZ");
    return MakeRotateZ(target, degrees, duration, true);
}

Tween Tweens::LocalRotateZ(SceneObject* target, float degrees, double duration)
{
    if (target == nullptr)
        return Missing("LocalRotateZ");
    return MakeRotateZ(target, degrees, duration, false);
}

Tween Tweens::Fade(ui::UIRect* target, float to, double duration)
{
    if (target == nullptr)
        return Missing("Fade");
    auto state = NewState(target, duration);
    auto from = std::make_shared<float>(1.0f);
    // The stored Object is cast back to the type this method accepted; the cast is unchecked.
    state->startup = [from](TweenState& s) { *from = static_cast<ui::UIRect*>(s.target.Get())->Alpha(); };
    state->apply = [from, to](const TweenState& s, float, float eased)
    { static_cast<ui::UIRect*>(s.target.Get())->SetAlpha(*from + (to - *from) * eased); };
    return detail::AddTween(std::move(state));
}

Tween Tweens::Tint(ui::UIWidget* target, const Color& to, double duration)
{
    if (target == nullptr)
        return Missing("Tint");
    auto state = NewState(target, duration);
    auto from = std::make_shared<Color>();
    state->startup = [from](TweenState& s)
    { *from = static_cast<ui::UIWidget*>(s.target.Get())->GetColor(); };
    // Alpha is blended along with the three colour channels, and nothing is clamped, so an
    // overshooting curve can pass on values outside the range between the two colours.
    state->apply = [from, to](const TweenState& s, float, float eased)
    {
        const Color& a = *from;
        static_cast<ui::UIWidget*>(s.target.Get())
            ->SetColor({a.r + (to.r - a.r) * eased, a.g + (to.g - a.g) * eased, a.b + (to.b - a.b) * eased,
                        a.a + (to.a - a.a) * eased});
    };
    return detail::AddTween(std::move(state));
}

// Needs no startup closure because the start value is given. It has no target, so Tweens::Kill
// with an object does not reach it unless SetTarget links one. An empty onUpdate still lets the
// tween run to its completion.
Tween Tweens::Value(float from, float to, double duration, std::function<void(float)> onUpdate)
{
    auto state = NewState(nullptr, duration);
    state->apply = [from, to, onUpdate = std::move(onUpdate)](const TweenState& s, float, float eased)
    {
        if (onUpdate)
            onUpdate(s.Snap(from + (to - from) * eased));
    };
    return detail::AddTween(std::move(state));
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, double duration)
{
    auto state = NewState(nullptr, duration);
    auto from = std::make_shared<float>(0.0f);
    state->startup = [from, getter = std::move(getter)](TweenState&)
    {
        // Without a getter the tween starts from 0.
        if (getter)
            *from = getter();
    };
    state->apply = [from, to, setter = std::move(setter)](const TweenState& s, float, float eased)
    {
        if (setter)
            setter(s.Snap(*from + (to - *from) * eased));
    };
    return detail::AddTween(std::move(state));
}

Tween Tweens::PunchPosition(SceneObject* target, const Vector3& punch, double duration, int vibrato,
                            float elasticity, bool snapping)
{
    if (target == nullptr)
        return Missing("PunchPosition");
    // The path is built now, but as offsets only; the position they are added to is read when the
    // delay ends.
    return MakePathTween(target, PunchPath(punch, Swings(vibrato, duration), elasticity), duration, snapping,
                         false);
}

Tween Tweens::PunchScale(SceneObject* target, const Vector3& punch, double duration, int vibrato,
                         float elasticity)
{
    if (target == nullptr)
        return Missing("PunchScale");
    return MakePathTween(target, PunchPath(punch, Swings(vibrato, duration), elasticity), duration, false,
                         true);
}

// Has its own closures because MakePathTween handles only position and scale. The path uses just
// the z component, so x and y stay at the angles read at the start.
Tween Tweens::PunchRotation(SceneObject* target, float degrees, double duration, int vibrato,
                            float elasticity)
{
    if (target == nullptr)
        return Missing("PunchRotation");
    auto state = NewState(target, duration);
    state->curve = AnimationCurve(Ease::Linear);
    auto from = std::make_shared<Vector3>();
    auto path = std::make_shared<OffsetPath>(
        PunchPath(Vector3(0.0f, 0.0f, degrees), Swings(vibrato, duration), elasticity));
    state->startup = [from](TweenState& s) { *from = ObjectOf(s)->LocalRotation().EulerAngles(); };
    state->apply = [from, path](const TweenState& s, float, float eased)
    { ObjectOf(s)->SetLocalRotation(Quaternion::Euler(*from + path->At(eased))); };
    return detail::AddTween(std::move(state));
}

Tween Tweens::ShakePosition(SceneObject* target, double duration, const Vector3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut, IRandom* random)
{
    if (target == nullptr)
        return Missing("ShakePosition");
    // Keeps the service's generator alive while the path is drawn. Nothing holds on to the
    // generator afterwards, so a caller's own one need not outlive this call.
    std::shared_ptr<IRandom> fallback;
    if (random == nullptr)
    {
        fallback = Services::Random();
        random = fallback.get();
    }
    return MakePathTween(target, ShakePath(strength, Swings(vibrato, duration), randomness, fadeOut, *random),
                         duration, snapping, false);
}

Tween Tweens::Jump(SceneObject* target, const Vector3& to, float power, int jumps, double duration,
                   bool snapping)
{
    if (target == nullptr)
        return Missing("Jump");
    return MakeJump(target, to, power, jumps, duration, snapping, true);
}

Tween Tweens::LocalJump(SceneObject* target, const Vector3& to, float power, int jumps, double duration,
                        bool snapping)
{
    if (target == nullptr)
        return Missing("LocalJump");
    return MakeJump(target, to, power, jumps, duration, snapping, false);
}

Tween Tweens::DelayedCall(double seconds, std::function<void()> callback)
{
    // With a duration of 0, the step that uses up the delay also completes the tween and runs the
    // callback. A delay of 0 therefore still waits for a later frame rather than calling at once.
    auto state = NewState(nullptr, 0.0);
    state->delay = seconds > 0.0 ? seconds : 0.0;
    state->onComplete = std::move(callback);
    return detail::AddTween(std::move(state));
}

// Matches the exact object by id; tweens on its children are left alone.
size_t Tweens::Kill(const Object* target, bool complete)
{
    if (target == nullptr)
        return 0;
    uint64_t id = target->InstanceId();
    // A snapshot: completions may make or kill tweens.
    std::vector<std::shared_ptr<TweenState>> matches;
    for (const auto& state : Lib().tweens)
    {
        if (!state->ended && state->targetId == id)
            matches.push_back(state);
    }
    size_t ended = 0;
    for (const auto& state : matches)
    {
        // An earlier completion in this loop may have ended this one already. If the first tween's
        // completion kills the second, the result is 1, not 2.
        if (state->ended)
            continue;
        Tween(state).Kill(complete);
        ++ended;
    }
    return ended;
}

size_t Tweens::KillAll(bool complete)
{
    // Works on a copy because completions may add to the list; tweens they make are not in the
    // copy and survive.
    std::vector<std::shared_ptr<TweenState>> all = Lib().tweens;
    size_t ended = 0;
    for (const auto& state : all)
    {
        if (state->ended)
            continue;
        Tween(state).Kill(complete);
        ++ended;
    }
    return ended;
}

size_t Tweens::ActiveCount()
{
    // Killed tweens stay in the list until Tick sweeps them, so its size alone would count too
    // many.
    return static_cast<size_t>(std::count_if(Lib().tweens.begin(), Lib().tweens.end(),
                                             [](const auto& s) { return !s->ended && !s->TargetGone(); }));
}

bool Tweens::IsTweening(const Object* target)
{
    if (target == nullptr)
        return false;
    uint64_t id = target->InstanceId();
    return std::any_of(Lib().tweens.begin(), Lib().tweens.end(),
                       [id](const auto& s) { return !s->ended && !s->TargetGone() && s->targetId == id; });
}

// Widens IsTweening to a whole subtree: a component target is traced to its owner, and that object
// must be the root or lie below it.
bool Tweens::IsTweeningWithin(const SceneObject* root)
{
    if (root == nullptr)
        return false;
    return std::any_of(Lib().tweens.begin(), Lib().tweens.end(),
                       [root](const auto& s)
                       {
                           if (s->ended || !s->HasTarget())
                               return false;
                           // Null for a destroyed target; both casts then give null and the tween
                           // does not count.
                           Object* target = s->target.Get();
                           const SceneObject* object = dynamic_cast<const SceneObject*>(target);
                           if (object == nullptr)
                               if (const auto* component = dynamic_cast<const Component*>(target))
                                   object = component->Owner();
                           return object != nullptr && (object == root || object->IsChildOf(root));
                       });
}

} // namespace engine
