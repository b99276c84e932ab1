#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"

#include <functional>
#include <memory>

namespace engine::ui
{

// Moves an object to a target local position with a spring (icons sliding into their grid
// cells). By default it runs on unscaled frame time, so a slowed or paused game does not hold a
// layout back (a scroll view around it measures its content when asked, so needs no word).
// Disables itself on arrival (within 0.1 units), then calls the finished callback.
// Retargeting a running spring moves its target only: the object goes on from where it is.
// Main thread only.
class SpringPosition : public Component
{
public:
    SpringPosition() = default;
    SpringPosition(const SpringPosition& other) = default;

    // Starts (or retargets) the spring on the object, adding one when missing; the finished
    // callback is cleared. Returns the spring; null without an object.
    static SpringPosition* Begin(SceneObject* object, const Vector3& target, float strength);

    const Vector3& Target() const { return _target; }
    void SetTarget(const Vector3& target) { _target = target; }
    float Strength() const { return _strength; }
    // A running spring is an enabled one.
    bool IsRunning() const { return Enabled(); }

    bool ignoreTimeScale = true;
    std::function<void()> onFinished;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpringPosition>(*this); }

protected:
    void Update() override;

private:
    Vector3 _target;
    float _strength = 10.0f;
};

} // namespace engine::ui
