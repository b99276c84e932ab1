#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/Character.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{

// What the player knows of the other players and of the animals met. Main thread only.

// The animal kinds, as area notifications carry them. The numbers are those of the monster table's
// MonsterClass; convert by number.
VH_ENUM(Monster, int32_t, NONE = 0, CROW = 1, OSPREY = 2, BAT = 3, HUNTING_DOG = 4, BLOOD_HOUND = 5,
        GORILLA = 6, BEAR = 7, REDEDODOD = 8, MAGE = 9)

// What the player knows of one other player of the match.
struct EnemyInfomation
{
    static constexpr int32_t kWeaponSlot = static_cast<int32_t>(ItemType::WEAPON);

    std::optional<engine::json::Instant> lastEncounteredAt;
    int32_t lastEncounteredFieldType = 0;
    int32_t activeCharacterSkinType = 0;
    // The key of the match's enemy list.
    std::string userNickname;
    int64_t userNumber = 0;
    std::optional<std::vector<WoundType>> woundedTypes;
    std::string userLastword;
    std::string userWatchword;
    std::optional<Equipments> equipments;
    int32_t characterKillCount = 0;
    bool Dead = false;
    int32_t level = 0;
    // Muted by this player.
    bool mute = false;
    int32_t potentialCode = 0;
    float health = 0.0f;
    float signedHealth = 0.0f;
    float maxHealth = 0.0f;
    int32_t weaponType = 0;
    VeteranGrade veteranGrade = VeteranGrade::NONE;
    bool isAi = false;
    int32_t deadCount = 0;
    int32_t teamNumber = 0;
    int32_t currentFildType = 0;
    float exp = 0.0f;
    bool isSlayer = false;
    int32_t assistKillCount = 0;
    std::optional<std::vector<int32_t>> teamBuffList;
    bool activeLive2D = false;
    bool transformMode = false;
    // Main perk first.
    std::optional<std::vector<int32_t>> perkIdList;
    int32_t researcherTitleCode = 0;

    // Whole seconds since the last meeting, by the wall clock; 0 when no meeting is known.
    int64_t GetLastTime() const;
    // The item code in the weapon slot; 0 without one.
    int32_t GetWeaponItem() const;
    static std::string GetNameColor() { return "FEE3AC"; }
    // "Fx_Event_Attack_Char_{skin:00000}".
    std::string GetCircleSpriteName() const;
    bool IsHaveTeamBuff() const { return teamBuffList && !teamBuffList->empty(); }
};
VH_JSON_RECORD(EnemyInfomation, (lastEncounteredAt, "lea"), (lastEncounteredFieldType, "lef"),
               (activeCharacterSkinType, "ast"), (userNickname, "unn"), (userNumber, "unb"),
               (woundedTypes, "wtp"), (userLastword, "lwd"), (userWatchword, "wwd"), (equipments, "eqp"),
               (characterKillCount, "ckc"), (Dead, "ded"), (level, "lvl"), (mute, "sil"),
               (potentialCode, "ptc"), (health, "hea"), (signedHealth, "sht"), (maxHealth, "mha"),
               (weaponType, "wpt"), (veteranGrade, "vgr"), (isAi, "ai"), (deadCount, "ddc"),
               (teamNumber, "tnb"), (currentFildType, "ctf"), (exp, "exp"), (isSlayer, "sly"),
               (assistKillCount, "asc"), (teamBuffList, "tbl"), (activeLive2D, "l2d"), (transformMode, "tfm"),
               (perkIdList, "pkl"), (researcherTitleCode, "rtc"))
VH_JSON_RECORD_EXTERN(EnemyInfomation)

// The enemy records of one match, filed by nickname in the order the nicknames were first filed.
// Client-side state, never serialised. Records are replaced whole; only the death and mute flags
// change in place. Pointers handed out are valid until the next record is filed.
class AllEnemyInfomation
{
public:
    const engine::OrderedMap<std::string, EnemyInfomation>& enemyInfos() const { return enemyInfomations; }

    // The record filed under the nickname; null for an empty name, and null with a warning for a
    // name not filed.
    const EnemyInfomation* GetEnemyInfomation(std::string_view nickname) const;
    // The first record, in filing order, of that user number; null with a warning when none.
    const EnemyInfomation* GetEnemyInfomation(int64_t userNumber) const;

    // Files the record under its nickname, replacing an earlier one in its place; nothing for none.
    void SetEnemyInfomation(const EnemyInfomation* record);
    void SetEnemyInfomation(const std::optional<EnemyInfomation>& record) { SetEnemyInfomation(Ptr(record)); }
    // As SetEnemyInfomation, but a record replacing an earlier one keeps the earlier meeting time
    // and area (a record revealed by reconnaissance says nothing of a meeting).
    void SetEnemyInfoExceptLastEncount(const EnemyInfomation* record);
    void SetEnemyInfoExceptLastEncount(const std::optional<EnemyInfomation>& record)
    {
        SetEnemyInfoExceptLastEncount(Ptr(record));
    }
    // Files the player's own record.
    void SetMyInfomation(const EnemyInfomation& record) { SetEnemyInfomation(&record); }
    // Marks the filed record dead; a warning when the name is empty or not filed.
    void SetEnemyDie(std::string_view nickname);
    // Sets the mute flag of the filed record; nothing when not filed.
    void SetEnemyMute(std::string_view nickname, bool muted);

