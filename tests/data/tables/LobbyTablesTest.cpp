/*
 * Checks the smaller lobby tables, from mini leagues, researcher levels and social links to
 * tutorials, radar ranges, shop texts and draw rewards. Most tests load a JSON payload through
 * FromFixture, or read a short literal where a gap or a duplicate is needed, and then query the
 * finished table. Missing rows are tested as closely as present ones, since the tables answer them
 * with null, zero, an empty text or a NONE value, in some cases with a log line. These are plain
 * tests without a fixture class, so a test that sets a GameDB global has to clear it itself.
 */
#include "data/GameDB.h"
#include "data/tables/AttendanceEventDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/MiniLeagueDB.h"
#include "data/tables/RadarChartDB.h"
#include "data/tables/ResearchLevelDB.h"
#include "data/tables/RouletteRewardData.h"
#include "data/tables/SkillDB.h"
#include "data/tables/SmallTables.h"
#include "data/tables/SnsDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/json/RecordRead.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/RankingRecords.h"
#include "net/api/RestApi.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace Varnholt::Model;

namespace
{

// A table built from the fixture payload the loader tests serve.
template <typename Table> Table FromFixture(const std::string& key)
{
    // The key doubles as the file name, so a table's test and its payload are tied together by
    // this string.
    std::ifstream file(std::string(VH_SOURCE_DIR) + "/content/server/metaData/" + key + ".json",
                       std::ios::binary);
    // GoogleTest's ASSERT macros need a function returning void, so this helper, which returns a
    // table, uses EXPECT and carries on after a failure.
    EXPECT_TRUE(file) << key;
    auto model =
        engine::json::ReadText<typename Table::Model>(std::string(std::istreambuf_iterator<char>(file), {}));
    EXPECT_TRUE(model.HasValue()) << model.ErrorMessage();
    // The model is moved into the table, so it must not be read after this line.
    return Table(std::move(model.Value()));
}

TEST(LobbyTables, RoundTripEveryKey)
{
    ExpectRoundTrip<MiniLeagueDB::Model>(R"({"tier": [{"c": 1, "p": 3, "r": 8}],
      "rewards": [{"t": 1, "sr": 1, "er": 1, "r": {"c": "1-GEM", "a": 100, "goodsType": 1, "subType": "GEM"}}]})");
    ExpectRoundTrip<ResearchLevelDB::Model>(R"({"researcherLevels": [{"l": 2, "e": 100,
      "r": {"c": "1-GOLD", "a": 300, "goodsType": 1, "subType": "GOLD"}}]})");
    // The expiry value 4070908800000 needs a 64-bit field, and the reward object has numbers
    // written as text for its keys.
    ExpectRoundTrip<AttendanceEventDB::Model>(R"({"attendanceEvent": [{"eid": 101, "exp": 14,
      "rwd": {"1": {"c": "1-GOLD", "a": 500, "goodsType": 1, "subType": "GOLD"}}, "get": 2, "evex": 4070908800000,
      "mxs": 7}]})");
    ExpectRoundTrip<SnsDB::Model>(
        R"({"snsLinks": [{"plf": "community", "lan": "En", "lnk": "https://x.invalid/"}]})");
    ExpectRoundTrip<TutorialDB::Model>(R"({"tutorial": [{"cod": 1, "ttn": 2,
      "gds": [{"c": "1-GOLD", "a": 1000, "goodsType": 1, "subType": "GOLD"}]}]})");
    ExpectRoundTrip<RadarChartDB::Model>(
        R"({"radarMinMax": [{"nm": "Mastery", "leg": 26, "mn": 0, "mx": 155}]})");
    ExpectRoundTrip<NavigationDB::Model>(R"({"navigation": [{"cod": 3, "asr": 40}]})");
    ExpectRoundTrip<UserTutorial>(R"({"unm": 5000000001, "ttn": 3, "clr": true})");
    // The value 6000000000 doesn't fit in 32 bits, so narrowing that field would break the round
    // trip.
    ExpectRoundTrip<BattleRecord>(R"({"hbt": 10, "cbt": 4, "hrb": 2, "avg": 3.5, "rw": 1, "nw": 6, "hss": 9,
      "ckl": 30, "dea": 12, "fst": 6000000000, "cps": 3, "bct": 14, "blp": 2100, "mpc": 9, "mpcnt": 8})");
    // The hall of honour carries user numbers beyond 32 bits like every other record.
    ExpectRoundTrip<Honor>(R"({"num": 1, "sou": 5000000001, "nic": "Wren", "sop": 2400, "rank": 1})");
    // 2147483648 is one more than the largest signed 32-bit number, the smallest value that would
    // expose a narrowed field.
    auto honor = engine::json::ReadText<Honor>(R"({"sou": 2147483648})");
    ASSERT_TRUE(honor.HasValue()) << honor.ErrorMessage();
    EXPECT_EQ(honor.Value().userNum, 2147483648);
}

