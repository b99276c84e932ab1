// The scene-change door when the match UI manager wakes: the match screen takes it away, the
// spectator screen and the prologue do not.
#include "../session/MatchStartFixture.h"

#include "match/hud/IngameUIManager.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_Door.h"

#include <gtest/gtest.h>

namespace
{

class IngameUIManagerDoor : public match_test::MatchStartFixture
{
protected:
    void SetUp() override
    {
        MatchStartFixture::SetUp();
        RegisterOverlayComponents();
        // A door without its animation: the scene switch shows nothing, the test shows it by hand.
        auto doors = std::make_shared<engine::MemoryAssetSource>("doors");
        doors->AddAsset("UIG_Door.prefab",
                        engine::ObjectTemplateFromJson(
                            "UIG_Door.prefab",
                            {{"name", "UIG_Door"}, {"active", false}, {"components", {{{"type", "QeUIG_Door"}}}}}));
        Resources().AddBundle(doors);
    }
};

TEST_F(IngameUIManagerDoor, TheManagerClosesTheDoorExceptOverTheSpectatorSceneAndThePrologue)
{
    struct Case
    {
        QeE_GAMESCENE_TYPE scene;
        bool doorStays;
    };
    const Case cases[] = {
        {QeE_GAMESCENE_TYPE::Ingame, false},
        {QeE_GAMESCENE_TYPE::Story, false},
        {QeE_GAMESCENE_TYPE::Observer, true},
        {QeE_GAMESCENE_TYPE::PrologueTutorial, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(c.scene)));
        EnterLobby();
        QeUIG_Door* door = QeUIManager::Instance().p_door();
        ASSERT_NE(door, nullptr);
        // The switch loads the scene behind the door once its delay has passed.
        QeGameManager::Instance().ChangeScene(c.scene);
        door->Owner()->SetActive(true);
        ASSERT_TRUE(RunUntil([&] { return IsLoaded(c.scene); }));
        Step(0.0);
        // Only the match scene's screen carries a manager; the others get one placed by hand.
        if (c.scene != QeE_GAMESCENE_TYPE::Ingame)
        {
            ASSERT_EQ(IngameUIManager::Instance(), nullptr);
            ASSERT_NE(QeUIManager::Instance().p_door(), nullptr);
            QeUIManager::Instance().p_door()->Owner()->SetActive(true);
            engine::SceneObject::Create("IngameUIManager")->AddComponent<IngameUIManager>();
        }
        ASSERT_NE(IngameUIManager::Instance(), nullptr);
        ASSERT_NE(QeUIManager::Instance().p_door(), nullptr);
        EXPECT_EQ(QeUIManager::Instance().p_door()->IsActiveDoor(), c.doorStays);
    }
}

} // namespace
