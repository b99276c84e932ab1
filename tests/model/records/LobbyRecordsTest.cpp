/*
 * Checks the small lobby records: their JSON keys, the rules that compare their dates with now,
 * and the texts built from them. Dates arrive as epoch milliseconds and are judged against a fake
 * clock that the tests move by hand. Whether a boundary moment itself counts differs from record
 * to record, so the tests stand on the exact moment and then just beside it. Texts come from rows
 * that a test installs before the lookup.
 */
#include "data/lookups/BonusRewardEventLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/lookups/TaskSummaryLookups.h"
#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/BonusRewardEvent.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/MiniLeague.h"
#include "model/records/NavPreset.h"
#include "model/records/Notice.h"
#include "model/records/RequestInformation.h"
#include "model/records/TaskSummary.h"
#include "model/records/UpgradeLeagueInfo.h"
#include "model/records/VotePhase.h"
#include "support/ScopedZone.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

using namespace Varnholt::Model;
using namespace std::chrono_literals;

TEST(LobbyRecords, RoundTripEveryKey)
{
    ExpectRoundTrip<UpgradeLeagueInfo>(
        R"({"unm":42,"lea":26,"wn":true,"gpf":10,"gps":20,"gpt":30,"pc":2,"apc":1,"sdtm":1718000000000,)"
        R"("edtm":1718003600000,"tgp":60,"eupg":false,"supg":true})");
    ExpectRoundTrip<Notice>(
        R"({"id":7,"typ":3,"loc":"ko","tit":"T","ctt":"C","bsi":"big.png","bvl":2,"lif":"a://1","lis":"a://2",)"
        R"("fbt":"One","sbt":"Two","wfp":100,"hfp":40,"wsp":120,"hwp":44,"pxp":-10,"pyf":20,"pxs":30,"pys":-40,)"
        R"("ihs":"abc","styp":"S","cdt":1718000000000})");
    ExpectRoundTrip<AttendanceEventRecord>(
        R"({"eid":3,"cnt":2,"atv":true,"sd":1718000000000,"lad":1718001000000,"ed":1718900000000,"rwd":false})");
    ExpectRoundTrip<VotePhase>(R"({"snm":2,"pha":101,"bdtm":1718000000000,"edtm":1718100000000,)"
                               R"("odtm":1718050000000,"odtm2":1718080000000,"vcn":3,"srk":5})");
    ExpectRoundTrip<BonusRewardEvent>(R"({"ty":1,"tg":11,"r":50,"bd":1718000000000,"ed":1718100000000})");
    // The index is 2^53 + 1, so its last digit changes if it ever passes through a double.
    ExpectRoundTrip<RequestInformation>(
        R"({"index":9007199254740993,"sun":11,"run":12,"requestType":2,"mode":41,"rstr":"KEY-7","nickname":"Ola",)"
        R"("senderNickname":"Mira","league":30,"isBatch":true,"addDtm":1718000000000,"researcherTitleCode":3,)"
        R"("region":"kr"})");
    ExpectRoundTrip<MiniLeague>(
        R"({"u":{"tier":2,"groupId":0},"g":{"memberCount":20,"tier":2,"expireDtm":1718000000000},)"
        R"("m":{"nickname":"Mira","point":30,"rank":4,"winCount":1},)"
        R"("e":[{"nickname":"Ola","point":40,"rank":1,"winCount":2}]})");
    ExpectRoundTrip<TaskSummary>(
        R"({"unm":42,"tnm":3,"anm":2,"atp":2,"ptp":1,"ptn":1,"pab":true,"crd":false,"cct":4})");
    ExpectRoundTrip<NavPresetGroup>(
        R"({"gid":3,"un":42,"gn":0,"gnm":"","ps":[{"pid":9007199254740993,"gid":3,"sn":1,"itm":11001}]})");
}

