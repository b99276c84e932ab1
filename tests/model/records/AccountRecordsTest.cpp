/*
 * Tests the account records in two ways: each is read from JSON and written back, and the rules
 * computed from their fields are checked with small worked values. Records refer to game tables by
 * number, so the lookup tests first install small tables in the static GameDB and clear them at
 * the end. Tests that depend on the time create the fake platform services first and measure
 * against their clock.
 */
#include "model/records/AccountRecords.h"

#include "core/QeColorUtil.h"
#include "data/GameDB.h"
#include "data/lookups/AccountRecordsLookups.h"
#include "data/lookups/BattleHistoryLookups.h"
#include "data/lookups/CharacterClassLookups.h"
#include "data/lookups/CharacterLookups.h"
#include "data/lookups/UserLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordRead.h"
#include "engine/platform/FakeServices.h"
#include "model/RoundTrip.h"
#include "model/TextRows.h"
#include "model/records/BattleHistory.h"
#include "model/records/Character.h"
#include "model/records/CharacterClass.h"
#include "model/records/User.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace Varnholt::Model;
using namespace std::chrono_literals;

TEST(AccountRecords, RoundTripEveryKey)
{
    // The comparison covers the whole object, so a key that is added to a record has to be added
    // to its sample too. A failed assertion inside the helper leaves only that helper, so the
    // remaining records are still checked.
    ExpectRoundTrip<User>(
        R"({"gld":1,"gem":2,"gpn":3,"cd":4,"ma":5,"em":6,"tp":7,"tt":8,"unm":9007199254740993,"rpm":true,)"
        R"("npa":true,"tag":true,"nnm":"Mira","tpg":3,"bgm":true,"sef":false,"lwd":"bye","wwd":"hi","leg":26,)"
        R"("acn":77,"alc":"ko","lrp":1200,"rvn":2,"mrn":5,"let":1718000000000,"haveNewRecord":true,"aps":14009,)"
        R"("vlc":"ja","tw":true,"th":false,"re":340,"lfb":1718000001000,"rtc":4,"mcc":2})");
    ExpectRoundTrip<Character>(
        R"({"cnm":5001,"unm":42,"cls":9,"crd":3,"ast":901,"ehx":12,"cpt":3,"unn":"Mira","lwd":"a","wwd":"b",)"
        R"("ddm":1718000000000,"ctt":3,"leg":30,"nrs":3600,"rpc":10,"rwc":4,"npc":20,"nwc":7,"gbd":2,"ptn":true,)"
        R"("wks":false,"lik":null,"itr":true,"ptt":3,"wkn":1,"crl":0,"itv":5,"rck":true,"prg":0.25,"psi":14001,)"
        R"("tnm":1,"l2d":true,"hst":false,"rtc":6,"mcc":3})");
    ExpectRoundTrip<CharacterSkin>(
        R"({"unm":42,"cls":9,"ckt":901,"own":true,"live":false,"ps":900,"setp":2,"edtm":1718000000000})");
    ExpectRoundTrip<CharacterBan>(R"({"bml":[20,30],"cls":4,"bdtm":1718000000000,"edtm":1718003600000})");
    ExpectRoundTrip<UserPotentialSkill>(R"({"si":14002,"rt":86400000,"fi":true,"bmd":40})");
    ExpectRoundTrip<UserCollection>(
        R"({"unm":42,"scd":3,"vl":4,"rwd":false,"cdtm":1718000000000,"udtm":1718000001000,"rdtm":null})");
    // The user number is 2^32 + 1 and fst is larger than 32 bits as well, so a field that is too
    // narrow would come back changed.
    ExpectRoundTrip<UserRecord>(
        R"({"unm":4294967297,"btl":10,"hrr":30,"avg":4,"win":2,"hss":1,"ckl":9,"dea":8,"fst":12345678901,"cps":2})");
    ExpectRoundTrip<FriendInformation>(
        R"({"funm":77,"nnm":"Ola","leg":27,"lrp":1300,"bat":true,"rlv":12,"fav":true,"fpt":40,"adtm":1718000000000,)"
        R"("lpdtm":1718000002000,"lldtm":1718000003000,"rtc":2})");
    // The character is nested inside the record, and its optional keys are null here: they have to
    // be written back as null, not left out.
    ExpectRoundTrip<CharacterRecord>(
        R"({"character":{"cnm":1,"unm":2,"cls":3,"crd":1,"ast":301,"ehx":0,"cpt":1,)"
        R"("unn":"","lwd":"","wwd":"","ddm":null,"ctt":1,"leg":0,"nrs":0,"rpc":0,)"
        R"("rwc":0,"npc":0,"nwc":0,"gbd":0,"ptn":null,"wks":null,"lik":null,"itr":null,)"
        R"("ptt":0,"wkn":0,"crl":0,"itv":0,"rck":false,"prg":0,"psi":0,"tnm":0,)"
        R"("l2d":false,"hst":false,"rtc":0,"mcc":0}})");
    ExpectRoundTrip<BattleHistory>(
        R"({"knn":"Ola","rcn":5001,"skn":901,"pkc":3,"tdtc":120.5,"rak":2,"pts":600,"bdt":1718000000000,"cht":21001,)"
        R"("leg":22001,"hed":23001,"wep":11001,"trk":24001,"arm":25001,"pla":12,"mkc":4,"tdtm":55.25,"hea":80,)"
        R"("sta":40,"off":30.5,"def":12,"gfa":1,"bfa":2,"tfa":3,"pfa":4,"wfa":5,"lfa":6,"sfa":7,"clv":9,)"
        R"("inventoryItems":[1,2],"gmd":40,"psid":14001,"kut":2,"asc":1,"ddc":2,"rts":5,"bts":7,"tnm":2,)"
        R"("mpk":301,"fpk":302,"spk":303,"upg":true,"ts":3})");
    ExpectRoundTrip<BattleRecordDetail>(
        R"({"unm":42,"lvl":10,"bmd":30,"chc":9,"cst":901,"sea":3,"pcnt":4,"wcnt":3,"pkcnt":8,"mkcnt":2,"ascnt":1,)"
        R"("dcnt":1,"scnt":40,"sfcnt":12,"fecnt":5,"fmcnt":6,"aecnt":7,"amcnt":8,"asp":1,"asc":2,"asf":3,"grp":60,)"
        R"("pdtm":2400,"mrs":5,"grd":"A_PLUS","phdam":900,"mhdam":300,"tphdam":1000,"tmhdam":400,"tpkcnt":9,)"
        R"("tmkcnt":5,"tdcnt":1,"tascnt":2,"tscnt":50,"tsfcnt":20,"tfecnt":7,"tfmcnt":8,"taecnt":9,"tamcnt":10,)"
        R"("tasp":2,"tasc":3,"tasf":4})");
}

