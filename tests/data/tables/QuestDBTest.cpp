/*
 * Checks how quest rows become label text and how the quest table answers lookups, down to ids
 * that have no row. The label tests build bare rows with Row and read them against text rows that
 * echo their own key, so one expected string shows both the key that was chosen and the arguments
 * that were passed. Later tests fill a Model and move it into a QuestDB, compare JSON payloads,
 * and move a fake clock across an end date. The paid pass lookup reads the shared GameDB::quest,
 * so that test installs a table there and clears it at the end.
 */
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/lookups/QuestEnumsLookups.h"
#include "data/lookups/QuestProgressLookups.h"
#include "data/tables/QuestDB.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/QuestProgress.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Varnholt::Model;
using namespace std::chrono_literals;

namespace
{

// Takes the type as a plain number so a case can name a quest type by its code. Fields not passed
// keep the defaults of QuestData; a test that needs an id, a renewal type or a reward sets it
// afterwards.
QuestData Row(int32_t type, int32_t param1, int32_t param2, int32_t count)
{
    QuestData row;
    row.type = static_cast<QuestType>(type);
    row.param1 = param1;
    row.param2 = param2;
    row.count = count;
    return row;
}

// Each sentence names its key and shows both arguments, so a test sees which key and which
// arguments a type chose.
class QuestLabelTest : public ::testing::Test
{
protected:
    // Declared before the texts, so the services stand while the text rows are built and until
    // after they are gone: members are destroyed in reverse order.
    engine::ScopedFakeServices services;
    ScopedTextRows texts{
        {"Quest_301", "K301 a={0} b={1}"},
        {"Quest_301_1", "K301_1 a={0} b={1}"},
        {"Quest_302_1", "K302_1 a={0} b={1}"},
        {"Quest_305", "K305 a={0} b={1}"},
        {"Quest_11001", "K11001 a={0}"},
        {"Quest_11002", "K11002 a={0} b={1}"},
        {"Quest_11004", "K11004 a={0} b={1}"},
        {"Quest_1701", "K1701 a={0} b={1}"},
        {"Quest_1701_6", "K1701_6 a={0} b={1}"},
        {"Quest_1201", "K1201 a={0} b={1}"},
        {"Quest_601", "K601 a={0} b={1}"},
        {"Quest_1", "K1 a={0} b={1}"},
        {"베기", "Blade"},
        {"QuestTitle_201", "Finish matches"},
    };
};

TEST_F(QuestLabelTest, TypeChoosesKeyAndArguments)
{
    struct Case
    {
        int32_t type, param1, param2, count;
        std::string label;
    };
    // An argument that a type does not supply prints as nothing after its equals sign. Type 11002
    // without a goal passes its second parameter first, so 3 and 4 give "a=4 b=", while 11004
    // keeps both parameters even with a goal of 500. For 1701 the piece count 6 is part of the key
    // as well as the second argument; 5 falls back to the plain key.
    const Case cases[] = {
        // The rank types 301 to 303 have a variant for a first place.
        {301, 1, 0, 0, "K301_1 a=1 b="},
        {301, 2, 0, 0, "K301 a=2 b="},
        {302, 1, 7, 0, "K302_1 a=1 b=7"},
        {305, 1, 7, 0, "K305 a=1 b=7"},
        // Spending quests with a goal show the goal alone; without one, their parameters.
        {11001, 3, 4, 500, "K11001 a=500"},
        {11002, 3, 4, 0, "K11002 a=4 b="},
        {11004, 3, 4, 500, "K11004 a=3 b=4"},
        // Full equipment: the grade name, and a variant for six pieces.
        {1701, 0, 6, 0, "K1701_6 a= b=6"},
        {1701, 0, 5, 0, "K1701 a= b=5"},
        // A skill the table lacks is an empty name inside the violet markup.
        {1201, 9999, 0, 0, "K1201 a=[EE82EE][-] b="},
        // Weapon mastery: the family of 305 is BLADE, the grade 5.
        {601, 305, 0, 0, "K601 a=Blade [afaba4]D+[-] b="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.type, c.param1, c.param2, c.count).getQuestProgressLabel(), c.label) << c.type;
}

TEST_F(QuestLabelTest, ProgressInParenthesesOnlyWithAGoal)
{
    // The argument is the progress reached. With a count of 0 there is no goal to measure against
    // and the 2 is dropped; a count of 5 adds " (2/5)".
    EXPECT_EQ(Row(1, 0, 0, 0).getQuestProgressLabel(2), "K1 a=0 b=0");
    EXPECT_EQ(Row(1, 0, 0, 5).getQuestProgressLabel(2), "K1 a=0 b=0 (2/5)");
}

TEST_F(QuestLabelTest, TableLookupsByProgressAndMissingRows)
{
    QuestDB::Model model;
    // The two rows with id 7 differ in type, renewal type and reward, so each lookup below shows
    // which of them answered.
    QuestData first = Row(1, 0, 0, 5);
    first.questId = 7;
    first.questRenewalType = QuestRenewalType::WEEKLY;
    first.rewardGoods = Goods(GoodsType::ASSET, "GOLD", 100);
    QuestData second = Row(201, 0, 0, 0);
    second.questId = 7;
    second.questRenewalType = QuestRenewalType::DAILY;
    QuestData titled = Row(201, 0, 0, 0);
    titled.questId = 8;
    model.questData = {first, second, titled};
    // The list above holds copies of the rows, so moving the model away leaves `first` usable for
    // the sprite comparison below.
    const QuestDB table(std::move(model));

    QuestProgress progress;
    progress.questId = 7;
    progress.progress = 3;
    // Two rows with the same id: the first answers.
    EXPECT_EQ(table.getQuestProgressLabel(progress, true), "K1 a=0 b=0 (3/5)");
    // With the flag off the progress is left out even though the row has a goal of 5.
    EXPECT_EQ(table.getQuestProgressLabel(progress, false), "K1 a=0 b=0");
    EXPECT_EQ(table.GetQuestRenewalType(7), QuestRenewalType::WEEKLY);
    EXPECT_EQ(table.GetQuestRewardBoxSprite(7), GoodsLookups::GetSpriteName(*first.rewardGoods));

    // The capture has to start before the title is asked for, since the lookup itself writes the
    // log line checked below. The row sets neither a renewal type nor a difficulty, so both print
    // as NONE.
    engine::ScopedLogCapture logs;
    progress.questId = 8;
    EXPECT_EQ(table.GetQuestTypeTitle(progress), "Finish matches");
    EXPECT_TRUE(logs->Contains("[QUEST] Qid: 8 Renew: NONE Diff: NONE Group: Finish matches GroupId: 0"));

    // For an id without a row the text lookups return a fixed message, the renewal type is NONE
    // and the sprite name is empty. A row without a reward gives the same empty sprite name, so a
    // caller can't tell these two cases apart by it.
    progress.questId = 99;
    EXPECT_EQ(table.getQuestProgressLabel(progress, true), "quest data not found");
    EXPECT_EQ(table.GetQuestTypeTitle(progress), "quest data not found");
    EXPECT_EQ(table.GetQuestRenewalType(99), QuestRenewalType::NONE);
    EXPECT_EQ(table.GetQuestRewardBoxSprite(99), "");
    EXPECT_EQ(table.GetQuestRewardBoxSprite(8), "") << "a row without reward goods";
}

TEST(QuestDB, PayloadKeysAndSharedNumbers)
{
    // Goods carry their code and its split form side by side: "1-GOLD" goes with goodsType 1 and
    // subType "GOLD", and both forms are in the sample.
    ExpectRoundTrip<QuestDB::Model>(
        R"({"questData":[{"qid":1,"gid":2,"t":801,"p1":3,"p2":4,"cnt":5,"rt":100,"qt":101,)"
        R"("rgs":{"c":"1-GOLD","a":10,"goodsType":1,"subType":"GOLD"},"st":3,"qgn":2,"qd":5,)"
        R"("bgs":{"c":"1-GEM","a":2,"goodsType":1,"subType":"GEM"}}]})");
    // 801 is both KillCountCharacter and KillCharacter; the first name stands for it.
    EXPECT_EQ(engine::Enum<QuestType>::Name(QuestType::KillCharacter), "KillCountCharacter");
}

TEST(QuestProgress, RecordKeysExpiryAndSortFactor)
{
    // The qpid is 2 to the power of 53 plus 1, which a double can't hold: a reader that went
    // through one would give back a number ending in 992 instead of 993.
    ExpectRoundTrip<QuestProgress>(
        R"({"qpid":9007199254740993,"qd":12,"pg":3,"c":true,"r":false,"rt":12,"ed":1704067260000})");

    engine::ScopedFakeServices services;
    // The time is taken once and the end dates are offsets from it. Advancing the clock by the
    // same second lands exactly on the end date, which tests the boundary and not just a time
    // beyond it.
    const auto now = services.WallClock().UtcNow();
    QuestProgress quest;
    EXPECT_TRUE(quest.isExpired()) << "no end date";
    quest.expireDtm = now + 1s;
    EXPECT_FALSE(quest.isExpired());
    services.WallClock().Advance(1s);
    EXPECT_TRUE(quest.isExpired()) << "no time left is expired";
    EXPECT_EQ(quest.GetCompareFactor(), 4);

    // An end date an hour ahead makes the quest run again, so from here the factor depends on the
    // two flags alone: 1 for cleared but not rewarded, 2 for still open, 3 for rewarded whether
    // cleared or not. The expired quest above had 4.
    quest.expireDtm = now + 1h;
    const std::tuple<bool, bool, int32_t> factors[] = {
        {false, false, 2}, {true, false, 1}, {true, true, 3}, {false, true, 3}};
    for (const auto& [cleared, rewarded, factor] : factors)
    {
        quest.cleared = cleared;
        quest.rewarded = rewarded;
        EXPECT_EQ(quest.GetCompareFactor(), factor) << cleared << rewarded;
        EXPECT_EQ(quest.IsComplete(), cleared || rewarded);
    }
}

TEST(QuestProgress, PaidPassQuestNeedsPassFamilyAndPaidRow)
{
    QuestDB::Model model;
    QuestData paid;
    paid.questId = 5;
    paid.questTarget = QuestTarget::ILVENNE_PAID;
    QuestData free;
    free.questId = 6;
    model.questData = {paid, free};
    // The lookup receives just the progress record and finds the quest's row through this shared
    // table, so the table must be in place before the first call.
    GameDB::quest = std::make_shared<const QuestDB>(std::move(model));

    QuestProgress quest;
    quest.questId = 5;
    quest.renewalType = QuestRenewalType::ILVENNE_PASS_DAILY;
    EXPECT_TRUE(QuestProgressLookups::IsPaidIpassQuest(quest));
    quest.renewalType = QuestRenewalType::DAILY;
    EXPECT_FALSE(QuestProgressLookups::IsPaidIpassQuest(quest)) << "not a pass family";
    // Back to a pass family, so the next two answers are decided by the row: quest 6 has one
    // without the paid target, quest 404 has none.
    quest.renewalType = QuestRenewalType::ILVENNE_PASS;
    quest.questId = 6;
    EXPECT_FALSE(QuestProgressLookups::IsPaidIpassQuest(quest));
    quest.questId = 404;
    EXPECT_FALSE(QuestProgressLookups::IsPaidIpassQuest(quest)) << "no row";
    // The table is shared by the whole process; left in place, these rows would answer lookups in
    // later tests.
    GameDB::Clear();
}

TEST(QuestWeaponTypeExtension, NamesOnlyTheSevenFamilies)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts{{"권법", "Fist"}, {"총", "Gun"}};
    EXPECT_EQ(QuestWeaponTypeExtension::GetName(QuestWeaponType::PUNCH), "Fist");
    EXPECT_EQ(QuestWeaponTypeExtension::GetName(QuestWeaponType::GUN), "Gun");
    EXPECT_EQ(QuestWeaponTypeExtension::GetName(QuestWeaponType::NONE), "");
    // A number cast to the enum is answered like NONE, with an empty name and no exception.
    EXPECT_EQ(QuestWeaponTypeExtension::GetName(static_cast<QuestWeaponType>(150)), "");
}

} // namespace
