// The waiting room on its real template: what the room entry writes into it.
#include "lobby/room/QeUIL_GameWaiting.h"
#include "model/records/Character.h"

#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "lobby/room/RoomComponents.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "support/ResourceFixture.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Runs the real waiting room from the asset folder, with small made-up templates for the root, the
// global layer and the lobby scene around it.
class GameWaiting : public ResourceFixture
{
protected:
    // The order matters: managers are reset before anything uses them, component types are
    // registered before templates that name them are built, and the lobby scene is loaded before
    // its UI is created.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        ResetManagers();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        engine::ui::RegisterUIComponents();
        RegisterScreenComponents();
        RegisterRoomComponents();
        AddTemplate("UI_Root.prefab", {{"components", {{{"type", "UIRoot"}}}}});
        AddTemplate("UI_Global.prefab");
        AddTemplate("UIL_Lobby.prefab", {{"components", {{{"type", "QeUIScene"}}}}});
        Register();
        // The scenes load nothing. They exist so that the lobby's number can be loaded, and the
        // screen itself comes from CreateSceneUI.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
        // A step of zero seconds runs the scene change without moving the clock.
        Step(0.0);
        QeUIManager::Instance().CreateSceneUI();
        waiting = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
        ASSERT_NE(waiting, nullptr);
        auto me = std::make_shared<M::User>();
        // The local player is 42 and the listed players start at 100, so no card shows the local
        // player.
        me->userNum = 42;
        QePlayerInfo::Instance().UpdateUserData(me);
    }
    void TearDown() override
    {
        // The managers are reset again after the base is torn down, so their state does not reach
        // the next test.
        ResourceFixture::TearDown();
        ResetManagers();
    }
    static void ResetManagers()
    {
        QeGameManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }
    std::string Label(engine::SceneObject* root, const std::string& name) const
    {
        return root->FindDescendant(name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Gives a list even for a count of 0, which is not the same as std::nullopt, the "no list"
    // case. Players(3) holds 100 "P0", 101 "P1" and 102 "P2".
    static std::optional<std::vector<M::Character>> Players(int count)
    {
        std::vector<M::Character> players(static_cast<size_t>(count));
        for (int index = 0; index < count; ++index)
        {
            players[static_cast<size_t>(index)].userNum = 100 + index;
            players[static_cast<size_t>(index)].userNickname = "P" + std::to_string(index);
        }
        return players;
    }

    engine::ScopedFakeServices services;
    QeUIL_GameWaiting* waiting = nullptr;
};

TEST_F(GameWaiting, TheRoomKeepsEveryPlayerAndItsCardsShowAsManyAsTheyHold)
{
    waiting->SetPlayMode(PlayMode::HIDDEN);
    ASSERT_EQ(waiting->p_partNormal()->p_joinedUserItems().size(), 10u);
    ASSERT_EQ(waiting->p_partTeam()->p_joinedUserItems().size(), 6u);
    // Twelve players exceed the ten cards. Item_9 shows P9, while P10 and P11 have no card but
    // still count in the room.
    waiting->SetData_UserList(Players(12), 0, {}, {}, {});
    engine::SceneObject* list = waiting->p_partNormal()->Owner();
    EXPECT_EQ(Label(list->FindDescendant("Item_9"), "Label_UserName"), "P9");
    EXPECT_EQ(waiting->p_joinedUserCharacters().size(), 12u) << "the room keeps every player";
    EXPECT_TRUE(waiting->IsFullUser());

    // A shorter list later hides the cards it no longer fills; no list empties the room.
    waiting->SetData_UserList(Players(1), 0, {}, {}, {});
    EXPECT_EQ(Label(list->FindDescendant("Item_0"), "Label_UserName"), "P0");
    EXPECT_FALSE(list->FindDescendant("Item_1")->ActiveSelf());
    // The card is blanked as well as hidden, so an old name cannot reappear with it.
    EXPECT_EQ(Label(list->FindDescendant("Item_1"), "Label_UserName"), "");
    waiting->SetData_UserList(std::nullopt, 0, {}, {}, {});
    EXPECT_TRUE(waiting->p_joinedUserCharacters().empty());
    EXPECT_FALSE(list->FindDescendant("Item_0")->ActiveSelf());
}

TEST_F(GameWaiting, TheWaitStateRecordsWhenTheWaitStarted)
{
    // A negative time means that no wait has started yet.
    EXPECT_LT(waiting->p_waitStartTime(), 0.0);
    RunFor(2.0);
    waiting->p_waitRoomStatus(QeE_STATE::WAIT);
    const double started = waiting->p_waitStartTime();
    EXPECT_GE(started, 0.0);
    RunFor(1.0);
    waiting->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
    EXPECT_EQ(waiting->p_waitRoomStatus(), QeE_STATE::COUNT_DOWN);
    // The count-down must leave the start of the wait alone. An exact comparison is right here,
    // because the stored value should not have been written again.
    EXPECT_EQ(waiting->p_waitStartTime(), started);
}

} // namespace
