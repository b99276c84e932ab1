#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"

#include <functional>

namespace engine::ui
{

// Spring interpolation used by scroll views: `from` moved towards `to` as if by a spring of
// that strength over deltaSeconds of real time (at most 1 s is taken).
float SpringLerp(float from, float to, float strength, double deltaSeconds);
Vector3 SpringLerp(const Vector3& from, const Vector3& to, float strength, double deltaSeconds);
// Moves the object one step of deltaSeconds towards `target` (snapping there within 0.1 units) and
// returns whether it has arrived; `moved` gets the step's displacement.
bool SpringStep(SceneObject& object, const Vector3& target, float strength, double deltaSeconds, Vector3& moved);
// Dampens a momentum over deltaSeconds and returns the distance it carries in that time.
Vector3 SpringDampen(Vector3& velocity, float strength, double deltaSeconds);

// Moves a panel's object to a target local position with a spring, shifting the panel's clip
// offset the other way so the clip region stays on screen (the content moves). Runs on
// unscaled frame time; disables itself on arrival (within 0.1 units) and then calls the
// finished callback. Main thread only.
class SpringPanel : public Component
{
public:
    SpringPanel() = default;
    SpringPanel(const SpringPanel& other) = default;

    // Starts (or retargets) the spring on the object, adding one when missing; the finished
    // callback is cleared. Returns the spring.
    static SpringPanel* Begin(SceneObject* object, const Vector3& target, float strength);
    // Disables the spring of the object, if any.
    static void Stop(SceneObject* object);

    const Vector3& Target() const { return _target; }
    float Strength() const { return _strength; }
    std::function<void()> onFinished;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpringPanel>(*this); }

protected:
    void Update() override;

private:
    Vector3 _target;
    float _strength = 10.0f;
};

} // namespace engine::ui