// Status comes from two borders per tier, both inclusive. With promotion at 3 and relegation at 8,
// places 1 to 3 rise, 4 to 7 stay, and 8 and beyond fall. The cases sit on both sides of each
// border.
TEST(MiniLeagueDB, StatusRewardsAndMissingTiers)
{
    engine::ScopedLogCapture logs;
    const auto table = FromFixture<MiniLeagueDB>("miniLeague");
    const struct
    {
        int32_t rank;
        MiniLeagueStatus status;
    } cases[] = {{1, MiniLeagueStatus::PROMOTION},  {3, MiniLeagueStatus::PROMOTION},
                 {4, MiniLeagueStatus::KEEP},       {7, MiniLeagueStatus::KEEP},
                 {8, MiniLeagueStatus::RELEGATION}, {20, MiniLeagueStatus::RELEGATION}};
    for (const auto& c : cases)
        EXPECT_EQ(table.GetMiniLeagueStatus(MiniLeagueTier::READY, c.rank), c.status) << c.rank;
    // The lookup logs the borders it used, so this text is tied to the numbers in the fixture.
    EXPECT_TRUE(logs->Contains(
        "[MiniLeagueDB.GetMiniLeagueStatus]  data tier = READY / promotionRank = 3 / relegationRank = 8"));
    // A reward is found by the band of places that holds the rank. Place 3 falls in one worth 50,
    // while 11 lies past the last band and gives null.
    ASSERT_NE(table.FindMiniLeagueReward(MiniLeagueTier::READY, 3), nullptr);
    EXPECT_EQ(table.FindMiniLeagueReward(MiniLeagueTier::READY, 3)->rewardGoods.amount, 50);
    EXPECT_EQ(table.FindMiniLeagueReward(MiniLeagueTier::READY, 11), nullptr);
    ASSERT_TRUE(table.FindMiniLeagueRewards(MiniLeagueTier::READY));
    EXPECT_EQ(table.FindMiniLeagueRewards(MiniLeagueTier::READY)->size(), 3u);
    // The tier's top reward is the one whose band covers place 1, and what comes back is the goods
    // themselves, not the band.
    ASSERT_NE(table.FindTierTopReward(MiniLeagueTier::READY), nullptr);
    EXPECT_EQ(table.FindTierTopReward(MiniLeagueTier::READY)->amount, 100);
    // The shipped table has borders and a first place's band for every tier.
    for (MiniLeagueTier tier : {MiniLeagueTier::READY, MiniLeagueTier::STABLE, MiniLeagueTier::ANXIOUS,
                                MiniLeagueTier::STIMULUS, MiniLeagueTier::RAGE, MiniLeagueTier::MAD})
    {
        // A tier without borders would answer NONE, so this catches a tier dropped from the
        // shipped data.
        EXPECT_NE(table.GetMiniLeagueStatus(tier, 1), MiniLeagueStatus::NONE);
        EXPECT_NE(table.FindTierTopReward(tier), nullptr);
    }

    // A table with gaps: MAD without borders, RAGE without bands, STABLE's bands from place 2.
    auto gaps = engine::json::ReadText<MiniLeagueDB::Model>(
        R"({"tier": [{"c": 1, "p": 3, "r": 8}, {"c": 2, "p": 2, "r": 9}],
            "rewards": [{"t": 1, "sr": 1, "er": 1, "r": {"c": "1-GEM", "a": 100}},
                        {"t": 2, "sr": 2, "er": 5, "r": {"c": "1-GOLD", "a": 2000}}]})");
    ASSERT_TRUE(gaps.HasValue()) << gaps.ErrorMessage();
    const MiniLeagueDB gapped(std::move(gaps.Value()));
    EXPECT_EQ(gapped.GetMiniLeagueStatus(MiniLeagueTier::MAD, 1), MiniLeagueStatus::NONE)
        << "a tier without borders";
    // The list lookup answers a tier without bands with a false value, not an empty list, and logs
    // the tier's name.
    EXPECT_FALSE(gapped.FindMiniLeagueRewards(MiniLeagueTier::RAGE));
    EXPECT_TRUE(logs->Contains("[MiniLeague.FindMiniLeagueRewards] rewards is not found = RAGE"));
    // STABLE does have a band, 2 to 5, but none that holds place 1. Having bands is therefore not
    // enough for a top reward.
    EXPECT_EQ(gapped.FindTierTopReward(MiniLeagueTier::STABLE), nullptr) << "its bands start at 2";
    EXPECT_TRUE(
        logs->Contains("[MiniLeague.FindTierTopReward] miniLeagueReward is not found / tier = STABLE"));
}