TEST(AccountRecords, UserNumberOfTheTotalsTakesSixtyFourBits)
{
    // 3000000000 is above 2147483647, the largest signed 32-bit value.
    auto record = engine::json::ReadText<UserRecord>(R"({"unm":3000000000})");
    ASSERT_TRUE(record) << record.ErrorMessage();
    EXPECT_EQ(record->userNum, 3000000000LL);
}

TEST(User, LeagueAndAdvertRules)
{
    // The advert rules further down read the wall clock, so the services must exist before them.
    engine::ScopedFakeServices services;
    User user;
    user.league = League::ELEPHANT1;
    EXPECT_FALSE(user.IsCarnivorousLeague());
    user.league = League::FOX5;
    EXPECT_TRUE(user.IsCarnivorousLeague());
    // FOX5 is above 25 but not above 26, which pins down the edge of the comparison.
    EXPECT_TRUE(user.IsGreaterThanLegaue(25));
    EXPECT_FALSE(user.IsGreaterThanLegaue(26));

    user.userNum = 12;
    user.nickname = "Mira";
    EXPECT_EQ(user.GetUserNumName(), "12_Mira");
    // A fresh user has no adverts left to watch; a positive count makes one available.
    EXPECT_FALSE(user.IsAvailableAd());
    user.adViewCount = 2;
    EXPECT_TRUE(user.IsAvailableAd());

    EXPECT_EQ(user.AdRechargeTime(), 0s);
    // The wait lasts two hours from the stored date: 30 minutes after it, 90 are left. It is not
    // cut off at zero, so after three hours the result is minus one hour. Without a date it is 0.
    user.LasteastReviveDate = services.WallClock().UtcNow() - 30min;
    EXPECT_EQ(user.AdRechargeTime(), 90min);
    user.LasteastReviveDate = services.WallClock().UtcNow() - 3h;
    EXPECT_EQ(user.AdRechargeTime(), -1h);
    // A reward date at the far end of the clock does not overflow the sum.
    user.LasteastReviveDate = engine::json::FromEpochMilliseconds(INT64_MAX);
    EXPECT_GT(user.AdRechargeTime(), 24h * 365 * 100);
}

