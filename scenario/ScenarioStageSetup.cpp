/*
 * Equips a scene for scenarios and then removes itself. Update builds the lobby variant on its own
 * object at its first run, while for a match it looks for the "Scenario" object once per frame
 * until it appears or the wait runs out. Both variants end in a scenario manager, with the
 * debugging objects reserved for development builds.
 */
#include "scenario/ScenarioStageSetup.h"

#include "core/QeLogger.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "resources/QeResourceManager.h"
#include "scenario/ScenarioManager.h"
#include "scenario/debug/ScenarioDebugger.h"

namespace
{

bool IsDevelopmentBuild()
{
    // Without a device service the build counts as a release build, so no debugging objects are
    // made.
    const auto device = engine::Services::Device();
    return device != nullptr && device->IsDevelopmentBuild();
}

void AddDebugger(engine::SceneObject& parent)
{
    engine::SceneObject::Create("ScenarioDebugger", &parent)->AddComponent<ScenarioDebugger>();
}

} // namespace

void ScenarioStageSetup::BuildMatchStage(engine::SceneObject& scenario)
{
    // Makes a second call on the same object harmless: an existing manager means that neither
    // widgets nor manager are added again.
    if (scenario.GetComponent<Scenario::ScenarioManager>() != nullptr)
        return;
    // The widgets first: the manager's methods find them as it registers them.
    if (auto stage = QeResourceManager::Instance().LoadPrefab(kStageTemplate, QeE_PRELOAD_TYPE::None))
    {
        // The template's root only carries its children: they become the layer's own.
        engine::SceneObject* holder = stage->Instantiate(&scenario);
        for (engine::SceneObject* made : holder->Children())
            made->SetParent(&scenario, false);
        // The holder is destroyed only after its children have moved out, or they would go with
        // it.
        engine::Destroy(holder);
    }
    else
        QeLogger::LogError("[ScenarioStageSetup] no template {0}", kStageTemplate);
    // The manager is added even when the template failed to load.
    scenario.AddComponent<Scenario::ScenarioManager>();
    if (IsDevelopmentBuild())
    {
        AddDebugger(scenario);
        engine::SceneObject::Create("ScenarioTest", &scenario)->AddComponent<Scenario::ScenarioTest>();
    }
}

void ScenarioStageSetup::BuildLobbyStage(engine::SceneObject& parent)
{
    if (!IsDevelopmentBuild())
        return;
    engine::SceneObject* object = engine::SceneObject::Create("ScenarioManager", &parent);
    object->AddComponent(Scenario::ScenarioManager::MakeBare());
    AddDebugger(*object);
}

void ScenarioStageSetup::Update()
{
    if (kind == Kind::Lobby)
    {
        BuildLobbyStage(*Owner());
        engine::Destroy(this);
        return;
    }
    if (engine::SceneObject* scenario = engine::FindActiveObject("Scenario"))
    {
        BuildMatchStage(*scenario);
        engine::Destroy(this);
        return;
    }
    // The counter grows only on frames without the object, so the 600th unsuccessful Update logs
    // the warning and ends the wait.
    if (++_frames >= kWaitFrames)
    {
        QeLogger::LogWarning("[ScenarioStageSetup] the match scene has no \"Scenario\" object");
        engine::Destroy(this);
    }
}
