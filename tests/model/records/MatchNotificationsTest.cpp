/*
 * Feeds sample JSON for match notifications and replies through their record types and expects the
 * same keys and values when the record is written back. Shared pieces such as an enemy, an item or
 * a set of equipment are built once as text and joined into larger samples. Two tables pair each
 * sample with a check for its record type, and one loop per table runs them. A last test gives
 * bodies of the wrong shape and expects the read to fail, in two cases with a message that names
 * the key at fault.
 */
#include "model/RoundTrip.h"
#include "engine/json/RecordWrite.h"
#include "model/records/ActionResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchAnnouncements.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/TeamRecords.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Varnholt::Model;

namespace
{

// Pieces the samples share. Each carries every key of its record with a value that is not the
// default, so a key spelt wrongly on either side shows as a difference.
const std::string kCharacter = engine::json::WriteText(
    []
    {
        // This piece is written by the serializer itself, unlike the literal pieces below. Samples
        // that hold it therefore test how a character is nested in other records, not how its own
        // keys are spelt.
        Character character;
        character.characterNum = 5001;
        character.userNum = 9000000000;
        character.userNickname = "Ola";
        return character;
    }());
// The user number 9000000000 does not fit in 32 bits, so a narrower field would change it on the
// way through. The same number is used for users in most pieces below for that reason. The first
// key holds a time in milliseconds, which is too large for 32 bits as well.
const std::string kEnemy =
    R"({"lea":1704067200000,"lef":3,"ast":1203,"unn":"Ola","unb":9000000000,"wtp":[2],"lwd":"bye","wwd":"hi",)"
    R"("eqp":null,"ckc":2,"ded":false,"lvl":9,"sil":false,"ptc":14050,"hea":80.5,"sht":80,"mha":120,"wpt":5,)"
    R"("vgr":6,"ai":false,"ddc":0,"tnb":1,"ctf":3,"exp":45,"sly":true,"asc":1,"tbl":[15001],"l2d":false,)"
    R"("tfm":false,"pkl":[10000],"rtc":2})";
const std::string kAbility = R"({"tmh":100,"hea":80,"sta":50,"mht":100,"tms":60,"msm":60,"off":12,"def":8,)"
                             R"("lvl":3,"exp":40,"hst":1,"isAlreadyUsed":false})";
const std::string kStatUpdate = R"({"hea":80,"mht":100,"sta":50,"msm":60})";
// Holds fractions next to whole numbers, 4.5 and 1.25 beside 10 and 30, so a field declared as an
// integer where a fraction can arrive would not give the sample back.
const std::string kSkillStatus =
    R"({"ski":1001,"isa":true,"stc":2,"stm":5,"lta":"Ola","rdu":4.5,"idr":10,"rco":1.25,"ict":30})";
const std::string kEffect = R"({"ski":10008,"stk":1,"stm":3,"gdf":5.5,"usd":true})";
// A complete object with its own braces, so it can stand as a map value, a list element or a plain
// field in the samples that use it.
const std::string kItem = R"({"fin":"77","itm":15001,"lqt":6,"aiids":[53001],"bqt":1,"ofc":30,"ofe":2.5,)"
                          R"("dfc":0,"dfe":0,"alb":false,"sil":true})";
// Built from kItem, so it must stay below it: globals in one source file are initialised in the
// order they are defined, and a piece used before its own line would be read before it is
// constructed. The same holds for the pieces further down. The item sits under the key "8", which
// the record has to turn from text into a slot and back.
const std::string kEquipments = R"({"itc":1,"eqp":{"8":)" + kItem + "}}";
// A run of keys without the enclosing braces, unlike the pieces above. The revive samples put it
// in the middle of an object, so they add the comma before it and whatever closes the object after
// it. In remainRestrictionCounts, area 1 has the value 0, which must be kept as an entry and not
// dropped as empty.
const std::string kRestrictions =
    R"("restrictedFieldTypes":[1,2],"willRestrictFieldTypes":[3],"remainRestrictionCounts":{"1":0,"2":3},)"
    R"("fieldRestrictRemainSec":120,"isNight":true,"restrictionFieldStep":4)";
// Serves twice: nested in a team player as the last search result, and alone as the whole body of
// updateTeamSearchResult.
const std::string kSearchResult = R"({"searchResultType":7,"userNumber":9000000000,"findItems":[)" + kItem +
                                  R"(],"optionString":"Ola","optionInteger":15001})";
// The most deeply nested piece: a player holds equipment that holds an item, and also a search
// result that holds a list of items. A change to the keys of an item therefore shows up here and
// in every sample built on this one.
const std::string kTeamPlayer =
    R"({"nickName":"Ida","userNumber":9000000000,"activeSkinType":1203,"skillNum":2,"hp":80.5,"totalHp":120,)"
    R"("exp":45,"level":9,"fieldType":101,"weaponType":5,"isSlayer":true,"veteranGrade":6,"equipments":)" +
    kEquipments + R"(,"lastSearchResult":)" + kSearchResult + "}";
// Combines an ability, equipment and a list of skill states, and is used both inside the startGame
// sample and by itself. The inventory is present but has an empty list, which must come back as an
// empty list and not as null.
const std::string kPlayerInformation =
    R"({"unm":9000000000,"unn":"Ola","cls":9,"ast":901,"tnm":2,"l2d":true,"cha":)" + kAbility +
    R"(,"ivn":{"cpc":8,"fos":[]},"eqp":)" + kEquipments +
    R"(,"wdt":[1,3],"cto":30.5,"ctd":12,"chs":1,"cft":101,"cht":2,"sbl":[)" + kSkillStatus +
    R"(],"wvg":[{"wtp":1,"bfy":10,"afy":2,"mrk":3}],"ded":false,"ckc":2,"mkc":3,"asc":1,"ddc":1,"isl":true,)"
    R"("aep":[{"bst":1,"val":2.5}],"ant":"a1","ltt":"l2","cvt":"v3","pkl":[10000,10101],"rtc":4})";
// Used for the dead notification, both at the top and inside its list of deaths, and again in the
// battle status reply.
const std::string kReason = R"({"drt":10,"kwi":11101,"knn":"Ida","klm":0,"dsi":2501})";

// One row of a table: a name that labels failures, a check bound to one record type, and the JSON
// text to give it. The name does not choose the type, so a row with the wrong type behind a name
// is not noticed by the loop.
struct Body
{
    const char* method;
    std::function<void(const std::string&)> check;
    // An owned string, because many samples are joined from pieces and the joined text is a
    // temporary; a pointer to it would be left dangling once the table is built.
    std::string sample;
};

// Hides the record type behind one common signature, so that checks for unrelated records can sit
// in the same vector. The type is fixed here at compile time: As<NoticeSound>() gives a function
// that reads its text as a NoticeSound and nothing else.
template <typename T> std::function<void(const std::string&)> As()
{
    return [](const std::string& sample) { ExpectRoundTrip<T>(sample); };
}

// The body of every notification the match socket dispatches by method name.
TEST(MatchNotifications, EveryNotificationBodyDecodesAndWritesItsKeysBack)
{
    // Several names share a record type, and such rows often cover different states of it.
    // userJoin has a character and a perk list where userLeft has null for both; restrictField is
    // filled in where hacked has an empty list, an empty map, nulls and zeros; specialtyActivated
    // has enemies and an item where specialtyUpdated has null. Together they show that filled,
    // empty and absent values each come back as they were. When adding a key to a record, add it
    // to every sample of that type here, or the written text will have a key the sample lacks.
    const std::vector<Body> bodies = {
        {"startGame", As<MyInfoData>(),
         R"({"averageLeague":31,"userNum":9000000000,"allInformations":[)" + kEnemy +
             R"(],"userNick":"Mira","fieldCharacter":null,"fieldType":12,"fieldRestrictRemainSec":9000000000,)"
             R"("restrictedFieldTypes":[1],"willRestrictFieldTypes":[2,3],"remainRestrictionCounts":{"1":0},)"
             R"("skillEffects":[)" +
             kEffect +
             R"(],"fieldStatusSet":[{"activeNow":true,"ftp":2,"ski":13501,"tml":30.5,"isi":true}],)"
             R"("monsterLocation":{"6":4},"restrictionFieldStep":3,"isNight":true,"mode":40,"memoryItemSize":5,)"
             R"("maxTeamReviveCount":2,"observer":false,"observerRoom":true,"observerPlayers":[)" +
             kPlayerInformation +
             R"(],"teamNumber":2,"teamInven":{"tib":[{"unm":9000000000,"fit":null,"itd":15001}]},"scoreRed":3,)"
             R"("scoreBlue":5,"pzm":{"1":100},"tutorialNum":2,"tutorialCleared":true,"tutorialStep":4})"},
        {"fight", As<DamagedByUserAttack>(),
         R"({"enemyNickname":"Ola","equipments":)" + kEquipments + R"(,"characterAbility":)" + kAbility +
             R"(,"enemyInformation":)" + kEnemy +
             R"(,"fightInfoList":[],"items":[],"beginEnemyWeapon":11101,"characterOffence":30,)"
             R"("characterDefence":12.5,"exhaust":false,"exhaustDamage":0,"targetName":"Mira","hitSuccess":true})"},
        {"dead", As<DeathInfoClass>(),
         R"({"leftUserCount":7,"deadReasonResult":)" + kReason + R"(,"deathInformations":[{"drr":)" +
             kReason + R"(,"nnm":"Ola","knn":"Ida","klm":6,"cst":1203}]})"},
        {"win", As<GameEndNotice>(), R"({"userNick":"Mira"})"},
        {"userJoin", As<ChangeCharacter>(),
         R"({"character":)" + kCharacter +
             R"(,"perkIdList":[10000,10101],"titleCode":4,"matchingCardCode":2})"},
        {"userLeft", As<ChangeCharacter>(),
         R"({"character":null,"perkIdList":null,"titleCode":0,"matchingCardCode":0})"},
        {"restrictField", As<RestrictFieldInfo>(),
         R"({"restrictedFieldTypes":[1,2],"willRestrictFieldTypes":[3],"remainRestrictionCounts":{"1":0,"2":3},)"
         R"("randomBoxField":4,"wicklineField":5,"fieldRestrictRemainSec":120,"restrictionFieldStep":2,)"
         R"("characterAbility":)" +
             kAbility + R"(,"characterStatUpdate":)" + kStatUpdate +
             R"(,"isNight":true,"weaponType":5,"weaponIncreaseValue":1.5,"weaponValue":31.5,)"
             R"("characterOffence":12.5,"characterDefence":8.5})"},
        {"hacked", As<RestrictFieldInfo>(),
         R"({"restrictedFieldTypes":[],"willRestrictFieldTypes":null,"remainRestrictionCounts":{},)"
         R"("randomBoxField":0,"wicklineField":null,"fieldRestrictRemainSec":0,"restrictionFieldStep":0,)"
         R"("characterAbility":null,"characterStatUpdate":null,"isNight":false,"weaponType":0,)"
         R"("weaponIncreaseValue":0,"weaponValue":0,"characterOffence":0,"characterDefence":0})"},
        {"fieldControlActivated", As<FieldStatusNoti>(),
         R"({"fieldType":7,"fieldStatusSet":{"activeNow":false,"ftp":5,"ski":13503,"tml":12,"isi":false}})"},
        {"fieldControlDeactivated", As<FieldStatusNoti>(), R"({"fieldType":7,"fieldStatusSet":null})"},
        {"noisySound", As<NoticeSound>(), R"({"fieldType":3})"},
        {"screamSound", As<NoticeSound>(), R"({"fieldType":4})"},
        {"gunSound", As<NoticeSound>(), R"({"fieldType":5})"},
        {"trapBomb", As<TrapBombNoti>(), R"({"fieldType":3,"damage":22.5,"trap":51001,"healthStatus":4})"},
        {"gameInfo", As<GameInfoResult>(),
         R"({"gameInfoType":11,"itemIDList":[11101,12101],"monsterList":[],"veteranGrade":10,"level":12})"},
        {"specialtyLogActivated", As<SpecialtyEffects>(),
         R"({"skillId":7001,"enemyNickname":"Ola","damage":12.5,"fieldType":1,"percent":30,"itemCode":11101,)"
         R"("stackCount":2,"monsterClass":6,"enableEffect":true,"activateCount":3,"duration":4.5,"skipLog":false,)"
         R"("extension":true,"extensionParam":3})"},
        {"specialtyActivated", As<SkillStatusNoti>(),
         R"({"item":15001,"enemyInformation":)" + kEnemy + R"(,"enemyInformations":[)" + kEnemy +
             R"(],"skillStatus":)" + kSkillStatus + R"(,"resultItem":)" + kItem +
             R"(,"resultItemAddCount":2})"},
        {"specialtyUpdated", As<SkillStatusNoti>(),
         R"({"item":null,"enemyInformation":null,"enemyInformations":null,"skillStatus":)" + kSkillStatus +
             R"(,"resultItem":null,"resultItemAddCount":0})"},
        {"specialtyDeactivated", As<DeactivatedSkillResult>(),
         R"({"skillStatus":)" + kSkillStatus + R"(,"skillId":1001})"},
        {"statusEffectActivated", As<StatusEffectStatus>(), R"({"statusEffect":)" + kEffect + "}"},
        {"statusEffectUpdated", As<StatusEffectStatus>(), R"({"statusEffect":)" + kEffect + "}"},
        {"statusEffectDeactivated", As<DeactivateStatusEffect>(), R"({"skillId":10008})"},
        {"statUpdated", As<BuffStatNoti>(),
         R"({"totalAttackPoint":40,"totalDefencePoint":20,"maxStamina":110,"maxHealth":150})"},
        {"characterAbilityUpdated", As<CharacterAbilityUpdated>(),
         R"({"setCharacterAbility":)" + kAbility + R"(,"setCharacterStatUpdate":)" + kStatUpdate + "}"},
        {"forceChangeStance", As<ChangeStanceNoti>(), R"({"stance":2})"},
        {"veteranUpdated", As<VeteranNoti>(), R"({"weaponType":5,"veteranGrade":8})"},
        {"enemyDetection", As<EnemyInformationNoti>(),
         R"({"enemyInformation":)" + kEnemy + R"(,"enemyInformations":[)" + kEnemy + "]}"},
        {"enemyInfomationList", As<EnemyInfoResult>(), R"({"enemyInformations":[)" + kEnemy + "]}"},
        {"informationAll", As<InformationAllNoti>(), R"({"enemyInfomationList":[)" + kEnemy + "]}"},
        {"enemyMoved", As<EnemyMovedNoti>(), R"({"enemyNickname":"Ola","targetDisappearType":1})"},
        {"alarmEncounterEnemy", As<EncounterEnemy>(), R"({"encounterType":2})"},
        {"monsterGen", As<monsterGenNotice>(), R"({"genMonsterList":[{"hel":60,"mon":6,"dis":[],"stt":1}]})"},
        {"monsterSkill", As<MonsterDebuffResult>(), R"({"index":3,"damage":25,"userList":["Mira","Ola"]})"},
        {"fishingSuccess", As<FishingResult>(), R"({"item":31007})"},
        {"timeTrailExp", As<TimeTrailResult>(), R"({"exp":12.5})"},
        {"systemShutdown", As<SystemShutDownInfo>(), R"({"enemyNickname":"Ola","enemySkinType":1203})"},
        {"exception", As<ExceptionResult>(), R"({"msg":"room closed"})"},
        // Team modes.
        {"alertTeam", As<AlertTeamNoti>(),
         R"({"alertType":17,"nickName":"Ida","activeSkinType":1203,"fieldType":101,"option1":15001,)"
         R"("option2":"Ola"})"},
        {"appearNewSlayer", As<AppearNewSlayerNoti>(), R"({"newSlayerNickName":"Ola"})"},
        {"disappearSlayers", As<DisappearSlayerNoti>(), R"({"disableSlayerNickName":"Ola"})"},
        {"changeTeamUser", As<ChangeTeamUserNoti>(), R"({"characters":[)" + kCharacter + "]}"},
        {"changedTeamCharacter", As<ChangedTeamCharacterNoti>(),
         R"({"userNumber":9000000000,"characterClass":9,"skinType":901,"grade":3,"potentialSkillId":14050,)"
         R"("isActiveLive2d":true,"perkList":[10000]})"},
        {"damagedTeamPlayer", As<DamagedTeamPlayerNoti>(),
         R"({"attackerNickName":"Ola","attackTeamNumber":1,"damages":[12.5,3],"enemyInformation":)" + kEnemy +
             "}"},
        {"revive", As<ReviveNoti>(),
         R"({"me":null,"helperNickName":"Ida","fieldType":23,)" + kRestrictions +
             R"(,"reviveTime":5.5,"skillEffects":[)" + kEffect + "]}"},
        {"reviveTeamPlayer", As<ReviveTeamPlayerNoti>(),
         R"({"enemyInformation":)" + kEnemy + R"(,"teamNumber":2})"},
        {"updateTeamEquipments", As<UpdateTeamEquipmentsNoti>(),
         R"({"nickName":"Ida","equipments":)" + kEquipments + R"(,"weaponType":5,"veteranGrade":6})"},
        {"updateTeamExp", As<UpdateTeamExpNoti>(),
         R"({"fieldCharacter":null,"teamPlayers":[)" + kTeamPlayer + "]}"},
        {"infraredDetectPlaces", As<UpdateTeamInfraredDetectNoti>(), R"({"infraredDetectPlaces":[101,104]})"},
        {"updateTeamInventory", As<UpdateTeamInventoryResultNoti>(),
         R"({"teamInventory":{"tib":[{"unm":9000000000,"fit":)" + kItem + R"(,"itd":15001}]}})"},
        {"updateTeamPlayer", As<UpdateTeamPlayerNoti>(), R"({"teamPlayers":[)" + kTeamPlayer + "]}"},
        {"updateTeamReady", As<UpdateTeamReadyNoti>(), R"({"userNumber":9000000000,"isReady":true})"},
        {"updateTeamScore", As<UpdateTeamScoreNoti>(), R"({"scoreRed":3,"scoreBlue":5})"},
        {"updateTeamSearchResult", As<UpdateTeamSearchResultNoti>(), kSearchResult},
        {"winTeam", As<WinTeamNoti>(), R"({"winTeamNumber":2,"scoreRed":3,"scoreBlue":5})"},
    };
    for (const Body& body : bodies)
    {
        // The failure itself is raised inside the shared round-trip helper, which does not know
        // the row. The trace adds the method name to it and ends with each pass of the loop.
        SCOPED_TRACE(body.method);
        body.check(body.sample);
    }
}

// The replies to the match client's requests, and the records no path decodes, which still keep
// their keys.
TEST(MatchNotifications, EveryReplyDecodesAndWritesItsKeysBack)
{
    // Also a run of keys without braces, since the room replies differ only in what follows it.
    // The three maps are keyed by user number as text, so "9000000000" needs a 64-bit key, and
    // user 42 has an empty perk list that must not vanish from the map.
    const std::string room = R"("characters":[)" + kCharacter +
                             R"(],"userPerkListMap":{"9000000000":[10000,10101],"42":[]},)"
                             R"("userTitleListMap":{"9000000000":4},"userMatchingCardListMap":{"42":2})";
    // Starts without a comma, so each sample that adds it supplies one. The observer's number is
    // 9000000001, one above the user number in the other pieces, so that mixing up the two fields
    // would show.
    const std::string observer = R"("observerNickName":"Eda","observerUserNum":9000000001)";
    // The room replies are put together from the two fragments above: createRoom, for example, is
    // an opening brace, the room keys, a room key of its own, the observer keys and a closing
    // brace. Many rows have null for "me", which tests that the reply can come without a
    // character. The last two rows check a team player and an observed player by themselves, so
    // when they pass while a sample that contains them fails, the fault lies in the outer record.
    const std::vector<Body> replies = {
        {"createRoom", As<CreatePrivateRoomResult>(), "{" + room + R"(,"roomKey":"R-77",)" + observer + "}"},
        {"createReadyRoom", As<CreateReadyRoomResult>(),
         "{" + room + R"(,"roomKey":"R-78",)" + observer + "}"},
        {"createTeamRoom", As<CreateTeamRoomResult>(), "{" + room + R"(,"roomKey":"R-79",)" + observer + "}"},
        {"joinMatchedRoom", As<JoinMatchedRoomResult>(),
         "{" + room + R"(,"battleMode":40,"myTeamNumber":2})"},
        {"joinPrivateRoom", As<JoinPrivateRoomResult>(), "{" + room + "," + observer + "}"},
        {"joinReadyRoom", As<JoinReadyRoomResult>(), "{" + room + "," + observer + "}"},
        {"reloadTeam", As<ReloadTeamResult>(), "{" + room + R"(,"myTeamNumber":1})"},
        {"joinRoom", As<JoinRoomResult>(),
         R"({"isObserver":true,"observer":)" + kCharacter + R"(,"characters":[],"roomKey":"R-80"})"},
        {"joinRankUsers", As<JoinRankUsers>(), R"({"joinCharacters":[)" + kCharacter + "]}"},
        {"battleTime", As<BattleTime>(), R"({"stm":1704067200000,"etm":1704070800000,"csm":true})"},
        {"changeEnterCharacter", As<ChangeEnterCharacter>(), R"({"isChanged":true})"},
        {"ready", As<ReadyResult>(), R"({"wasStarted":true})"},
        {"teamReadyStatus", As<ReadyStatusResult>(), R"({"teamReadyStatus":{"9000000000":true,"42":false}})"},
        {"changeTeam", As<ChangeTeamResult>(), R"({"characters":[)" + kCharacter + "]," + observer + "}"},
        {"battleStatus", As<BattleStatusResult>(),
         R"({"fieldCharacterStatus":[{"chc":9,"ast":901,"l2d":false,"lvl":12,"unn":"Mira","unm":9000000000,)"
         R"("rnk":1,"bfw":5,"vgr":6,"pot":14050,"ckc":3,"mkc":4,"ddc":1,"asc":2,"tdc":300.5,"tdm":120,"off":40,)"
         R"("def":20,"stp":0,"eqp":null,"drr":)" +
             kReason + R"(,"isl":true,"wtnm":1,"tnm":1,"pkl":[10000],"rtc":3}]})"},
        {"checkNoMove", As<CheckNoMoveResult>(), R"({"remainCount":2})"},
        {"rest", As<RestResult>(),
         R"({"healthTic":2.5,"staminaTic":1.5,"cureTime":10,"restType":1,"targetName":"Ola"})"},
        {"evolution", As<EvolutionFieldItemResult>(), R"({"isEvolution":true,"me":null})"},
        {"useItemForSkill", As<UseItemForSkillResult>(), R"({"me":null,"upgradeEquipment":true})"},
        {"selectRobotField", As<SelectRobotFieldResult>(), R"({"me":null})"},
        {"finishSkillDuration", As<FinishSkillDuration>(),
         R"({"me":null,"skillStatus":)" + kSkillStatus + "}"},
        {"reviveTeam", As<ReviveTeamPlayerReusult>(), R"({"isSuccess":true})"},
        {"reviveForPractice", As<ReviveForPracticeResult>(),
         R"({"me":null,"fieldType":23,)" + kRestrictions + "}"},
        {"reviveProgress", As<ReviveProgressNoti>(),
         R"({"helperUserNumber":1,"deaderUserNumber":2,"progress":50})"},
        {"teamLose", As<TeamLoseNoti>(), R"({"teamNumber":1,"aliveTeamCount":1})"},
        {"skillEffect", As<SkillEffectResult>(),
         R"({"csp":1001,"isp":2601,"pdv":1.5,"mdv":2.5,"msv":3.5,"phv":4.5,"pit":15001,"piq":2,"psa":5.5,)"
         R"("psd":6.5})"},
        {"startReset", As<StartResetResult>(), R"({"incrPerTime":1.5,"needTime":10})"},
        {"hotCombo", As<HotComboResult>(), R"({"stack":3})"},
        {"refreshStatus", As<RefreshStatus>(), R"({"cto":30.5,"ctd":12})"},
        {"teamPlayerLog", As<TeamPlayerLog>(),
         R"({"alertType":21,"desc":"down","nickName":"Ida","actvieSkinType":1203,"fieldType":23})"},
        {"teamPlayer", As<TeamPlayer>(), kTeamPlayer},
        {"observerPlayer", As<Spectator::PlayerInformation>(), kPlayerInformation},
    };
    for (const Body& reply : replies)
    {
        // Several replies are built from the same fragments, so the sample text alone would not
        // tell which row failed.
        SCOPED_TRACE(reply.method);
        reply.check(reply.sample);
    }
}

// A body of the wrong shape is refused with the place of the fault, so the dispatcher can log it
// and drop the notification.
TEST(MatchNotifications, AMalformedBodyFailsWithItsPath)
{
    // The first player is well formed and only the second has text where a number belongs, so the
    // read must go on past the first element and still refuse the whole body. The message has to
    // name both the list and the key inside it.
    auto start = engine::json::ReadText<MyInfoData>(R"({"observerPlayers":[{"unm":42},{"unm":"Ola"}]})");
    // Stops the test if the read succeeded, since the error message is only worth reading after a
    // failure.
    ASSERT_TRUE(start.IsError());
    // Looks for the key inside the message and does not compare the whole text, so the wording can
    // change as long as the place is still named. The message is printed on failure to show what
    // came instead.
    EXPECT_NE(start.ErrorMessage().find("observerPlayers"), std::string::npos) << start.ErrorMessage();
    EXPECT_NE(start.ErrorMessage().find("unm"), std::string::npos) << start.ErrorMessage();

    // Null is not accepted everywhere. The samples above read null for a character or a perk list,
    // but the reason code drt has no empty state, so null there fails the whole body although it
    // sits two levels down.
    auto death = engine::json::ReadText<DeathInfoClass>(R"({"deathInformations":[{"drr":{"drt":null}}]})");
    ASSERT_TRUE(death.IsError());
    EXPECT_NE(death.ErrorMessage().find("drt"), std::string::npos) << death.ErrorMessage();

    // These four check only that the read fails, each for a different mismatch; here an object
    // keyed by nickname stands where a list of players is expected.
    EXPECT_TRUE(engine::json::ReadText<UpdateTeamPlayerNoti>(R"({"teamPlayers":{"Ida":{}}})").IsError());
    // The reverse case: a list where a map from area to count is expected. Its positions are not
    // taken as area numbers.
    EXPECT_TRUE(engine::json::ReadText<ReviveNoti>(R"({"remainRestrictionCounts":[0]})").IsError());
    // A fraction in a list of whole numbers is refused, not rounded or cut to 1.
    EXPECT_TRUE(engine::json::ReadText<GameInfoResult>(R"({"itemIDList":[1.5]})").IsError());
    // Digits in quotes do not pass for a number when they are a value, although map keys such as
    // "9000000000" are converted, since JSON has no other way to write a key. This is the only
    // check of ActionResult here; it has no row in either table.
    EXPECT_TRUE(engine::json::ReadText<ActionResult>(R"({"trap":{"trp":"51001"}})").IsError());
}

} // namespace