TEST(Character, DeathAndSkinOwnership)
{
    Character character;
    // Without a time of death there is no revival time, and the optional comes back empty.
    EXPECT_FALSE(character.GetFinishRevivalUTCTime());
    character.characterStatus = CharacterStatus::DEAD;
    EXPECT_TRUE(character.IsDead());
    character.deadTime = engine::json::FromEpochMilliseconds(1718000000000);
    // The revival is due 3600000 ms, one hour, after the time of death.
    EXPECT_EQ(*character.GetFinishRevivalUTCTime(), engine::json::FromEpochMilliseconds(1718003600000));
    character.completePercent = 0.25f;
    EXPECT_FLOAT_EQ(character.GetPercent(), 25.0f);

    // The class number is the front part of the skin number. 901 and 1203 lose their last two
    // digits and give 9 and 12, while 12345 loses three and gives 12. A skin of 5 leaves 0. The
    // pair 901 and 90 shows that a matching beginning is not enough.
    const struct
    {
        int32_t skin;
        int32_t characterClass;
        bool same;
    } skins[] = {{901, 9, true}, {901, 90, false}, {1203, 12, true}, {12345, 12, true}, {5, 0, true}};
    for (const auto& c : skins)
    {
        CharacterSkin skin;
        skin.characterSkinType = c.skin;
        EXPECT_EQ(skin.IsSameChracter(c.characterClass), c.same) << c.skin;
    }
}

