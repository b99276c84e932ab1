#pragma once

#include "engine/json/JsonFwd.h"
#include "model/records/MatchEnums.h"
#include "model/records/PlayMode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The rows name their result records only as template arguments: a unit that sends a row, or
// reads its result, includes the record's header.
namespace Varnholt::Model
{
enum class TeamAlertType : int32_t;
struct ActionResult;
struct BattleStatusResult;
struct BroadcastReadyRoom;
struct ChangeEnterCharacter;
struct ChangeTeamResult;
struct CheckNoMoveResult;
struct CreatePrivateRoomResult;
struct CreateReadyRoomResult;
struct EverythingLocation;
struct EvolutionFieldItemResult;
struct FinishSkillDuration;
struct JoinMatchedRoomResult;
struct JoinPrivateRoomResult;
struct JoinReadyRoomResult;
struct MyInfoData;
struct ReadyResult;
struct ReadyStatusResult;
struct ReconResult;
struct ReloadTeamResult;
struct RestResult;
struct ReviveForPracticeResult;
struct ReviveTeamPlayerReusult;
struct SearchResult;
struct SelectRobotFieldResult;
struct TeamFormationInfo;
struct UseFieldSkillResult;
struct UseInventoryItemResult;
struct UseItemForSkillResult;
namespace Spectator
{
struct ObserverActionResult;
}
} // namespace Varnholt::Model

// The requests the client sends to the match server: one declaration per request. A row names the
// client's operation, the wire method (case-sensitive, sent exactly as written), the "param"
// members in the order the operation passes them with their types, the record the reply's
// "result" is read into, whether the request blocks the controls until its reply, and the
// parameters whose values never reach a log line. IngameClient::Request sends any row; a new
// request is a new row, not new code.
//
//     client.Request(IngameCatalogue::MoveMap, callback, typeCode);

// The result of a row that expects no record: the plain JSON object. A success always comes with
// one (empty when the reply has no "result").
using IngameNoResult = engine::json::Value;

// Parameters whose values are masked in every log line: a parameter's name, or "name/key" for a
// member of a record argument.
using IngameSensitive = std::array<std::string_view, 2>;

template <class R, class... P> struct IngameCall
{
    using ResultType = R;
    static constexpr size_t kParamCount = sizeof...(P);

    std::string_view operation;
    std::string_view method;
    std::array<std::string_view, sizeof...(P)> params;
    bool block = true;
    IngameSensitive sensitive{};
};

// A row whose one parameter always carries the same number.
template <class R> struct IngameFixedCall
{
    using ResultType = R;

    std::string_view operation;
    std::string_view method;
    std::string_view param;
    int32_t value = 0;
    bool block = true;
};

// A row without its C++ types, for listings, tests and the log mask.
struct IngameCallInfo
{
    std::string_view operation;
    std::string_view method;
    // "name: type" per parameter, in order ("battleSeatKey: string", "battleMode: int"); a fixed
    // parameter reads "changeWeapon: int = 1".
    std::vector<std::string> params;
    // The result record's name, or "none".
    std::string_view result;
    bool block = true;
    IngameSensitive sensitive{};
};

