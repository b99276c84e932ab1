/*
 * Finds or makes the backdrop child of a box, stretches it with its collider over the screen, and
 * puts it below the box's other widgets. The screen is measured in the space of the backdrop's
 * parent, since position and size are set there. Each call measures and sorts again but reuses the
 * child and components it finds, so repeated calls do not pile up objects.
 */
#include "ui/screens/QeModalBackdrop.h"

#include "core/QeLogger.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace
{
// Past the screen's edges by this much, so that rounding never leaves a row of pixels open.
constexpr float kOverlap = 2.0f;

engine::SceneObject* DirectChild(engine::SceneObject& box, std::string_view name)
{
    // Without a name there is nothing to look for, and a nameless child must not be taken for the
    // backdrop.
    if (name.empty())
        return nullptr;
    // Looks one level down only; among children of the same name the first one wins.
    for (engine::SceneObject* child : box.Children())
        if (child->Name() == name)
            return child;
    return nullptr;
}

// The screen as a rectangle in the local space of `space`: through the camera that shows the box,
// else the UI root's visible size around the box's own origin.
engine::Rect ScreenIn(const engine::SceneObject& box, const engine::SceneObject& space)
{
    if (const engine::Camera* camera = engine::Camera::FindForLayer(box.Layer()))
    {
        const engine::Rect pixels = camera->PixelRect();
        const engine::Vector3 a = space.InverseTransformPoint(
            camera->ScreenToWorldPoint({pixels.xMin, pixels.yMin, 0.0f}));
        const engine::Vector3 b = space.InverseTransformPoint(
            camera->ScreenToWorldPoint({pixels.xMax, pixels.yMax, 0.0f}));
        // The two corners may swap sides in a turned or mirrored space, so each edge is sorted
        // again.
        const engine::Rect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // A rectangle with no area or with values that are not finite is refused, and the UI
        // root's size below is used instead.
        if (std::isfinite(rect.xMin) && std::isfinite(rect.yMin) && std::isfinite(rect.xMax) &&
            std::isfinite(rect.yMax) && rect.Width() > 0.0f && rect.Height() > 0.0f)
            return rect;
    }
    const std::vector<engine::ui::UIRoot*> roots = engine::ui::UIRoot::List();
    const engine::Vector2 size = roots.empty() ? engine::Vector2{1280.0f, 720.0f} : roots.front()->ActiveSize();
    const engine::Vector3 origin = space.InverseTransformPoint(box.Position());
    return engine::Rect::FromCenterSize({origin.x, origin.y}, size);
}
} // namespace

namespace QeModalBackdrop
{

engine::SceneObject* Cover(engine::SceneObject& box, std::string_view templateBackdrop)
{
    engine::SceneObject* backdrop = DirectChild(box, templateBackdrop);
    // Finds the child made by an earlier call, so only the first one creates it.
    if (backdrop == nullptr)
        backdrop = DirectChild(box, kName);
    if (backdrop == nullptr)
    {
        backdrop = engine::SceneObject::Create(kName, &box);
        backdrop->SetLayer(box.Layer());
        backdrop->SetAsFirstSibling();
    }
    auto* widget = backdrop->GetComponent<engine::ui::UIWidget>();
    if (widget == nullptr)
        widget = backdrop->AddComponent<engine::ui::UIWidget>();
    auto* collider = backdrop->GetComponent<engine::ui::UIBoxCollider>();
    if (collider == nullptr)
        collider = backdrop->AddComponent<engine::ui::UIBoxCollider>();

    engine::ui::UIPanel* panel = widget->Panel();
    // Depth only sorts widgets within a panel, so the box needs its own. This returns before
    // anything is stretched; a child or component added above stays.
    if (panel == nullptr || panel->Owner() == nullptr || !panel->Owner()->IsChildOf(&box))
    {
        QeLogger::LogWarning("[QeModalBackdrop] '" + box.Name() +
                             "' has no panel of its own: nothing can lie between it and what it covers");
        return nullptr;
    }

    // Over the whole screen, as the camera shows it now.
    const engine::SceneObject* space = backdrop->Parent() != nullptr ? backdrop->Parent() : &box;
    const engine::Rect screen = ScreenIn(box, *space);
    const engine::Vector3 at = backdrop->LocalPosition();
    backdrop->SetLocalPosition({screen.Center().x, screen.Center().y, at.z});
    // The size below is in the parent's units, and any other scale would multiply it.
    backdrop->SetLocalScale({1.0f, 1.0f, 1.0f});
    widget->SetPivot(engine::ui::Pivot::Center);
    // The overlap counts on both sides: a 1280 x 720 screen gives 1284 x 724. Rounding up keeps a
    // fraction from shortening it.
    widget->SetDimensions(static_cast<int>(std::ceil(screen.Width() + 2.0f * kOverlap)),
                          static_cast<int>(std::ceil(screen.Height() + 2.0f * kOverlap)));
    collider->SetCenter({0.0f, 0.0f});
    // Read back from the widget, so the collider matches the size the widget really has.
    collider->SetSize({static_cast<float>(widget->Width()), static_cast<float>(widget->Height())});

    // Under every other widget of the box on its panel, so that the box's controls lie over it.
    int lowest = INT_MAX;
    for (const engine::ui::UIWidget* other : panel->Widgets())
        if (other != widget && other->Owner() != nullptr && other->Owner()->IsChildOf(&box))
            lowest = std::min(lowest, other->Depth());
    // With other widgets at depths 5 and 8, a backdrop at 5 moves to 4, while one at 2 stays.
    // INT_MAX means the box has no other widget here, and the depth is left alone.
    if (lowest != INT_MAX && widget->Depth() >= lowest)
        widget->SetDepth(lowest - 1);
    return backdrop;
}

} // namespace QeModalBackdrop
