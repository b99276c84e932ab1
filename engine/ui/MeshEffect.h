#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/ui/Color.h"

#include <vector>

namespace engine::ui
{

class UIWidget;

// One vertex of a widget's drawn mesh: its position in the widget's local space and its colour.
struct UIVertex
{
    Vector3 position;
    Color color;
};

// A component that changes the mesh a widget on the same object is drawn with, each time that
// mesh is built (BuildWidgetMesh). Effects run in the order they were added; one that is not
// active and enabled is left out.
class MeshEffect : public Component
{
public:
    virtual void ModifyMesh(const UIWidget& widget, std::vector<UIVertex>& vertices) = 0;

protected:
    MeshEffect() = default;
    MeshEffect(const MeshEffect& other) : Component(other) {}
};

// The widget's mesh: one quad of its local corners in their order (bottom-left, top-left,
// top-right, bottom-right), each vertex in the widget's colour, then every mesh effect on its
// object applied. Built afresh on each call.
std::vector<UIVertex> BuildWidgetMesh(const UIWidget& widget);

} // namespace engine::ui
