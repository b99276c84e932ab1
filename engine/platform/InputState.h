#pragma once

#include "engine/platform/KeyCode.h"
#include "engine/platform/Point2.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Point2 position;
    // Movement since the previous frame.
    Point2 deltaPosition;
    // When the touch last changed, in seconds on the clock of whoever injected it.
    double time = 0.0;
};

// The input the game reads in a frame: keys, mouse buttons, named buttons and axes, touches.
// Nothing on a headless machine produces input, so everything is injected (by tests, tools or
// a debug server). Injected events wait until the next BeginFrame, which the runtime's input
// phase calls once at the start of each frame; queries then answer for that whole frame:
// "down" and "up" are true in the one frame in which the press or release was taken in. A
// press and a release injected for the same frame make both true, and the key ends up not
// held. Main thread only.
class InputState
{
public:
    // Moves the frame on: clears last frame's edges, ages touches (Began and Moved become
    // Stationary, Ended and Canceled ones are dropped), then applies what was injected since.
    void BeginFrame();

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool AnyKey() const;
    bool AnyKeyDown() const;

    // Named virtual buttons and axes ("Submit", "Mouse Y", "Mouse ScrollWheel", gamepad axes).
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // 0 for an axis never set.
    float GetAxis(std::string_view name) const;

    // Mouse buttons 0 (left), 1 (right), 2 (middle), ...
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Point2 MousePosition() const { return _mousePosition; }

    // The touches of this frame, in the order their fingers first touched.
    const std::vector<Touch>& Touches() const { return _touches; }
    // True when the primary pointer went down this frame: the left mouse button or any touch, or
    // a press the UI was handed directly in this frame (NotePrimaryPress).
    bool PrimaryPointerPressedThisFrame() const;
    // A press delivered to the UI without passing through this state (an injected tap) counts as
    // the primary pointer going down in frame `frame` (the engine's frame count), so that what
    // polls the pointer sees the taps the UI sees.
    void NotePrimaryPress(long long frame) { _notedPressFrame = frame; }

    // Injection; takes effect at the next BeginFrame.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    void SetAxis(std::string_view name, float value);
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void MoveMouse(Point2 position);
    // A touch event of a finger: Began adds the finger (replacing a stale one of the same id),
    // Moved and Stationary update it (a finger not yet known is added with that phase), Ended
    // and Canceled end it. A Began finger that moves again in the same frame stays Began.
    void InjectTouch(int fingerId, TouchPhase phase, Point2 position, double time);

    // Forgets all state and pending events (tests; also when the app loses focus).
    void Reset();

private:
    // Held keys plus the edges of the current frame, for any key type.
    template <typename Key> struct EdgeTracker
    {
        std::set<Key, std::less<>> held, down, up;
        std::vector<std::pair<Key, bool>> pending;

        void Advance();
        bool Held(const auto& key) const { return held.find(key) != held.end(); }
        bool Down(const auto& key) const { return down.find(key) != down.end(); }
        bool Up(const auto& key) const { return up.find(key) != up.end(); }
    };

    struct PendingTouch
    {
        int fingerId;
        TouchPhase phase;
        Point2 position;
        double time;
    };

    EdgeTracker<KeyCode> _keys;
    EdgeTracker<std::string> _buttons;
    EdgeTracker<int> _mouseButtons;
    std::map<std::string, float, std::less<>> _axes;
    std::vector<std::pair<std::string, float>> _pendingAxes;
    Point2 _mousePosition;
    std::optional<Point2> _pendingMousePosition;
    std::vector<Touch> _touches;
    std::vector<PendingTouch> _pendingTouches;
    long long _notedPressFrame = -1;
};

} // namespace engine
