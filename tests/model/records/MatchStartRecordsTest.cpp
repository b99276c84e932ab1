/*
 * Feeds JSON texts to the match, room, chat, battle and team records and checks which members
 * arrive, which stay empty and which input makes the read fail. Rules computed from the records,
 * such as the reward split, the entry window and the skin pictures, are checked on records filled
 * by hand. Where a test opens a value it has read, an ASSERT on HasValue comes first, so a failed
 * read ends the test before Value() is reached. Tests that lean on shared state (services, log,
 * text rows, GameDB, textures) set it up before the first lookup.
 */
#include "model/records/MatchStartRecords.h"

#include "data/GameDB.h"
#include "data/lookups/MatchStartRecordsLookups.h"
#include "data/lookups/TeamPlayerLookups.h"
#include "data/lookups/TeamRecordsLookups.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/BattleResult.h"
#include "model/records/TeamRecords.h"
#include "support/ResourceFixture.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace Varnholt::Model;

namespace
{

// Above both the signed and the unsigned 32-bit range, so a reader that narrowed the number would
// be caught: 9000000000 modulo 2^32 is 410065408.
constexpr int64_t kBeyond32Bits = 9000000000;

// User numbers above 2^31 are ordinary: the start of a match, a team member's search result and a
// team-mate record each read and write them whole, and a small number keeps its wire form.
TEST(MatchStartRecords, UserNumbersAre64Bit)
{
    auto start = engine::json::ReadText<MyInfoData>(R"({"userNum":9000000000,"userNick":"Mira"})");
    ASSERT_TRUE(start.HasValue()) << start.ErrorMessage();
    EXPECT_EQ(start.Value().userNum, kBeyond32Bits);
    auto search = engine::json::ReadText<UpdateTeamSearchResultNoti>(R"({"userNumber":9000000000})");
    ASSERT_TRUE(search.HasValue()) << search.ErrorMessage();
    EXPECT_EQ(search.Value().userNumber, kBeyond32Bits);
    auto mate = engine::json::ReadText<TeamPlayer>(R"({"userNumber":9000000000,"nickName":"Ida"})");
    ASSERT_TRUE(mate.HasValue()) << mate.ErrorMessage();
    EXPECT_EQ(mate.Value().userNumber, kBeyond32Bits);
    // The nested search result has its own userNumber. The -5 shows that the field is signed and
    // is not mixed up with the player's 9000000000 beside it.
    auto team = engine::json::ReadText<UpdateTeamPlayerNoti>(
        R"({"teamPlayers":[{"nickName":"Ida","userNumber":9000000000,"lastSearchResult":{"userNumber":-5}}]})");
    ASSERT_TRUE(team.HasValue()) << team.ErrorMessage();
    EXPECT_EQ(team.Value().teamPlayers->at(0).lastSearchResult->userNumber, -5);

    MyInfoData small;
    small.userNum = 42;
    // The comma closes the number, so 42.0, 420 or a quoted "42" would not match. It also means
    // that another member must follow userNum in the written text.
    EXPECT_NE(engine::json::WriteText(small).find(R"("userNum":42,)"), std::string::npos);
    // A fraction is an error and is not cut to 4.
    EXPECT_TRUE(engine::json::ReadText<MyInfoData>(R"({"userNum":4.5})").IsError());
}

TEST(MatchStartRecords, TheTeamBagIsAbsentOutsideTeamMatches)
{
    // Keys that the text leaves out do not fail the read: the optionals stay empty and the
    // restriction counts are an empty container.
    auto solo = engine::json::ReadText<MyInfoData>(R"({"userNum":42,"mode":20,"teamNumber":0})");
    ASSERT_TRUE(solo.HasValue());
    EXPECT_FALSE(solo.Value().teamInventory.has_value());
    EXPECT_FALSE(solo.Value().fieldCharacter.has_value());
    EXPECT_TRUE(solo.Value().remainRestrictionCounts.Empty());
    // An absent bag is still written, as an explicit null.
    EXPECT_NE(engine::json::WriteText(solo.Value()).find(R"("teamInven":null)"), std::string::npos);

    // The bag travels under short keys: teamInven fills teamInventory, tib its items and itd the
    // itemCode. The missing userNum is no error.
    auto team = engine::json::ReadText<MyInfoData>(
        R"({"mode":40,"teamNumber":2,"teamInven":{"tib":[{"unm":42,"fit":null,"itd":15001}]}})");
    ASSERT_TRUE(team.HasValue());
    ASSERT_TRUE(team.Value().teamInventory.has_value());
    ASSERT_EQ(team.Value().teamInventory->items.size(), 1u);
    EXPECT_EQ(team.Value().teamInventory->items[0].itemCode, 15001);
}

TEST(MatchStartRecords, TheChatRestrictionIsTheClientsOwn)
{
    // Getter and setter each leave a log line, so the capture has to exist before the first of
    // them runs.
    engine::ScopedLogCapture logs;
    // Both spellings are offered as true, so a false from the getter proves that neither key
    // reaches the flag.
    auto data = engine::json::ReadText<MyInfoData>(R"({"isChatRestricted":true,"chatRestricted":true})");
    ASSERT_TRUE(data.HasValue());
    EXPECT_FALSE(data.Value().GetChatRestricted()) << "never read from the wire";
    EXPECT_TRUE(logs->Contains("[MyInfoData.GetChatRestricted] this.isChatRestricted = False"));

    MyInfoData mine = data.Value();
    mine.SetChatRestricted(true);
    EXPECT_TRUE(logs->Contains("[MyInfoData.SetChatRestricted] this.isChatRestricted = True"));
    EXPECT_TRUE(mine.GetChatRestricted());
    // Without its first letter the search catches both isChatRestricted and chatRestricted, which
    // differ in the case of the c.
    EXPECT_EQ(engine::json::WriteText(mine).find("hatRestricted"), std::string::npos) << "never written";
}

TEST(MatchStartRecords, RoomRepliesAndTheirPlayers)
{
    // JSON object keys are strings, so "9000000000" has to be parsed into the 64-bit number that
    // Find is asked for below.
    auto matched = engine::json::ReadText<JoinMatchedRoomResult>(
        R"({"characters":[{"unm":9000000000,"unn":"Ola"}],"userPerkListMap":{"9000000000":[10000,10101]},)"
        R"("userTitleListMap":{"9000000000":4},"battleMode":40,"myTeamNumber":2})");
    ASSERT_TRUE(matched.HasValue()) << matched.ErrorMessage();
    EXPECT_EQ(matched.Value().GetBattleMode(), 40);
    ASSERT_TRUE(matched.Value().characters.has_value());
    EXPECT_EQ(matched.Value().characters->at(0).userNum, kBeyond32Bits);
    const std::vector<int32_t>* perks = matched.Value().userPerkListMap.Find(kBeyond32Bits);
    // Find hands back a pointer, so this has to be an ASSERT: the next line dereferences it.
    ASSERT_NE(perks, nullptr);
    EXPECT_EQ(*perks, (std::vector<int32_t>{10000, 10101}));
    EXPECT_TRUE(matched.Value().userMatchingCardListMap.Empty());

    // One key that is no number fails the whole read; the entry is not just dropped.
    EXPECT_TRUE(engine::json::ReadText<BaseRoomResult>(R"({"userTitleListMap":{"Ola":4}})").IsError())
        << "user-number keys are numbers";
    // Here the key is numeric and the value is at fault: a ready status is not read from the
    // number 1.
    EXPECT_TRUE(engine::json::ReadText<ReadyStatusResult>(R"({"teamReadyStatus":{"42":1}})").IsError());
}

// A chat line keeps its own field names as keys; its kind is a number and a kind the client does
// not know still reads (the handler decides what to show).
TEST(MatchStartRecords, AChatLineReadsByItsFieldNames)
{
    // The message mixes Korean and Latin letters to show that text outside ASCII comes through
    // unchanged.
    auto chat = engine::json::ReadText<ChatModel>(
        R"({"message":"안녕 all","userNick":"Ola","chatType":8,"chatSubType":3})");
    ASSERT_TRUE(chat.HasValue()) << chat.ErrorMessage();
    EXPECT_EQ(chat.Value().message, "안녕 all");
    EXPECT_EQ(chat.Value().userNick, "Ola");
    EXPECT_EQ(chat.Value().chatType, ChatType::Public);
    EXPECT_EQ(chat.Value().chatSubType, 3);

    auto unknownKind = engine::json::ReadText<ChatModel>(R"({"message":"x","chatType":42})");
    ASSERT_TRUE(unknownKind.HasValue()) << unknownKind.ErrorMessage();
    // The raw number is kept and not replaced by a default, so code that switches over chatType
    // must cope with values that have no enumerator.
    EXPECT_EQ(static_cast<int32_t>(unknownKind.Value().chatType), 42);
    // The tolerance ends at the JSON type: a number as message or a word as kind fails the read.
    EXPECT_TRUE(engine::json::ReadText<ChatModel>(R"({"message":7})").IsError());
    EXPECT_TRUE(engine::json::ReadText<ChatModel>(R"({"chatType":"SHOUT"})").IsError());
}

TEST(MatchStartRecords, TheBattleRewardKeepsEveryKeyAndTakesTheBonusesOut)
{
    // A key that is read but not written, or the reverse, breaks the round trip. The nested uli
    // adds a user number beyond 32 bits and a null edtm. A new wire member of BattleResult needs
    // its key added here to be covered.
    ExpectRoundTrip<BattleResult>(
        R"({"rnk":1,"srk":1,"pct":20,"pkc":4,"mkc":6,"grp":30,"bbrp":5,"ggd":120,"bbg":20,"lbg":10,"nbbg":3,)"
        R"("beg":2,"abg":1,"bp":50,"dbb":4,"bbbp":3,"bebp":2,"abb":1,"blg":30,"alg":31,"sct":true,"cnt":10,)"
        R"("cdr":[3,4],"bfe":100,"gxp":40,"mxp":300,"bxp":10,"becp":5,"bre":1000,"re":25,"mlp":12,"mli":true,)"
        R"("ers":2,"abgm":1,"eers":true,"asc":3,"gainedGem":7,"hks":false,)"
        R"("uli":{"unm":9000000000,"lea":31,"wn":true,"gpf":10,"gps":20,"gpt":0,"pc":2,"apc":0,)"
        R"("sdtm":1704067200000,"edtm":null,"tgp":30,"eupg":false,"supg":false},"sul":true,"tlb":3,"ts":2,)"
        R"("tmfs":true,"tbtp":15,"tkbg":4})");
    auto absent = engine::json::ReadText<BattleResult>(R"({"rnk":3})");
    ASSERT_TRUE(absent.HasValue());
    EXPECT_FALSE(absent.Value().serverCheckTime.has_value()) << "no flag for the result screen";

    BattleResult reward;
    reward.gainedGold = 120;
    reward.boostBonusGold = 20;
    reward.leagueBonusGold = 10;
    // The normal part is what remains of the total once the bonuses are taken out: 120 - 20 - 10 =
    // 90.
    EXPECT_EQ(reward.GetNomalReward_Gold(), 90);
    reward.normalBattleBonusGold = 3;
    reward.bonusEventGold = 2;
    reward.avatarBonusGold = 1;
    // The three further bonuses come off as well: 90 - 3 - 2 - 1 = 84.
    EXPECT_EQ(reward.GetNomalReward_Gold(), 84);
    reward.gorrinpoint = 50;
    reward.boostBonusGorrinpoint = 3;
    reward.diaryBonusGorrinpoint = 4;
    reward.bonusEventGorrinpoint = 2;
    reward.avatarBonusGorrinpoint = 1;
    // gorrinpoint is a total like gainedGold: 50 - 3 - 4 - 2 - 1 = 40.
    EXPECT_EQ(reward.GetNormalReward_GorrinPoint(), 40);
    reward.gainedGem = 7;
    EXPECT_EQ(reward.GetScenarioGem(), 7);

    struct Case
    {
        bool final;
        int32_t rank;
        bool winner;
    };
    // A win needs the final stage and rank 1 together. The row with rank 0 would catch a check
    // written as "below 2".
    for (const Case& c :
         {Case{true, 1, true}, Case{false, 1, false}, Case{true, 2, false}, Case{true, 0, false}})
    {
        reward.tournamentFinalStage = c.final;
        reward.rank = c.rank;
        EXPECT_EQ(reward.IsTournamentFinalWinner(), c.winner) << c.final << " " << c.rank;
    }
}

// Each test gets fresh fakes and a fresh capture. Members are destroyed in reverse order, so
// services outlives logs.
class BattleTimeTest : public ::testing::Test
{
protected:
    engine::ScopedFakeServices services;
    engine::ScopedLogCapture logs;
};

TEST_F(BattleTimeTest, EntryNeedsAnOpenStatusAndTheWindow)
{
    // The lookup finds its messages by their Korean source text; these rows supply the answers
    // expected in the table.
    ScopedTextRows texts{{"입장이 불가능합니다.", "Entry closed."},
                         {"입장 가능한 시간이 아니에요.", "Not now."}};
    using namespace std::chrono;
    // Every bound derives from this one reading. The row whose window starts and ends at now needs
    // the lookup to see the same instant, which a running clock would not give.
    const engine::json::Instant now = services.WallClock().UtcNow();
    const engine::json::Instant before = now - hours(1);
    const engine::json::Instant after = now + hours(1);

    struct Case
    {
        bool open;
        std::optional<engine::json::Instant> start;
        std::optional<engine::json::Instant> expire;
        bool enterable;
        const char* text;
    };
    // Both edges are inclusive, and a window with neither bound does not restrict. When the status
    // is closed and the time is wrong too, the time message wins, as the sixth row shows.
    const Case cases[] = {
        {true, before, after, true, ""},
        {true, now, now, true, ""},
        {false, before, after, false, "Entry closed."},
        {true, after, after + hours(1), false, "Not now."},
        {true, before - hours(1), before, false, "Not now."},
        {false, after, after + hours(1), false, "Not now."},
        {true, std::nullopt, std::nullopt, true, ""},
    };
    for (const Case& c : cases)
    {
        BattleTime window;
        window.isEnterable = c.open;
        window.startTime = c.start;
        window.expireTime = c.expire;
        // Starting from "stale" proves that the lookup also overwrites the text on success, where
        // it has to end up empty.
        std::string text = "stale";
        EXPECT_EQ(BattleTimeLookups::IsEnterableTime(window, text), c.enterable);
        EXPECT_EQ(text, c.text);
    }
    EXPECT_TRUE(logs->Contains("[BattleTime] Status is not enterable"));
    EXPECT_TRUE(logs->Contains("[BattleTime] Time is not enterable in range "));
}

// ---- 3.125 ----

TEST(TeamRecords, SmallRulesOfTheTeamRecords)
{
    TeamPlayerLog log;
    log.alertType = TeamAlertType::Help;
    log.nickName = "Ida";
    // Type and nickname must both match; the two checks after this one change one of them at a
    // time.
    EXPECT_TRUE(log.IsSameAlert(TeamAlertType::Help, "Ida"));
    EXPECT_FALSE(log.IsSameAlert(TeamAlertType::Help, "Ola"));
    EXPECT_FALSE(log.IsSameAlert(TeamAlertType::Attack, "Ida"));

    DamagedTeamPlayerNoti damaged;
    damaged.enemyInformation = EnemyInfomation{};
    damaged.enemyInformation->userNickname = "Ida";
    EXPECT_EQ(damaged.damagedTeamPlayer()->userNickname, "Ida");
    ReviveTeamPlayerNoti revived;
    // With nothing set the accessor gives an empty optional, so a caller has to test it before
    // opening it.
    EXPECT_FALSE(revived.revivePlayer().has_value());

    // Only the two timing figures of a reset travel.
    StartResetResult reset;
    // me is filled on purpose, since the exact comparison below fails if it is written. That
    // comparison also fixes the key order and the 0.0 form.
    reset.me = FieldCharacter{};
    EXPECT_EQ(engine::json::WriteText(reset), R"({"incrPerTime":0.0,"needTime":0.0})");

    // The observer's own additions to a player do not travel either.
    Spectator::PlayerInformation player;
    player.weaponType = QeE_WEAPON_TYPE::GUN;
    player.wounds = {WoundType::ARM};
    const std::string written = engine::json::WriteText(player);
    EXPECT_EQ(written.find("weaponType"), std::string::npos);
    EXPECT_EQ(written.find("wounds"), std::string::npos);
}

TEST(TeamRecords, TheSkillRowOfASkillEffect)
{
    // GameDB is static state shared with other tests, so it is emptied before the rows go in and
    // again at the end.
    GameDB::Clear();
    auto skills = std::make_shared<SkillDB>();
    SkillData row;
    row.id = 1001;
    skills->skillData.push_back(row);
    // This row is bait: a plain search by id would find it for an effect whose specialty is still
    // 0.
    SkillData none;
    none.id = 0;
    skills->skillData.push_back(none);
    GameDB::skill = skills;

    SkillEffectResult effect;
    EXPECT_EQ(SkillEffectResultLookups::skillData(effect), nullptr) << "0 names no skill, even when a row carries it";
    effect.specialty = 1001;
    ASSERT_NE(SkillEffectResultLookups::skillData(effect), nullptr);
    EXPECT_EQ(SkillEffectResultLookups::skillData(effect)->id, 1001);
    effect.specialty = 1002;
    EXPECT_EQ(SkillEffectResultLookups::skillData(effect), nullptr);
    GameDB::Clear();
}

// Only gives the suite a name of its own; AddTexture and Register come from the base.
class TeamPlayerPicturesTest : public ResourceFixture
{
};

TEST_F(TeamPlayerPicturesTest, TheMembersSkinPictures)
{
    // Pictures are found by path, with the skin number padded to five digits: 1203 becomes 01203.
    // Register follows the last AddTexture and precedes the first lookup.
    auto full = AddTexture("Char/CharFull_01203.png");
    auto profile = AddTexture("Goods/GoodsTex_CharProfile_01203.png");
    auto event = AddTexture("Fx/Fx_Event_Attack_Char_01203.png");
    Register();
    TeamPlayer mate;
    mate.activeSkinType = 1203;
    EXPECT_EQ(TeamPlayerLookups::fullTexture(mate), full);
    EXPECT_EQ(TeamPlayerLookups::profileTexture(mate), profile);
    EXPECT_EQ(TeamPlayerLookups::eventTexture(mate), event);
    EXPECT_EQ(TeamPlayerLookups::GetTexture(mate, true), full);
    EXPECT_EQ(TeamPlayerLookups::GetTexture(mate, false), profile);
}

} // namespace
