/*
 * Turns input events into a state that stays the same for a whole frame. The press, release, axis,
 * mouse and touch setters only queue what they are given; BeginFrame applies the queues in arrival
 * order, and the queries read the result. An event therefore becomes visible at the next
 * BeginFrame, which has to run once per frame for the down and up answers to last exactly one
 * frame.
 */
#include "engine/platform/InputState.h"

#include "engine/runtime/Time.h"

#include <algorithm>
#include <utility>

namespace engine
{

template <typename Key> void InputState::EdgeTracker<Key>::Advance()
{
    down.clear();
    up.clear();
    for (auto& [key, pressed] : pending)
    {
        if (pressed)
        {
            // Only a real change counts: a repeated press gives no second down, and a release of
            // something not held gives no up. A press and release queued together set both down
            // and up and leave the key not held.
            if (held.insert(key).second)
                down.insert(key);
        }
        else if (held.erase(key) > 0)
        {
            up.insert(key);
        }
    }
    pending.clear();
}

void InputState::BeginFrame()
{
    _keys.Advance();
    _buttons.Advance();
    _mouseButtons.Advance();

    // When an axis was set several times, the last value wins; an axis that was not set keeps its
    // value from earlier frames.
    for (auto& [name, value] : _pendingAxes)
        _axes.insert_or_assign(std::move(name), value);
    _pendingAxes.clear();
    if (_pendingMousePosition)
        _mousePosition = *std::exchange(_pendingMousePosition, std::nullopt);

    // Finished touches stayed readable for the frame in which they ended and go now, before new
    // events are applied.
    std::erase_if(_touches, [](const Touch& touch)
                  { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; });
    for (Touch& touch : _touches)
    {
        // A finger without a new event rests this frame, so last frame's phase and movement must
        // not linger.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    for (const PendingTouch& event : _pendingTouches)
    {
        auto it = std::find_if(_touches.begin(), _touches.end(),
                               [&](const Touch& touch) { return touch.fingerId == event.fingerId; });
        // An unknown finger starts an entry whatever its phase, and a new Began replaces an entry
        // still there under the same id.
        if (it == _touches.end() || event.phase == TouchPhase::Began)
        {
            if (it != _touches.end())
                _touches.erase(it);
            _touches.push_back(Touch{event.fingerId, event.phase, event.position, {}, event.time});
            continue;
        }
        Touch& touch = *it;
        // Movement adds up over the frame's events: from x 10 to 14 and then 19 gives 4 + 5 = 9.
        touch.deltaPosition = {touch.deltaPosition.x + event.position.x - touch.position.x,
                               touch.deltaPosition.y + event.position.y - touch.position.y};
        touch.position = event.position;
        touch.time = event.time;
        // A finger that lands and moves within one frame still reads as Began, so the press is not
        // missed; Ended and Canceled do replace it.
        bool keepsBegan = touch.phase == TouchPhase::Began &&
                          (event.phase == TouchPhase::Moved || event.phase == TouchPhase::Stationary);
        if (!keepsBegan)
            touch.phase = event.phase;
    }
    _pendingTouches.clear();
}

bool InputState::GetKey(KeyCode key) const
{
    return _keys.Held(key);
}
bool InputState::GetKeyDown(KeyCode key) const
{
    return _keys.Down(key);
}
bool InputState::GetKeyUp(KeyCode key) const
{
    return _keys.Up(key);
}
bool InputState::AnyKey() const
{
    return !_keys.held.empty() || !_mouseButtons.held.empty();
}
bool InputState::AnyKeyDown() const
{
    return !_keys.down.empty() || !_mouseButtons.down.empty();
}

bool InputState::GetButton(std::string_view name) const
{
    return _buttons.Held(name);
}
bool InputState::GetButtonDown(std::string_view name) const
{
    return _buttons.Down(name);
}
bool InputState::GetButtonUp(std::string_view name) const
{
    return _buttons.Up(name);
}

float InputState::GetAxis(std::string_view name) const
{
    auto it = _axes.find(name);
    // An unknown or never set axis reads as 0, the same as one at rest.
    return it == _axes.end() ? 0.0f : it->second;
}

bool InputState::GetMouseButton(int button) const
{
    return _mouseButtons.Held(button);
}
bool InputState::GetMouseButtonDown(int button) const
{
    return _mouseButtons.Down(button);
}
bool InputState::GetMouseButtonUp(int button) const
{
    return _mouseButtons.Up(button);
}

bool InputState::PrimaryPointerPressedThisFrame() const
{
    // A press noted for the current frame number counts as well as a mouse press or a new touch.
    if (GetMouseButtonDown(0) || _notedPressFrame == Time::FrameCount())
        return true;
    return std::any_of(_touches.begin(), _touches.end(),
                       [](const Touch& touch) { return touch.phase == TouchPhase::Began; });
}

void InputState::PressKey(KeyCode key)
{
    _keys.pending.emplace_back(key, true);
}
void InputState::ReleaseKey(KeyCode key)
{
    _keys.pending.emplace_back(key, false);
}
void InputState::PressButton(std::string_view name)
{
    _buttons.pending.emplace_back(std::string(name), true);
}
void InputState::ReleaseButton(std::string_view name)
{
    _buttons.pending.emplace_back(std::string(name), false);
}
void InputState::SetAxis(std::string_view name, float value)
{
    _pendingAxes.emplace_back(std::string(name), value);
}
void InputState::PressMouseButton(int button)
{
    _mouseButtons.pending.emplace_back(button, true);
}
void InputState::ReleaseMouseButton(int button)
{
    _mouseButtons.pending.emplace_back(button, false);
}
void InputState::MoveMouse(Point2 position)
{
    _pendingMousePosition = position;
}

void InputState::InjectTouch(int fingerId, TouchPhase phase, Point2 position, double time)
{
    _pendingTouches.push_back({fingerId, phase, position, time});
}

// Drops held keys and queued events alike, so nothing held before is reported as released.
void InputState::Reset()
{
    *this = InputState();
}

} // namespace engine