TEST(AttendanceEventRecord, ExpiryViewAndReward)
{
    engine::ScopedFakeServices services;
    const auto now = services.WallClock().UtcNow();
    AttendanceEventRecord record;
    EXPECT_TRUE(record.IsExpired()); // no end
    // An end equal to now is already over, while one a single millisecond ahead is not.
    record.expireDtm = now;
    EXPECT_TRUE(record.IsExpired());
    record.expireDtm = now + 1ms;
    EXPECT_FALSE(record.IsExpired());

    // Having an EventID and having a view are separate: 4 maps to SEASON_VOTE but has no view, 9
    // has a view but maps to NONE.
    record.eventId = 4;
    EXPECT_FALSE(record.IsContainEventView());
    EXPECT_EQ(record.GetEventID(), AttendanceEventRecord::EventID::SEASON_VOTE);
    record.eventId = 9;
    EXPECT_TRUE(record.IsContainEventView());
    EXPECT_EQ(record.GetEventID(), AttendanceEventRecord::EventID::NONE);

    EXPECT_FALSE(record.IsGetRewardable());
    // A reward takes at least one attendance and must not have been handed out yet.
    record.attendanceCount = 1;
    EXPECT_TRUE(record.IsGetRewardable());
    record.rewarded = true;
    EXPECT_FALSE(record.IsGetRewardable());
}

TEST(VotePhase, PhasesAndResultPositions)
{
    engine::ScopedFakeServices services;
    const auto now = services.WallClock().UtcNow();
    VotePhase phase;
    phase.phaseType = 101;
    EXPECT_FALSE(phase.IsVisableResult());
    EXPECT_TRUE(phase.IsPhaseTab());
    phase.phaseType = 200;
    EXPECT_TRUE(phase.IsEndPhase());
    EXPECT_FALSE(phase.IsPhaseTab());
    EXPECT_TRUE(phase.IsVisableResult()); // no votes left and not hidden
    // With one vote left, phase 200 answers as final and hides its result, which was visible at 0
    // votes.
    phase.voteCount = 1;
    EXPECT_TRUE(phase.IsFinalPhase());
    EXPECT_FALSE(phase.IsVisableResult());

    EXPECT_FALSE(phase.IsPossibleVote()); // no end
    // The beginning is inclusive here: a phase that begins now is current and open for votes.
    phase.beginDtm = now;
    phase.endDtm = now + 1h;
    EXPECT_TRUE(phase.IsPossibleVote());
    EXPECT_TRUE(phase.IsCurruntPhase());
    phase.voteCount = 0;
    EXPECT_FALSE(phase.IsPossibleVote());
    phase.beginDtm = now + 1s;
    EXPECT_FALSE(phase.IsCurruntPhase());

    phase.openDtm = now;
    phase.openDtm2 = now + 10min;
    // The position moves on at an opening, not after it: MIDDLE_RESULT one second before openDtm,
    // MIDDLE_RESULT_2 from openDtm, END_RESULT past openDtm2. IsTimeToShowMidResult is strict
    // instead, so at openDtm the first result is not shown yet although the position has already
    // moved.
    EXPECT_EQ(phase.GetCurrentResultPositon(), PhaseDetail::MIDDLE_RESULT_2); // at the opening itself
    EXPECT_FALSE(phase.IsTimeToShowMidResult(PhaseDetail::MIDDLE_RESULT));
    services.WallClock().Advance(1s);
    EXPECT_TRUE(phase.IsTimeToShowMidResult(PhaseDetail::MIDDLE_RESULT));
    EXPECT_FALSE(phase.IsTimeToShowMidResult(PhaseDetail::MIDDLE_RESULT_2));
    EXPECT_FALSE(phase.IsTimeToShowMidResult(PhaseDetail::END_RESULT));
    // 1 second plus 11 minutes is 661 seconds, past the second opening at 600.
    services.WallClock().Advance(11min);
    EXPECT_EQ(phase.GetCurrentResultPositon(), PhaseDetail::END_RESULT);
    services.WallClock().SetUtcNow(now - 1s);
    EXPECT_EQ(phase.GetCurrentResultPositon(), PhaseDetail::MIDDLE_RESULT);
}

TEST(BonusRewardEvent, ExpiryIsStrictAtBothEnds)
{
    engine::ScopedFakeServices services;
    const auto now = services.WallClock().UtcNow();
    BonusRewardEvent event;
    EXPECT_TRUE(event.IsExpired());
    // A bonus runs strictly between its two dates, so unlike a vote phase it is not active at the
    // moment it begins.
    event.beginDtm = now - 1s;
    event.endDtm = now + 1s;
    EXPECT_FALSE(event.IsExpired());
    event.beginDtm = now;
    EXPECT_TRUE(event.IsExpired());
    event.beginDtm = now - 1s;
    event.endDtm = now;
    EXPECT_TRUE(event.IsExpired());
}