namespace IngameCatalogue
{
namespace M = Varnholt::Model;
using Str = std::string;
constexpr bool Block = true;
constexpr bool NoBlock = false;
constexpr IngameSensitive SeatKey{"battleSeatKey", {}};

// ---- Rooms, readiness and leaving ----
inline constexpr IngameCall<M::CreatePrivateRoomResult, Str, PlayMode> CreateRoom{
    "CreateRoom", "createRoom", {"battleSeatKey", "battleMode"}, Block, SeatKey};
inline constexpr IngameCall<M::CreatePrivateRoomResult, Str, PlayMode> CreateTutorialRoom{
    "CreateTutorialRoom", "createTutorialRoom", {"battleSeatKey", "battleMode"}, Block, SeatKey};
inline constexpr IngameCall<M::JoinPrivateRoomResult, Str, Str> JoinRoom{
    "JoinRoom", "joinRoom", {"roomKey", "battleSeatKey"}, Block, SeatKey};
inline constexpr IngameCall<M::JoinMatchedRoomResult, int64_t, Str, Str> JoinMatchedRoom{
    "JoinMatchedRoom", "joinMatchedRoom", {"userNum", "roomKey", "battleSeatKey"}, Block, SeatKey};
inline constexpr IngameCall<M::CreateReadyRoomResult, Str, M::BroadcastReadyRoom> CreateReadyRoom{
    "CreateReadyRoom",
    "createOpenRoom",
    {"battleSeatKey", "openRoomInfo"},
    Block,
    {"battleSeatKey", "openRoomInfo/pwd"}};
inline constexpr IngameCall<M::JoinReadyRoomResult, Str, Str> JoinReadyRoom{
    "JoinReadyRoom", "joinOpenRoom", {"battleSeatKey", "roomKey"}, Block, SeatKey};
inline constexpr IngameCall<IngameNoResult, Str> StartRoom{"StartRoom", "startRoom", {"roomKey"}, Block};
inline constexpr IngameCall<IngameNoResult, Str> StartMatching{
    "StartMatching", "StartMatching", {"roomKey"}, Block};
inline constexpr IngameCall<M::ChangeTeamResult, M::TeamFormationInfo> ChangeTeam{
    "ChangeTeam", "changeTeam", {"teamFormationInfo"}, Block};
inline constexpr IngameCall<IngameNoResult, Str> UserBan{"UserBan", "userBan", {"banUserNick"}, Block};
inline constexpr IngameCall<M::ChangeEnterCharacter, int32_t, int32_t, int32_t, int32_t, bool, int32_t,
                            int32_t, int32_t>
    ChangeEnterCharacter{"ChangeEnterCharacter",
                         "changeCharacter",
                         {"characterClass", "skinType", "grade", "potentialSkillId", "isActiveLive2d",
                          "perkMain", "perkFirst", "perkSecond"},
                         Block};
inline constexpr IngameCall<M::ReadyResult> TeamReady{"TeamReady", "ready2Start", {}, Block};
inline constexpr IngameCall<M::ReadyStatusResult> TeamReadyStatus{
    "TeamReadyStatus", "teamReadyStatus", {}, Block};
inline constexpr IngameCall<M::ReloadTeamResult> ReloadMatchingTeamCharacters{
    "ReloadMatchingTeamCharacters", "reloadMatchingTeams", {}, Block};
inline constexpr IngameCall<IngameNoResult> JoinAI{"JoinAI", "requestAi", {}, Block};
inline constexpr IngameCall<IngameNoResult, int64_t> Ready2Find{
    "Ready2Find", "ready2Find", {"userNum"}, Block};
inline constexpr IngameCall<IngameNoResult, int64_t> UseSiren{"UseSiren", "useSiren", {"userNum"}, Block};
// Sent only for the tutorial codes 201 and 202 (IngameClient::SaveTutorialStep).
inline constexpr IngameCall<IngameNoResult, int32_t, int32_t> SaveTutorialStep{
    "SaveTutorialStep", "saveTutorialStep", {"tutorialNum", "tutorialStep"}, Block};
inline constexpr IngameCall<M::Spectator::ObserverActionResult> RequestObserverLog{
    "RequestObserverLog", "observerInfo", {}, Block};
// Through IngameClient::ReJoinRoom, which resets the reconnect count on a reply with a result.
inline constexpr IngameCall<M::MyInfoData, int64_t> ReJoinRoom{
    "ReJoinRoom", "reJoinRoom", {"userNum"}, Block};
// Through IngameClient::LeftRoom, which leaves the Connected state first. waiting: 1 when leaving
// a waiting room, else 0 (a number, not a boolean).
inline constexpr IngameCall<IngameNoResult, int32_t> LeftRoom{"LeftRoom", "leftRoom", {"waiting"}, Block};
inline constexpr IngameCall<IngameNoResult> GameExit{"GameExit", "gameExit", {}, Block};
inline constexpr IngameCall<M::ReadyResult> Ready{"Ready", "ready2Move", {}, Block};

// ---- Movement, rest, search and combat ----
inline constexpr IngameCall<M::ActionResult, int32_t> MoveMap{"MoveMap", "shiftField", {"typeCode"}, Block};
inline constexpr IngameCall<M::RestResult> GetRestInfomation{"GetRestInfomation", "restInfo", {}, Block};
inline constexpr IngameCall<M::RestResult, CastingType> StartRest{
    "StartRest", "beginRest", {"restTypeCode"}, Block};
inline constexpr IngameCall<M::ActionResult> EndRest{"EndRest", "suspendRest", {}, Block};
inline constexpr IngameCall<M::SearchResult> StartSearch{"StartSearch", "search", {}, NoBlock};
inline constexpr IngameCall<M::SearchResult, int32_t, Str> StartItemSearch{
    "StartItemSearch", "search", {"itemCode", "fieldItemCode"}, Block};
inline constexpr IngameCall<M::ReconResult> Reconnoiter{"Reconnoiter", "reconnoiter", {}, Block};
inline constexpr IngameCall<M::EverythingLocation, int32_t> EverythingLocation{
    "EverythingLocation", "everythingLocation", {"varietyLocation"}, Block};
inline constexpr IngameCall<M::ActionResult, CharacterStance> ChangeStance{
    "ChangeStance", "changeStance", {"stanceCode"}, Block};
// attackType: AttackType(weapon, skillId).
inline constexpr IngameCall<M::ActionResult, int32_t, int32_t, Str> Attack{
    "Attack", "attackFieldCharacter", {"attackType", "skillId", "enemyUserNick"}, Block};
inline constexpr IngameCall<M::ActionResult, int32_t, int32_t, int32_t> AttackMonster{
    "AttackMonster", "attackMonster", {"attackType", "skillId", "monster"}, Block};
inline constexpr IngameCall<M::ActionResult, Str> TargetingEnemy{
    "TargetingEnemy", "targetingEnemy", {"enemyNickname"}, Block};
inline constexpr IngameCall<IngameNoResult> Runaway{"Runaway", "runaway", {}, Block};
inline constexpr IngameCall<M::ReviveForPracticeResult> ReviveForPractice{
    "ReviveForPractice", "reviveForPractice", {}, Block};
inline constexpr IngameCall<M::BattleStatusResult> ShowBattleStatus{
    "ShowBattleStatus", "playerStatus", {}, Block};

// ---- Items ----
inline constexpr IngameCall<M::ActionResult, Str> TakeFindItem{
    "TakeFindItem", "takeFieldItem", {"fieldItemCode"}, NoBlock};
inline constexpr IngameCall<M::ActionResult, Str> TakeSupplyItem{
    "TakeSupplyItem", "takeSupplyItem", {"fieldItemCode"}, NoBlock};
inline constexpr IngameCall<M::ActionResult, Str> DumpFindItem{
    "DumpFindItem", "abandonFieldItem", {"fieldItemCode"}, NoBlock};
inline constexpr IngameCall<M::ActionResult, Str> UnEquip{"UnEquip", "unequip", {"fieldItemCode"}, NoBlock};
inline constexpr IngameCall<M::ActionResult, Str> DropMyItem{
    "DropMyItem", "discardInventoryItem", {"fieldItemCode"}, NoBlock};
inline constexpr IngameCall<M::ActionResult, Str> UploadTeamItem{
    "UploadTeamItem", "uploadTeamItem", {"fieldItemCode"}, NoBlock};
inline constexpr IngameCall<M::ActionResult, Str> DownloadTeamItem{
    "DownloadTeamItem", "downloadTeamItem", {"fieldItemCode"}, NoBlock};
inline constexpr IngameCall<M::ActionResult, int32_t, int32_t, int32_t> MakeNewItem{
    "MakeNewItem", "makeNewItem", {"materialItemCodeA", "materialItemCodeB", "targetItemCode"}, Block};
inline constexpr IngameCall<M::ActionResult, Str> TakeEnemyItem{
    "TakeEnemyItem", "takeEnemyItem", {"fieldItemCode"}, Block};
inline constexpr IngameCall<M::ActionResult, Str> TakeMonsterItem{
    "TakeMonsterItem", "takeMonsterItem", {"fieldItemCode"}, Block};
inline constexpr IngameCall<M::ActionResult> AbandonDeadEnemy{
    "AbandonDeadEnemy", "abandonDeadEnemy", {}, Block};
inline constexpr IngameCall<M::ActionResult> AbandonDeadMonster{
    "AbandonDeadMonster", "abandonDeadMonster", {}, Block};
inline constexpr IngameCall<M::ActionResult, int32_t> TakeStartEquip{
    "TakeStartEquip", "takeStartEquip", {"startFlag"}, Block};
inline constexpr IngameCall<M::ActionResult, QeE_WEAPON_TYPE> ChangeStartWeapon{
    "ChangeStartWeapon", "changeStartWeapon", {"weaponType"}, Block};

// ---- Item use, hacking and skills ----
inline constexpr IngameCall<M::UseInventoryItemResult, Str> UseMyItem{
    "UseMyItem", "useInventoryItem", {"fieldItemCode"}, Block};
inline constexpr IngameCall<M::ActionResult> CheckHackStatus{
    "CheckHackStatus", "checkHackingStatus", {}, Block};
inline constexpr IngameCall<M::ActionResult> KillEnemy{"KillEnemy", "killEnemy", {}, Block};
inline constexpr IngameCall<M::ActionResult> UnlockMap{"UnlockMap", "unlockMap", {}, Block};
inline constexpr IngameCall<IngameNoResult> CancelHackingProgress{
    "CancelHackingProgress", "cancelHacking", {}, Block};
inline constexpr IngameCall<M::ActionResult> EnterPassCode{"EnterPassCode", "enterPasscode", {}, Block};
inline constexpr IngameCall<M::UseFieldSkillResult, int32_t> UseFieldSkill{
    "UseFieldSkill", "useFieldSkill", {"skillId"}, Block};
inline constexpr IngameCall<M::SelectRobotFieldResult, int32_t, Str> SelectRobotField{
    "SelectRobotField", "selectRobotField", {"typeCode", "itemCode"}, Block};
inline constexpr IngameCall<M::EvolutionFieldItemResult, int32_t, int32_t> CheckEvolutionCondition{
    "CheckEvolutionCondition", "checkEvolutionCondition", {"motherItemCode", "childItemCode"}, Block};
inline constexpr IngameCall<M::EvolutionFieldItemResult, int32_t, int32_t> EvolutionFiledItem{
    "EvolutionFiledItem", "evolutionFieldItem", {"motherItemCode", "childItemCode"}, Block};
inline constexpr IngameCall<M::UseItemForSkillResult, int32_t, int32_t, Str> SelectUseItemForSkill{
    "SelectUseItemForSkill", "selectUseItemForSkill", {"typeCode", "skillCode", "itemCode"}, Block};
inline constexpr IngameCall<M::FinishSkillDuration, int32_t> FinishSkillDuration{
    "FinishSkillDuration", "finishSkillDuration", {"skillId"}, Block};
inline constexpr IngameCall<M::ActionResult> PotentialDeactivate{
    "PotentialDeactivate", "potentialDeactivate", {}, Block};

// ---- Chat and team ----
inline constexpr IngameCall<IngameNoResult, Str, int32_t, int32_t> SendChatMessage{
    "SendChatMessage", "chat", {"message", "chatType", "chatSubType"}, Block};
inline constexpr IngameCall<IngameNoResult, M::TeamAlertType, int32_t, Str> SendTeamAlert{
    "SendTeamAlert", "alertTeam", {"alertType", "option1", "option2"}, Block};
inline constexpr IngameCall<M::CheckNoMoveResult> CheckNoMove{"CheckNoMove", "checkNoMove", {}, Block};
inline constexpr IngameCall<M::ActionResult, Str, int32_t> MuteChat{
    "MuteChat", "silenceChat", {"enemyNick", "silenceType"}, Block};
inline constexpr IngameCall<M::ReviveTeamPlayerReusult, int32_t> ReviveTeam{
    "ReviveTeam", "reviveTeamPlayer", {"teamPlayerNumber"}, Block};
inline constexpr IngameCall<IngameNoResult, int32_t, int32_t> ReviveTeamProgress{
    "ReviveTeamProgress", "reviveTeamPlayerProgress", {"teamPlayerNumber", "progress"}, Block};
inline constexpr IngameCall<IngameNoResult> UpdateTeamStatus{
    "UpdateTeamStatus", "updateTeamStatus", {}, Block};

// ---- Operator commands ----
inline constexpr IngameCall<M::ActionResult, QeE_WEAPON_TYPE, int32_t> AdminFamiliarity{
    "AdminFamiliarity", "freeFamiliarity", {"weaponType", "incrPt"}, Block};
inline constexpr IngameCall<M::ActionResult, int32_t> AdminLevel{
    "AdminLevel", "freeControlLevel", {"changePoint"}, Block};
inline constexpr IngameCall<M::ActionResult, int32_t> AdminHp{
    "AdminHp", "freeControlHealth", {"changePoint"}, Block};
inline constexpr IngameCall<M::ActionResult, int32_t> AdminExp{
    "AdminExp", "freeControlExp", {"changePoint"}, Block};
inline constexpr IngameCall<M::ActionResult, int32_t> AdminResetCoolTime{
    "AdminResetCoolTime", "freeControlCooltime", {"changePoint"}, Block};
inline constexpr IngameCall<M::ActionResult, int32_t> AdminResetStatusEffectDuration{
    "AdminResetStatusEffectDuration", "freeControlStatusEffectDuration", {"changePoint"}, Block};
inline constexpr IngameCall<M::ActionResult, int32_t> AdminStamina{
    "AdminStamina", "freeControlStamina", {"changePoint"}, Block};
// The five weapon commands share one method and differ in a fixed changeWeapon value.
inline constexpr IngameFixedCall<M::ActionResult> AdminHalfBrokenWeapon{
    "AdminHalfBrokenWeapon", "freeControlBrokenWeapon", "changeWeapon", 1, Block};
inline constexpr IngameFixedCall<M::ActionResult> AdminRemoveHalfBrokenWeapon{
    "AdminRemoveHalfBrokenWeapon", "freeControlBrokenWeapon", "changeWeapon", 2, Block};
inline constexpr IngameFixedCall<M::ActionResult> AdminBrokenWeapon{
    "AdminBrokenWeapon", "freeControlBrokenWeapon", "changeWeapon", 3, Block};
inline constexpr IngameFixedCall<M::ActionResult> AdminEnchantWeapon{
    "AdminEnchantWeapon", "freeControlBrokenWeapon", "changeWeapon", 4, Block};
inline constexpr IngameFixedCall<M::ActionResult> AdminWeakenWeapon{
    "AdminWeakenWeapon", "freeControlBrokenWeapon", "changeWeapon", 5, Block};

// The attackType of "attackFieldCharacter" and "attackMonster": 3 with a skill; otherwise 1 for a
// BLADE, 2 for a STAB and 0 for every other weapon.
[[nodiscard]] int32_t AttackType(QeE_WEAPON_TYPE weaponType, int32_t skillId);

// The tutorial codes "saveTutorialStep" is sent for.
[[nodiscard]] bool IsSavedTutorialCode(int32_t tutorialNum);

// Every row above, in the order declared.
[[nodiscard]] const std::vector<IngameCallInfo>& All();
// The row of an operation name; null for none.
[[nodiscard]] const IngameCallInfo* Find(std::string_view operation);

} // namespace IngameCatalogue
