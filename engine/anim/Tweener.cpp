/*
 * Moves a progress between 0 and 1 over time and runs a finish list when a Once tween ends. Play
 * sets the direction and Update passes the frame's time; both go through Advance, which uses up
 * the delay, moves the factor and samples the curve into the typed tween's OnUpdate. Advance
 * leaves the end of a Once tween to Finish, which disables the tween before its handlers run.
 * Finish entries given by path have no target until Awake resolves them against the owner.
 */
#include "engine/anim/Tweener.h"

#include "engine/log/Log.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine
{

namespace
{

Tweener* g_current = nullptr;

// "" the object itself; each leading "../" (or a lone "..") one step up; the rest is a child path.
SceneObject* ResolveRelative(SceneObject& from, std::string_view path)
{
    SceneObject* object = &from;
    // "../../A/B" climbs two parents and leaves "A/B" for Find; climbing past the root gives null.
    while (path == ".." || path.starts_with("../"))
    {
        object = object->Parent();
        if (object == nullptr)
            return nullptr;
        path.remove_prefix(path.size() == 2 ? 2 : 3);
    }
    return object->Find(path);
}

} // namespace

// ---- TweenFinish ----

TweenFinish TweenFinish::Call(std::function<void()> callback)
{
    TweenFinish entry;
    entry._callback = std::move(callback);
    return entry;
}

TweenFinish TweenFinish::Named(Component* target, std::string method)
{
    TweenFinish entry;
    entry._component = Ref<Component>(target);
    entry._method = std::move(method);
    return entry;
}

TweenFinish TweenFinish::Named(SceneObject* target, std::string method)
{
    TweenFinish entry;
    entry._object = Ref<SceneObject>(target);
    entry._method = std::move(method);
    return entry;
}

TweenFinish TweenFinish::NamedAt(std::string path, std::string method)
{
    TweenFinish entry;
    entry._path = std::move(path);
    entry._method = std::move(method);
    entry._pending = true;
    return entry;
}

void TweenFinish::Run() const
{
    // Each factory fills one kind of target, so at most one branch acts. An entry whose target is
    // gone, or whose path is still pending, falls through and does nothing.
    if (_callback)
    {
        _callback();
        return;
    }
    if (Component* component = _component.Get())
    {
        if (!component->CallNamed(_method))
            Logger::Write(LogLevel::Warning, "[Tweener] finish target " + component->TypeName() + " on '" +
                                                 component->Name() + "' does not declare '" + _method + "'");
        return;
    }
    if (SceneObject* object = _object.Get())
        object->SendNamedCall(_method, {}, MissingCall::Log);
}

TweenFinish TweenFinish::Remapped(const CloneMap& map) const
{
    // The callback is copied as it is, so a clone's callback still works on whatever it captured.
    // A pending path stays pending and is resolved from the clone's own object.
    TweenFinish copy = *this;
    copy._component = map.Map(_component);
    copy._object = map.Map(_object);
    return copy;
}

void TweenFinish::Resolve(SceneObject& from)
{
    if (!_pending)
        return;
    // Cleared before the lookup, so a path that leads nowhere is logged once and not tried again.
    _pending = false;
    _object = Ref<SceneObject>(ResolveRelative(from, _path));
    if (!_object)
        Logger::Write(LogLevel::Warning, "[Tweener] finish target '" + _path + "' of '" + from.Name() +
                                             "' not found; '" + _method + "' will not be called");
}

// ---- Tweener ----

Tweener::Tweener() = default;
Tweener::Tweener(const Tweener& other) = default;
Tweener::~Tweener()
{
    if (g_current == this)
        g_current = nullptr;
}

Tweener* Tweener::Current()
{
    return g_current;
}

void Tweener::SetFactor(float factor)
{
    _factor = std::clamp(factor, 0.0f, 1.0f);
    Sample(_factor, false);
}

void Tweener::Play(bool forward)
{
    _direction = forward ? 1 : -1;
    // Only a disabled tween gets its delay again. Progress is kept either way: a Once tween that
    // ended at 1 and is played forward again ends at its first timed step after the delay, unless
    // ResetToBeginning rewinds it.
    if (!Enabled())
    {
        _started = false;
        SetEnabled(true);
    }
    // Set here too for a tween that was already enabled; otherwise an Update later in this frame
    // would add the whole frame's time.
    _holdFrame = Time::FrameCount();
    Advance(0.0);
}

void Tweener::ResetToBeginning()
{
    _started = false;
    _factor = _direction > 0 ? 0.0f : 1.0f;
    Sample(_factor, false);
}

void Tweener::Sample(float factor, bool finished)
{
    OnUpdate(_curve.Evaluate(std::clamp(factor, 0.0f, 1.0f)), finished);
}

void Tweener::Restart(double duration)
{
    // Nothing is applied here; the first value comes from an Update in a later frame. The choice
    // of unscaled time is kept like the finish list, so handlers added for an earlier run are
    // called again.
    SetDuration(duration);
    _delay = 0.0;
    _style = TweenStyle::Once;
    _curve = AnimationCurve();
    _direction = 1;
    _factor = 0.0f;
    _started = false;
    _holdFrame = Time::FrameCount();
    SetEnabled(true);
}

void Tweener::Awake()
{
    if (SceneObject* owner = Owner())
    {
        for (TweenFinish& entry : _onFinished)
            entry.Resolve(*owner);
    }
}

void Tweener::OnEnable()
{
    // _started is left alone, so a tween switched off and on through SetEnabled goes on with its
    // remaining delay and progress.
    _holdFrame = Time::FrameCount();
}

void Tweener::Update()
{
    if (Time::FrameCount() == _holdFrame)
        return;
    Advance(_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Tweener::Advance(double seconds)
{
    if (!_started)
    {
        _started = true;
        _delayLeft = _delay;
    }
    if (_delayLeft > 0.0)
    {
        if (seconds < _delayLeft)
        {
            _delayLeft -= seconds;
            return;
        }
        // With delay 0.5 and duration 2, a step of 0.75 leaves 0.25 seconds for the tween, which
        // moves the factor by 0.125.
        seconds -= _delayLeft;
        _delayLeft = 0.0;
    }

    // A step that moves time (or a tween without length) may end a Once tween; a zero step
    // from Play only shows the value, so replaying an ended tween from its own finish list does
    // not recurse.
    bool mayEnd = (seconds > 0.0 || _duration <= 0.0) && !_finishing;
    double factor = _factor;
    // Avoids dividing by zero. Loop and PingPong then rest at this end, since neither wraps nor
    // turns at exactly 0 or 1.
    if (_duration <= 0.0)
        factor = _direction > 0 ? 1.0 : 0.0;
    else
        factor += _direction * seconds / _duration;

    switch (_style)
    {
    case TweenStyle::Once:
        if ((_direction > 0 && factor >= 1.0) || (_direction < 0 && factor <= 0.0))
        {
            _factor = _direction > 0 ? 1.0f : 0.0f;
            if (mayEnd)
            {
                Finish();
                return;
            }
        }
        else
            _factor = static_cast<float>(factor);
        break;
    case TweenStyle::Loop:
        // 1.25 wraps to 0.25 and -0.25 to 0.75; exactly 1 is kept, so the end value can be shown.
        if (factor > 1.0 || factor < 0.0)
            factor -= std::floor(factor);
        _factor = static_cast<float>(factor);
        break;
    case TweenStyle::PingPong:
        // Reflect at the ends; a long step may cross several of them.
        if (factor > 1.0)
        {
            // 1.25 has 0 whole turns beyond the end: one reflection, giving 0.75 with the
            // direction flipped. 2.25 has 1: two reflections cancel out, giving 0.25 with the
            // direction kept.
            double excess = factor - 1.0;
            double turns = std::floor(excess);
            double rest = excess - turns;
            bool even = std::fmod(turns, 2.0) == 0.0;
            factor = even ? 1.0 - rest : rest;
            if (even)
                _direction = -_direction;
        }
        else if (factor < 0.0)
        {
            // The mirror case: -0.25 becomes 0.25 and flips, -1.25 becomes 0.75 and does not.
            double excess = -factor;
            double turns = std::floor(excess);
            double rest = excess - turns;
            bool even = std::fmod(turns, 2.0) == 0.0;
            factor = even ? rest : 1.0 - rest;
            if (even)
                _direction = -_direction;
        }
        _factor = static_cast<float>(factor);
        break;
    }
    Sample(_factor, false);
}

void Tweener::Finish()
{
    Sample(_factor, true);
    // Must come before the handlers: one that calls Play then finds the tween disabled and starts
    // it afresh, whereas disabling afterwards would cancel that replay.
    SetEnabled(false);

    std::vector<TweenFinish> snapshot = _onFinished;
    Tweener* previous = g_current;
    g_current = this;
    // Keeps Advance from entering Finish again when a handler replays a tween without length.
    _finishing = true;
    for (const TweenFinish& entry : snapshot)
    {
        try
        {
            entry.Run();
        }
        catch (const std::exception& e)
        {
            Logger::Write(LogLevel::Error,
                          "[Tweener] a finish handler of '" + Name() + "' threw: " + e.what());
            break;
        }
        catch (...)
        {
            Logger::Write(LogLevel::Error, "[Tweener] a finish handler of '" + Name() + "' threw");
            break;
        }
    }
    _finishing = false;
    g_current = previous;
}

void Tweener::ReadProperties(const PropertyReader& reader)
{
    reader.Double("duration", _duration);
    // Passed through the setter so that a negative value becomes 0.
    SetDuration(_duration);
    reader.Double("delay", _delay);
    SetDelay(_delay);
    reader.Enum("style", _style,
                {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong}});
    reader.Curve("curve", _curve);
    reader.Bool("unscaledTime", _unscaledTime);
    reader.Float("factor", _factor);
    _factor = std::clamp(_factor, 0.0f, 1.0f);
    std::vector<PropertyReader> finishers;
    if (reader.Objects("onFinished", finishers))
    {
        std::vector<TweenFinish> entries;
        for (const PropertyReader& item : finishers)
        {
            std::string target;
            std::string method;
            // A missing target is allowed and leaves the path empty, meaning the tween's own
            // object; one that is present but unreadable drops the entry.
            const bool targetOk = !item.Has("target") || item.String("target", target);
            if (!item.String("method", method) || !targetOk)
            {
                reader.Warn("onFinished", "has an entry that is not { \"target\": path, \"method\": name }, "
                                          "which is left out");
                continue;
            }
            entries.push_back(TweenFinish::NamedAt(std::move(target), std::move(method)));
        }
        _onFinished = std::move(entries);
    }
    ReadValues(reader);
}

const NamedCallTable* Tweener::NamedCalls() const
{
    static const NamedCallTable table{{NamedCall("PlayForward", &Tweener::PlayForward),
                                       NamedCall("PlayReverse", &Tweener::PlayReverse),
                                       NamedCall("ResetToBeginning", &Tweener::ResetToBeginning)}};
    return &table;
}

void Tweener::RemapReferences(const CloneMap& map)
{
    for (TweenFinish& entry : _onFinished)
        entry = entry.Remapped(map);
}

} // namespace engine