TEST(BonusRewardEvent, DescriptionKeyAndRate)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"BonusEvent/GOLD/ALL", "Gold +{0}% everywhere"}});
    BonusRewardEvent event;
    // The text key is put together from the enum names as BonusEvent, type and target, and the
    // rate 50 fills {0}.
    event.type = BonusRewardEventType::GOLD;
    event.target = BonusRewardEventTarget::ALL;
    event.bonusRate = 50;
    EXPECT_EQ(BonusRewardEventLookups::GetDesc(event), "Gold +50% everywhere");
    engine::ScopedLogCapture logs;
    event.target = BonusRewardEventTarget::DAILY_QUEST;
    EXPECT_EQ(BonusRewardEventLookups::GetDesc(event), "BonusEvent/GOLD/DAILY_QUEST"); // a missing key answers itself
    EXPECT_TRUE(logs->Contains("BonusEvent/GOLD/DAILY_QUEST"));
}

TEST(MiniLeague, GroupMembershipAndReward)
{
    engine::ScopedFakeServices services;
    // Membership depends on a group id being present, not on its value: null means no group, while
    // 0 is a real one.
    auto league = engine::json::ReadText<MiniLeague>(R"({"u":{"tier":1,"groupId":null}})");
    ASSERT_TRUE(league) << league.ErrorMessage();
    EXPECT_FALSE(league->IsInGroup());
    league = engine::json::ReadText<MiniLeague>(R"({"u":{"tier":1,"groupId":0}})");
    ASSERT_TRUE(league);
    EXPECT_TRUE(league->IsInGroup());

    MiniLeagueGroup group;
    EXPECT_FALSE(group.IsExistReward());
    // The reward appears only once the end has passed; with no end there is none.
    group.expireDtm = services.WallClock().UtcNow();
    EXPECT_FALSE(group.IsExistReward()); // not at the end itself
    services.WallClock().Advance(1ms);
    EXPECT_TRUE(group.IsExistReward());
}

TEST(NavPresetGroup, MissingPresetListStaysMissing)
{
    auto group = engine::json::ReadText<NavPresetGroup>(R"({"gid":1,"gn":0,"gnm":"Fav"})");
    ASSERT_TRUE(group);
    // An absent ps key and an empty list stay different after reading, so code must test for
    // presence before it looks at the contents.
    EXPECT_FALSE(group->presets);
    group = engine::json::ReadText<NavPresetGroup>(R"({"gid":1,"ps":[]})");
    ASSERT_TRUE(group);
    ASSERT_TRUE(group->presets);
    EXPECT_TRUE(group->presets->empty());
}

TEST(TaskSummary, Names)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts({{"{0}장", "Chapter {0}"}});
    TaskSummary summary;
    summary.actType = ActType::PRACTICE;
    summary.startTermActType = ActType::TUTORIAL;
    summary.actNum = 3;
    // Both names use actNum 3; only the act type changes, with startTermActType in place of
    // actType.
    EXPECT_EQ(TaskSummaryLookups::GetTaskName(summary), "PRACTICE Chapter 3");
    EXPECT_EQ(TaskSummaryLookups::GetTaskNameStartTerm(summary), ActTypeExtension::GetName(ActType::TUTORIAL) + " Chapter 3");
}

using vhtest::ScopedZone;

TEST(LobbyRecords, WireDatesAreTheSameMomentInEveryZone)
{
    // Milliseconds since 1970 UTC name one moment: reading, comparing with now and writing back
    // do not depend on the zone the device is in.
    for (const char* zone : {"UTC", "Asia/Seoul", "America/Los_Angeles"})
    {
        SCOPED_TRACE(zone);
        // The zone is pinned before SystemLocal is asked, so the fake clock takes the zone of this
        // round. The services are built anew in each round, so the time advanced below does not
        // carry over.
        ScopedZone pinned(zone);
        engine::ScopedFakeServices services;
        services.WallClock().SetZone(engine::TimeZone::SystemLocal());
        // Now is one millisecond before the end, 1718000000001. Advancing by 1 ms makes the two
        // equal, which counts as expired.
        services.WallClock().SetUtcNow(engine::json::FromEpochMilliseconds(1718000000000));
        auto record = engine::json::ReadText<AttendanceEventRecord>(R"({"ed":1718000000001})");
        ASSERT_TRUE(record);
        EXPECT_FALSE(record->IsExpired());
        services.WallClock().Advance(1ms);
        EXPECT_TRUE(record->IsExpired());
        // The number written must be the one read; a shift by a zone offset, such as 32400000 for
        // Seoul's nine hours, would show here.
        EXPECT_NE(engine::json::WriteText(*record).find(R"("ed":1718000000001)"), std::string::npos);
    }
}
