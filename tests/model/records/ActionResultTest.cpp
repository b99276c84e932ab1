/*
 * Checks the replies to a player's action as JSON, as a list of blows and as display text. The
 * first test sends the records through a JSON round trip and then feeds in JSON that has to be
 * refused. The second builds one list of fights and asks the lookups whose blow is whose while the
 * socket, the reply's own character and the list change, so its steps depend on their order. The
 * last reads names for skills, weapons and areas out of the global tables.
 */
#include "model/records/ActionResult.h"

#include "FightTables.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/json/RecordWrite.h"
#include "model/RoundTrip.h"

using namespace fight_test;

namespace
{

using ActionResultTest = FightTablesTest;

// The keys shared by the action replies, without the outer braces and without a trailing comma, so
// a test can close the object at once or append fragments that begin with a comma.
// restrictRemainSec does not fit in 32 bits, so a narrower field could not bring it back
// unchanged.
constexpr const char* kActionKeys =
    R"("receiveTime":0,"me":null,"exp":12,"clue":true,"restrictRemainSec":9000000000,"shiftFieldCoolTime":2.5,)"
    R"("memoryFieldItem":[],"memoryFieldItemCount":3,"trap":{"isn":"Ola","trp":51001,"ist":1203},)"
    R"("deadReasonResult":null,"hackResult":4,"items":null,"killerNickname":"Ola","killerMonsterClass":7,)"
    R"("activatedSkillId":2501,"damage":10.5,"deadNickname":"","enemyNickname":"Ola","enemyUserNum":77,)"
    R"("enemySkinType":1203,"healthStatus":3,"monsterHealthStatus":0,"fightInfoList":[],"monsterClass":null,)"
    R"("inventory":{"cpc":8,"fos":[]},"equipments":{"itc":0,"eqp":{}},"itemList":[],"supplyItem":null,)"
    R"("weaponEnhanceResult":2,"enhanceAmount":1,"exhaust":true,"exhaustDamage":3.5,"monsterDropItems":[],)"
    R"("monsterRandomDropCount":2,"monsterHealth":40,"monsterMaxHealth":400,"monsterSignedHealth":38,)"
    R"("enemyInformation":null)";

TEST_F(ActionResultTest, RepliesKeepEveryKey)
{
    const std::string action = kActionKeys;
    ExpectRoundTrip<ActionResult>("{" + action + "}");
    ExpectRoundTrip<SearchResult>("{" + action + R"(,"searchResultType":3})");
    ExpectRoundTrip<UseInventoryItemResult>(
        "{" + action + R"(,"increaseHealth":30,"increaseStamina":0.5,"hackCoolTime":60})");
    // The map keys are numbers written as strings; "9000000000" in eyeOfAzraelResult needs a key
    // type wider than 32 bits to survive the trip.
    ExpectRoundTrip<UseFieldSkillResult>(
        "{" + action +
        R"(,"openMap":true,"trapExists":false,"fieldSkillResult":true,"skillStatus":null,"releaseDamage":12.5,)"
        R"("releaseResultDamage":3,"enemyInformations":[],"enemyCount":null,"trapList":[51001],)"
        R"("superEyeResult":{"3":1},"eyeOfAzraelResult":{"9000000000":2,"5":1},"charLocation":{"1":3},)"
        R"("monsterLocation":{},"lastMoveLocation":12,"fieldType":[1,3]})");
    ExpectRoundTrip<DamagedByUserAttack>(
        R"({"enemyNickname":"Ola","equipments":null,"characterAbility":null,"enemyInformation":null,)"
        R"("fightInfoList":[],"items":[],"beginEnemyWeapon":11101,"characterOffence":30,"characterDefence":12.5,)"
        R"("exhaust":false,"exhaustDamage":0,"targetName":"Mira","hitSuccess":true})");

    // What the client fills itself never travels.
    ActionResult local;
    // Both fields get a value first, since a writer that merely skips empty fields would otherwise
    // pass as well.
    local.UsedSkillName = "Slash";
    local.TextResult = "found";
    const std::string written = engine::json::WriteText(local);
    EXPECT_EQ(written.find("UsedSkillName"), std::string::npos);
    EXPECT_EQ(written.find("TextResult"), std::string::npos);

    // Wrong shapes must fail the read instead of being dropped: an object where a list belongs, a
    // map key that is no number, and a number inside the nested me that takes the whole reply down
    // with it.
    EXPECT_TRUE(engine::json::ReadText<ActionResult>(R"({"fightInfoList":{"0":{}}})").IsError());
    EXPECT_TRUE(engine::json::ReadText<UseFieldSkillResult>(R"({"charLocation":{"north":1}})").IsError());
    EXPECT_TRUE(engine::json::ReadText<ActionResult>(R"({"me":{"unn":5}})").IsError());
}

TEST_F(ActionResultTest, ThePlayersFightsByWhoIsMine)
{
    // The last three arguments are the same for each blow, so entries differ just in the two
    // names, the type and the position.
    auto blow = [](std::string attacker, std::string defender, FightAttackType type)
    {
        return FightInfo(Player(std::move(attacker)), Player(std::move(defender)), type,
                         FightResultType::DAMAGED, 1, 0, true);
    };
    ActionResult result;
    EXPECT_EQ(ActionResultLookups::myFightResult(result), nullptr);
    EXPECT_FALSE(ActionResultLookups::MyFirstAttck(result));
    EXPECT_TRUE(logs->Contains("Not Found FightInfo"));

    // The contexts say "Mira"; this reply's character is "Mira#2".
    result.me.emplace().userNickname = "Mira#2";
    // The order matters: for Mira#2 a Trap at index 3 stands before the Normal blow at 4, and for
    // Mira as defender a Skill at 0 stands before the Normal blow at 5, so a lookup that ignored
    // the type would return the wrong entry.
    result.fightInfoList = std::vector<FightInfo>{
        blow("Ola", "Mira", FightAttackType::Skill),    blow("Ola", "Mira#2", FightAttackType::Combat),
        blow("Mira", "Ola", FightAttackType::Normal),   blow("Mira#2", "Ola", FightAttackType::Trap),
        blow("Mira#2", "Ola", FightAttackType::Normal), blow("Ola", "Mira", FightAttackType::Normal),
        blow("Ola", "Mira#2", FightAttackType::Skill),
    };
    // Results are compared by address, so the lookups must point into the reply's own list;
    // assigning that list again could leave these addresses stale.
    const std::vector<FightInfo>& fights = *result.fightInfoList;

    // Without a match socket (scripted play) the contexts' nickname decides.
    EXPECT_EQ(ActionResultLookups::myFightResult(result), &fights[2]);
    EXPECT_EQ(ActionResultLookups::enemyFightResult(result), &fights[5]);
    EXPECT_EQ(ActionResultLookups::enemyCast(result), &fights[0]);
    // Mira's blow is at index 2 and the one against her at 5; the lower index struck first.
    EXPECT_TRUE(ActionResultLookups::MyFirstAttck(result));
    EXPECT_FALSE(ActionResultLookups::EnemyFirstAttck(result));

    // With one, the reply's own character does, except for the cast.
    MatchSeams::InstallLatency(std::make_shared<Socket>());
    // Now the own blow is at 4 and the enemy's at 1, so both first-attack answers flip. The cast
    // stays at 0 and does not move to 6, the Skill aimed at Mira#2.
    EXPECT_EQ(ActionResultLookups::myFightResult(result), &fights[4]);
    EXPECT_EQ(ActionResultLookups::enemyFightResult(result), &fights[1]);
    EXPECT_EQ(ActionResultLookups::enemyCast(result), &fights[0]);
    EXPECT_FALSE(ActionResultLookups::MyFirstAttck(result));
    EXPECT_TRUE(ActionResultLookups::EnemyFirstAttck(result));

    // A reply that carries no character falls back on the contexts.
    result.me.reset();
    // The socket is still installed here, so the missing character alone brings Mira back.
    EXPECT_EQ(ActionResultLookups::myFightResult(result), &fights[2]);

    // One side alone.
    ActionResult mineOnly;
    mineOnly.fightInfoList = std::vector<FightInfo>{blow("Mira", "Ola", FightAttackType::Combat)};
    EXPECT_TRUE(ActionResultLookups::MyFirstAttck(mineOnly));
    EXPECT_FALSE(ActionResultLookups::EnemyFirstAttck(mineOnly));
    ActionResult enemyOnly;
    enemyOnly.fightInfoList = std::vector<FightInfo>{blow("Ola", "Mira", FightAttackType::Normal)};
    EXPECT_FALSE(ActionResultLookups::MyFirstAttck(enemyOnly));
    EXPECT_TRUE(ActionResultLookups::EnemyFirstAttck(enemyOnly));

    DamagedByUserAttack attack;
    // The list is copied, so the expected addresses come from attack's list and not from fights.
    // The socket is still in place and has no effect on these lookups.
    attack.fightInfoList = fights;
    EXPECT_EQ(DamagedByUserAttackLookups::myFightResult(attack), &(*attack.fightInfoList)[2]) << "always the contexts' nickname";
    EXPECT_EQ(DamagedByUserAttackLookups::enemyFightResult(attack), &(*attack.fightInfoList)[5]);
    EXPECT_EQ(DamagedByUserAttackLookups::enemyCast(attack), &(*attack.fightInfoList)[0]);
    attack.fightInfoList.reset();
    EXPECT_EQ(DamagedByUserAttackLookups::enemyCast(attack), nullptr);
}

TEST_F(ActionResultTest, SkillWeaponAndAreaTexts)
{
    ActionResult result;
    EXPECT_EQ(ActionResultLookups::skillData(result), nullptr);
    result.activatedSkillId = kSlash;
    EXPECT_EQ(ActionResultLookups::skillData(result), GameDB::skill->Find(kSlash));
    result.activatedSkillId = 9999;
    EXPECT_EQ(ActionResultLookups::skillData(result), nullptr);

    DamagedByUserAttack attack;
    EXPECT_EQ(attack.GetEnemyWeaponItem(), 0);
    EXPECT_EQ(DamagedByUserAttackLookups::GetEnemyWeaponItemName(attack), "주먹") << "the fixed text, not looked up";
    attack.beginEnemyWeapon = kGlove;
    EXPECT_EQ(attack.GetEnemyWeaponItem(), kGlove);
    EXPECT_EQ(DamagedByUserAttackLookups::GetEnemyWeaponItemName(attack), "Spiked glove");

    texts.emplace(
        std::initializer_list<std::pair<std::string, std::string>>{{"Concept/Map_Name/HARBOR", "Harbor"},
                                                                   {"Concept/Map_Name/STATION", "Station"},
                                                                   {"Concept/Map_Name/SLUM", ""}});
    // Codes 1, 3 and 101 get their names from the HARBOR, SLUM and STATION texts. Code 2 has no
    // row and SLUM's text is empty, which gives the two edge cases below.
    auto areas = engine::json::ReadText<FieldTypeDB::Model>(
        R"({"fields": [{"cod": 1, "mtp": 1}, {"cod": 3, "mtp": 1}, {"cod": 101, "mtp": 2}]})");
    ASSERT_TRUE(areas.HasValue());
    GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(areas.Value()));
    UseFieldSkillResult skill;
    EXPECT_EQ(UseFieldSkillResultLookups::activeFieldName(skill), "");
    skill.fieldType = std::vector<int32_t>{};
    EXPECT_EQ(UseFieldSkillResultLookups::activeFieldName(skill), "");
    // Names follow the order of the list, not of the table: 2 drops out without a separator, 101
    // gives Station, 1 gives Harbor.
    skill.fieldType = std::vector<int32_t>{2, 101, 1};
    EXPECT_EQ(UseFieldSkillResultLookups::activeFieldName(skill), "Station, Harbor") << "an area without a row is skipped";
    skill.fieldType = std::vector<int32_t>{3, 1};
    EXPECT_EQ(UseFieldSkillResultLookups::activeFieldName(skill), ", Harbor") << "an area with an empty name still counts";
}

} // namespace
