// The scripted game context: what a local match starts from before its scene loads one, and the
// one-area status a scenario sets.
#include "GameContextFixture.h"
#include "model/records/ActionResult.h"

#include <gtest/gtest.h>

namespace
{

using Varnholt::Model::FieldStatus;

using ScenarioGameContextTest = match_test::GameContextFixture;

TEST_F(ScenarioGameContextTest, StartsAsATutorialWithTheCampAloneAndRaisesNothing)
{
    auto bus = std::make_shared<IngameEventManager>();
    int raised = 0;
    auto onLists = bus->OnUpdateRestrictedField.Subscribe([&](const auto&, const auto&) { ++raised; });
    auto onField = bus->OnFieldUpdate.Subscribe([&] { ++raised; });
    auto onEnemies = bus->OnEnemyUpdated.Subscribe([&] { ++raised; });

    ScenarioGameContext game(bus);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(game.p_PlayMode(), PlayMode::TUTORIAL);
    EXPECT_EQ(game.gameStatus, IngameStatus::None);
    EXPECT_EQ(game.MaxMemoryItemCount(), 15);
    EXPECT_TRUE(game.actionResultStack.empty());
    EXPECT_EQ(game.GetAliveCount(), 0);
    EXPECT_TRUE(game.GetRestrictedFieldTypes().empty());
    // No map yet: of the areas only the POW camp, which every map lists.
    EXPECT_EQ(game.GetMapType(), MapType::NONE);
    ASSERT_NE(game.GetFieldData(23), nullptr);
    EXPECT_EQ(game.GetFieldData(23)->status, FieldStatus::Normal);
    EXPECT_EQ(game.GetFieldData(1), nullptr);

    // The scene's match information then overwrites mode, map and areas.
    game.Update(Solo(2));
    EXPECT_EQ(game.p_PlayMode(), PlayMode::NORMAL);
    EXPECT_EQ(game.GetMapType(), MapType::TARSK);
    EXPECT_NE(game.GetFieldData(1), nullptr);
}

TEST_F(ScenarioGameContextTest, SetsOneKnownAreasStatusWithoutAnEvent)
{
    Ingame::InitScenario();
    GameContext& game = Ingame::inst->game();
    game.Update(Solo(1));
    int fieldUpdates = 0;
    auto onField = Ingame::inst->eventManager().OnFieldUpdate.Subscribe([&] { ++fieldUpdates; });

    game.SetFieldInfo(2, static_cast<int32_t>(FieldStatus::Ban));
    EXPECT_EQ(StatusOf(2), FieldStatus::Ban);
    EXPECT_EQ(StatusOf(1), FieldStatus::Normal);
    // An area the information lacks is not made.
    game.SetFieldInfo(9, static_cast<int32_t>(FieldStatus::Ban));
    EXPECT_EQ(game.GetFieldData(9), nullptr);
    EXPECT_EQ(fieldUpdates, 0);

    // A server's match keeps the base form, which does nothing.
    Ingame::Init(Solo(1));
    Ingame::inst->game().SetFieldInfo(2, static_cast<int32_t>(FieldStatus::Ban));
    EXPECT_EQ(StatusOf(2), FieldStatus::Normal);
}

} // namespace
