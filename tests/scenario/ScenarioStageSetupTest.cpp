/*
 * Checks what ScenarioStageSetup builds in a scene, using the templates of the source tree. Each
 * case puts the component on a root object, chooses its kind and runs frames, and the setup does
 * its work in those frames. The match kind fills the object named "Scenario"; the lobby kind makes
 * a manager of its own, in development builds only. The last case follows a listed scenario from
 * one scene to the next through ScenarioLoader and QePlayerInfo, which outlive the scene objects.
 */
#include "scenario/ScenarioStageSetup.h"

#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "match/scenario/ScenarioLoader.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "scenario/ScenarioComponents.h"
#include "scenario/JobQueue.h"
#include "scenario/ScenarioManager.h"
#include "scenario/ScreenCapture.h"
#include "scenario/UITexturePool.h"
#include "scenario/debug/ScenarioDebugger.h"
#include "scenario/debug/StroyDebugServer.h"
#include "scenario/methods/PresentationMethods.h"
#include "scenario/ui/DialogueWidgets.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{

// The shipped stage template on the match scene's "Scenario" object.
class ScenarioStageSetupTest : public engine::EngineFixture
{
protected:
    // Component types are registered and both bundles added before a case builds anything, because
    // templates name their components by type.
    void SetUp() override
    {
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterScenarioComponents();
        // The resource manager is one shared instance; the reset drops what an earlier test left
        // in it before the bundles are added.
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        for (const char* bundle : {"/assets", "/content/match"})
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        // By socket convention port 0 lets the system pick a free port, so a run does not depend
        // on DEBUG_PORT being free.
        StroyDebugServer::SetPort(0);
    }
    void TearDown() override
    {
        // The base teardown runs first, then the shared state is undone. The port is static and
        // would otherwise stay 0 for later tests in the same process.
        engine::EngineFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        StroyDebugServer::SetPort(StroyDebugServer::DEBUG_PORT);
    }
    engine::ScopedFakeServices services;
};

TEST_F(ScenarioStageSetupTest, TheMatchStageComesUnderTheScenarioObject)
{
    services.Device().SetDevelopmentBuild(true);
    engine::SceneObject* root = engine::SceneObject::Create("Ingame");
    // The kind is set before the first frame runs, so the setup already sees it when it starts
    // working.
    root->AddComponent<ScenarioStageSetup>()->kind = ScenarioStageSetup::Kind::Match;
    Step();
    EXPECT_EQ(Scenario::ScenarioManager::Instance(), nullptr) << "no layer yet: the setup waits";

    // Created a frame later than the setup, which must keep looking for the name and fill the
    // object within the next three frames.
    engine::SceneObject* scenario = engine::SceneObject::Create("Scenario", root);
    RunFrames(3);
    auto* manager = scenario->GetComponent<Scenario::ScenarioManager>();
    ASSERT_NE(manager, nullptr);
    // The paths start directly at "Scenario": the template's children hang there without the
    // template's own root in between.
    for (const char* path :
         {"Dialogue", "Conversation", "Choices/Select_03/Label_Name", "ImgPool", "ObjectPosition/Center",
          "ObjectPosition/Left", "ScenarioDebugger", "ScenarioTest"})
        EXPECT_NE(scenario->Find(path), nullptr) << path;
    EXPECT_EQ(scenario->Find("UIB_ScenarioStage"), nullptr) << "the template's holder is gone";
    EXPECT_NE(UITexturePool::Instance(), nullptr);
    EXPECT_NE(scenario->Find("ImgPool")->GetComponent<ScreenCapture>(), nullptr);
    // Comparing the pointers also checks the order of building: the widgets must be in place
    // before the manager starts, since its methods look them up then.
    EXPECT_EQ(Scenario::ScenarioMethods::Dialogue::Widget(),
              scenario->Find("Dialogue")->GetComponent<ScenarioUI::DialogueUI>())
        << "the dialogue method found its widget as the manager started";
    EXPECT_TRUE(
        scenario->Find("ScenarioDebugger")->GetComponent<ScenarioDebugger>()->p_server()->IsListening());
    EXPECT_FALSE(logs->Contains("no template"));

    // A dialogue runs on the shipped widgets.
    manager->BindQueue(
        std::make_shared<Scenario::JobQueue>(R"(<contents><dialogue name="Mira" text="Hello"/></contents>)"));
    // Gives the text time to appear in full. The dialogue is still playing afterwards, as it ends
    // by taps and not by time.
    RunFor(1.0);
    auto* text = scenario->Find("Dialogue/Scroll View/Label_Text")->GetComponent<engine::ui::UILabel>();
    EXPECT_EQ(text->Text(), "Hello");
    EXPECT_TRUE(manager->IsPlaying()) << "the dialogue waits for its taps";
}