// A level's experience bound still belongs to that level: 100 is level 1 and 101 is level 2. A
// negative amount counts as level 1.
TEST(ResearchLevelDB, LevelsByExperienceAndIcons)
{
    const auto table = FromFixture<ResearchLevelDB>("researcherLevel");
    EXPECT_EQ(table.maxLevel, 3);
    // 301 lies beyond the last bound and gives 0, although maxLevel is 3. A caller has to expect 0
    // as an answer.
    const std::pair<int32_t, int32_t> levels[] = {{0, 1},   {99, 1},  {100, 1}, {101, 2},
                                                  {300, 2}, {301, 0}, {-5, 1}};
    for (const auto& [exp, level] : levels)
        EXPECT_EQ(table.GetLevel(exp), level) << exp;
    ASSERT_NE(table.GetNextLevelData(1), nullptr);
    EXPECT_EQ(table.GetNextLevelData(1)->level, 2);
    ASSERT_NE(table.GetNextLevelData(3), nullptr);
    // Asking past the top returns the last row itself and not null, so a caller can't detect the
    // maximum by a null check here. GetLevelData(4) does give null.
    EXPECT_EQ(table.GetNextLevelData(3)->level, 3) << "the last level has no next";
    EXPECT_EQ(table.GetLevelData(4), nullptr);
    EXPECT_EQ(ResearchLevelDB(ResearchLevelDB::Model{}).maxLevel, 0);

    // The pairs sit on the edges of the icon bands: up to 10, 11 to 30, 31 to 60, 61 to 90, and
    // from 91. The function is static and needs no loaded table.
    const std::pair<int32_t, const char*> icons[] = {{10, "Icon_Userlevel_01"}, {11, "Icon_Userlevel_02"},
                                                     {30, "Icon_Userlevel_02"}, {31, "Icon_Userlevel_03"},
                                                     {60, "Icon_Userlevel_03"}, {61, "Icon_Userlevel_04"},
                                                     {90, "Icon_Userlevel_04"}, {91, "Icon_Userlevel_05"}};
    for (const auto& [level, icon] : icons)
        EXPECT_EQ(ResearchLevelDB::GetLevelIconName(level), icon) << level;
}

// A link is looked up by platform and language, then by platform and English. A known platform
// without either gives an empty text and no log line; an unknown platform gives an empty text and
// is logged.
TEST(SnsDB, LinksFallBackToEnglish)
{
    engine::ScopedLogCapture logs;
    const auto table = FromFixture<SnsDB>("sns");
    EXPECT_EQ(table.FindLink("community", "Ko"), "https://community.example.invalid/ko");
    EXPECT_EQ(table.FindLink("community", "Ja"), "https://community.example.invalid/en");
    EXPECT_EQ(table.FindLink("video", "Ko"), "") << "no link in English to fall back to";
    // This has to stay above the lookups of unknown platforms. The capture keeps what was logged,
    // so the same check further down would fail.
    EXPECT_FALSE(logs->Contains("platform is not exist"));
    // Platform names compare with case, so "Community" is unknown although "community" has links.
    EXPECT_EQ(table.FindLink("Community", "Ko"), "");
    EXPECT_TRUE(logs->Contains("[SnsDB.FindLink] platform is not exist"));
    // This function logs under its own prefix, which tells its failure apart from the one FindLink
    // logged above.
    EXPECT_EQ(table.GetDefualtLink("chat"), "");
    EXPECT_TRUE(logs->Contains("[SnsDB.GetDefualtLink] platform is not exist"));
}

