/*
 * Drives the overlays for promotion, demotion and entry into placement on a simulated clock and
 * checks what they show, sound and leave behind. Each test first runs PlayLeagueStep, which builds
 * the screens, opens the result and plays the rewards up to the league step, where the clock is
 * set to zero. PlayTo then advances frame by frame to absolute times on that clock, and the checks
 * mostly sit just before and just after a moment such as the automatic close. The overlay
 * counters, the sound log and the result screen's flags tell whether a close ran once, twice or
 * not yet.
 */
#include "ResultScreenFixture.h"

#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "model/records/LeagueExtension.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using namespace result_test;
using Tier = Ingame_Result::Result_TierState;

// The overlays after a ranked result: the result screen's league step plays them once its
// reward sequence has ended.
class RankEffectsTest : public ResultScreenFixture
{
protected:
    // The account already holds the league after the match; the tier state is the left column's.
    void PlayLeagueStep(M::League league, Tier tier)
    {
        // The account's league has to be in place before the screens are made and the result is
        // set; the result below carries the same league.
        user->league = league;
        MakeScreens(PlayMode::RANK);
        M::BattleResult result;
        result.rank = result.showRank = 2;
        result.afterLeague = league;
        screen->SetResult(result);
        screen->ResultTierState(tier);
        // Entering the placement uses the promotion's flag and overlay, so both tiers set
        // IsRankUp; only a demotion sets the other flag.
        if (tier == Tier::RANKUP || tier == Tier::ENTERASSIGN)
            screen->IsRankUp(true);
        if (tier == Tier::RANKDOWN)
            screen->IsRankDown(true);
        // Emptied before the screen opens, so Played() reports only effects started by this run,
        // even when one test runs the step twice.
        sound->ClearLog();
        screen->open();
        screen->Show();
        PlayRewards();
        // The rewards have already used up frames. Zeroing here makes PlayTo times count from the
        // league step.
        elapsed = 0.0;
    }
    // Frames of 1/64 s up to `seconds` after the league step began.
    void PlayTo(double seconds)
    {
        // The half step stops at the frame nearest to the target: 1.05 s is 67.2 frames, so it
        // ends on frame 67 at 1.046875 s. The target is a time on the clock and not a duration, so
        // a target already passed runs no frame.
        while (elapsed + kStep / 2 < seconds)
        {
            Step(kStep);
            elapsed += kStep;
        }
    }
    bool Played(QeE_SOUND_FX_TYPE effect) const
    {
        const std::vector<QeE_SOUND_FX_TYPE> started = sound->StartedEffects();
        return std::find(started.begin(), started.end(), effect) != started.end();
    }
    engine::SceneObject* UpPart(const char* path) const { return rankUp->Owner()->Find(path); }
    engine::SceneObject* DownPart(const char* path) const { return rankDown->Owner()->Find(path); }
    static std::string SpriteOf(engine::SceneObject* part)
    {
        return part->GetComponent<engine::ui::UISprite>()->SpriteName();
    }

    // A power of two, so the sum of the steps is exact in binary and long runs don't drift off the
    // frame grid.
    static constexpr double kStep = 1.0 / 64.0;
    double elapsed = 0.0;
};

