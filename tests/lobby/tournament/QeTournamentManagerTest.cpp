/*
 * Drives the tournament manager from hand-built summaries and a fake wall clock, without a server,
 * and checks what it derives from them: stage times, entry windows, the player's standing and
 * choice, and the weekend prices. Setting a summary also takes over its start, and the time
 * questions then compare that start with the clock, so a test sets both before it asks. With 10
 * minutes of entry and 20 of play a stage lasts 30, so stage 2 starts at minute 30, closes its
 * entry at 40 and ends at 60. The manager and the account seam are shared state and are undone
 * after each test.
 */
#include "lobby/tournament/QeTournamentManager.h"

#include "core/QeTimer.h"
#include "data/lookups/QeTournamentModeLookups.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/UIBasicSprite.h"
#include "model/TextRows.h"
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
        // The clock begins at the tournament's start, so the minutes named in the tests count from
        // there.
        services.WallClock().SetUtcNow(start);
    }
    void TearDown() override
    {
        QeTournamentManager::ResetInstanceForTests();
        // A seam left installed would reach the next test, and the price check that expects no
        // lobby manager behind it could not rely on that.
        AccountSeams::Reset();
    }
    // A running tournament of three stages of 10 minutes' entry and 20 minutes' play.
    static TournamentApi::TournamentSummary Summary(int32_t stage)
    {
        TournamentApi::TournamentSummary summary;
        summary.tournament = TournamentApi::Tournament{M::TournamentMode::BETA1, start};
        // The stage is only what the summary claims. The start stays the same for each stage, so a
        // test has to move the clock itself to a minute that fits.
        summary.stage = stage;
        summary.modeSetting = TournamentApi::TournamentModeSetting{10, 20, 3};
        return summary;
    }
    QeTournamentManager& Manager() { return QeTournamentManager::Instance(); }

    // Midnight UTC on a Saturday. It is static because the static Summary uses it too.
    static inline const engine::json::Instant start = std::chrono::sys_days{std::chrono::year{2026} / 5 / 2};
    // As a member it is built before SetUp and destroyed after TearDown, so the fake clock is
    // there for both.
    engine::ScopedFakeServices services;
};

TEST_F(TournamentManagerTest, StagesFollowTheStartAndTheDurations)
{
    Manager().p_summary(Summary(2));
    EXPECT_EQ(Manager().p_startDtm(), start) << "the summary's start is taken";
    EXPECT_EQ(Manager().GetStageTotalTime(), 30);
    // One full stage lies before stage 2: (2 - 1) * 30 = 30 minutes. The deadline adds the 10
    // minutes of entry, which makes 40.
    EXPECT_EQ(Manager().GetStageStartTime(2), start + minutes(30));
    EXPECT_EQ(Manager().GetStageEnterDeadLine(2), start + minutes(40));

    services.WallClock().SetUtcNow(start + minutes(35));
    EXPECT_FALSE(Manager().IsEnd());
    EXPECT_TRUE(Manager().IsCanEnter());
    EXPECT_EQ(Manager().GetRemainTimeToString_For_EnterDeadLine(true), "05:00");
    // The start is already past, so there is no opening to count down to, and 999 hours is the
    // answer for that case.
    EXPECT_EQ(Manager().GetRemainTimeForOpen(), std::chrono::hours(999));
    services.WallClock().SetUtcNow(start + minutes(45));
    EXPECT_FALSE(Manager().IsCanEnter());
    EXPECT_EQ(Manager().GetRemainTimeToString_For_EnterDeadLine(true), "00:00") << "closed: nothing left";
}

