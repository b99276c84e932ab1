/*
 * Moves an object towards a target by one spring step per frame; Begin reuses a spring already on
 * the object, so a second call replaces its target, strength and callback.
 */
#include "engine/ui/SpringPosition.h"

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/SpringPanel.h"

namespace engine::ui
{

SpringPosition* SpringPosition::Begin(SceneObject* object, const Vector3& target, float strength)
{
    if (object == nullptr)
        return nullptr;
    auto* spring = object->GetComponent<SpringPosition>();
    if (spring == nullptr)
        spring = object->AddComponent<SpringPosition>();
    spring->_target = target;
    spring->_strength = strength;
    spring->onFinished = nullptr;
    spring->SetEnabled(true);
    return spring;
}

void SpringPosition::Update()
{
    const double delta = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Vector3 moved;
    const bool arrived = SpringStep(*Owner(), _target, _strength, delta, moved);
    if (arrived)
    {
        // Disabling comes before the callback, which runs from a copy, so it may call Begin on
        // this object again and the restart holds.
        SetEnabled(false);
        if (auto finished = onFinished)
            finished();
    }
}

} // namespace engine::ui
