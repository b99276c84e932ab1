#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/FieldCharacter.h"
#include "model/records/UpdateInfoSet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model::Spectator
{

// What one entry of the watched match's action log says happened. The numbers travel on the wire.
VH_ENUM(BattleActionType, int32_t, NONE = 0, GAME_START = 1, GAME_END = 2, HACKING = 3, UNLOCK_MAP = 4,
        FIND_CLUE = 5, ENTER_PASS_CODE = 6, KILL_CHARACTER = 7, KILL_MONSTER = 8, SEARCH = 11,
        SHIFT_FIELD = 12, CHANGE_STANCE = 13, ENEMY_ENCOUNTER = 21, PLAYER_HIT = 22, ENEMY_FIND_CORPSE = 23,
        ENEMY_TAKE_ITEM = 24, ENEMY_DROP_CORPSE = 25, ENEMY_TO_DEBUFF = 26, MONSTER_FIND = 31,
        MONSTER_HIT = 32, MONSTER_FIND_CORPSE = 33, MONSTER_TAKE_ITEM = 34, MONSTER_DROP_CORPSE = 35,
        MONSTER_APPEAR = 36, MONSTER_MOVE = 37, ITEM_FIND = 41, ITEM_TAKE = 42, ITEM_DROP = 43,
        ITEM_DISCARD = 44, ITEM_USE = 45, ITEM_MAKE = 46, ITEM_EQUIP = 47, ITEM_UNEQUIP = 48,
        ITEM_BOMB_TRAP = 49, ACTIVE_SKILL = 50, EFFECT_SKILL_DAMAGE = 54, BEGIN_REST = 61, SUSPEND_REST = 62,
        FIRST_AID = 63, HEALTH_RECOVERY = 64, STAMINA_RECOVERY = 65, SEARCH_GET_EXP = 71, NOTHING_HAPPEN = 72,
        RUN_AWAY = 73, TRAP_BOMB = 82, TEAM_TO_BUFF = 91, RESTRICT_FIELD = 101, UPDATE_STATUS = 111,
        FIGHT_ADDITIONAL_EFFECT = 121, WEAPON_ENHANCE = 122, WEAPON_RELOAD = 123, FIELD_SOUND = 131,
        MINIMAP_EFFECT = 141, FIELD_EFFECT = 151, SKILL_UPDATE = 161, SKILL_DEACTIVE = 162, GAME_EXIT = 171)

// The kind of noise a FIELD_SOUND entry reports.
VH_ENUM(FieldSoundType, int32_t, NONE = 0, NOISY = 1, SCREAM = 2, GUN = 3)

// One unit of an entry: a player (a known user number) or a monster (its class, user number 0).
struct UnitInfo
{
    int64_t userNum = 0;
    int32_t monsterClass = 0;
};
VH_JSON_RECORD(UnitInfo, (userNum, "unm"), (monsterClass, "mc"))
VH_JSON_RECORD_EXTERN(UnitInfo)

// The restriction state of every area, sent with restriction entries.
struct RestrictInfoSet
{
    std::optional<std::vector<int32_t>> banFieldList;
    std::optional<std::vector<int32_t>> warnFieldList;
    int64_t fieldRestrictRemainSec = 0;
    // Area code to how many more times it can be lifted; 0 is restricted for good.
    std::optional<engine::OrderedMap<int32_t, int32_t>> remainRestrictionCounts;

    // The area is restricted and can never be lifted again (both lists present, a count of 0).
    [[nodiscard]] bool IsForeverBan(int32_t fieldType) const;
    [[nodiscard]] bool IsBanned(int32_t fieldType) const;
    [[nodiscard]] bool IsWarned(int32_t fieldType) const;
    // Whether the counts hold the area with 0, whatever the lists say.
    [[nodiscard]] bool CountIsZero(int32_t fieldType) const;
};
VH_JSON_RECORD(RestrictInfoSet, (banFieldList, "bf"), (warnFieldList, "wf"), (fieldRestrictRemainSec, "tl"),
               (remainRestrictionCounts, "rc"))
VH_JSON_RECORD_EXTERN(RestrictInfoSet)

// One entry of the watched match's action log, stamped with its match time.
struct BattleActionSet
{
    BattleActionType battleActionType = BattleActionType::NONE;
    int32_t count = 0;
    // Milliseconds since the match start.
    int64_t time = 0;
    // Seconds to the next restriction; above 0 re-synchronises the countdown.
    int64_t restrictTimeLeft = 0;
    int32_t teamNumber = 0;
    int32_t skillId = 0;
    int32_t fieldType = 0;
    float damage = 0.0f;
    std::optional<UnitInfo> myInfo;
    std::optional<UpdateInfoSet> updateInfoSet;
    std::optional<std::vector<UnitInfo>> enemyInfoList;
    std::string subParam1;
    std::string subParam2;
    std::optional<SkillStatus> skillStatus;
    std::optional<RestrictInfoSet> restrictInfoSet;
    // Monster class to area code: the monsters present after the action.
    std::optional<engine::OrderedMap<int32_t, int32_t>> monsterFieldTypeMap;

    // The two parameters as the numbers the action types them as (decimal; 0 when the text does
    // not parse); actions whose parameter is text read `subParam1` and `subParam2` themselves.
    [[nodiscard]] int32_t Param1() const;
    [[nodiscard]] int32_t Param2() const;
    // FIELD_EFFECT's seconds.
    [[nodiscard]] float Param1Float() const;
    // SEARCH's result: the first parameter read as a search result by name or number.
    [[nodiscard]] BattleSearchResultType SearchResult() const;

    [[nodiscard]] const std::vector<UnitInfo>& Targets() const;
    [[nodiscard]] bool HasTargets() const { return enemyInfoList.has_value() && !enemyInfoList->empty(); }
};
VH_JSON_RECORD(BattleActionSet, (battleActionType, "at"), (count, "cn"), (time, "tm"),
               (restrictTimeLeft, "rt"), (teamNumber, "tn"), (skillId, "si"), (fieldType, "f"), (damage, "d"),
               (myInfo, "a"), (updateInfoSet, "u"), (enemyInfoList, "t"), (subParam1, "po"),
               (subParam2, "pt"), (skillStatus, "sk"), (restrictInfoSet, "rf"), (monsterFieldTypeMap, "mf"))
VH_JSON_RECORD_EXTERN(BattleActionSet)

// What can be said of an action type without a table.
struct BattleActionTypeExtension
{
    // Kills and hits: their targets' dead flags follow the action.
    [[nodiscard]] static bool IsRival(BattleActionType type);
    [[nodiscard]] static bool IsFieldType(BattleActionType type);
    // The actions that change the rebuilt match; the others go straight to the screens.
    [[nodiscard]] static bool ThroughContext(BattleActionType type);
};

struct FieldSoundTypeExtension
{
    // "observer_log_0" and type + 9 ("observer_log_010" for NOISY); empty for NONE.
    [[nodiscard]] static std::string GetLocalizationKey(FieldSoundType type);
    // The effect number (EFFECT_LOUD 95, EFFECT_GUN 96); 0 plays nothing.
    [[nodiscard]] static int32_t GetSoundFXType(FieldSoundType type);
};

// The decimal integer of a parameter text; 0 for text that does not parse (as the log's readers
// take it).
[[nodiscard]] int32_t ParseParamInt(std::string_view text);
[[nodiscard]] float ParseParamFloat(std::string_view text);

} // namespace Varnholt::Model::Spectator
