#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <memory>

// A bobbing motion: the target swings back and forth by a few units along one axis, about the
// spot it was started at, one leg per `duration` on the fixed-rate step (the tooltip's arrow, the
// loot panel's remember button). It runs until Stop or until its object is hidden; the target
// stays where the motion left it. Main thread only.
class UpDownEffect : public engine::Component
{
public:
    enum class Direction : int32_t
    {
        NONE = 0,
        UP = 1,
        DOWN = 2,
        LEFT = 3,
        RIGHT = 4,
    };

    UpDownEffect() = default;
    UpDownEffect(const UpDownEffect& other);

    // Places the target at `localPos`, turns it to point in `direction` and starts the motion
    // anew: first towards the far side, then between both sides.
    void Play(engine::Vector2 localPos, Direction direction);
    void Stop();

    // The object moved; this object's own when none is set.
    engine::Ref<engine::SceneObject> target;
    // Seconds per leg.
    float duration = 0.5f;
    // How far each side of the spot the target swings.
    float upDownValue = 5.0f;

    [[nodiscard]] Direction GetDirection() const { return _direction; }
    [[nodiscard]] engine::Vector2 OriginPos() const { return _originPos; }
    [[nodiscard]] bool IsPlaying() const { return _motion.IsRunning(); }

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<UpDownEffect>(*this); }

protected:
    void Awake() override;

private:
    engine::SceneObject* Target() const;
    engine::Routine Motion();

    engine::Routine _motion;
    engine::Vector2 _originPos;
    engine::Vector2 _fromPos;
    engine::Vector2 _toPos;
    bool _horizontal = false;
    Direction _direction = Direction::NONE;
};
