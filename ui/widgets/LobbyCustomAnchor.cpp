/*
 * Rewrites relative and absolute anchor points on the rectangle that Target picks from the
 * component's own object. The six-value-wider overload reuses the left and right one and then adds
 * bottom and top. Nothing is cached, so each call works on whatever panel or widget the object has
 * at that moment.
 */
#include "ui/widgets/LobbyCustomAnchor.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

using engine::ui::Side;

engine::ui::UIRect* LobbyCustomAnchor::Target() const
{
    // The panel is asked for first, so on an object carrying both, the widget's anchors stay
    // untouched.
    if (auto* panel = Owner()->GetComponent<engine::ui::UIPanel>())
        return panel;
    return Owner()->GetComponent<engine::ui::UIWidget>();
}

void LobbyCustomAnchor::SetAnchor(float leftRelative, float rightRelative, int leftAbsolute,
                                  int rightAbsolute)
{
    engine::ui::UIRect* rect = Target();
    if (rect == nullptr)
        return;
    rect->SetAnchorPosition(Side::Left, leftRelative, static_cast<float>(leftAbsolute));
    rect->SetAnchorPosition(Side::Right, rightRelative, static_cast<float>(rightAbsolute));
}

void LobbyCustomAnchor::SetAnchor(float leftRelative, float rightRelative, float bottomRelative,
                                  float topRelative, int leftAbs, int rightAbs, int bottomAbs, int topAbs)
{
    engine::ui::UIRect* rect = Target();
    if (rect == nullptr)
        return;
    // Four arguments select the horizontal overload, which looks the target up again.
    SetAnchor(leftRelative, rightRelative, leftAbs, rightAbs);
    rect->SetAnchorPosition(Side::Bottom, bottomRelative, static_cast<float>(bottomAbs));
    rect->SetAnchorPosition(Side::Top, topRelative, static_cast<float>(topAbs));
}

void LobbyCustomAnchor::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("anchorType", AnchorType);
}