// The table holds two things: rewards from the payload, and the player's own states, which arrive
// later through Set_UserTutorial. That call works on a const table, so const doesn't mean the
// answers stay the same.
TEST(TutorialDB, RewardsAndThePlayersStates)
{
    engine::ScopedLogCapture logs;
    const auto table = FromFixture<TutorialDB>("tutorial");
    ASSERT_NE(table.Find_TutorialReward(2), nullptr);
    EXPECT_EQ(table.Find_TutorialReward(2)->goods.size(), 2u);
    EXPECT_EQ(table.Find_UserTutorial(1), nullptr) << "before any list";
    EXPECT_FALSE(table.IsClearTutorial(1));

    Varnholt::Net::REST::Tutorial_List list;
    // The fields are user number, tutorial number and cleared flag. Tutorial 0 is marked as
    // cleared on purpose, to show that the flag is ignored for it.
    list.userTutorialList = {{5000000001, 0, true}, {5000000001, 1, true}, {5000000001, 2, false}};
    table.Set_UserTutorial(&list);
    EXPECT_FALSE(table.IsClearTutorial(0)) << "0 is never cleared";
    EXPECT_TRUE(table.IsClearTutorial(1));
    EXPECT_FALSE(table.IsClearTutorial(2));
    // Tutorial 3 isn't in the list; a missing state reads the same as one that isn't cleared.
    EXPECT_FALSE(table.IsClearTutorial(3));

    table.Set_UserTutorial(nullptr);
    EXPECT_TRUE(logs->Contains("Tutorial_List is null."));
    EXPECT_TRUE(table.IsClearTutorial(1)) << "a null list changes nothing";
}

TEST(SmallTables, RadarRangesNavigationAttendanceAndCollections)
{
    const auto radar = FromFixture<RadarChartDB>("radarMinMax");
    ASSERT_NE(radar.GetData(League::MOUSE5, "Mastery"), nullptr);
    // The range depends on both league and name: the same league gives 100 for "Mastery" and 155
    // for "Damage".
    EXPECT_EQ(radar.GetData(League::MOUSE5, "Mastery")->GetMax(), 100);
    EXPECT_EQ(radar.GetData(League::MOUSE5, "Damage")->GetMax(), 155);
    EXPECT_EQ(radar.GetData(League::MOUSE5, "mastery"), nullptr) << "names compare exactly";
    EXPECT_EQ(radar.GetData(League::MOUSE4, "Mastery"), nullptr);

    auto navigation = engine::json::ReadText<NavigationDB::Model>(
        R"({"navigation": [{"cod": 3, "asr": 40}, {"cod": 4, "asr": 10}, {"cod": 3, "asr": 55}]})");
    ASSERT_TRUE(navigation.HasValue());
    const NavigationDB scores(std::move(navigation.Value()));
    EXPECT_EQ(scores.GetActionScore(3), 55) << "a later row replaces the score";
    EXPECT_EQ(scores.GetActionScore(4), 10);
    // An unknown action scores 0, which a caller can't tell from a row whose score is 0.
    EXPECT_EQ(scores.GetActionScore(9), 0);

    const auto attendance = FromFixture<AttendanceEventDB>("attendanceEvent");
    ASSERT_NE(attendance.Find(101), nullptr);
    // The reward keys are text in the JSON and integers here. at() throws if key 7 is missing,
    // which fails the test.
    EXPECT_EQ(attendance.Find(101)->rewards.at(7).subType(), "ICE_BOX");
    EXPECT_EQ(attendance.Find(102)->gameEventType, GameEventType::PURCHASE_BONUS);
    EXPECT_EQ(attendance.Find(103), nullptr);

    const auto collections = FromFixture<CollectionDB>("collection");
    ASSERT_NE(collections.GetSkinCollectionData(9), nullptr);
    // Row 9 exists but carries no goods, so a found row doesn't promise goods and a caller must
    // test for them.
    EXPECT_FALSE(collections.GetSkinCollectionData(9)->goods);
    EXPECT_EQ(collections.GetSkinCollectionData(4)->characterSkinTypes, (std::vector<int32_t>{101, 102}));
}