TEST_F(ScenarioStageSetupTest, TheLobbyHoldsABareManagerOnlyInDevelopmentBuilds)
{
    for (const bool development : {false, true})
    {
        SCOPED_TRACE(development);
        // Each pass starts from an empty world, so that Instance() cannot return the manager of
        // the pass before.
        world.Reset();
        services.Device().SetDevelopmentBuild(development);
        engine::SceneObject* root = engine::SceneObject::Create("LobbyScene");
        root->AddComponent<ScenarioStageSetup>()->kind = ScenarioStageSetup::Kind::Lobby;
        RunFrames(2);
        // The build flag is itself the expected value: no manager for false, one for true.
        EXPECT_EQ(Scenario::ScenarioManager::Instance() != nullptr, development);
        EXPECT_EQ(root->Find("ScenarioManager/ScenarioDebugger") != nullptr, development);
    }
}

TEST_F(ScenarioStageSetupTest, ABareManagerNeitherStartsNorEmptiesTheListForTheNextScene)
{
    // A new player's opening leaves the first scripted match listed; the lobby's or the prologue's
    // interpreter must let it reach the next match scene.
    services.Device().SetDevelopmentBuild(true);
    // The loader is shared and this fixture does not clear it, so the case empties it here and
    // again at its end.
    ScenarioLoader::Clear();
    ScenarioLoader::Instance().AddScenario(
        Varnholt::Model::ScenarioInfo{"10101", {}, {}, {}, "<contents><end/></contents>"});
    QePlayerInfo::Instance().isNewUser = true;
    engine::SceneObject* root = engine::SceneObject::Create("PrologueTutorial");
    root->AddComponent<ScenarioStageSetup>()->kind = ScenarioStageSetup::Kind::Lobby;
    RunFrames(2);
    Scenario::ScenarioManager* bare = Scenario::ScenarioManager::Instance();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->p_bare());
    EXPECT_TRUE(bare->p_jobLines().empty()) << "the listed scenario is the next scene's";
    // The end of a bare manager leaves both the list and the isNewUser flag untouched, whereas an
    // ordinary manager's end uses up the flag.
    engine::Destroy(root);
    Step();
    EXPECT_EQ(ScenarioLoader::Instance().GetScenarioCount(), 1u);
    EXPECT_TRUE(QePlayerInfo::Instance().isNewUser) << "kept for the match scene's manager";

    // The match scene's manager starts it and, the player being new, keeps it for one more change.
    auto* match = engine::SceneObject::Create("Scenario")->AddComponent<Scenario::ScenarioManager>();
    EXPECT_EQ(match->p_jobLines().size(), 1u);
    // This is the ordinary end: the flag goes from true to false and the list is spared this once.
    // With the flag already false the list would be emptied.
    engine::Destroy(match->Owner());
    Step();
    EXPECT_EQ(ScenarioLoader::Instance().GetScenarioCount(), 1u);
    EXPECT_FALSE(QePlayerInfo::Instance().isNewUser);
    // The listed scenario and the player's state would otherwise reach later tests.
    ScenarioLoader::Clear();
    QePlayerInfo::ResetInstanceForTests();
}

} // namespace
