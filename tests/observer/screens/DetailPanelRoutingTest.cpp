// The one-player view from its template (content/observer/UI/UIO_Detail) against an observer
// session: the replayed actions it routes to the stage and the panel, the field effect of the
// watched player's area, and another player watched from the icon row.
#include "../session/SpectatorFixture.h"
#include "app/ClientComponents.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/IngameSkinRenderer.h"
#include "observer/EnemyPlayerRenderer.h"
#include "observer/PlayerMessageBox.h"
#include "observer/TargetPlayerActionUI.h"
#include "observer/TargetPlayerRenderer.h"
#include "observer/screens/DetailStage.h"
#include "observer/screens/OnePlayerPanel.h"
#include "observer/screens/WatchedPlayerPanel.h"
#include "observer/screens/WatchedStatusIcon.h"
#include "observer/screens/WatchedStatusIconPanel.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>

namespace
{

using namespace observer_test;
using nlohmann::json;
using Type = S::BattleActionType;

class DetailPanelRoutingTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        UseSpectatorTables();
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        for (const char* bundle : {"/content/match", "/content/observer"})
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        RegisterClientComponents();
        Spectator::Update(StartData(ThreePlayers()), false);
        screen = engine::SceneObject::Create("Screen");
        auto layout = QeResourceManager::Instance().LoadPrefab("UIO_Detail", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr);
        detail = layout->Instantiate(screen)->GetComponent<SpectatorDetailPanel>();
        ASSERT_NE(detail, nullptr);
        Step(0.0);
        detail->open();
        RunFor(0.3);
        ASSERT_NE(detail->p_center(), nullptr);
        ASSERT_NE(detail->p_playerUI(), nullptr);
        target = detail->p_center()->p_target();
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override
    {
        engine::Destroy(screen);
        Step(0.0);
        Spectator::Destroy();
        DropSpectatorTables();
        LocalizationDB::ResetForTests();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        engine::EngineFixture::TearDown();
    }
    static SpectatorContext& Context() { return Spectator::inst->context(); }
    // Through the context, as the replay queue hands it on: the hub's log event reaches the panel.
    static void Replay(const json& wire) { Context().UpdateStatus(Action(wire)); }
    PlayerMessageBox* Box() const
    {
        return dynamic_cast<TargetPlayerActionUI*>(target->actionUI.Get())->messageBox.Get();
    }

    engine::SceneObject* screen = nullptr;
    SpectatorDetailPanel* detail = nullptr;
    TargetPlayerRenderer* target = nullptr;
};

TEST_F(DetailPanelRoutingTest, TheWatchedPlayersActionsReachTheStageAndOthersKillsLeaveItAlone)
{
    EXPECT_EQ(detail->p_center()->p_targetUserNum(), 11);
    // Hacking and an unknown item shown in the message box; a weapon used shows nothing.
    Replay({{"at", static_cast<int>(Type::HACKING)}, {"a", {{"unm", 11}}}});
    EXPECT_TRUE(Box()->p_isOpened());
    Box()->Close();
    Replay({{"at", static_cast<int>(Type::ITEM_USE)}, {"a", {{"unm", 11}}}, {"po", "99999"}});
    EXPECT_TRUE(Box()->p_isOpened()) << "an unknown code is the table's empty MISC item";
    Box()->Close();
    Replay({{"at", static_cast<int>(Type::ITEM_USE)}, {"a", {{"unm", 12}}}, {"po", "61001"}});
    EXPECT_FALSE(Box()->p_isOpened()) << "another player's item use";

    // Birch dies on its own: Ash's figure stays as it is.
    Replay({{"at", static_cast<int>(Type::KILL_CHARACTER)}, {"a", {{"unm", 12}}}});
    EXPECT_FALSE(target->skinRenderer->IsGrayScale());
    // Ash is killed: the figure turns grey.
    Replay({{"at", static_cast<int>(Type::KILL_CHARACTER)}, {"a", {{"unm", 13}}}, {"t", {{{"unm", 11}}}}});
    EXPECT_TRUE(target->skinRenderer->IsGrayScale());
}

TEST_F(DetailPanelRoutingTest, AFieldEffectInTheWatchedAreaAddsItsIconAndAnotherPlayerWatchedRebuildsThePanel)
{
    Replay({{"at", static_cast<int>(Type::FIELD_EFFECT)},
            {"a", {{"unm", 12}}},
            {"f", 3},
            {"si", 2501},
            {"po", "6"}});
    RunFor(0.1);
    SpectatorStatusIconPanel* icons = detail->p_playerUI()->p_statusIconPanel();
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->FieldIcons().size(), 1u) << "area 3 is the watched player's";
    EXPECT_EQ(icons->FieldIcons().front()->p_skillId(), 10008);

    // The icon row's tap watches Cedar: the panel and the target figure follow.
    ASSERT_TRUE(Context().ChangeTarget(13, true));
    RunFor(0.1);
    EXPECT_EQ(detail->p_playerUI()->p_currentTargetNum(), 13);
    EXPECT_EQ(detail->p_center()->p_targetUserNum(), 13);
    EXPECT_TRUE(icons->FieldIcons().empty()) << "Cedar's area has no field effect";
}

} // namespace
