/*
 * Pins down how league numbers, league groups and league borders turn into names, icons, rewards,
 * matching modes and neighbouring leagues, mostly through tables of number and expected answer.
 * Numbers outside the enum are cast in on purpose, because the conversions have a defined answer
 * for them too. The localised names depend on text rows that live for one test. The last two tests
 * cover tournament records written to JSON and back, and the chained setters of the battle
 * options.
 */
#include "data/lookups/LeagueLookups.h"
#include "data/text/lookups/LeagueTextLookups.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/LeagueExtension.h"
#include "model/records/Tournament.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Varnholt::Model;

namespace
{

// Casts without a range check, so the tables below can hold numbers such as -1 and 51 that name no
// league.
League L(int32_t value)
{
    return static_cast<League>(value);
}

TEST(LeagueExtension, GroupsBonusAndNextLeagues)
{
    struct Case
    {
        int32_t league;
        bool herbivore;
        int32_t gold;
        std::string group;
        int32_t next;
        int32_t promotion;
    };
    // The group is the league's name without its last character: MOUSE5 gives MOUSE and NONE gives
    // NON. A number with no name is treated as its digits, so 51 gives "5" and -1 gives "-". Gold
    // grows by 4 per league from league 1, so league 6 gives (6 - 1) * 4 = 20, and stays at 100
    // from league 26. The next league stops at 50, and the next promotion league is the first of
    // the following group, or 46 once there is none.
    const Case cases[] = {
        {0, true, 0, "NON", 1, 46},        {1, true, 0, "MOUSE", 2, 6},        {2, true, 4, "MOUSE", 3, 6},
        {5, true, 16, "MOUSE", 6, 6},      {6, true, 20, "RABBIT", 7, 11},     {23, true, 88, "ELEPHANT", 24, 26},
        {25, true, 96, "ELEPHANT", 26, 26}, {26, false, 100, "FOX", 27, 31},   {45, false, 100, "BEAR", 46, 46},
        {48, false, 100, "DRAGON", 49, 46}, {50, false, 100, "DRAGON", 50, 46}, {51, false, 100, "5", 50, 46},
        {-1, true, 0, "-", 0, 46},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.league);
        EXPECT_EQ(LeagueExtension::IsHerbivoreLeague(L(c.league)), c.herbivore);
        EXPECT_EQ(LeagueExtension::RewardGoldPercent(L(c.league)), c.gold);
        EXPECT_EQ(LeagueExtension::ToLeagueGroup(L(c.league)), c.group);
        EXPECT_EQ(LeagueExtension::NextLeague(L(c.league)), L(c.next));
        EXPECT_EQ(LeagueExtension::NextPromotionLeague(L(c.league)), L(c.promotion));
    }
    EXPECT_EQ(LeagueExtension::ToLeagueGroup(L(7 + 100)), "10") << "a number that is no member";
    EXPECT_TRUE(LeagueExtension::IsTopLeague(League::DRAGON1));
    EXPECT_FALSE(LeagueExtension::IsTopLeague(League::DRAGON2));
}

TEST(LeagueExtension, IconsKeepTheAtlasSpelling)
{
    const std::string prefix = "Common_Main_League_Loading_Result_Icon_";
    // The words holse and elipent are part of the sprite names being looked up. Correcting them
    // here or in the conversion would ask for sprites under other names.
    const std::pair<int32_t, std::string> leagues[] = {{0, "Placement"}, {1, "mouse"},  {10, "rabbit"},
                                                       {11, "holse"},    {20, "cow"},   {25, "elipent"},
                                                       {26, "fox"},      {40, "lion"},  {50, "dragon"}};
    for (const auto& [league, word] : leagues)
        EXPECT_EQ(LeagueExtension::GetIconName(L(league)), prefix + word) << league;
    EXPECT_EQ(LeagueExtension::GetIconName(L(51)), "");
    EXPECT_EQ(LeagueExtension::GetIconName(L(-1)), "");

    EXPECT_EQ(LeagueTypeDetailExtension::GetIconName(LeagueTypeDetail::HORSE), prefix + "holse");
    EXPECT_EQ(LeagueTypeDetailExtension::GetIconName(LeagueTypeDetail::NONE), prefix + "Placement");
    // 11 lies outside the group enum and gives an empty name, whereas NONE is a real member with
    // the Placement icon.
    EXPECT_EQ(LeagueTypeDetailExtension::GetIconName(static_cast<LeagueTypeDetail>(11)), "");
    EXPECT_EQ(LeagueBorderExtension::GetSpriteName(LeagueBorder::WOLF), prefix + "wolf");
    EXPECT_EQ(LeagueBorderExtension::GetSpriteName(LeagueBorder::NONE), prefix + "none");
}

TEST(LeagueExtension, MatchingDifficultiesByLeague)
{
    using M = NormalMatchingMode;
    // The first change of mode falls inside the mouse group, between leagues 2 and 3. The later
    // changes fall on group borders, and from league 26 a single mode is left again.
    const std::pair<int32_t, std::vector<M>> cases[] = {
        {0, {M::Normal1}},  {2, {M::Normal1}},           {3, {M::Normal2}},           {5, {M::Normal2}},
        {6, {M::Normal2, M::Normal3}}, {10, {M::Normal2, M::Normal3}}, {11, {M::Normal3, M::Normal4}},
        {21, {M::Normal4, M::Normal5}}, {25, {M::Normal4, M::Normal5}}, {26, {M::Normal5}}, {50, {M::Normal5}}};
    for (const auto& [league, modes] : cases)
        EXPECT_EQ(LeagueExtension::GetDifficulty(L(league)), modes) << league;
}

