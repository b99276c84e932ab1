// The waiting room's first form on its real template: what the room entry writes into it.
#include "lobby/room/QeUIL_GameWaiting.h"

#include "core/QeGameManager.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "lobby/room/RoomComponents.h"
#include "model/state/QePlayerInfo.h"
#include "support/ResourceFixture.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

class GameWaiting : public ResourceFixture
{
protected:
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
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
        Step(0.0);
        QeUIManager::Instance().CreateSceneUI();
        waiting = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
        ASSERT_NE(waiting, nullptr);
        auto me = std::make_shared<M::User>();
        me->userNum = 42;
        QePlayerInfo::Instance().UpdateUserData(me);
    }
    void TearDown() override
    {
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

TEST_F(GameWaiting, MorePlayersThanSlotsFillEverySlotAndAreLogged)
{
    waiting->SetData_UserList(Players(6), 0, {}, {}, {});
    engine::SceneObject* team = waiting->p_partTeam()->Owner();
    EXPECT_EQ(waiting->p_partTeam()->SlotCount(), 4u);
    EXPECT_EQ(Label(team, "Slot_3"), "P3");
    EXPECT_TRUE(logs->Contains("6 players for 4 slots"));
    EXPECT_EQ(waiting->p_users().size(), 6u) << "the room keeps every player";

    // A shorter list later empties the slots it no longer fills; no list empties the room.
    waiting->SetData_UserList(Players(1), 0, {}, {}, {});
    EXPECT_EQ(Label(team, "Slot_0"), "P0");
    EXPECT_EQ(Label(team, "Slot_1"), "");
    waiting->SetData_UserList(std::nullopt, 0, {}, {}, {});
    EXPECT_TRUE(waiting->p_users().empty());
    EXPECT_EQ(Label(team, "Slot_0"), "");
}

TEST_F(GameWaiting, TheWaitStateRecordsWhenTheWaitStarted)
{
    EXPECT_LT(waiting->p_waitStartTime(), 0.0);
    RunFor(2.0);
    waiting->p_waitRoomStatus(QeE_STATE::WAIT);
    const double started = waiting->p_waitStartTime();
    EXPECT_GE(started, 0.0);
    RunFor(1.0);
    waiting->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
    EXPECT_EQ(waiting->p_waitRoomStatus(), QeE_STATE::COUNT_DOWN);
    EXPECT_EQ(waiting->p_waitStartTime(), started);
}

} // namespace
