#include "engine/platform/FakeServices.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/state/AccountSeams.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{
namespace M = Varnholt::Model;
using std::chrono::minutes;

class TournamentManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QeTournamentManager::ResetInstanceForTests();
        services.WallClock().SetUtcNow(start);
    }
    void TearDown() override
    {
        QeTournamentManager::ResetInstanceForTests();
        AccountSeams::Reset();
    }
    // A running tournament of three stages of 10 minutes' entry and 20 minutes' play.
    static TournamentApi::TournamentSummary Summary(int32_t stage)
    {
        TournamentApi::TournamentSummary summary;
        summary.tournament = TournamentApi::Tournament{M::TournamentMode::BETA1, start};
        summary.stage = stage;
        summary.modeSetting = TournamentApi::TournamentModeSetting{10, 20, 3};
        return summary;
    }
    QeTournamentManager& Manager() { return QeTournamentManager::Instance(); }

    static inline const engine::json::Instant start = std::chrono::sys_days{std::chrono::year{2026} / 5 / 2};
    engine::ScopedFakeServices services;
};

TEST_F(TournamentManagerTest, StagesFollowTheStartAndTheDurations)
{
    Manager().p_summary(Summary(2));
    EXPECT_EQ(Manager().p_startDtm(), start) << "the summary's start is taken";
    EXPECT_EQ(Manager().GetStageTotalTime(), 30);
    EXPECT_EQ(Manager().GetStageStartTime(2), start + minutes(30));
    EXPECT_EQ(Manager().GetStageEnterDeadLine(2), start + minutes(40));

    services.WallClock().SetUtcNow(start + minutes(35));
    EXPECT_FALSE(Manager().IsEnd());
    EXPECT_TRUE(Manager().IsCanEnter());
    EXPECT_EQ(Manager().GetRemainTimeToString_For_EnterDeadLine(true), "05:00");
    EXPECT_EQ(Manager().GetRemainTimeForOpen(), std::chrono::hours(999));
    services.WallClock().SetUtcNow(start + minutes(45));
    EXPECT_FALSE(Manager().IsCanEnter());
    EXPECT_EQ(Manager().GetRemainTimeToString_For_EnterDeadLine(true), "00:00") << "closed: nothing left";
}

TEST_F(TournamentManagerTest, WhatCountsAsEnded)
{
    EXPECT_TRUE(Manager().IsEnd()) << "no summary yet";
    EXPECT_TRUE(Manager().IsFinalStage(2)) << "without a summary the second stage is the last";
    EXPECT_FALSE(Manager().IsFinalStage());

    struct Case
    {
        const char* name;
        TournamentApi::TournamentSummary summary;
        bool ended;
    };
    TournamentApi::TournamentSummary noTournament = Summary(1);
    noTournament.tournament.reset();
    for (const Case& c : {Case{"stage 0", Summary(0), true}, Case{"no tournament", noTournament, true},
                          Case{"running", Summary(1), false}})
    {
        Manager().p_summary(c.summary);
        EXPECT_EQ(Manager().IsEnd(), c.ended) << c.name;
    }
    // A start still ahead: ended, and the time to the opening counts down to it.
    Manager().p_summary(Summary(1));
    Manager().p_startDtm(start + minutes(90));
    EXPECT_TRUE(Manager().IsEnd());
    EXPECT_EQ(Manager().GetRemainTimeForOpen(), minutes(90));

    Manager().p_summary(Summary(3));
    EXPECT_TRUE(Manager().IsFinalStage());
    EXPECT_TRUE(Manager().IsFinalStage(3));
    EXPECT_FALSE(Manager().IsFinalStage(2));
}

TEST_F(TournamentManagerTest, TheChoiceYieldsToThePlayersEntryOnceTakingPart)
{
    Manager().p_selectedMode(QeE_TOURNAMENT_MODE::Mage);
    Manager().p_selectedLeagueBorder(M::LeagueBorder::WOLF);
    TournamentApi::TournamentSummary summary = Summary(1);
    // One stage-1 entry without a ranking: not taking part yet.
    summary.userEntryList = std::vector<M::TournamentEntry>{{1, 0, M::LeagueBorder::LION, 2}};
    Manager().p_summary(summary);
    EXPECT_EQ(Manager().p_selectedMode(), QeE_TOURNAMENT_MODE::Mage);
    EXPECT_EQ(Manager().p_selectedLeagueBorder(), M::LeagueBorder::WOLF);

    summary.userEntryList = std::vector<M::TournamentEntry>{{1, 2, M::LeagueBorder::LION, 2}};
    Manager().p_summary(summary);
    EXPECT_EQ(Manager().p_selectedMode(), QeE_TOURNAMENT_MODE::Hunter);
    EXPECT_EQ(Manager().p_selectedLeagueBorder(), M::LeagueBorder::LION);
    summary.userEntryList = std::vector<M::TournamentEntry>{{1, 2, M::LeagueBorder::LION, 9}};
    Manager().p_summary(summary);
    EXPECT_EQ(Manager().p_selectedMode(), QeE_TOURNAMENT_MODE::None) << "a number that is no mode";
}

TEST_F(TournamentManagerTest, StartTimesOfOtherAnswersReachTheManager)
{
    QeTournamentManager::InstallAccountSeam();
    AccountSeams::Tournament().SetStartDtm(start + minutes(5));
    EXPECT_EQ(Manager().p_startDtm(), start + minutes(5));
    AccountSeams::Tournament().SetStartDtm(std::nullopt);
    EXPECT_EQ(Manager().p_startDtm(), start + minutes(5)) << "an answer without the date hands on none";
}
} // namespace
