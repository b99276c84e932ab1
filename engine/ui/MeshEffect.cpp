/*
 * Makes a vertex for each corner of the widget, then hands the same list to the object's enabled
 * effects in turn, so each works on what the earlier ones left.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui
{

std::vector<UIVertex> BuildWidgetMesh(const UIWidget& widget)
{
    std::vector<UIVertex> vertices;
    for (const Vector3& corner : widget.LocalCorners())
        vertices.push_back({corner, widget.GetColor()});
    if (SceneObject* owner = widget.Owner())
        for (MeshEffect* effect : owner->GetComponents<MeshEffect>())
            if (effect->IsActiveAndEnabled())
                effect->ModifyMesh(widget, vertices);
    return vertices;
}

} // namespace engine::ui
