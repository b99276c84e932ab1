/*
 * Fits a popup's shade and its touch blocker to the screen on creation. ReadProperties stores the
 * paths and Awake resolves them, so the properties must be read first; a ref that is already set
 * wins over its path. The widget is sized before the collider, which copies the result.
 */
#include "lobby/shell/LobbyBackShadeAnchors.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace
{
engine::SceneObject* At(engine::SceneObject* from, const std::string& path)
{
    return path.empty() ? nullptr : from->Find(path);
}
} // namespace

void LobbyBackShadeAnchors::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("root", _rootPath);
    (void)read.String("targetWidget", _targetWidgetPath);
    (void)read.String("targetCollider", _targetColliderPath);
}

void LobbyBackShadeAnchors::Awake()
{
    engine::SceneObject* own = Owner();
    if (!root)
    {
        root = At(own, _rootPath);
        // Reached both when no path was given and when the path led nowhere.
        if (!root)
            if (auto* uiRoot = own->GetComponentInParent<engine::ui::UIRoot>(true))
                root = uiRoot->Owner();
    }
    if (!targetWidget)
        if (engine::SceneObject* found = At(own, _targetWidgetPath))
            targetWidget = found->GetComponent<engine::ui::UIWidget>();
    if (!targetCollider)
        if (engine::SceneObject* found = At(own, _targetColliderPath))
            targetCollider = found->GetComponent<engine::ui::UIBoxCollider>();

    engine::ui::UIWidget* widget = targetWidget.Get();
    if (widget != nullptr && root)
    {
        widget->SetAnchor(root.Get());
        widget->SetUpdateAnchorsMode(engine::ui::AnchorUpdate::OnEnable);
        // Applies the anchors at once, because the next line reads the stretched width and height.
        widget->UpdateAnchors();
        // The margin is added once per axis, not per side: 1280 by 720 becomes 1285 by 725. It has
        // to come after UpdateAnchors, which would otherwise set the size without it.
        widget->SetDimensions(widget->Width() + faddingValue, widget->Height() + faddingValue);
    }
    if (engine::ui::UIBoxCollider* collider = targetCollider.Get())
    {
        // Holds even when no root was found; the collider then takes the widget's unstretched
        // size.
        if (widget != nullptr)
            collider->SetSize(widget->LocalSize());
        else
        {
            const auto device = engine::Services::Device();
            collider->SetSize({static_cast<float>(device->ScreenWidth()), static_cast<float>(device->ScreenHeight())});
        }
    }
}
