/*
 * Runs game scene changes with the screen framework connected to the game manager and checks when
 * the screens, popups and overlays are torn down. A battle scene waits for the door overlay, while
 * the start scene is entered at once. Each test begins on the quest screen with an open popup and
 * an empty journal, so the first entry shows what the scene change did first.
 */
#include "ui/screens/QeUISceneSwitch.h"

#include "ScreenFrameworkFixture.h"
#include "core/QeGlobalObject.h"
#include "tutorial/TutorialFrameHooks.h"
#include "ui/screens/OverlayComponents.h"

#include <gtest/gtest.h>

namespace
{
// The screen framework wired into the scene switch as at boot, with the real door overlay.
class SceneSwitchTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        // The component type is registered before the template that names it is added.
        RegisterOverlayComponents();
        AddTemplate("UIG_Door.prefab", {{"components", {{{"type", "QeUIG_Door"}}}}});
        tokens = ConnectScreenFramework();
        tokens.push_back(ConnectTutorialManager());
        auto* global = engine::SceneObject::Create("Global");
        global->AddComponent<QeGlobalObject>();
        Step();
        EnterLobby();
        UI().ChangeScene(QeE_UI_SCENE::L_Quest);
        Popups().p_notice<TestPopup>()->SetData();
        Journal().clear();
    }
    void TearDown() override
    {
        // The connections are dropped before the base class takes down what they call into.
        tokens.clear();
        ScreenFrameworkFixture::TearDown();
    }
    std::vector<engine::Subscription> tokens;
};

TEST_F(SceneSwitchTest, ABattleSceneIsEnteredBehindTheDoorAndTearsTheScreensDownAfterIt)
{
    ASSERT_NE(UI().GetGlobalUIBase(QeE_UI_SCENE::G_Door), nullptr);
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::Ingame);
    // At 0.9 seconds the door is still closing and nothing may have changed. The next 0.2 bring
    // the time to 1.1, by which the screens must be gone.
    RunFor(0.9);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Quest);
    EXPECT_TRUE(Popups().GetActivePopup());
    RunFor(0.2);
    EXPECT_EQ(Journal().front(), "UIL_Quest._CloseScene");
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::None);
    EXPECT_FALSE(Popups().GetActivePopup());
    EXPECT_EQ(UI().FindGlobalUI(QeE_UI_SCENE::G_MessageBox), nullptr);
    // The door has to survive the clearing, as it is still covering the change.
    EXPECT_NE(UI().FindGlobalUI(QeE_UI_SCENE::G_Door), nullptr);
    RunFrames(2);
    EXPECT_EQ(QeGameManager::Instance().p_currnetGameScene(), QeE_GAMESCENE_TYPE::Ingame);
}

TEST_F(SceneSwitchTest, TheStartSceneIsEnteredAtOnceAndTheFrameDrivesTheScreenManager)
{
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::StartScene);
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::None);
    EXPECT_EQ(Journal().front(), "UIL_Quest._CloseScene");
    EXPECT_TRUE(Popups().GetActivePopup()); // the popup cache is cleared before battles only

    const long long before = QeTutorialManager::Instance().UpdateCount();
    RunFrames(3);
    EXPECT_EQ(QeTutorialManager::Instance().UpdateCount(), before + 3);
}
} // namespace
