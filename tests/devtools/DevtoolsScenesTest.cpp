// The tool and test scenes as a developer's run loads them: registered after the game's own scenes,
// each built from its layout template with its script, and a missing layout only logged.
#include "devtools/DevtoolsScenes.h"

#include "../ui/kit/KitListFixture.h"
#include "devtools/DevtoolsComponents.h"
#include "devtools/testscenes/SoundTest.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "ui/kit/KitComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

class DevtoolsScenesTest : public KitListFixture
{
protected:
    void SetUp() override
    {
        KitListFixture::SetUp();
        UseShippedTemplates();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterDevtoolsComponents();
    }
};

TEST_F(DevtoolsScenesTest, EachSceneIsRegisteredAfterTheGamesOwnAndBuiltFromItsLayout)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/DevTools/Scene_SoundTest.prefab");
    AddTemplate("Scene_SoundTest.prefab", nlohmann::json::parse(in));
    Register();
    RegisterDevtoolsScenes();
    RegisterDevtoolsScenes();
    for (int index = 7; index <= 14; ++index)
        EXPECT_TRUE(engine::SceneManager::HasScene(index)) << index;
    EXPECT_FALSE(engine::SceneManager::HasScene(6)) << "the game's own scenes are not these";
    EXPECT_EQ(DevtoolsSceneTemplate(QeE_DEVTOOLS_SCENE::SoundTest), "Scene_SoundTest");

    engine::SceneManager::LoadScene(static_cast<int>(QeE_DEVTOOLS_SCENE::SoundTest));
    Step();
    Step();
    engine::SceneObject* layout = engine::FindActiveObject("Scene_SoundTest");
    ASSERT_NE(layout, nullptr) << logs->Text();
    EXPECT_NE(layout->GetComponent<SoundTest>(), nullptr);

    // A scene whose layout the bundles lack is its root alone, and says so.
    engine::SceneManager::LoadScene(static_cast<int>(QeE_DEVTOOLS_SCENE::MotionTest));
    Step();
    Step();
    EXPECT_TRUE(logs->Contains("no layout template Scene_MotionTest"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), static_cast<int>(QeE_DEVTOOLS_SCENE::MotionTest));
}

} // namespace