TEST(CharacterRecord, ChaptersFollowThePresentCompletions)
{
    engine::ScopedFakeServices services;
    CharacterRecord record;
    // With no character set, the counts stay absent while the completions exist but are empty.
    // Callers therefore have to tell an absent list from an empty one.
    record.createRecord();
    EXPECT_FALSE(record.CollectCounts());
    ASSERT_TRUE(record.RecordCompletions());
    EXPECT_TRUE(record.RecordCompletions()->empty());
    // With no chapters to look at, the title comes back unchanged.
    EXPECT_EQ(CharacterRecordLookups::GetString(record, 1, 3, "Pattern"), "Pattern");

    Character character;
    character.patternCompletion = true;
    character.pattern = 3;
    character.weeknessCompletion = false;
    character.weakness = 1;
    character.likeCompletion = true;
    character.characterLike = 4;
    record.character = character; // the interview chapter is absent
    // The lists are not refreshed when the character changes; they are rebuilt only by calling
    // createRecord again.
    record.createRecord();
    // The lists start with a fixed entry, 0 and true, followed by one entry for each completion
    // flag that is present, whether true or false. The absent interview gets no entry, so both
    // lists have four items and index 4 is out of range.
    EXPECT_EQ(*record.CollectCounts(), (std::vector<int32_t>{0, 3, 1, 4}));
    EXPECT_EQ(*record.RecordCompletions(), (std::vector<bool>{true, true, false, true}));

    EXPECT_EQ(CharacterRecordLookups::GetString(record, 0, 1, "Open"), "Open");
    // Pattern is flagged complete and has 3 of 3 collected, so the title is replaced.
    EXPECT_EQ(CharacterRecordLookups::GetString(record, 1, 3, "Pattern"), "lobby_scenario/record/select_1");
    EXPECT_EQ(CharacterRecordLookups::GetString(record, 2, 1, "Weakness"), "Weakness\n(1/1)"); // enough collected, not complete
    // The likes are flagged complete, but only 4 of 5 are collected, so the progress is still
    // shown. Replacing the title takes both the flag and the full count.
    EXPECT_EQ(CharacterRecordLookups::GetString(record, 3, 5, "Likes"), "Likes\n(4/5)");
    // Index 4 lies past the last chapter and -1 before the first; in both cases the title is
    // returned as it is.
    EXPECT_EQ(CharacterRecordLookups::GetString(record, 4, 1, "Interview"), "Interview");
    EXPECT_EQ(CharacterRecordLookups::GetString(record, -1, 1, "Odd"), "Odd");
    // Braces in a title must be kept as plain text and not be taken for a placeholder.
    EXPECT_EQ(CharacterRecordLookups::GetString(record, 3, 5, "{0} braces"), "{0} braces\n(4/5)");
}

