/*
 * Checks the catalogue of match requests against a table written out by hand. Each table line
 * holds a call and what must come of it: the method, the exact parameter text, the result record
 * and whether the controls are blocked. The main test looks up each line by operation name, sends
 * it through a connected client, and then compares the texts the server received with the expected
 * ones, byte for byte and in sending order. It also searches the logs for the seat key and the
 * room password. A second test needs no connection and checks the parameter descriptions and the
 * attack type rule.
 */
#include "MatchSocketFixture.h"

#include "match/session/client/IngameClientSend.h"
#include "model/records/ActionResult.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/ObserverActionResult.h"
#include "model/records/TeamFormationInfo.h"
#include "model/records/TeamRecords.h"

#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace
{

using nlohmann::json;
namespace Cat = IngameCatalogue;
namespace M = Varnholt::Model;

// One row as the match server must receive it: the operation, the method, the bytes of "param"
// (members in the row's order), the result record and whether the controls are blocked.
struct Row
{
    // The key for Cat::Find. The method cannot serve as one, since several operations share it:
    // StartSearch and StartItemSearch both send "search".
    const char* operation;
    const char* method;
    // Makes the real call with its sample arguments. The returned value is dropped, as only the
    // outgoing message matters here.
    std::function<void(IngameClient&)> send;
    // Compared as text, so the order of members, the spacing and the way numbers are written all
    // count. A call without parameters must still send {}.
    const char* param;
    // The record's name as the catalogue spells it, "none" where there is no record. It is
    // compared as a string; no result is parsed here.
    const char* result;
    // When true, sending must raise the session's "block" count by exactly one; when false, the
    // count must stay as it was.
    bool block;
};

// Uses the operation twice, as the text for the lookup and as the catalogue entry to call, so the
// two cannot drift apart. __VA_OPT__ drops the comma when there are no arguments: GameExit becomes
// Request(Cat::GameExit, {}) and UserBan becomes Request(Cat::UserBan, {}, "Nick"). The lambda
// captures nothing, so arguments must be constants or statics; a row that needs a local object is
// written out as a Row with its own capture.
#define ROW(op, method, param, result, block, ...)                                                           \
    Row                                                                                                      \
    {                                                                                                        \
#op, method,                                                                                         \
            [](IngameClient & client)                                                                        \
        { (void)client.Request(Cat::op, {} __VA_OPT__(, ) __VA_ARGS__); }, param, result, block              \
    }

// A new catalogue entry needs a line here, or the size check in the test fails. The lines need not
// follow the catalogue's order, because they are looked up by name, but their order here decides
// the request ids.
std::vector<Row> Rows()
{
    // The arguments go by position, and the CreateReadyRoom row shows where they land: 9 and
    // "Host" become "hun" and "hunk", PlayMode::HIDDEN becomes "bmd" 10, and the closing 8 and 1
    // become "mc" and "cc". The lambda keeps its own copy, as this local is gone when the rows are
    // sent.
    M::BroadcastReadyRoom room("", "", "Room", 9, "Host", false, "pw-secret", PlayMode::HIDDEN, 0, {}, false,
                               false, 0, 8, 1);
    // The first list is written as "runm" and the second as "bunm"; four different numbers make a
    // swap of the sides show up.
    M::TeamFormationInfo teams{{1, 2}, {3, 4}};
    // Static so that the lambdas without captures can use it, and so that it still exists when
    // they run after this function has returned. The log check searches for this same text, so
    // change both together.
    static const std::string seat = "seat-secret";
    // Some samples are chosen for what they reveal. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so a user number that passed through one would arrive changed. Enums must
    // arrive as their numbers, as STAB does with 6 in ChangeStartWeapon. The five weapon commands
    // at the end take no argument: they share one method and differ by a fixed "changeWeapon" from
    // 1 to 5.
    return {
        // Rooms, readiness and leaving.
        ROW(CreateRoom, "createRoom", R"({"battleSeatKey":"seat-secret","battleMode":10})",
            "CreatePrivateRoomResult", true, seat, PlayMode::HIDDEN),
        ROW(CreateTutorialRoom, "createTutorialRoom", R"({"battleSeatKey":"seat-secret","battleMode":60})",
            "CreatePrivateRoomResult", true, seat, PlayMode::TUTORIAL),
        ROW(JoinRoom, "joinRoom", R"({"roomKey":"RK","battleSeatKey":"seat-secret"})",
            "JoinPrivateRoomResult", true, "RK", seat),
        ROW(JoinMatchedRoom, "joinMatchedRoom",
            R"({"userNum":9007199254740993,"roomKey":"RK","battleSeatKey":"seat-secret"})",
            "JoinMatchedRoomResult", true, int64_t{9007199254740993}, "RK", seat),
        Row{"CreateReadyRoom", "createOpenRoom",
            [room](IngameClient& client) { (void)client.Request(Cat::CreateReadyRoom, {}, seat, room); },
            R"({"battleSeatKey":"seat-secret","openRoomInfo":{"rky":"","cat":0,"bsh":"","mc":8,"cc":1,"ttl":"Room",)"
            R"("lrp":0,"hun":9,"hunk":"Host","bmd":10,"hobs":false,"enpz":false,"pzm":{},"pwd":"pw-secret","isSelect":false}})",
            "CreateReadyRoomResult", true},
        ROW(JoinReadyRoom, "joinOpenRoom", R"({"battleSeatKey":"seat-secret","roomKey":"RK"})",
            "JoinReadyRoomResult", true, seat, "RK"),
        ROW(StartRoom, "startRoom", R"({"roomKey":"RK"})", "none", true, "RK"),
        ROW(StartMatching, "StartMatching", R"({"roomKey":"RK"})", "none", true, "RK"),
        Row{"ChangeTeam", "changeTeam",
            [teams](IngameClient& client) { (void)client.Request(Cat::ChangeTeam, {}, teams); },
            R"({"teamFormationInfo":{"runm":[1,2],"bunm":[3,4]}})", "ChangeTeamResult", true},
        ROW(UserBan, "userBan", R"({"banUserNick":"Nick"})", "none", true, "Nick"),
        ROW(ChangeEnterCharacter, "changeCharacter",
            R"({"characterClass":1,"skinType":2,"grade":3,"potentialSkillId":4,"isActiveLive2d":true,"perkMain":5,)"
            R"("perkFirst":6,"perkSecond":7})",
            "ChangeEnterCharacter", true, 1, 2, 3, 4, true, 5, 6, 7),
        ROW(TeamReady, "ready2Start", "{}", "ReadyResult", true),
        ROW(TeamReadyStatus, "teamReadyStatus", "{}", "ReadyStatusResult", true),
        ROW(ReloadMatchingTeamCharacters, "reloadMatchingTeams", "{}", "ReloadTeamResult", true),
        ROW(JoinAI, "requestAi", "{}", "none", true),
        ROW(Ready2Find, "ready2Find", R"({"userNum":12})", "none", true, int64_t{12}),
        ROW(UseSiren, "useSiren", R"({"userNum":12})", "none", true, int64_t{12}),
        ROW(SaveTutorialStep, "saveTutorialStep", R"({"tutorialNum":201,"tutorialStep":4})", "none", true,
            201, 4),
        ROW(RequestObserverLog, "observerInfo", "{}", "ObserverActionResult", true),
        ROW(ReJoinRoom, "reJoinRoom", R"({"userNum":12})", "MyInfoData", true, int64_t{12}),
        ROW(LeftRoom, "leftRoom", R"({"waiting":1})", "none", true, 1),
        ROW(GameExit, "gameExit", "{}", "none", true),
        ROW(Ready, "ready2Move", "{}", "ReadyResult", true),
        // Movement, rest, search and combat.
        ROW(MoveMap, "shiftField", R"({"typeCode":5})", "ActionResult", true, 5),
        ROW(GetRestInfomation, "restInfo", "{}", "RestResult", true),
        ROW(StartRest, "beginRest", R"({"restTypeCode":2})", "RestResult", true, CastingType::BANDAGE),
        ROW(EndRest, "suspendRest", "{}", "ActionResult", true),
        ROW(StartSearch, "search", "{}", "SearchResult", false),
        ROW(StartItemSearch, "search", R"({"itemCode":301,"fieldItemCode":"F-1"})", "SearchResult", true, 301,
            "F-1"),
        ROW(Reconnoiter, "reconnoiter", "{}", "ReconResult", true),
        ROW(EverythingLocation, "everythingLocation", R"({"varietyLocation":2})", "EverythingLocation", true,
            2),
        ROW(ChangeStance, "changeStance", R"({"stanceCode":2})", "ActionResult", true,
            CharacterStance::AVOID),
        ROW(Attack, "attackFieldCharacter", R"({"attackType":0,"skillId":0,"enemyUserNick":"Foe"})",
            "ActionResult", true, Cat::AttackType(QeE_WEAPON_TYPE::GUN, 0), 0, "Foe"),
        ROW(AttackMonster, "attackMonster", R"({"attackType":3,"skillId":77,"monster":4})", "ActionResult",
            true, Cat::AttackType(QeE_WEAPON_TYPE::BLADE, 77), 77, 4),
        ROW(TargetingEnemy, "targetingEnemy", R"({"enemyNickname":"Foe"})", "ActionResult", true, "Foe"),
        ROW(Runaway, "runaway", "{}", "none", true),
        ROW(ReviveForPractice, "reviveForPractice", "{}", "ReviveForPracticeResult", true),
        ROW(ShowBattleStatus, "playerStatus", "{}", "BattleStatusResult", true),
        // Items.
        ROW(TakeFindItem, "takeFieldItem", R"({"fieldItemCode":"F-1"})", "ActionResult", false, "F-1"),
        ROW(TakeSupplyItem, "takeSupplyItem", R"({"fieldItemCode":"F-1"})", "ActionResult", false, "F-1"),
        ROW(DumpFindItem, "abandonFieldItem", R"({"fieldItemCode":"F-1"})", "ActionResult", false, "F-1"),
        ROW(UnEquip, "unequip", R"({"fieldItemCode":"F-1"})", "ActionResult", false, "F-1"),
        ROW(DropMyItem, "discardInventoryItem", R"({"fieldItemCode":"F-1"})", "ActionResult", false, "F-1"),
        ROW(UploadTeamItem, "uploadTeamItem", R"({"fieldItemCode":"F-1"})", "ActionResult", false, "F-1"),
        ROW(DownloadTeamItem, "downloadTeamItem", R"({"fieldItemCode":"F-1"})", "ActionResult", false, "F-1"),
        ROW(MakeNewItem, "makeNewItem", R"({"materialItemCodeA":1,"materialItemCodeB":2,"targetItemCode":3})",
            "ActionResult", true, 1, 2, 3),
        ROW(TakeEnemyItem, "takeEnemyItem", R"({"fieldItemCode":"F-1"})", "ActionResult", true, "F-1"),
        ROW(TakeMonsterItem, "takeMonsterItem", R"({"fieldItemCode":"F-1"})", "ActionResult", true, "F-1"),
        ROW(AbandonDeadEnemy, "abandonDeadEnemy", "{}", "ActionResult", true),
        ROW(AbandonDeadMonster, "abandonDeadMonster", "{}", "ActionResult", true),
        ROW(TakeStartEquip, "takeStartEquip", R"({"startFlag":1})", "ActionResult", true, 1),
        ROW(ChangeStartWeapon, "changeStartWeapon", R"({"weaponType":6})", "ActionResult", true,
            QeE_WEAPON_TYPE::STAB),
        // Item use, hacking and skills.
        ROW(UseMyItem, "useInventoryItem", R"({"fieldItemCode":"F-1"})", "UseInventoryItemResult", true,
            "F-1"),
        ROW(CheckHackStatus, "checkHackingStatus", "{}", "ActionResult", true),
        ROW(KillEnemy, "killEnemy", "{}", "ActionResult", true),
        ROW(UnlockMap, "unlockMap", "{}", "ActionResult", true),
        ROW(CancelHackingProgress, "cancelHacking", "{}", "none", true),
        ROW(EnterPassCode, "enterPasscode", "{}", "ActionResult", true),
        ROW(UseFieldSkill, "useFieldSkill", R"({"skillId":8})", "UseFieldSkillResult", true, 8),
        ROW(SelectRobotField, "selectRobotField", R"({"typeCode":3,"itemCode":"I-9"})",
            "SelectRobotFieldResult", true, 3, "I-9"),
        ROW(CheckEvolutionCondition, "checkEvolutionCondition", R"({"motherItemCode":1,"childItemCode":2})",
            "EvolutionFieldItemResult", true, 1, 2),
        ROW(EvolutionFiledItem, "evolutionFieldItem", R"({"motherItemCode":1,"childItemCode":2})",
            "EvolutionFieldItemResult", true, 1, 2),
        ROW(SelectUseItemForSkill, "selectUseItemForSkill",
            R"({"typeCode":1,"skillCode":2,"itemCode":"I-9"})", "UseItemForSkillResult", true, 1, 2, "I-9"),
        ROW(FinishSkillDuration, "finishSkillDuration", R"({"skillId":8})", "FinishSkillDuration", true, 8),
        ROW(PotentialDeactivate, "potentialDeactivate", "{}", "ActionResult", true),
        // Chat and team.
        ROW(SendChatMessage, "chat", R"({"message":"hi","chatType":1,"chatSubType":0})", "none", true, "hi",
            1, 0),
        ROW(SendTeamAlert, "alertTeam", R"({"alertType":4,"option1":7,"option2":"x"})", "none", true,
            M::TeamAlertType::Help, 7, "x"),
        ROW(CheckNoMove, "checkNoMove", "{}", "CheckNoMoveResult", true),
        ROW(MuteChat, "silenceChat", R"({"enemyNick":"Foe","silenceType":1})", "ActionResult", true, "Foe",
            1),
        ROW(ReviveTeam, "reviveTeamPlayer", R"({"teamPlayerNumber":2})", "ReviveTeamPlayerReusult", true, 2),
        ROW(ReviveTeamProgress, "reviveTeamPlayerProgress", R"({"teamPlayerNumber":2,"progress":50})", "none",
            true, 2, 50),
        ROW(UpdateTeamStatus, "updateTeamStatus", "{}", "none", true),
        // Operator commands.
        ROW(AdminFamiliarity, "freeFamiliarity", R"({"weaponType":1,"incrPt":10})", "ActionResult", true,
            QeE_WEAPON_TYPE::BLADE, 10),
        ROW(AdminLevel, "freeControlLevel", R"({"changePoint":1})", "ActionResult", true, 1),
        ROW(AdminHp, "freeControlHealth", R"({"changePoint":1})", "ActionResult", true, 1),
        ROW(AdminExp, "freeControlExp", R"({"changePoint":1})", "ActionResult", true, 1),
        ROW(AdminResetCoolTime, "freeControlCooltime", R"({"changePoint":1})", "ActionResult", true, 1),
        ROW(AdminResetStatusEffectDuration, "freeControlStatusEffectDuration", R"({"changePoint":1})",
            "ActionResult", true, 1),
        ROW(AdminStamina, "freeControlStamina", R"({"changePoint":1})", "ActionResult", true, 1),
        ROW(AdminHalfBrokenWeapon, "freeControlBrokenWeapon", R"({"changeWeapon":1})", "ActionResult", true),
        ROW(AdminRemoveHalfBrokenWeapon, "freeControlBrokenWeapon", R"({"changeWeapon":2})", "ActionResult",
            true),
        ROW(AdminBrokenWeapon, "freeControlBrokenWeapon", R"({"changeWeapon":3})", "ActionResult", true),
        ROW(AdminEnchantWeapon, "freeControlBrokenWeapon", R"({"changeWeapon":4})", "ActionResult", true),
        ROW(AdminWeakenWeapon, "freeControlBrokenWeapon", R"({"changeWeapon":5})", "ActionResult", true),
    };
}

// Adds nothing to the socket fixture but a suite name of its own. The plain TEST further down uses
// a different one, because GoogleTest does not allow TEST and TEST_F in the same suite.
class IngameCatalogueTest : public matchtest::MatchSocketFixture
{
};

// Works in two passes: the loop sends every row and builds the expected texts, and the comparison
// follows once the server has them all.
TEST_F(IngameCatalogueTest, EveryRowReachesTheServerAsDeclared)
{
    const std::vector<Row> rows = Rows();
    // Compares counts only. Together with the lookup of each row by name, it makes an added or
    // removed catalogue entry fail here until the table follows.
    ASSERT_EQ(rows.size(), Cat::All().size()) << "a row of the catalogue has no line in this table";

    // No answers are scripted and the server is told to stay silent, since the test looks only at
    // what goes out.
    Scenario({}, {{"noReply", true}});
    ConnectAndWait();
    // Nothing is received before the rows, so the clock is the fake wall clock's.
    const std::string time = std::to_string(IngameTimeSync::LocalPosixTime());
    std::vector<std::string> expected;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        // Stops at an unknown name, because the lines after it read through the pointer.
        const IngameCallInfo* info = Cat::Find(row.operation);
        ASSERT_NE(info, nullptr) << row.operation;
        EXPECT_EQ(info->method, row.method) << row.operation;
        EXPECT_EQ(info->result, row.result) << row.operation;
        EXPECT_EQ(info->block, row.block) << row.operation;

        // The count keeps growing over the rows, so each row is measured against the value just
        // before its own send.
        const size_t blocks = session->Count("block");
        row.send(*client);
        EXPECT_EQ(session->Count("block"), blocks + (row.block ? 1 : 0)) << row.operation;
        // The id is the row's place counted from 1, so no other request may go out on this
        // connection before or between the rows. UserBan is the tenth row and gives
        // {"method":"userBan","id":10,"time":T,"param":{"banUserNick":"Nick"}}, where T is the one
        // time read before the loop and shared by all rows.
        expected.push_back(std::string(R"({"method":")") + row.method + R"(","id":)" + std::to_string(i + 1) +
                           R"(,"time":)" + time + R"(,"param":)" + row.param + "}");
    }
    // Sending does not mean the server has the message yet, so the texts are read only after the
    // full number has arrived.
    ASSERT_TRUE(WaitForReceived(rows.size()));
    const std::vector<std::string> received = ReceivedTexts();
    // Has to hold before the loop below, which uses one index for both lists.
    ASSERT_EQ(received.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(received[i], expected[i]) << rows[i].operation;

    // Every method but one starts with a lower-case letter.
    std::set<std::string> capitalised;
    // Goes over the catalogue itself, not the table. The cast is needed because isupper is
    // undefined for a negative char.
    for (const IngameCallInfo& info : Cat::All())
        if (std::isupper(static_cast<unsigned char>(info.method[0])))
            capitalised.insert(std::string(info.method));
    // An exact set, so it fails both when another method gains a capital and when StartMatching
    // loses its own.
    EXPECT_EQ(capitalised, (std::set<std::string>{"StartMatching"}));

    // The seat key and the room password reached the server, and no log line.
    const std::string all = AllLogs();
    // The masked forms must be found first: they show that these requests were logged at all.
    // Without them the two searches for the plain values would also pass on an empty log.
    EXPECT_NE(all.find(R"("battleSeatKey":"***")"), std::string::npos);
    EXPECT_NE(all.find(R"("pwd":"***")"), std::string::npos);
    // The key is sent by several room requests, and one unmasked line from any of them is enough
    // to fail this. The whole log is printed so that the line can be found.
    EXPECT_EQ(all.find("seat-secret"), std::string::npos) << all;
    EXPECT_EQ(all.find("pw-secret"), std::string::npos);
}

TEST(IngameCatalogue, ParameterListsAndTheAttackType)
{
    const IngameCallInfo* ready = Cat::Find("CreateReadyRoom");
    ASSERT_NE(ready, nullptr);
    // Each parameter is described as "name: type", in the order in which it is written to the
    // message.
    EXPECT_EQ(ready->params,
              (std::vector<std::string>{"battleSeatKey: string", "openRoomInfo: BroadcastReadyRoom"}));
    EXPECT_EQ(Cat::Find("JoinMatchedRoom")->params,
              (std::vector<std::string>{"userNum: long", "roomKey: string", "battleSeatKey: string"}));
    // A parameter the caller does not pass carries its fixed value in the description, here 5, the
    // same number the table expects for this operation.
    EXPECT_EQ(Cat::Find("AdminWeakenWeapon")->params, (std::vector<std::string>{"changeWeapon: int = 5"}));
    // An unknown name gives null and no failure, which the null check in the row loop relies on.
    EXPECT_EQ(Cat::Find("Nothing"), nullptr);

    struct Case
    {
        QeE_WEAPON_TYPE weapon;
        int32_t skill;
        int32_t attackType;
    };
    // Without a skill, BLADE gives 1, STAB gives 2 and the other weapons listed give 0. A skill
    // outranks the weapon: STAB with skill 12 gives 3, not 2, just as BLADE with skill 77 does in
    // the AttackMonster row.
    const Case cases[] = {
        {QeE_WEAPON_TYPE::BLADE, 0, 1}, {QeE_WEAPON_TYPE::STAB, 0, 2}, {QeE_WEAPON_TYPE::BLADE_STAB, 0, 0},
        {QeE_WEAPON_TYPE::GUN, 0, 0},   {QeE_WEAPON_TYPE::NONE, 0, 0}, {QeE_WEAPON_TYPE::STAB, 12, 3},
    };
    // All cases share one expectation, so a failure prints the weapon's number and the skill to
    // tell which case it was.
    for (const Case& c : cases)
        EXPECT_EQ(Cat::AttackType(c.weapon, c.skill), c.attackType)
            << static_cast<int>(c.weapon) << "/" << c.skill;
}

} // namespace