TEST_F(TournamentManagerTest, WhatCountsAsEnded)
{
    EXPECT_TRUE(Manager().IsEnd()) << "no summary yet";
    EXPECT_TRUE(Manager().IsFinalStage(2)) << "without a summary the second stage is the last";
    // Without an argument the summary's own stage is judged, and with no summary there is none to
    // be the last.
    EXPECT_FALSE(Manager().IsFinalStage());

    struct Case
    {
        const char* name;
        TournamentApi::TournamentSummary summary;
        bool ended;
    };
    // Only the tournament is taken out of an otherwise running summary, so its absence alone must
    // make the case ended.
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
    // This has to follow the summary, because setting a summary puts the summary's own start back.
    // The clock stands at the start, so the opening is 90 minutes ahead.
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
    // The choice differs from the entry below in both mode and league, so the getters show which
    // of the two they answered from.
    Manager().p_selectedMode(QeE_TOURNAMENT_MODE::Mage);
    Manager().p_selectedLeagueBorder(M::LeagueBorder::WOLF);
    TournamentApi::TournamentSummary summary = Summary(1);
    // One stage-1 entry without a ranking: not taking part yet.
    summary.userEntryList = std::vector<M::TournamentEntry>{{1, 0, M::LeagueBorder::LION, 2}};
    Manager().p_summary(summary);
    EXPECT_EQ(Manager().p_selectedMode(), QeE_TOURNAMENT_MODE::Mage);
    EXPECT_EQ(Manager().p_selectedLeagueBorder(), M::LeagueBorder::WOLF);

    // The ranking of 2 is the only change, and it is what makes the player count as taking part.
    // The entry's last number is the mode, and 2 reads as Hunter.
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
    // The seam leads a start date found in other answers to the manager; an empty date leaves the
    // held start alone.
    QeTournamentManager::InstallAccountSeam();
    AccountSeams::Tournament().SetStartDtm(start + minutes(5));
    EXPECT_EQ(Manager().p_startDtm(), start + minutes(5));
    AccountSeams::Tournament().SetStartDtm(std::nullopt);
    EXPECT_EQ(Manager().p_startDtm(), start + minutes(5)) << "an answer without the date hands on none";
}

TEST_F(TournamentManagerTest, AStageRunsFromItsStartToTheNextOnesWithItsEntryWindowFirst)
{
    TournamentApi::TournamentSummary two = Summary(2);
    // With two stages at most, stage 2 is the final. A start for stage 3 is still computed, as 2 *
    // 30 = 60 minutes, and serves as the end of stage 2.
    two.modeSetting->maxStage = 2;
    Manager().p_summary(two);
    EXPECT_EQ(Manager().GetStageStartTime(3), start + minutes(60))
        << "stage 2 ends where a third would start";
    struct Case
    {
        int at;
        TournamentParticipantStatus status;
        bool progress;
    };
    // The minutes come in pairs around a boundary: 29 and 30 at the stage's start, 39 and 40 at
    // the deadline, 59 and 60 at its end. The boundary minute belongs to the later phase, so entry
    // is already closed at 40.
    for (const Case& c : {// Entry is open until the deadline, whatever the clock says of the stage's start.
                          Case{29, TournamentParticipantStatus::ENTRY, false},
                          Case{30, TournamentParticipantStatus::ENTRY, true},
                          Case{39, TournamentParticipantStatus::ENTRY, true},
                          Case{40, TournamentParticipantStatus::PARTICIPATE, true},
                          Case{59, TournamentParticipantStatus::PARTICIPATE, true},
                          Case{60, TournamentParticipantStatus::FINISH, false}})
    {
        services.WallClock().SetUtcNow(start + minutes(c.at));
        EXPECT_EQ(Manager().GetParticipantStatus(), c.status) << "minute " << c.at;
        EXPECT_EQ(Manager().IsProgress(), c.progress) << "minute " << c.at;
    }
    services.WallClock().SetUtcNow(start + minutes(45));
    // From minute 45 to the end at 60 there are 15 minutes, or 900 seconds. The same formatter
    // makes the expected text, so only the amount of time is checked here.
    EXPECT_EQ(Manager().GetRemainTimeToString_For_EndStage(),
              QeTimer::GetTimeToString_AutoUseTwoUnit(int64_t{900}, false));
    EXPECT_TRUE(Manager().IsFinalStage());
    EXPECT_FALSE(Manager().IsCanSelectMode()) << "the mode is chosen in the first stage's window only";
    EXPECT_FALSE(Manager().IsCollectingRankData());

    Manager().p_summary(Summary(1));
    // Minute 5 lies in the first stage's entry window; minute 15 below is still in stage 1 but
    // past its deadline at 10.
    services.WallClock().SetUtcNow(start + minutes(5));
    EXPECT_TRUE(Manager().IsCanSelectMode());
    EXPECT_TRUE(Manager().IsCollectingRankData());
    services.WallClock().SetUtcNow(start + minutes(15));
    EXPECT_FALSE(Manager().IsCanSelectMode());
}

