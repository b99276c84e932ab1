#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UIBoxCollider;
class UIWidget;
} // namespace ui
} // namespace engine

// A full-screen shade behind a popup: when made it stretches its widget over the UI root, a few
// units larger on each axis so that no edge shows while it fades, and sizes its touch blocker to
// the widget (or the screen without one). The layout names the parts ("root", "targetWidget",
// "targetCollider": paths from the shade's object; the root defaults to the UI root above it).
// Main thread only.
class LobbyBackShadeAnchors : public engine::Component
{
public:
    static constexpr int faddingValue = 5;

    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::ui::UIWidget> targetWidget;
    engine::Ref<engine::ui::UIBoxCollider> targetCollider;

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    std::string _rootPath;
    std::string _targetWidgetPath;
    std::string _targetColliderPath;
};
