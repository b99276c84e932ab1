#pragma once

#include "engine/runtime/SceneObject.h"
#include "match/scenario/ScenarioLoader.h"
#include "scenario/JobContext.h"
#include "scenario/JobQueue.h"
#include "scenario/ScenarioManager.h"
#include "support/TestWorld.h"

#include <memory>
#include <string>

namespace vhtest
{

// A world on the virtual clock with a scenario manager on the object "Scenario" under a scene
// root; lines are bound from markup and the frames run by hand.
class ScenarioFixture : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        ScenarioLoader::Clear();
        root = engine::SceneObject::Create("Ingame");
        scenarioObject = engine::SceneObject::Create("Scenario", root);
        BuildWidgets(*scenarioObject);
        manager = scenarioObject->AddComponent<Scenario::ScenarioManager>();
    }
    void TearDown() override
    {
        engine::EngineFixture::TearDown();
        ScenarioLoader::Clear();
    }

    // Children the manager finds when its methods are registered; none by default.
    virtual void BuildWidgets(engine::SceneObject& scenario) { (void)scenario; }

    std::shared_ptr<Scenario::JobQueue> Bind(const std::string& markup)
    {
        auto line = std::make_shared<Scenario::JobQueue>(markup);
        manager->BindQueue(line);
        return line;
    }
    std::optional<std::string> Switch(const std::string& key) const { return manager->GetSwitch(key); }
    size_t RunningSlots() const
    {
        size_t running = 0;
        for (const auto& context : manager->p_contextPool())
            running += context->Active() ? 1 : 0;
        return running;
    }
    engine::SceneObject* root = nullptr;
    engine::SceneObject* scenarioObject = nullptr;
    Scenario::ScenarioManager* manager = nullptr;
};

} // namespace vhtest
