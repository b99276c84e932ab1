/*
 * Holds what drawn elements have in common and carries them through a rebuild. Enabling, a size
 * change or a direct SetAllDirty raises the dirty flag and queues the graphic with Canvas, whose
 * flush comes back through RunRebuild to the subclass's Rebuild and then to the listeners. Alpha
 * and visibility are worked out from the hierarchy on each call.
 */
#include "engine/ui/canvas/Graphic.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine::ui::canvas
{

namespace
{
const std::shared_ptr<Material>& DefaultMaterial()
{
    // A single instance serves every graphic without its own material, so changing its values
    // affects all of them.
    static const std::shared_ptr<Material> material = std::make_shared<Material>("Default UI Material", "UI/Default");
    return material;
}
} // namespace

Graphic::~Graphic() = default;

// The clone shares the material but takes neither the dirty flag nor the size subscription, which
// belong to the source; Awake and OnEnable set up its own.
Graphic::Graphic(const Graphic& other)
    : Component(other), _color(other._color), _raycastTarget(other._raycastTarget), _material(other._material)
{
}

std::shared_ptr<Material> Graphic::GetMaterial() const
{
    return _material != nullptr ? _material : DefaultMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material)
{
    _material = std::move(material);
}

RectTransform* Graphic::Rect() const
{
    return Owner() != nullptr ? Owner()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const
{
    return Owner() != nullptr ? Owner()->GetComponentInParent<Canvas>(true) : nullptr;
}

float Graphic::FinalAlpha() const
{
    return Owner() != nullptr ? _color.a * CanvasGroup::GroupAlpha(*Owner()) : _color.a;
}

bool Graphic::IsDrawn() const
{
    if (!IsActiveAndEnabled())
        return false;
    Canvas* canvas = GetCanvas();
    return canvas != nullptr && canvas->IsActiveAndEnabled() && FinalAlpha() > 0.0f;
}

void Graphic::SetAllDirty()
{
    _dirty = true;
    Canvas::MarkForRebuild(*this);
}

void Graphic::Awake()
{
    RectTransform* rect = RectOf(Owner());
    _sizeChanged = rect->onSizeChanged.Add([this] { SetAllDirty(); });
}

void Graphic::OnEnable()
{
    SetAllDirty();
}

void Graphic::RunRebuild()
{
    if (!_dirty)
        return;
    // Cleared before the rebuild, so a change made by Rebuild or a listener marks the graphic
    // again. Clearing it afterwards would lose that mark, and the next run would return early.
    _dirty = false;
    Rebuild();
    onRebuilt.Raise();
}

void Graphic::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    read.ColorValue("color", _color);
    read.Bool("raycastTarget", _raycastTarget);
}

} // namespace engine::ui::canvas