TEST_F(RankEffectsTest, APromotionCallsTheLeagueShowsTheConfirmAndClosesItselfOnTime)
{
    PlayLeagueStep(M::League::RABBIT2, Tier::RANKUP);
    EXPECT_EQ(rankUp->Alpha(), 1.0f);
    EXPECT_TRUE(Played(QeE_SOUND_FX_TYPE::RESULT_LEAGUE_UP));
    EXPECT_EQ(SpriteOf(UpPart("Icon")), M::LeagueExtension::GetIconName(M::League::RABBIT2));
    EXPECT_TRUE(UpPart("Icon/Level")->ActiveSelf());
    EXPECT_TRUE(UpPart("Wing")->ActiveSelf());
    const LeagueData* row = GameDB::league->Find(M::League::RABBIT2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UpPart("Desc")->GetComponent<engine::ui::UILabel>()->Text(),
              LocalizationDB::StringFormat("{0}리그로 승급하셨습니다!", row->name()));
    EXPECT_FALSE(ButtonsEnabled()) << "the buttons wait for the overlay";

    // The checks come in pairs 0.05 s either side of a moment, about three frames: the ready sound
    // at 1.1 s, the confirm at 3.1 s and the automatic close at 9.1 s.
    PlayTo(1.05);
    EXPECT_FALSE(Played(QeE_SOUND_FX_TYPE::WAITROOM_READY_RABBIT));
    PlayTo(1.15);
    EXPECT_TRUE(Played(QeE_SOUND_FX_TYPE::WAITROOM_READY_RABBIT));
    PlayTo(3.05);
    EXPECT_FALSE(UpPart("Confirm")->ActiveSelf());
    PlayTo(3.15);
    EXPECT_TRUE(UpPart("Confirm")->ActiveSelf());
    PlayTo(9.05);
    EXPECT_EQ(rankUp->p_closeCount(), 0);
    PlayTo(9.15);
    EXPECT_EQ(rankUp->p_closeCount(), 1);
    // The close hides the confirm and the backdrop at once, but the overlay itself stays opaque
    // until the icon has landed.
    EXPECT_FALSE(UpPart("Confirm")->ActiveSelf());
    EXPECT_FALSE(UpPart("Back")->ActiveSelf());
    EXPECT_EQ(rankUp->Alpha(), 1.0f) << "the icon is still flying";

    PlayTo(10.3);
    EXPECT_EQ(rankUp->p_flightEndCount(), 1);
    EXPECT_EQ(rankUp->Alpha(), 0.0f);
    // The icon has to end on the target, with a small tolerance for the float arithmetic of the
    // flight.
    EXPECT_LT((UpPart("Icon")->Position() - UpPart("Target")->Position()).Length(), 0.01f);
    // Landing is what releases the screen: the tier state returns to normal, the promotion flag
    // drops and the buttons work again.
    EXPECT_EQ(screen->ResultTierState(), Tier::NORMAL);
    EXPECT_FALSE(screen->IsRankUp());
    EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(RankEffectsTest, AConfirmJustBeforeTheAutomaticCloseRunsTheCloseTwice)
{
    PlayLeagueStep(M::League::HORSE4, Tier::RANKUP);
    // Only 0.6 s before the automatic close, which is less than the flight takes, so both closes
    // run and each one's flight end is counted.
    PlayTo(8.5);
    rankUp->OnClickCloseRankUpEffect();
    PlayTo(9.2);
    EXPECT_EQ(rankUp->p_closeCount(), 2) << "the icon was still flying at 9.1 s";
    PlayTo(11.0);
    EXPECT_EQ(rankUp->p_flightEndCount(), 2);
    EXPECT_EQ(rankUp->Alpha(), 0.0f);
    EXPECT_EQ(screen->ResultTierState(), Tier::NORMAL);

    // An earlier confirm has ended the flight before the automatic close, which then does nothing.
    PlayLeagueStep(M::League::HORSE4, Tier::RANKUP);
    // Just after the confirm appears at 3.1 s, which leaves the flight almost 6 s to finish before
    // 9.1 s.
    PlayTo(3.2);
    rankUp->OnClickCloseRankUpEffect();
    PlayTo(10.0);
    EXPECT_EQ(rankUp->p_closeCount(), 1);
    EXPECT_EQ(rankUp->p_flightEndCount(), 1);
}

TEST_F(RankEffectsTest, EnteringThePlacementShowsNoLeagueAndLeavesTheColumnInPlacement)
{
    PlayLeagueStep(M::League::FOX5, Tier::ENTERASSIGN);
    // The account holds FOX5, yet the icon is the one for NONE and the level is hidden, so the
    // overlay doesn't give the league away.
    EXPECT_EQ(SpriteOf(UpPart("Icon")), M::LeagueExtension::GetIconName(M::League::NONE));
    EXPECT_FALSE(UpPart("Icon/Level")->ActiveSelf());
    EXPECT_EQ(UpPart("Desc")->GetComponent<engine::ui::UILabel>()->Text(),
              LocalizationDB::Dynamic("Promotion_Carnovire_league"));
    PlayTo(3.2);
    rankUp->OnClickCloseRankUpEffect();
    // The flight started by hand at 3.2 s is over within 1.2 s.
    PlayTo(4.4);
    EXPECT_EQ(rankUp->Alpha(), 0.0f);
    EXPECT_EQ(screen->ResultTierState(), Tier::NORMAL);
    EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(RankEffectsTest, ADemotionShowsTheLeagueAboveDropsInAndClosesItself)
{
    // Two tiers down from HORSE4: the old icon is still the league just above the new one.
    PlayLeagueStep(M::League::RABBIT1, Tier::RANKDOWN);
    EXPECT_EQ(rankDown->Alpha(), 1.0f);
    EXPECT_EQ(rankDown->p_after(), M::League::RABBIT1);
    EXPECT_EQ(rankDown->p_before(), M::LeagueExtension::NextLeague(M::League::RABBIT1));
    EXPECT_EQ(SpriteOf(DownPart("Before")), M::LeagueExtension::GetIconName(rankDown->p_before()));
    EXPECT_EQ(SpriteOf(DownPart("After")), M::LeagueExtension::GetIconName(M::League::RABBIT1));
    const LeagueData* row = GameDB::league->Find(M::League::RABBIT1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(DownPart("Desc")->GetComponent<engine::ui::UILabel>()->Text(),
              LocalizationDB::StringFormat("{0}리그로 강등되었습니다!", row->name()));
    // The new league waits above while the old one still sits at rest; the two swap places only
    // later.
    EXPECT_FLOAT_EQ(DownPart("After")->LocalPosition().y, RankDownEffect::kAboveY);

    PlayTo(1.45);
    EXPECT_FLOAT_EQ(DownPart("Before")->LocalPosition().y, RankDownEffect::kRestY);
    PlayTo(1.9);
    EXPECT_TRUE(Played(QeE_SOUND_FX_TYPE::UPGRADE_FAIL));
    EXPECT_TRUE(DownPart("Confirm")->ActiveSelf());
    EXPECT_FALSE(ButtonsEnabled());
    // The old league leaves after a short delay of its own.
    PlayTo(2.05);
    EXPECT_NEAR(DownPart("Before")->LocalPosition().y, RankDownEffect::kBelowY, 0.01f);

    // The shake lasts 3 s from the arrival at 1.8 s; then the overlay closes by itself.
    PlayTo(4.7);
    // Arrival at 1.8 s plus 3 s of shaking puts the close at 4.8 s, between these two checks.
    EXPECT_EQ(rankDown->p_closeCount(), 0);
    PlayTo(4.95);
    EXPECT_EQ(rankDown->p_closeCount(), 1);
    PlayTo(6.1);
    EXPECT_EQ(rankDown->Alpha(), 0.0f);
    EXPECT_FALSE(screen->IsRankDown());
    EXPECT_EQ(screen->ResultTierState(), Tier::RANKDOWN) << "the demotion leaves the tier state";
    EXPECT_TRUE(ButtonsEnabled());
}

TEST_F(RankEffectsTest, ADemotionConfirmedDuringTheShakeClosesOnce)
{
    PlayLeagueStep(M::League::BUFFALO3, Tier::RANKDOWN);
    PlayTo(2.5);
    ASSERT_TRUE(DownPart("Confirm")->ActiveSelf());
    rankDown->OnClickCloseRankDownEffect();
    EXPECT_FALSE(DownPart("Confirm")->ActiveSelf());
    EXPECT_FALSE(DownPart("Before")->ActiveSelf());
    // Far beyond 4.8 s, so a second close by the shake's own end would show up in the count.
    PlayTo(8.0);
    EXPECT_EQ(rankDown->p_closeCount(), 1);
    EXPECT_EQ(rankDown->p_flightEndCount(), 1);
    EXPECT_EQ(rankDown->Alpha(), 0.0f);
    EXPECT_LT((DownPart("After")->Position() - DownPart("Target")->Position()).Length(), 0.01f);
}

TEST_F(RankEffectsTest, TheTopLeagueDemotesFromItself)
{
    // The league above is capped at the top one.
    PlayLeagueStep(M::League::DRAGON1, Tier::RANKDOWN);
    EXPECT_EQ(rankDown->p_before(), M::League::DRAGON1);
}

} // namespace
