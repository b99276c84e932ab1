/*
 * Swings an object back and forth around a position along one axis, turned to face a given
 * direction. Play works out the two end points and starts the Motion routine, which moves between
 * them in fixed time steps until Stop is called or the object is gone.
 */
#include "match/hud/UpDownEffect.h"

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"

#include <algorithm>

// Copies the settings only, so a copy starts with no running motion of its own.
UpDownEffect::UpDownEffect(const UpDownEffect& other)
    : engine::Component(other), target(other.target), duration(other.duration), upDownValue(other.upDownValue)
{
}

void UpDownEffect::Awake()
{
    if (engine::SceneObject* moved = Target())
    {
        const engine::Vector3 at = moved->LocalPosition();
        _originPos = {at.x, at.y};
    }
}

engine::SceneObject* UpDownEffect::Target() const
{
    if (engine::SceneObject* set = target.Get())
        return set;
    return Owner();
}

void UpDownEffect::Play(engine::Vector2 localPos, Direction direction)
{
    if (!Owner()->ActiveSelf())
        Owner()->SetActive(true);
    // The old routine has to end before _motion is overwritten, or two routines would move the
    // same object.
    Stop();
    engine::SceneObject* moved = Target();
    if (moved == nullptr)
        return;
    _originPos = localPos;
    _direction = direction;
    moved->SetLocalPosition({localPos.x, localPos.y, moved->LocalPosition().z});
    float angle = 0.0f;
    if (direction == Direction::DOWN)
        angle = -180.0f;
    else if (direction == Direction::LEFT)
        angle = -90.0f;
    else if (direction == Direction::RIGHT)
        angle = 90.0f;
    moved->SetLocalEulerAngles({0.0f, 0.0f, angle});

    _horizontal = direction == Direction::LEFT || direction == Direction::RIGHT;
    const engine::Vector2 swing = _horizontal ? engine::Vector2{upDownValue, 0.0f} : engine::Vector2{0.0f, upDownValue};
    // With y at 100 and upDownValue 10, the ends are 110 and 90. The first leg covers 100 to 110,
    // later ones the full 20 in the same duration.
    _fromPos = {_originPos.x + swing.x, _originPos.y + swing.y};
    _toPos = {_originPos.x - swing.x, _originPos.y - swing.y};
    _motion = Motion();
    StartRoutine(_motion);
}

void UpDownEffect::Stop()
{
    if (_motion.IsValid())
        StopRoutine(_motion);
}

engine::Routine UpDownEffect::Motion()
{
    co_await engine::WaitForFixedUpdate{1};
    bool towardsFrom = true;
    while (true)
    {
        engine::SceneObject* moved = Target();
        if (moved == nullptr)
            co_return;
        const engine::Vector3 start = moved->LocalPosition();
        const float from = _horizontal ? start.x : start.y;
        const engine::Vector2 goalPos = towardsFrom ? _fromPos : _toPos;
        const float goal = _horizontal ? goalPos.x : goalPos.y;
        // A leg of no length ends on its first step, so a zero duration cannot stall the motion.
        float elapsed = 0.0f;
        float t = 0.0f;
        while (t < 1.0f)
        {
            // With a duration of 0.04 and a fixed step of 0.02, t runs 0, 0.5, 1.
            t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
            // Fetched again on each step, because the object may have gone during the wait.
            moved = Target();
            if (moved == nullptr)
                co_return;
            // The current position is read back so that only the swing axis changes.
            engine::Vector3 at = moved->LocalPosition();
            (_horizontal ? at.x : at.y) = from + (goal - from) * t;
            moved->SetLocalPosition(at);
            elapsed += static_cast<float>(engine::Time::FixedDeltaTime());
            if (t < 1.0f)
                co_await engine::WaitForFixedUpdate{1};
        }
        towardsFrom = !towardsFrom;
        // Every leg ends with a wait, so even legs of a single step give control back to the
        // engine.
        co_await engine::WaitForFixedUpdate{1};
    }
}