TEST_F(TournamentManagerTest, DropOutByThePreviousStageInTheWindowAndByTheCurrentOneInPlay)
{
    struct Case
    {
        const char* name;
        int minute;
        std::vector<M::TournamentEntry> entries;
        bool out;
    };
    // The league and the mode play no part in dropping out, so they stay fixed and the cases vary
    // only stage and ranking.
    const auto entry = [](int64_t stage, int32_t ranking) {
        return M::TournamentEntry{stage, ranking, M::LeagueBorder::WOLF, 1};
    };
    // In the window (minute 35) stage 1 decides, in play (minute 45) stage 2 does. Rankings 1 to 3
    // stay in, while a 4 or a missing entry is out. A ranking of 0 is out in play, but not in the
    // window when a stage-2 entry exists. A player who takes no part is never out, nor is anyone
    // once the stage is over at minute 65.
    const Case cases[] = {
        {"window: stage 1 ranked 4", 35, {entry(1, 4)}, true},
        {"window: stage 1 ranked 3", 35, {entry(1, 3)}, false},
        {"window: stage 1 ranked 0 with a stage-2 entry", 35, {entry(1, 0), entry(2, 0)}, false},
        {"window: no stage-1 entry", 35, {entry(2, 1), entry(3, 1)}, true},
        {"play: stage 2 ranked 0", 45, {entry(1, 1), entry(2, 0)}, true},
        {"play: stage 2 ranked 3", 45, {entry(1, 1), entry(2, 3)}, false},
        {"play: stage 2 ranked 4", 45, {entry(1, 1), entry(2, 4)}, true},
        {"play: no stage-2 entry", 45, {entry(1, 1)}, true},
        {"taking no part", 45, {entry(1, 0)}, false},
        {"nothing to do", 65, {entry(1, 9)}, false},
    };
    for (const Case& c : cases)
    {
        TournamentApi::TournamentSummary summary = Summary(2);
        summary.userEntryList = c.entries;
        Manager().p_summary(summary);
        services.WallClock().SetUtcNow(start + minutes(c.minute));
        EXPECT_EQ(Manager().IsDropOutForPrevStage(), c.out) << c.name;
    }
    TournamentApi::TournamentSummary summary = Summary(2);
    summary.userEntryList = std::vector<M::TournamentEntry>{entry(1, 2), entry(2, 0)};
    Manager().p_summary(summary);
    EXPECT_EQ(Manager().GetStageRank(1), 2);
    EXPECT_EQ(Manager().GetStageRank(3), 0) << "no entry of that stage";
}

