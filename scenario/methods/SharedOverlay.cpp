#include "scenario/methods/SharedOverlay.h"

#include "core/QeLogger.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "scenario/ScenarioManager.h"

#include <string>

namespace Scenario
{

engine::SceneObject* SharedOverlay::Ensure(ScenarioManager& manager)
{
    if (engine::SceneObject* alive = _object.Get())
        return alive;
    const std::string templateName(_templateName);
    const auto source = QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
    if (source == nullptr)
    {
        QeLogger::LogError("[ScenarioMethod] no template {0}", templateName);
        return nullptr;
    }
    engine::SceneObject* made = source->Instantiate(manager.Owner());
    if (made == nullptr)
        return nullptr;
    made->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (_localPosition)
        made->SetLocalPosition(*_localPosition);
    made->SetName(std::string(_objectName));
    manager.AddManaged(made);
    _object = engine::Ref<engine::SceneObject>(made);
    return made;
}

void SharedOverlay::Destroy()
{
    if (engine::SceneObject* alive = _object.Get())
        engine::Destroy(alive);
    _object.Reset();
}

} // namespace Scenario
