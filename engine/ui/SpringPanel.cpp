/*
 * Eases positions towards a target in steps of one millisecond, which keeps the motion nearly the
 * same at different frame rates. Begin stores the target and enables the component; each Update
 * then moves the object through SpringStep, shifts the clip offset and, on arrival, disables the
 * component.
 */
#include "engine/ui/SpringPanel.h"

#include "engine/runtime/Time.h"
#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

namespace
{
// Also clamps the caller's variable. 0.0166 s gives 17 steps, 2.5 s gives 1000, and anything under
// half a millisecond gives 0, so nothing moves.
int Milliseconds(double& deltaSeconds)
{
    deltaSeconds = std::clamp(deltaSeconds, 0.0, 1.0);
    return static_cast<int>(std::lround(deltaSeconds * 1000.0));
}
} // namespace

float SpringLerp(float from, float to, float strength, double deltaSeconds)
{
    const int steps = Milliseconds(deltaSeconds);
    const float t = 0.001f * strength;
    // Each step covers the fraction t of what remains: strength 10 gives 0.01, leaving about 37%
    // of the distance after 100 steps. The clamp stops strengths above 1000 from overshooting.
    for (int i = 0; i < steps; ++i)
        from += (to - from) * std::clamp(t, 0.0f, 1.0f);
    return from;
}

Vector3 SpringLerp(const Vector3& from, const Vector3& to, float strength, double deltaSeconds)
{
    return {SpringLerp(from.x, to.x, strength, deltaSeconds),
            SpringLerp(from.y, to.y, strength, deltaSeconds),
            SpringLerp(from.z, to.z, strength, deltaSeconds)};
}

Vector3 SpringDampen(Vector3& velocity, float strength, double deltaSeconds)
{
    const int steps = Milliseconds(deltaSeconds);
    const float factor = 1.0f - strength * 0.001f;
    // The formula below needs a factor strictly between 0 and 1: log(1) is 0 and would be divided
    // by. The velocity is left unchanged here.
    if (steps == 0 || factor <= 0.0f || factor >= 1.0f)
        return {};
    // The sum of the per-millisecond dampened velocities, in closed form.
    const float total = std::pow(factor, static_cast<float>(steps));
    // Must use the velocity before it is dampened. With factor 0.99 and 100 steps, total is about
    // 0.366 and the multiplier about 63.1.
    const Vector3 carried = velocity * ((total - 1.0f) / std::log(factor));
    velocity = velocity * total;
    return carried * 0.06f;
}

bool SpringStep(SceneObject& object, const Vector3& target, float strength, double deltaSeconds, Vector3& moved)
{
    const Vector3 before = object.LocalPosition();
    Vector3 after = SpringLerp(before, target, strength, deltaSeconds);
    const Vector3 rest = after - target;
    // Compares squared lengths: 0.01 is 0.1 squared.
    const bool arrived = Vector3::Dot(rest, rest) < 0.01f;
    if (arrived)
        after = target;
    object.SetLocalPosition(after);
    // Taken after the snap, so the clip offset follows the full movement.
    moved = after - before;
    return arrived;
}

SpringPanel* SpringPanel::Begin(SceneObject* object, const Vector3& target, float strength)
{
    if (object == nullptr)
        return nullptr;
    auto* spring = object->GetComponent<SpringPanel>();
    if (spring == nullptr)
        spring = object->AddComponent<SpringPanel>();
    spring->_target = target;
    spring->_strength = strength;
    // Keeps a callback set for an earlier target from firing for this one.
    spring->onFinished = nullptr;
    spring->SetEnabled(true);
    return spring;
}

void SpringPanel::Stop(SceneObject* object)
{
    if (object == nullptr)
        return;
    if (auto* spring = object->GetComponent<SpringPanel>())
        spring->SetEnabled(false);
}

void SpringPanel::Update()
{
    SceneObject& object = *Owner();
    Vector3 moved;
    const bool arrived = SpringStep(object, _target, _strength, Time::UnscaledDeltaTime(), moved);
    if (auto* panel = object.GetComponent<UIPanel>())
        panel->SetClipOffset(panel->ClipOffset() - Vector2{moved.x, moved.y});
    if (arrived)
    {
        // Disabled before the callback, so a callback that calls Begin leaves the spring running.
        // The callback is called through a copy because Begin clears onFinished, which would
        // destroy the function while it runs.
        SetEnabled(false);
        if (auto finished = onFinished)
            finished();
    }
}

} // namespace engine::ui
