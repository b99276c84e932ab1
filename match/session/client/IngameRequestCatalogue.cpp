/*
 * Flattens the typed request rows declared in the header into untyped ones that can be listed and
 * looked up by operation name at run time. Overloaded helpers read each row's template arguments
 * and turn its parameter and result types into text. The table is built once, on first use, and is
 * read-only from then on, so lookups hand out pointers straight into it. Two small functions
 * beside it work out values that depend on the game's own codes: the attack type number and which
 * tutorial codes count as saved.
 */
#include "match/session/client/IngameRequestCatalogue.h"

#include "engine/json/RecordInfo.h"
#include "model/records/ActionResult.h"
#include "model/records/BroadcastReadyRoom.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/ObserverActionResult.h"
#include "model/records/TeamFormationInfo.h"
#include "model/records/TeamRecords.h"

#include <algorithm>

namespace IngameCatalogue
{
namespace
{

// Names a parameter's type as the listing shows it. Enums read as "int", so a PlayMode parameter
// gives "battleMode: int"; types outside the listed cases, such as record structs, take their JSON
// type label.
template <class T> std::string TypeText()
{
    // The order of the tests matters: bool and int64_t are integral types too, so below the
    // is_integral_v test both would come out as "int".
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "long";
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        return "int";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else
        return std::string(engine::json::TypeLabel<T>());
}

// The returned view is stored in rows that live until the program ends, so the text behind it must
// live that long as well; a string literal does.
template <class R> std::string_view ResultText()
{
    // IngameNoResult is an alias of engine::json::Value, so a row declared with either name lists
    // "none".
    if constexpr (std::is_same_v<R, IngameNoResult>)
        return "none";
    else
        return engine::json::TypeLabel<R>();
}

// R and P are deduced from the row itself, which is why the table can pass rows of different types
// through one name. For JoinMatchedRoom the params become "userNum: long", "roomKey: string" and
// "battleSeatKey: string".
template <class R, class... P> IngameCallInfo Info(const IngameCall<R, P...>& call)
{
    // The values are matched to the members by position, so this list must follow the declaration
    // order of IngameCallInfo. The params start empty and are filled below.
    IngameCallInfo info{call.operation, call.method, {}, ResultText<R>(), call.block, call.sensitive};
    // The comma fold runs left to right, so index steps through the names in step with the types
    // in P. For a row without parameters the fold expands to nothing and index stays unused, hence
    // the attribute.
    [[maybe_unused]] size_t index = 0;
    ((info.params.push_back(std::string(call.params[index++]) + ": " + TypeText<P>())), ...);
    return info;
}

// The overload for rows with a fixed number: the value becomes part of the parameter text, so
// AdminBrokenWeapon lists "changeWeapon: int = 3".
template <class R> IngameCallInfo Info(const IngameFixedCall<R>& call)
{
    // A fixed row has no sensitive member, so the last initializer leaves both mask names empty.
    return {call.operation,  call.method, {std::string(call.param) + ": int = " + std::to_string(call.value)},
            ResultText<R>(), call.block,  {}};
}

} // namespace

// The list is kept by hand: a row added to the header also needs an entry here, at the same
// position, or Find returns null for it.
const std::vector<IngameCallInfo>& All()
{
    // A function-local static is initialised once, on the first call, even if several threads
    // arrive together. Later calls return the same vector.
    static const std::vector<IngameCallInfo> rows{Info(CreateRoom),
                                                  Info(CreateTutorialRoom),
                                                  Info(JoinRoom),
                                                  Info(JoinMatchedRoom),
                                                  Info(CreateReadyRoom),
                                                  Info(JoinReadyRoom),
                                                  Info(StartRoom),
                                                  Info(StartMatching),
                                                  Info(ChangeTeam),
                                                  Info(UserBan),
                                                  Info(ChangeEnterCharacter),
                                                  Info(TeamReady),
                                                  Info(TeamReadyStatus),
                                                  Info(ReloadMatchingTeamCharacters),
                                                  Info(JoinAI),
                                                  Info(Ready2Find),
                                                  Info(UseSiren),
                                                  Info(SaveTutorialStep),
                                                  Info(RequestObserverLog),
                                                  Info(ReJoinRoom),
                                                  Info(LeftRoom),
                                                  Info(GameExit),
                                                  Info(Ready),
                                                  Info(MoveMap),
                                                  Info(GetRestInfomation),
                                                  Info(StartRest),
                                                  Info(EndRest),
                                                  Info(StartSearch),
                                                  Info(StartItemSearch),
                                                  Info(Reconnoiter),
                                                  Info(EverythingLocation),
                                                  Info(ChangeStance),
                                                  Info(Attack),
                                                  Info(AttackMonster),
                                                  Info(TargetingEnemy),
                                                  Info(Runaway),
                                                  Info(ReviveForPractice),
                                                  Info(ShowBattleStatus),
                                                  Info(TakeFindItem),
                                                  Info(TakeSupplyItem),
                                                  Info(DumpFindItem),
                                                  Info(UnEquip),
                                                  Info(DropMyItem),
                                                  Info(UploadTeamItem),
                                                  Info(DownloadTeamItem),
                                                  Info(MakeNewItem),
                                                  Info(TakeEnemyItem),
                                                  Info(TakeMonsterItem),
                                                  Info(AbandonDeadEnemy),
                                                  Info(AbandonDeadMonster),
                                                  Info(TakeStartEquip),
                                                  Info(ChangeStartWeapon),
                                                  Info(UseMyItem),
                                                  Info(CheckHackStatus),
                                                  Info(KillEnemy),
                                                  Info(UnlockMap),
                                                  Info(CancelHackingProgress),
                                                  Info(EnterPassCode),
                                                  Info(UseFieldSkill),
                                                  Info(SelectRobotField),
                                                  Info(CheckEvolutionCondition),
                                                  Info(EvolutionFiledItem),
                                                  Info(SelectUseItemForSkill),
                                                  Info(FinishSkillDuration),
                                                  Info(PotentialDeactivate),
                                                  Info(SendChatMessage),
                                                  Info(SendTeamAlert),
                                                  Info(CheckNoMove),
                                                  Info(MuteChat),
                                                  Info(ReviveTeam),
                                                  Info(ReviveTeamProgress),
                                                  Info(UpdateTeamStatus),
                                                  Info(AdminFamiliarity),
                                                  Info(AdminLevel),
                                                  Info(AdminHp),
                                                  Info(AdminExp),
                                                  Info(AdminResetCoolTime),
                                                  Info(AdminResetStatusEffectDuration),
                                                  Info(AdminStamina),
                                                  Info(AdminHalfBrokenWeapon),
                                                  Info(AdminRemoveHalfBrokenWeapon),
                                                  Info(AdminBrokenWeapon),
                                                  Info(AdminEnchantWeapon),
                                                  Info(AdminWeakenWeapon)};
    return rows;
}

// Matches the operation, not the wire method, and case counts: "CreateRoom" is found, "createRoom"
// is not. Methods could not serve as the key, since StartSearch and StartItemSearch both send
// "search".
const IngameCallInfo* Find(std::string_view operation)
{
    const auto& rows = All();
    auto found = std::find_if(rows.begin(), rows.end(),
                              [&](const IngameCallInfo& row) { return row.operation == operation; });
    // The pointer stays valid until the static table is destroyed at program exit, because the
    // const vector never reallocates. Callers must not delete it.
    return found == rows.end() ? nullptr : &*found;
}

int32_t AttackType(QeE_WEAPON_TYPE weaponType, int32_t skillId)
{
    // The skill is tested first and overrides the weapon: a BLADE with skillId 7 gives 3, and with
    // skillId 0 it gives 1. Any nonzero id counts, negative ones included.
    if (skillId != 0)
        return 3;
    if (weaponType == QeE_WEAPON_TYPE::BLADE)
        return 1;
    if (weaponType == QeE_WEAPON_TYPE::STAB)
        return 2;
    return 0;
}

bool IsSavedTutorialCode(int32_t tutorialNum)
{
    // An exact match on two codes, not a range: 200 and 203 both give false.
    return tutorialNum == 201 || tutorialNum == 202;
}

} // namespace IngameCatalogue