TEST_F(TournamentManagerTest, TheWeekendIsTheServerTimesDayInTheDevicesZoneAndSetsThePrices)
{
    ScopedTextRows texts{{"TOURNAMENT_MODE_TICKET_FREE", "free"},
                         {"TOURNAMENT_MODE_TICKET_01", "{0} tickets"},
                         {"TOURNAMENT_MODE_TICKET_02", "weekend {0} tickets"}};
    using Mode = M::QeTournamentMode;
    // This has to come before the seam is installed, since it checks the answer given while no
    // manager can be asked.
    EXPECT_EQ(Mode::GetModePrize(2), "1 tickets") << "without the lobby's manager: a weekday, 1 ticket";
    QeTournamentManager::InstallAccountSeam();
    struct Case
    {
        const char* name;
        engine::json::Instant serverTime;
        engine::TimeZone zone;
        bool weekend;
    };
    using namespace std::chrono;
    // The offsets count from this Friday midnight in UTC. 20 hours later it is 05:00 on Saturday
    // at UTC+9; 2 * 24 + 23 hours later it is Sunday 23:00 in UTC and Monday 08:00 at UTC+9.
    const auto friday = sys_days{year{2026} / 5 / 1};
    const Case cases[] = {
        {"Friday evening in UTC", friday + hours(20), engine::TimeZone::Utc(), false},
        {"the same instant is Saturday morning at UTC+9", friday + hours(20),
         engine::TimeZone::FixedOffset(hours(9)), true},
        {"Sunday late in UTC", friday + hours(2 * 24 + 23), engine::TimeZone::Utc(), true},
        {"that is Monday at UTC+9", friday + hours(2 * 24 + 23), engine::TimeZone::FixedOffset(hours(9)),
         false},
    };
    for (const Case& c : cases)
    {
        TournamentApi::TournamentSummary summary = Summary(1);
        summary.serverTime = c.serverTime;
        // Only mode 2 has a count. Mode 1 therefore costs the fallback of 1 ticket on a weekday
        // and is free at the weekend, while mode 2 costs 3 on both and only its text changes.
        summary.typeTicketMap = std::map<int32_t, int32_t>{{2, 3}};
        Manager().p_summary(summary);
        services.WallClock().SetZone(c.zone);
        // The device's own date is a Wednesday throughout: only the server's day counts.
        services.WallClock().SetUtcNow(sys_days{year{2026} / 5 / 6});
        EXPECT_EQ(Manager().IsWeekend(), c.weekend) << c.name;
        EXPECT_EQ(Mode::GetModePrize(1), c.weekend ? "free" : "1 tickets") << c.name;
        EXPECT_EQ(Mode::GetModePrize(2), c.weekend ? "weekend 3 tickets" : "3 tickets") << c.name;
    }
    EXPECT_EQ(Mode::GetNeedTicketCountForEnter(4), 1) << "a mode the map lacks";
    Manager().p_summary(std::nullopt);
    EXPECT_FALSE(Manager().IsWeekend()) << "no summary";
}

TEST_F(TournamentManagerTest, ModeLayoutsByTheTableAndTheOriginOutsideIt)
{
    using Mode = M::QeTournamentMode;
    EXPECT_FLOAT_EQ(Mode::GetLocalPos_CharacterTexture(1).x, 172.2f);
    EXPECT_FLOAT_EQ(Mode::GetLocalPos_CharacterShadowTexture(4).y, -18.3f);
    EXPECT_FLOAT_EQ(Mode::GetWidgetSize_CharacterTexture(4).x, 170.0f);
    EXPECT_EQ(Mode::GetFlip_CharacterTexture(4), engine::ui::Flip::Horizontally);
    EXPECT_EQ(Mode::GetFlip_CharacterTexture(2), engine::ui::Flip::Nothing);
    // The expected colours are given as bytes and scaled to the range 0 to 1 by dividing by 255.
    EXPECT_FLOAT_EQ(Mode::GetColorForModeBg(1).r, 0x7D / 255.0f);
    EXPECT_FLOAT_EQ(Mode::GetColorForModeBtnBg(1).a, 0x80 / 255.0f);
    // These lie just outside the modes 1 to 4 on both sides, plus a negative one. They must fall
    // back to fixed values instead of reading past the table: x 0, a height of 420 and full green.
    for (int32_t mode : {0, 5, -1})
    {
        EXPECT_FLOAT_EQ(Mode::GetLocalPos_CharacterTexture(mode).x, 0.0f) << mode;
        EXPECT_FLOAT_EQ(Mode::GetWidgetSize_CharacterTexture(mode).y, 420.0f) << mode;
        EXPECT_FLOAT_EQ(Mode::GetColorForModeBg(mode).g, 1.0f) << mode;
    }
}
} // namespace