    // Every record in filing order, the player's own left out when `exceptMe`.
    std::vector<const EnemyInfomation*> GetEnemies(bool exceptMe) const;
    // The living records last met in the area, in filing order; none (not an empty list) when
    // there are none.
    std::optional<std::vector<const EnemyInfomation*>> GetFieldEnemies(int32_t fieldType) const;
    int32_t GetCurrentFieldEnemyCount(int32_t fieldType) const;

    engine::OrderedMap<std::string, EnemyInfomation> enemyInfomations;

private:
    static const EnemyInfomation* Ptr(const std::optional<EnemyInfomation>& record)
    {
        return record ? &*record : nullptr;
    }
};

// What an animal met drops: built by the client from an action reply.
struct DropItemInfo
{
    std::optional<std::vector<FieldItem>> monsterDropItems;
    int32_t monsterRandomDropCount = 0;

    DropItemInfo() = default;
    DropItemInfo(std::optional<std::vector<FieldItem>> dropItems, int32_t randomDropCount)
        : monsterDropItems(std::move(dropItems)), monsterRandomDropCount(randomDropCount)
    {
    }
};
VH_JSON_RECORD(DropItemInfo, (monsterDropItems), (monsterRandomDropCount))
VH_JSON_RECORD_EXTERN(DropItemInfo)

// An animal met, for the enemy view and the fight.
struct MonsterInfomation
{
    int32_t monsterClass = 0;
    float health = 0.0f;
    float sigendHealth = 0.0f;
    float maxHealth = 0.0f;
    std::optional<DropItemInfo> dropItemInfo;
};
VH_JSON_RECORD(MonsterInfomation, (monsterClass), (health), (sigendHealth), (maxHealth), (dropItemInfo))
VH_JSON_RECORD_EXTERN(MonsterInfomation)

// An animal that appeared in an area.
struct FieldMonster
{
    float health = 0.0f;
    Monster monster = Monster::NONE;
    std::optional<std::vector<FieldItem>> dropItems;
    CharacterStatus Status = CharacterStatus::NONE;
};
VH_JSON_RECORD(FieldMonster, (health, "hel"), (monster, "mon"), (dropItems, "dis"), (Status, "stt"))
VH_JSON_RECORD_EXTERN(FieldMonster)

struct monsterGenNotice
{
    std::optional<std::vector<FieldMonster>> genMonsterList;
};
VH_JSON_RECORD(monsterGenNotice, (genMonsterList))
VH_JSON_RECORD_EXTERN(monsterGenNotice)

// One or several enemies detected by a skill.
struct EnemyInformationNoti
{
    std::optional<EnemyInfomation> enemyInformation;
    std::optional<std::vector<EnemyInfomation>> enemyInformations;
};
VH_JSON_RECORD(EnemyInformationNoti, (enemyInformation), (enemyInformations))
VH_JSON_RECORD_EXTERN(EnemyInformationNoti)

// Every player of the match.
struct InformationAllNoti
{
    std::optional<std::vector<EnemyInfomation>> enemyInfomationList;
};
VH_JSON_RECORD(InformationAllNoti, (enemyInfomationList))
VH_JSON_RECORD_EXTERN(InformationAllNoti)

struct EnemyInfoResult
{
    std::optional<std::vector<EnemyInfomation>> enemyInformations;
};
VH_JSON_RECORD(EnemyInfoResult, (enemyInformations))
VH_JSON_RECORD_EXTERN(EnemyInfoResult)

// The enemy being fought moved away or was already dead.
struct EnemyMovedNoti
{
    VH_NESTED_ENUM(TargetDiappearType, int32_t, NONE = 0, MOVED = 1, DEAD = 2)

    std::string enemyNickname;
    TargetDiappearType targetDisappearType = TargetDiappearType::NONE;
};
VH_JSON_RECORD(EnemyMovedNoti, (enemyNickname), (targetDisappearType))
VH_JSON_RECORD_EXTERN(EnemyMovedNoti)

// A warning that an enemy is near: 1 and 2 choose the handler's two lines.
struct EncounterEnemy
{
    int32_t encounterType = 0;
};
VH_JSON_RECORD(EncounterEnemy, (encounterType))
VH_JSON_RECORD_EXTERN(EncounterEnemy)

// The reply to the reconnaissance request.
struct ReconResult
{
    std::optional<std::vector<EnemyInfomation>> enemyInformations;
    int32_t reconCount = 0;
    std::optional<std::vector<SilenceSet>> silenceSet;
};
VH_JSON_RECORD(ReconResult, (enemyInformations), (reconCount), (silenceSet))
VH_JSON_RECORD_EXTERN(ReconResult)

// An animal's skill hit the players of an area.
struct MonsterDebuffResult
{
    VH_NESTED_ENUM(MonsterDebuff, int32_t, NONE = 0, GORILLA_70 = 1, GORILLA_30 = 2, BEAR_70 = 3, BEAR_30 = 4,
                   WICKLINE_70 = 5, WICKLINE_30 = 6)

    int32_t index = 0;
    int32_t damage = 0;
    std::optional<std::vector<std::string>> userList;

    // `index` when it names a debuff, else 0.
    int32_t Index() const;
    // The player is among the players hit.
    bool isShowEffect() const;
};
VH_JSON_RECORD(MonsterDebuffResult, (index), (damage), (userList))
VH_JSON_RECORD_EXTERN(MonsterDebuffResult)

} // namespace Varnholt::Model
