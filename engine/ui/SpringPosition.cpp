#include "engine/ui/SpringPosition.h"

#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UIScrollView.h"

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
    SceneObject& object = *Owner();
    const double delta = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Vector3 after = SpringLerp(object.LocalPosition(), _target, _strength, delta);
    const Vector3 rest = after - _target;
    const bool arrived = Vector3::Dot(rest, rest) < 0.01f;
    if (arrived)
        after = _target;
    object.SetLocalPosition(after);
    if (updateScrollView)
    {
        if (auto* view = object.GetComponentInParent<UIScrollView>())
            view->InvalidateBounds();
    }
    if (arrived)
    {
        SetEnabled(false);
        if (auto finished = onFinished)
            finished();
    }
}

} // namespace engine::ui
