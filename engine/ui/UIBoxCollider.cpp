#include "engine/ui/UIBoxCollider.h"

#include "engine/ui/PropertyReader.h"

#include <algorithm>

namespace engine::ui
{

namespace
{
std::vector<Ref<UIBoxCollider>>& Registry()
{
    static std::vector<Ref<UIBoxCollider>> colliders;
    return colliders;
}
} // namespace

std::vector<UIBoxCollider*> UIBoxCollider::ActiveColliders()
{
    auto& registry = Registry();
    std::erase_if(registry, [](const Ref<UIBoxCollider>& c) { return c.Get() == nullptr; });
    std::vector<UIBoxCollider*> result;
    result.reserve(registry.size());
    for (const Ref<UIBoxCollider>& ref : registry)
    {
        if (ref->IsActiveAndEnabled())
            result.push_back(ref.Get());
    }
    return result;
}

void UIBoxCollider::OnEnable()
{
    auto& registry = Registry();
    if (std::none_of(registry.begin(), registry.end(),
                     [this](const Ref<UIBoxCollider>& c) { return c.Get() == this; }))
        registry.emplace_back(this);
}

void UIBoxCollider::OnDisable()
{
    std::erase_if(Registry(),
                  [this](const Ref<UIBoxCollider>& c) { return c.Get() == this || c.Get() == nullptr; });
}

Rect UIBoxCollider::WorldRect() const
{
    if (Owner() == nullptr)
        return LocalRect();
    const Rect local = LocalRect();
    const Vector3 corners[4] = {Owner()->TransformPoint({local.xMin, local.yMin, 0}),
                                Owner()->TransformPoint({local.xMin, local.yMax, 0}),
                                Owner()->TransformPoint({local.xMax, local.yMax, 0}),
                                Owner()->TransformPoint({local.xMax, local.yMin, 0})};
    Rect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector3& c : corners)
        box = box.Union({c.x, c.y, c.x, c.y});
    return box;
}

bool UIBoxCollider::ContainsWorldPoint(Vector2 world) const
{
    if (Owner() == nullptr)
        return false;
    // Test in local space so a rotated box is hit exactly, not by its bounding box.
    const Vector3 local = Owner()->InverseTransformPoint({world.x, world.y, Owner()->Position().z});
    return LocalRect().Contains({local.x, local.y});
}

void UIBoxCollider::ReadProperties(const nlohmann::json& properties)
{
    PropertyReader read(properties, "UIBoxCollider");
    read.Vec2("center", _center);
    read.Vec2("size", _size);
}

} // namespace engine::ui
