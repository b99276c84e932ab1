// The match screen's key driver: it waits for the match panels, stays off while a tutorial runs or
// a scenario plays, and once started switches to the state the current controller reports.
#include "match/hud/MatchKeyDriver.h"

#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "input/Ingame_StateMachine.h"
#include "match/hud/Ingame_Basic.h"
#include "scenario/JobQueue.h"
#include "scenario/ScenarioManager.h"
#include "support/TestWorld.h"
#include "tutorial/QeTutorialManager.h"

#include <gtest/gtest.h>

namespace
{

// Starts from a bare engine world, so a test creates only the objects the driver looks for and
// controls when each appears.
class MatchKeyDriverTest : public engine::EngineFixture
{
protected:
    void TearDown() override
    {
        // The flag is static and would hold the driver back in later tests if a test stopped
        // before clearing it.
        QeTutorialManager::isTutorial = false;
        EngineFixture::TearDown();
    }

    engine::ScopedFakeServices services;
};

TEST_F(MatchKeyDriverTest, AnIdleScenarioManagerLeavesTheKeysToThePlayer)
{
    // Every match scene holds the scenario layer's manager; only one with lines to run is guided.
    engine::SceneObject::Create("ScenarioManager")->AddComponent<ScenarioManager>();
    // The driver is made before the panel, so it has to find the panel during its update and not
    // at creation.
    MatchKeyDriver* driver = engine::SceneObject::Create("MatchKeyDriver")->AddComponent<MatchKeyDriver>();
    engine::SceneObject::Create("Ingame_Basic")->AddComponent<Ingame_Basic>();
    Step();
    EXPECT_TRUE(driver->p_started());
}

TEST_F(MatchKeyDriverTest, ItStartsOnceThePanelsExistAndNotDuringGuidedPlay)
{
    // Leftover instances from another test would make the waiting checks below meaningless.
    ASSERT_EQ(Ingame_Basic::Instance(), nullptr);
    ASSERT_EQ(ScenarioManager::Instance(), nullptr);
    MatchKeyDriver* driver = engine::SceneObject::Create("MatchKeyDriver")->AddComponent<MatchKeyDriver>();
    EXPECT_FALSE(driver->p_started());
    Step();
    EXPECT_FALSE(driver->p_started()) << "no match panels yet";

    engine::SceneObject::Create("Ingame_Basic")->AddComponent<Ingame_Basic>();
    // From here each obstacle is raised alone and removed before the next, so every refusal has a
    // single cause.
    QeTutorialManager::isTutorial = true;
    Step();
    EXPECT_FALSE(driver->p_started()) << "a tutorial runs";
    QeTutorialManager::isTutorial = false;

    ScenarioManager* scenario =
        engine::SceneObject::Create("ScenarioManager")->AddComponent<ScenarioManager>();
    ASSERT_EQ(ScenarioManager::Instance(), scenario);
    // The wait of 60000 ms far outlasts one step, so the scenario is still playing when the driver
    // looks.
    scenario->BindQueue(std::make_shared<Scenario::JobQueue>(R"(<contents><wait ms="60000"/></contents>)"));
    Step();
    EXPECT_FALSE(driver->p_started()) << "a scenario plays";
    scenario->Release();

    // Panels exist, the tutorial flag is off and the scenario is released, so this one step must
    // start the driver.
    Step();
    ASSERT_TRUE(driver->p_started());
    Ingame_StateMachine* machine = Ingame_StateMachine::Existing();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->p_currentState(), IngameState::BASIC);
    for (IngameState state :
         {IngameState::BASIC, IngameState::BATTLE, IngameState::RESULT, IngameState::ALIVE_LIST,
          IngameState::CHARACTER, IngameState::MINI_MAP, IngameState::CHAT})
        EXPECT_NE(machine->GetController(state), nullptr) << engine::Enum<IngameState>::Name(state);
    EXPECT_EQ(machine->GetController(IngameState::STANCE), nullptr) << "the stance has no controller";

    // Destroyed at once, so the check needs no further step. The machine itself outlives the
    // driver and only loses its controllers.
    engine::DestroyImmediate(driver->Owner());
    EXPECT_FALSE(machine->HasControllers()) << "the controllers go with the match screen";
}

} // namespace