TEST(LeagueExtension, GroupConversions)
{
    EXPECT_EQ(LeagueTypeDetailExtension::GetLeague(LeagueTypeDetail::MOUSE), League::MOUSE5);
    EXPECT_EQ(LeagueTypeDetailExtension::GetLeague(LeagueTypeDetail::DRAGON), League::DRAGON5);
    EXPECT_EQ(LeagueTypeDetailExtension::GetLeague(static_cast<LeagueTypeDetail>(11)), League::NONE);
    EXPECT_EQ(LeagueTypeDetailExtension::GetPromotionLeagues(LeagueTypeDetail::FOX),
              (std::vector<League>{League::FOX5, League::FOX4, League::FOX3, League::FOX2, League::FOX1}));
    EXPECT_EQ(LeagueTypeDetailExtension::GetPromotionLeagues(LeagueTypeDetail::NONE), std::vector<League>{League::NONE});

    // A border converts to the top league of its group, the one ending in 1, while a group
    // converts to its lowest, ending in 5. NONE shares its answer with DRAGON.
    EXPECT_EQ(LeagueBorderExtension::GetConvertLeague(LeagueBorder::FOX), League::FOX1);
    EXPECT_EQ(LeagueBorderExtension::GetConvertLeague(LeagueBorder::DRAGON), League::DRAGON1);
    EXPECT_EQ(LeagueBorderExtension::GetConvertLeague(LeagueBorder::NONE), League::DRAGON1);
}

TEST(LeagueExtension, LocalisedNames)
{
    engine::ScopedFakeServices services;
    // The space after Elephant belongs to the text row. The lookup appends the tier digit
    // directly, so "Elephant " and 1 give "Elephant 1".
    ScopedTextRows texts{{"Lobby_LUI/League/ELEPHANT", "Elephant "}, {"Lobby_LUI/League/WOLF", "Wolf"}};
    EXPECT_EQ(LeagueLookups::GetLocalizationName(League::ELEPHANT1), "Elephant 1");
    EXPECT_EQ(LeagueLookups::GetLocalizationName(League::NONE), "NONE");
    EXPECT_EQ(LeagueTypeDetailLookups::GetLocalizationName(LeagueTypeDetail::WOLF), "Wolf");
    EXPECT_EQ(LeagueTypeDetailLookups::GetLocalizationName(LeagueTypeDetail::NONE), "NONE");
    EXPECT_EQ(LeagueBorderLookups::GetName(LeagueBorder::WOLF), "Wolf");
    // Without a league table there is no tier mark.
    EXPECT_EQ(LeagueLookups::GetLevelMarkSpriteName(League::FOX3), "");
}

TEST(TournamentRecords, RoundTripEveryKey)
{
    ExpectRoundTrip<TournamentEnter>(
        R"({"t":2,"lb":3,"s":4,"bp":{"pds":[{"pid":"P7","iap":"","pm":1,"pri":300,"scp":0,)"
        R"("gs":{"c":"10-ICE_BOX","a":1,"goodsType":10,"subType":"ICE_BOX"}}],"gsl":[{"c":"8-GOLD","a":1,"goodsType":8,"subType":"GOLD"}],)"
        R"("tll":["KR","SG"],"uob":true,"ht":false,"pl":[30101]}})");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. The round trip succeeds only if
    // the value stays a 64-bit integer all the way.
    ExpectRoundTrip<TournamentEntry>(R"({"stg":9007199254740993,"rk":3,"lb":5,"tm":1})");
    ExpectRoundTrip<TournamentState>(R"({"lb":1,"pc":120,"tr":9007199254740993})");
}

TEST(BattleOptionParam, ChainingAndLocations)
{
    engine::ScopedLogCapture logs;
    BattleOptionParam param = BattleOptionParam::createFromProductIds({}, {Goods(GoodsType::BOOSTER, "GOLD", 1)}, {3});
    // Each setter changes param itself and returns it for the next call. SetLocation replaces the
    // list instead of adding to it, so KR and SG are gone and OH is the one entry left.
    param.SetHost(true).SetLocationList({"KR", "SG"}).SetLocation("OH");
    EXPECT_TRUE(param.host);
    EXPECT_EQ(param.targetLocationList, std::vector<std::string>{"OH"});
    EXPECT_EQ(param.GetLocationByIndex(0), "OH");
    // With one location, index 1 is just past the end and -1 is below the start. Both give an
    // empty string and log the range error instead of reading the list.
    EXPECT_EQ(param.GetLocationByIndex(1), "");
    EXPECT_EQ(param.GetLocationByIndex(-1), "");
    EXPECT_TRUE(logs->Contains("Index out of range. List<string> targetLocationList"));
    EXPECT_EQ(param.GetGoodsList().front().subType(), "GOLD");
    EXPECT_EQ(param.perkIds, std::vector<int32_t>{3});
}

} // namespace
