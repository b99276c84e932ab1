/*
 * Plays a scripted solo match in which a search ends on a trap, and follows the damage from the
 * server's answer to the number on the screen. The test waits in order for the trap to start, for
 * the hit number to show, and for the trap to end.
 */
#include "../../session/MatchRoadFixture.h"
#include "engine/ui/UIDump.h"
#include "match/Ingame.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/effects/DamageEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/IngameServerInfo.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

namespace M = Varnholt::Model;

// A solo match against the test server whose search steps on a trap: the match screen's effect
// layer plays the trap with the damage taken on its number.
class EffectsOnTheRoad : public match_test::MatchRoadFixture
{
};

TEST_F(EffectsOnTheRoad, ATrapShowsItsDamageNumberOnTheMatchScreen)
{
    UseScenario("solo-search-trap.json");
    ASSERT_NO_FATAL_FAILURE(JoinSoloMatch("seat-trap"));

    EffectManager* effects = EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(DamageEffect::Instance(), nullptr) << "the damage numbers are part of the match screen";
    ASSERT_NE(effects->mono(), nullptr);
    SearchManager* search = SearchManager::Instance();
    ASSERT_NE(search, nullptr);
    search->Search();
    ASSERT_TRUE(PlayUntil([&] { return effects->IsPlayingTrap(); })) << AllLogs();
    ASSERT_TRUE(PlayUntil([] { return DamageEffect::Instance()->p_hitShowing(); })) << AllLogs();
    // Gives the label a moment before the dump is taken; the number is visible only for a limited
    // time, so the wait stays short.
    RunFor(0.1);
    const std::string dump = engine::ui::DumpUI({.under = effects->Owner()});
    EXPECT_NE(dump.find("DamageEffect/Hit/Label"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"-12\""), std::string::npos) << dump;
    ASSERT_TRUE(PlayUntil([&] { return !effects->IsPlayingTrap(); })) << AllLogs();
    // The same 12 that the label showed with its minus sign; the layer still holds it after the
    // trap has ended.
    EXPECT_EQ(effects->p_trapDamage(), 12);
}

} // namespace
