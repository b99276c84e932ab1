/*
 * Checks the life of the match root, the static shared pointer Ingame::inst, from Init through
 * Update to Destroy. The play mode given to Init decides which game and player contexts the root
 * builds, and the root also owns the event bus they use. Update keeps those objects and refreshes
 * them, while another Init puts a new root in place. A scenario root is built first and
 * initialised by a separate call.
 */
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/IngameProgress.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "match/state/TeamPlayerContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace
{

class IngameRoot : public engine::EngineFixture
{
protected:
    // The root is static and would live on into the next test, so it is dropped before the
    // engine's own teardown.
    void TearDown() override
    {
        Ingame::inst.reset();
        EngineFixture::TearDown();
    }
    static Varnholt::Model::MyInfoData Data(PlayMode mode)
    {
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        return data;
    }
};

TEST_F(IngameRoot, TeamModesBuildTeamContextsAndOtherModesPlainOnes)
{
    struct Case
    {
        PlayMode mode;
        bool team;
    };
    for (const Case& c : {Case{PlayMode::TEAM, true}, Case{PlayMode::TEAM_PRIVATE, true}, Case{PlayMode::NORMAL, false},
                          Case{PlayMode::RANK, false}, Case{PlayMode::TUTORIAL, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each pass replaces the root of the pass before, so references into it must be taken
        // afresh.
        Ingame::Init(Data(c.mode));
        ASSERT_NE(Ingame::inst, nullptr);
        const Ingame& root = *Ingame::inst;
        EXPECT_EQ(dynamic_cast<const TeamGameContext*>(&root.game()) != nullptr, c.team);
        EXPECT_EQ(dynamic_cast<const TeamPlayerContext*>(&root.player()) != nullptr, c.team);
        EXPECT_EQ(root.game().gameStatus, IngameStatus::None);
        EXPECT_EQ(root.game().p_PlayMode(), c.mode);
        EXPECT_TRUE(root.player().p_isInitialized());
        EXPECT_FALSE(root.p_isScenario());
        // Both contexts stand on the root's bus.
        EXPECT_EQ(&root.game().p_eventManager(), &root.eventManager());
    }
}

TEST_F(IngameRoot, ARejoinRefreshesTheSameRootAndANewMatchReplacesIt)
{
    Ingame::Init(Data(PlayMode::NORMAL));
    // This copy keeps the old root alive past the second Init, so the new root cannot get the same
    // address and the final comparison means something.
    std::shared_ptr<Ingame> first = Ingame::inst;
    IngameEventManager* bus = &first->eventManager();
    PlayerContext* player = &first->player();
    first->Update(Data(PlayMode::RANK));
    EXPECT_EQ(Ingame::inst, first);
    EXPECT_EQ(&Ingame::inst->eventManager(), bus);
    EXPECT_EQ(&Ingame::inst->player(), player);
    // Init itself does not count as an update.
    EXPECT_EQ(player->p_updateCount(), 1);
    EXPECT_EQ(first->game().p_PlayMode(), PlayMode::RANK);

    Ingame::Init(Data(PlayMode::NORMAL));
    EXPECT_NE(Ingame::inst, first);
}

TEST_F(IngameRoot, ScriptedPlayWaitsForItsOwnInit)
{
    Ingame::InitScenario();
    ASSERT_NE(Ingame::inst, nullptr);
    EXPECT_TRUE(Ingame::inst->p_isScenario());
    EXPECT_NE(dynamic_cast<ScenarioGameContext*>(&Ingame::inst->game()), nullptr);
    EXPECT_NE(dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player()), nullptr);
    EXPECT_FALSE(Ingame::inst->player().p_isInitialized());
    // The member Init, unlike the static one with data, works on the root that already exists.
    Ingame::inst->Init();
    EXPECT_TRUE(Ingame::inst->player().p_isInitialized());
}

TEST_F(IngameRoot, DestroyLeavesNoRootAndNoTickObject)
{
    Ingame::Init(Data(PlayMode::NORMAL));
    ASSERT_NE(IngameProgress::Instance(), nullptr);
    // Replacing the root keeps the tick object.
    Ingame::Init(Data(PlayMode::NORMAL));
    // Existing only looks, whereas Instance may create the object and so could not show that it is
    // gone.
    EXPECT_NE(IngameProgress::Existing(), nullptr);
    Ingame::Destroy();
    EXPECT_EQ(Ingame::inst, nullptr);
    EXPECT_EQ(IngameProgress::Existing(), nullptr);
    // Destroying with no root left must be harmless.
    Ingame::Destroy();
}

} // namespace