TEST(SmallTables, ShopIconsCategoriesDrawRewardsAndBanners)
{
    engine::ScopedFakeServices services;
    // The Korean texts are lookup keys, so changing one character breaks the match. In the
    // templates {0} is replaced by the amount.
    ScopedTextRows texts{{{"일일 특가", "Daily deals"},
                          {"STORE_POTENTIAL_02", "Team skills"},
                          {"보석 {0}개", "{0} gems"},
                          {"랜덤 캐릭터{0}종", "{0} random characters"}}};
    EXPECT_EQ(BoosterIconTypeExtension::GetIconName(BoosterIconType::BOOSTER_BONUS), "Common_Icon_BnE");
    EXPECT_EQ(BoosterIconTypeExtension::GetIconName(BoosterIconType::NONE), "");
    EXPECT_EQ(CategoryTypeExtension::GetCategoryName(QeE_CATEGORY_TYPE::DAILY), "Daily deals");
    EXPECT_EQ(CategoryTypeExtension::GetCategoryName(QeE_CATEGORY_TYPE::POTENTIAL_TEAM), "Team skills");
    EXPECT_EQ(CategoryTypeExtension::GetCategoryName(QeE_CATEGORY_TYPE::BANNER), "");
    // 40 is cast in to stand for a number without an enumerator; it must yield an empty name just
    // as BANNER does.
    EXPECT_EQ(CategoryTypeExtension::GetCategoryName(static_cast<QeE_CATEGORY_TYPE>(40)), "");

    ASSERT_EQ(RouletteRewardData::NewList().size(), 6u);
    // The title puts the entry's amount into the template of its kind: amount 1 in "{0} random
    // characters".
    EXPECT_EQ(RouletteRewardData::NewList()[0].title(), "1 random characters");
    EXPECT_EQ(RouletteRewardData::NewList()[0].spriteName(), "Fx_GorrinPoint_Icon_polar");
    EXPECT_EQ(RouletteRewardData::OldList()[0].title(), "300 gems");
    EXPECT_EQ(RouletteRewardData::OldList()[1].spriteName(), "Fx_GorrinPoint_Icon_box");
    // A kind outside the enumeration must still give a title, here "?".
    const RouletteRewardData odd{static_cast<RouletteRewardData::Kind>(9), 4};
    EXPECT_EQ(odd.title(), "?");

    auto skills = std::make_shared<SkillDB>();
    SkillData sprint;
    sprint.id = 2501;
    // The table holds skill 2501 alone, so the lookup of 9999 further down is sure to miss.
    skills->skillData.push_back(sprint);
    GameDB::skill = skills;
    // The short constructor leaves the rest at defaults: the hit counts as a success, there is no
    // nickname, and the damage and skill texts are empty.
    const EventEffectData plain(EventEffectType::ATTACKED, 901);
    EXPECT_TRUE(plain.GetHitSuccess());
    EXPECT_FALSE(plain.GetNickName());
    EXPECT_EQ(plain.GetDamage(), "");
    EXPECT_EQ(plain.GetSkillName(), "");
    EXPECT_EQ(plain.GetItemSkillName(), "");
    const EventEffectData hit(EventEffectType::ATTACKED_ITEMSKILL, 901, "Wren", 12, 9999, false);
    EXPECT_EQ(hit.GetDamage(), "[b]12[/b]");
    // The markup is wrapped around whatever name was found, so a miss leaves the bare tags. The
    // text isn't empty, unlike for the plain event above.
    EXPECT_EQ(hit.GetItemSkillName(), "[E0FFFF][-]") << "a skill the table lacks has the empty name";
    EXPECT_EQ(hit.GetCharNum(), 901);
    // No fixture does this here; without it the one-row skill table would stay in the global for
    // later tests.
    GameDB::Clear();

    const DirectionData facing(1.5f, -2.0f, 90.0f);
    EXPECT_FLOAT_EQ(facing.vector.x, 1.5f);
    // The angle is in degrees and turns about the y axis. A quaternion uses half of it, so 90
    // gives sin 45° and cos 45°, both the square root of 0.5, or about 0.7071.
    EXPECT_NEAR(facing.rotation.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(facing.rotation.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(facing.rotation.x, 0.0f, 1e-6f);
}

} // namespace
