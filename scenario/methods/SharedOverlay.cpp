/*
 * Builds overlay objects from prefab templates and keeps one of them as a shared instance made on
 * demand. Ensure returns the object that Get still finds alive, or has MakeOverlayObject build
 * one, registers it with the manager and remembers it through a weak reference.
 */
#include "scenario/methods/SharedOverlay.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "scenario/ScenarioManager.h"

#include <string>

namespace Scenario
{

engine::SceneObject* SharedOverlay::Get() const
{
    engine::SceneObject* held = _object.Get();
    return held != nullptr && !held->IsDestroying() ? held : nullptr;
}

engine::SceneObject* MakeOverlayObject(ScenarioManager& manager, std::string_view templateName,
                                       std::string_view objectName,
                                       std::optional<engine::Vector3> localPosition)
{
    const std::string name(templateName);
    const auto source = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::None);
    if (source == nullptr)
    {
        QeLogger::LogError("[ScenarioMethod] no template {0}", name);
        return nullptr;
    }
    engine::SceneObject* made = source->Instantiate(manager.Owner());
    if (made == nullptr)
        return nullptr;
    // Scale and position are local, so they count relative to the manager's object, under which
    // the copy has just been placed.
    made->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (localPosition)
        made->SetLocalPosition(*localPosition);
    made->SetName(std::string(objectName));
    return made;
}

engine::SceneObject* SharedOverlay::Ensure(ScenarioManager& manager)
{
    if (engine::SceneObject* alive = Get())
        return alive;
    engine::SceneObject* made = MakeOverlayObject(manager, _templateName, _objectName, _localPosition);
    // On failure nothing is registered or remembered, so the next call tries the template again.
    if (made == nullptr)
        return nullptr;
    manager.AddManaged(made);
    _object = engine::Ref<engine::SceneObject>(made);
    return made;
}

void SharedOverlay::Destroy()
{
    if (engine::SceneObject* alive = _object.Get())
        engine::Destroy(alive);
    // Emptied at once, so the next Ensure builds a new object without regard to the old one's
    // removal.
    _object.Reset();
}

} // namespace Scenario
