/*
 * Stretching happens entirely in Awake, so the view and its panel must already be reachable at
 * that moment; without them nothing changes. The pivot picks which axis of the extra root size
 * counts. The half-length shift is then applied to the object's position and, with the opposite
 * sign, to the clip offset and the drag collider, so these three must change together.
 */
#include "ui/widgets/QeUIScrollViewAnchor.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIScrollView.h"

void QeUIScrollViewAnchor::Awake()
{
    auto* view = Owner()->GetComponentInChildren<QeUIScrollView>(true);
    engine::ui::UIPanel* panel = view != nullptr ? view->Panel() : nullptr;
    if (panel == nullptr)
        return;

    const engine::Vector3 extra = QeUIManager::Instance().GetIncreaseUIScreenSizeForRootSize();
    const engine::Vector2 center = panel->BaseClipCenter();
    engine::Vector2 size = panel->BaseClipSize();
    engine::Vector2 shift{0.0f, 0.0f};
    if (_pivot == QeE_PIVOT::Top)
    {
        if (extra.y <= 0.0f)
            return;
        // With extra.y = 200 the object rises 100 and the clip offset drops 100, so the unscaled
        // window keeps its centre and gains 100 at each end.
        shift = {0.0f, extra.y * 0.5f};
        size.y += extra.y;
    }
    else
    {
        if (extra.x <= 0.0f)
            return;
        shift = {extra.x * 0.5f, 0.0f};
        size.x += extra.x;
    }

    const engine::Vector3 position = Owner()->LocalPosition();
    Owner()->SetLocalPosition({position.x + shift.x, position.y + shift.y, position.z});
    panel->SetBaseClipRegion(center, size);
    const engine::Vector2 offset = panel->ClipOffset();
    panel->SetClipOffset({offset.x - shift.x, offset.y - shift.y});

    engine::SceneObject* dragger = Owner()->FindDescendant("ScrollViewDragger");
    if (dragger == nullptr)
        return;
    auto* collider = dragger->GetComponent<engine::ui::UIBoxCollider>();
    if (collider == nullptr)
        collider = dragger->AddComponent<engine::ui::UIBoxCollider>();
    const engine::Vector2 colliderCenter = collider->Center();
    // The dragger moved along with the object, so its centre takes the opposite shift.
    collider->SetCenter({colliderCenter.x - shift.x, colliderCenter.y - shift.y});
    collider->SetSize(size);
}

void QeUIScrollViewAnchor::ReadProperties(const engine::PropertyReader& read)
{
    read.Enum("pivot", _pivot);
}

std::unique_ptr<engine::Component> QeUIScrollViewAnchor::Clone() const
{
    // Copies field by field: a new property has to be added here too.
    auto copy = std::make_unique<QeUIScrollViewAnchor>();
    copy->SetEnabled(Enabled());
    copy->_pivot = _pivot;
    return copy;
}