TEST(BattleHistory, WinsTagsAndEquipment)
{
    engine::ScopedFakeServices services;
    // The tag names come from the text store, so the rows must be loaded before a tag is asked
    // for.
    ScopedTextRows texts(
        {{"랭크", "Rank"}, {"Promotion_System_01", "Promotion"}, {"HV_FM_029", "Team room"}});
    BattleHistory history;
    // Team 1 is red and team 2 blue, so 3 to 5 is a win for team 2 only. Team 0 belongs to neither
    // side and never wins here.
    history.redTeamScore = 3;
    history.blueTeamScore = 5;
    history.teamNumber = 2;
    EXPECT_TRUE(history.isWin());
    history.teamNumber = 1;
    EXPECT_FALSE(history.isWin());
    history.teamNumber = 0;
    EXPECT_FALSE(history.isWin());
    history.blueTeamScore = 3;
    history.teamNumber = 1;
    EXPECT_FALSE(history.isWin()); // a draw

    // The numbers follow the order the list must have: weapon, head, arm, chest, leg, trinket.
    history.weapon = 1, history.head = 2, history.arm = 3, history.chest = 4, history.leg = 5,
    history.trinket = 6;
    EXPECT_EQ(history.GetEquipmentList(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

    history.gameMode = 30;
    EXPECT_EQ(BattleHistoryLookups::GetBattleTagInfo(history).first, "Rank");
    EXPECT_EQ(BattleHistoryLookups::GetBattleTagInfo(history).second, QeColorUtil::RANK_TAG);
    history.upgrade = true;
    EXPECT_EQ(BattleHistoryLookups::GetBattleTagInfo(history).first, "Promotion");
    // The upgrade flag is still set from the step before, yet the tag reads as a team room: in
    // this mode the flag has no effect on it.
    history.gameMode = 41;
    EXPECT_TRUE(history.IsTeamMode());
    EXPECT_EQ(BattleHistoryLookups::GetBattleTagInfo(history).first, "Team room");
    EXPECT_EQ(BattleHistoryLookups::GetBattleTagInfo(history).second, QeColorUtil::PRIVATE_TAG);
    history.gameMode = 50;
    EXPECT_EQ(BattleHistoryLookups::GetBattleTagInfo(history).second, QeColorUtil::TOURNAMENT_TAG);
    // A mode without a tag gives an empty text and a fully transparent colour.
    history.gameMode = 13;
    EXPECT_FALSE(history.IsTeamMode());
    EXPECT_EQ(BattleHistoryLookups::GetBattleTagInfo(history).first, "");
    EXPECT_EQ(BattleHistoryLookups::GetBattleTagInfo(history).second, (engine::Rgba32{0, 0, 0, 0}));
}

TEST(BattleRecordDetail, RatesAndMasteryRank)
{
    BattleRecordDetail detail;
    // With no games played both values are 0, so the division by the play count must be skipped.
    EXPECT_EQ(detail.GetWinPercent(), 0.0f);
    EXPECT_EQ(detail.GetAveragePlayTime(), 0);
    detail.playCount = 4;
    detail.winCount = 3;
    detail.playerKillCount = 6;
    detail.playTime = 1003;
    EXPECT_FLOAT_EQ(detail.GetWinPercent(), 75.0f);
    EXPECT_FLOAT_EQ(detail.GetKillPerGameValue(), 1.5f);
    // The average is a whole number and the rest is dropped: 1003 / 4 is 250.75 and becomes 250.
    EXPECT_EQ(detail.GetAveragePlayTime(), 250);

    detail.getMasteryRank = "A_PLUS";
    // For a known grade the display form is only returned, and the stored text stays as it was, as
    // the next check shows.
    EXPECT_EQ(detail.GetMaysteryRank(), "A+");
    EXPECT_EQ(detail.getMasteryRank, "A_PLUS");
    detail.getMasteryRank = "S_PLUS_PLUS";
    EXPECT_EQ(detail.GetMaysteryRank(), "S++");
    detail.getMasteryRank = "NONE";
    // For NONE the getter also writes: the stored grade itself becomes F, so reading the rank
    // changes the record.
    EXPECT_EQ(detail.GetMaysteryRank(), "F");
    EXPECT_EQ(detail.getMasteryRank, "F");
}

TEST(CharacterClassExtension, CodesAndNames)
{
    EXPECT_EQ(CharacterClassExtension::GetCode(QeE_CharacterClass::Iriel), 9);
    // The enum has 48 entries and 48 is not one of them, so the code falls back to 0.
    EXPECT_EQ(CharacterClassExtension::GetCode(static_cast<QeE_CharacterClass>(48)), 0);
    // The class number is padded to three digits, so 9 gives 009.
    EXPECT_EQ(CharacterClassLookups::GetName(QeE_CharacterClass::Iriel), "Character/Name/009");
    EXPECT_EQ(engine::Enum<QeE_CharacterClass>::Count(), 48u);
}

TEST(UserPotentialSkill, ExpiryFromTheRemainingTime)
{
    engine::ScopedFakeServices services;
    UserPotentialSkill skill;
    // The remaining time is in milliseconds, so 90000 means 90 seconds from now. The exact
    // comparison holds only because the fake clock does not advance between the two readings.
    skill.remainTime = 90000;
    skill.SetExpiredTime();
    EXPECT_EQ(*skill.GetExpiredTime(), services.WallClock().UtcNow() + 90s);
    // Added to the current time, this would overflow. The expiry has to stay in the future instead
    // of wrapping into the past.
    skill.remainTime = INT64_MAX;
    skill.SetExpiredTime();
    EXPECT_GT(*skill.GetExpiredTime(), services.WallClock().UtcNow());
}

TEST(AccountRecords, RowsFromTheGameTables)
{
    engine::ScopedFakeServices services;
    GameDB::Clear();
    auto skills = std::make_shared<SkillDB>();
    SkillData potential;
    potential.id = 14050;
    skills->skillData.push_back(potential);
    // The local pointer keeps referring to the installed table, which lets the checks compare
    // addresses: a lookup must return the row inside the table, not a copy.
    GameDB::skill = skills;
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData iriel;
    iriel.characterNum = 9;
    characters->characterClasses.push_back(iriel);
    GameDB::character = characters;
    auto perks = std::make_shared<PerkDB>();
    PerkData main;
    main.id = 10000;
    perks->data_list.push_back(main);
    GameDB::perk = perks;
    auto collections = std::make_shared<CollectionDB>();
    // Collection 3 consists of two skins, so a value of 2 completes it.
    collections->skinCollectionList.push_back({3, {901, 902}, std::nullopt});
    GameDB::collection = collections;

    User user;
    user.activatedPotentialSkillId = 14050;
    EXPECT_EQ(UserLookups::GetActivatedPotentialSkillData(user), &skills->skillData[0]);
    user.activatedPotentialSkillId = 1;
    EXPECT_EQ(UserLookups::GetActivatedPotentialSkillData(user), nullptr);

    Character character;
    character.characterClass = 9;
    character.potentialSkillId = 14050;
    EXPECT_EQ(CharacterLookups::CharData(character), &characters->characterClasses[0]);
    EXPECT_EQ(CharacterLookups::p_potentialData(character), &skills->skillData[0]);
    character.characterClass = 10;
    EXPECT_EQ(CharacterLookups::CharData(character), nullptr);

    UserPotentialSkill held;
    held.skillId = 14050;
    EXPECT_NE(UserPotentialSkillLookups::GetSkillData(held), nullptr);

    BattleHistory history;
    history.mainPerk = 10000;
    // No row has the number 5, and the second perk is left unset; both lookups must return null.
    history.firstPerk = 5;
    EXPECT_EQ(BattleHistoryLookups::GetPerkData(history), &perks->data_list[0]);
    EXPECT_EQ(BattleHistoryLookups::GetFirstAchievementPerkData(history), nullptr);
    EXPECT_EQ(BattleHistoryLookups::GetSecondAchievementPerkData(history), nullptr);

    UserCollection collection;
    collection.collection = 3;
    collection.value = 1;
    // With 1 of 2 skins there is nothing to claim. The compare value is 1 when a reward is
    // waiting, 2 while the collection is incomplete and 3 once the reward is taken, so ascending
    // order puts claimable rows first.
    EXPECT_FALSE(UserCollectionLookups::IsAnyReward(collection));
    EXPECT_EQ(UserCollectionLookups::GetCompare(collection), 2);
    collection.value = 2;
    EXPECT_TRUE(UserCollectionLookups::IsAnyReward(collection));
    EXPECT_EQ(UserCollectionLookups::GetCompare(collection), 1);
    collection.rewarded = true;
    EXPECT_FALSE(UserCollectionLookups::IsAnyReward(collection));
    EXPECT_EQ(UserCollectionLookups::GetCompare(collection), 3);
    collection.rewarded = false;
    collection.collection = 4; // no such collection
    EXPECT_FALSE(UserCollectionLookups::IsAnyReward(collection));
    GameDB::Clear();
}

TEST(BattleHistory, TopFamiliarityKeepsTheEarlierFamilyOnTies)
{
    BattleHistory history;
    // Both output arguments start with wrong values, to show that they are overwritten even when
    // no familiarity has been gained.
    QeE_WEAPON_TYPE type = QeE_WEAPON_TYPE::BOW;
    float familiarity = -1;
    history.GetTopFamiliarity(type, familiarity);
    EXPECT_EQ(type, QeE_WEAPON_TYPE::NONE);
    EXPECT_EQ(familiarity, 0.0f);

    // Gun and blade tie at 10 and gun is kept, so a later family has to be strictly higher to take
    // over, as stab is with 10.5.
    history.gunFamiliarity = 10;
    history.bladeFamiliarity = 10;
    history.GetTopFamiliarity(type, familiarity);
    EXPECT_EQ(type, QeE_WEAPON_TYPE::GUN);
    EXPECT_EQ(familiarity, 10.0f);
    history.stabFamiliarity = 10.5f;
    history.GetTopFamiliarity(type, familiarity);
    EXPECT_EQ(type, QeE_WEAPON_TYPE::STAB);
}
