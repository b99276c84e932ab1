#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/json/RecordInfo.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/FightInfo.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{

// The reply to most match actions (moving, searching, attacking, using or taking items), and the
// notification of another player's attack. The server sends these without short keys: every
// member travels under its own name. Lists the server may leave out are optional. Main thread only.
struct ActionResult
{
    // Set by the client to the game clock when the reply arrives.
    float receiveTime = 0.0f;
    std::optional<FieldCharacter> me;
    int32_t exp = 0;
    bool clue = false;
    int64_t restrictRemainSec = 0;
    float shiftFieldCoolTime = 0.0f;
    std::optional<std::vector<FieldItem>> memoryFieldItem;
    int32_t memoryFieldItemCount = 0;
    // The trap stepped on, and the cause of death when the player died.
    std::optional<InstalledTrap> trap;
    std::optional<DeadReasonResult> deadReasonResult;
    std::optional<HackResult> hackResult;
    std::optional<std::vector<FieldItem>> items;
    std::string killerNickname;
    std::optional<int32_t> killerMonsterClass;
    int32_t activatedSkillId = 0;
    // Client-side texts, never sent.
    std::string UsedSkillName;
    std::string TextResult;
    float damage = 0.0f;
    std::string deadNickname;
    std::string enemyNickname;
    int64_t enemyUserNum = 0;
    int32_t enemySkinType = 0;
    HealthStatus healthStatus = HealthStatus::NONE;
    HealthStatus monsterHealthStatus = HealthStatus::NONE;
    std::optional<std::vector<FightInfo>> fightInfoList;
    std::optional<int32_t> monsterClass;
    std::optional<Inventory> inventory;
    std::optional<Equipments> equipments;
    std::optional<std::vector<FieldItem>> itemList;
    std::optional<FieldItem> supplyItem;
    std::optional<WeaponEnhanceResult> weaponEnhanceResult;
    int32_t enhanceAmount = 0;
    // The action cost health instead of stamina.
    bool exhaust = false;
    float exhaustDamage = 0.0f;
    std::optional<std::vector<FieldItem>> monsterDropItems;
    int32_t monsterRandomDropCount = 0;
    float monsterHealth = 0.0f;
    float monsterMaxHealth = 0.0f;
    float monsterSignedHealth = 0.0f;
    std::optional<EnemyInfomation> enemyInformation;
};
VH_JSON_RECORD(ActionResult, (receiveTime), (me), (exp), (clue), (restrictRemainSec), (shiftFieldCoolTime),
               (memoryFieldItem), (memoryFieldItemCount), (trap), (deadReasonResult), (hackResult), (items),
               (killerNickname), (killerMonsterClass), (activatedSkillId), (damage), (deadNickname),
               (enemyNickname), (enemyUserNum), (enemySkinType), (healthStatus), (monsterHealthStatus),
               (fightInfoList), (monsterClass), (inventory), (equipments), (itemList), (supplyItem),
               (weaponEnhanceResult), (enhanceAmount), (exhaust), (exhaustDamage), (monsterDropItems),
               (monsterRandomDropCount), (monsterHealth), (monsterMaxHealth), (monsterSignedHealth),
               (enemyInformation))
VH_JSON_RECORD_EXTERN(ActionResult)

// The reply to a search.
struct SearchResult : ActionResult
{
    BattleSearchResultType searchResultType = BattleSearchResultType::NONE;
};
VH_JSON_RECORD_DERIVED(SearchResult, ActionResult, (searchResultType))
VH_JSON_RECORD_EXTERN(SearchResult)

// The reply to using an item.
struct UseInventoryItemResult : ActionResult
{
    float increaseHealth = 0.0f;
    float increaseStamina = 0.0f;
    int32_t hackCoolTime = 0;
};
VH_JSON_RECORD_DERIVED(UseInventoryItemResult, ActionResult, (increaseHealth), (increaseStamina),
                       (hackCoolTime))
VH_JSON_RECORD_EXTERN(UseInventoryItemResult)

// The reply to an area skill.
struct UseFieldSkillResult : ActionResult
{
    bool openMap = false;
    bool trapExists = false;
    bool fieldSkillResult = false;
    std::optional<SkillStatus> skillStatus;
    std::optional<float> releaseDamage;
    float releaseResultDamage = 0.0f;
    std::optional<std::vector<EnemyInfomation>> enemyInformations;
    std::optional<int32_t> enemyCount;
    std::optional<std::vector<int32_t>> trapList;
    engine::OrderedMap<int32_t, int32_t> superEyeResult;
    engine::OrderedMap<int64_t, int32_t> eyeOfAzraelResult;
    engine::OrderedMap<int32_t, int32_t> charLocation;
    engine::OrderedMap<int32_t, int32_t> monsterLocation;
    std::optional<int32_t> lastMoveLocation;
    // The map areas the skill acted on.
    std::optional<std::vector<int32_t>> fieldType;
};
VH_JSON_RECORD_DERIVED(UseFieldSkillResult, ActionResult, (openMap), (trapExists), (fieldSkillResult),
                       (skillStatus), (releaseDamage), (releaseResultDamage), (enemyInformations),
                       (enemyCount), (trapList), (superEyeResult), (eyeOfAzraelResult), (charLocation),
                       (monsterLocation), (lastMoveLocation), (fieldType))
VH_JSON_RECORD_EXTERN(UseFieldSkillResult)

// Another player attacked the player.
struct DamagedByUserAttack
{
    std::string enemyNickname;
    std::optional<Equipments> equipments;
    std::optional<CharacterAbility> characterAbility;
    std::optional<EnemyInfomation> enemyInformation;
    std::optional<std::vector<FightInfo>> fightInfoList;
    std::optional<std::vector<FieldItem>> items;
    std::optional<int32_t> beginEnemyWeapon;
    float characterOffence = 0.0f;
    float characterDefence = 0.0f;
    bool exhaust = false;
    float exhaustDamage = 0.0f;
    std::string targetName;
    bool hitSuccess = false;

    // The attacker's weapon when the attack began; 0 (fists) when not sent.
    int32_t GetEnemyWeaponItem() const { return beginEnemyWeapon.value_or(0); }
};
VH_JSON_RECORD(DamagedByUserAttack, (enemyNickname), (equipments), (characterAbility), (enemyInformation),
               (fightInfoList), (items), (beginEnemyWeapon), (characterOffence), (characterDefence),
               (exhaust), (exhaustDamage), (targetName), (hitSuccess))
VH_JSON_RECORD_EXTERN(DamagedByUserAttack)

} // namespace Varnholt::Model
