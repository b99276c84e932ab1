#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/json/RecordInfo.h"
#include "model/records/Character.h"
#include "model/records/CharacterClass.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/ItemBaseStat.h"
#include "model/records/ItemKinds.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ItemDB;
class ItemData;

namespace Varnholt::Model
{

namespace Spectator
{
struct UpdateInfoSet;
}

// The records of the player's character while a match runs, as the match socket carries them,
// with the client's small queries over them. Item codes, skill and perk ids name rows of the game
// tables; the queries that read those rows are in data/lookups/FieldCharacterLookups.h. Lists the
// server may leave out are optional (missing, not empty). Main thread only.

// The numbers of the character that change during the match.
struct CharacterAbility
{
    float maxHealth = 0.0f;
    float health = 0.0f;
    float stamina = 0.0f;
    float inherentMaxHealth = 0.0f;
    float maxStamina = 0.0f;
    float inherentMaxStamina = 0.0f;
    float offence = 0.0f;
    float defence = 0.0f;
    int32_t level = 0;
    float exp = 0.0f;
    HealthStatus healthStatus = HealthStatus::NONE;
    // Set by the player state once it has applied this object (the server never sends it).
    bool isAlreadyUsed = false;

    bool isDead() const { return !(health > 0.0f); }
    // Health, maximum health, stamina, maximum stamina and level of a observer's update; nothing
    // for none.
    void UpdateAbility(const Spectator::UpdateInfoSet* info);
};
VH_JSON_RECORD(CharacterAbility, (maxHealth, "tmh"), (health, "hea"), (stamina, "sta"),
               (inherentMaxHealth, "mht"), (maxStamina, "tms"), (inherentMaxStamina, "msm"), (offence, "off"),
               (defence, "def"), (level, "lvl"), (exp, "exp"), (healthStatus, "hst"),
               (isAlreadyUsed, "isAlreadyUsed"))
VH_JSON_RECORD_EXTERN(CharacterAbility)

// One level row of a character class's ability table; scripted play builds a starting ability from
// the first row.
struct CharacterStat
{
    // Level-ups from level 1 to level 18, which the maximum-stat properties count.
    int32_t MAX_LEVEL_COUNT = 17;
    float health = 0.0f;
    float stamina = 0.0f;
    float maxHealth = 0.0f;
    float maxStamina = 0.0f;
    float offence = 0.0f;
    float defence = 0.0f;
    int32_t level = 0;
    float exp = 0.0f;
    float gunFamiliarity = 0.0f;
    float bladeFamiliarity = 0.0f;
    float throwFamiliarity = 0.0f;
    float punchFamiliarity = 0.0f;
    float bowFamiliarity = 0.0f;
    float bluntFamiliarity = 0.0f;
    float stabFamiliarity = 0.0f;
    float additionalFamiliarity = 0.0f;
    float levelUpMaxHealthIncr = 0.0f;
    float levelUpMaxStaminaIncr = 0.0f;
    float levelUpOffenceIncr = 0.0f;
    float levelUpDefenceIncr = 0.0f;

    // The row's figures as a starting ability; its maxHealth stays 0 for the caller to set.
    CharacterAbility CreateCharacterAbility() const;
    float MaxHeath() const { return maxHealth + levelUpMaxHealthIncr * static_cast<float>(MAX_LEVEL_COUNT); }
    float MaxStamina() const
    {
        return maxStamina + levelUpMaxStaminaIncr * static_cast<float>(MAX_LEVEL_COUNT);
    }
    float MaxOffence() const { return offence + levelUpOffenceIncr * static_cast<float>(MAX_LEVEL_COUNT); }
    float MaxDefence() const { return defence + levelUpDefenceIncr * static_cast<float>(MAX_LEVEL_COUNT); }
    // Blade, bow, blunt, gun, stab, punch, throw.
    std::vector<float> Familiarities() const;
    // Every weapon type tied for the top familiarity, in the order blade, bow, blunt, gun, stab,
    // punch, throw.
    std::vector<std::pair<QeE_WEAPON_TYPE, float>> GetTopMastery() const;
};
VH_JSON_RECORD(CharacterStat, (health, "hea"), (stamina, "sta"), (maxHealth, "mht"), (maxStamina, "msm"),
               (offence, "off"), (defence, "def"), (level, "lvl"), (exp, "exp"), (gunFamiliarity, "gfa"),
               (bladeFamiliarity, "bfa"), (throwFamiliarity, "tfa"), (punchFamiliarity, "pfa"),
               (bowFamiliarity, "wfa"), (bluntFamiliarity, "lfa"), (stabFamiliarity, "sfa"),
               (additionalFamiliarity, "afy"), (levelUpMaxHealthIncr, "inch"),
               (levelUpMaxStaminaIncr, "incs"), (levelUpOffenceIncr, "inca"), (levelUpDefenceIncr, "incd"))
VH_JSON_RECORD_EXTERN(CharacterStat)

// New health and stamina figures inside notifications.
struct CharacterStatUpdate
{
    float health = 0.0f;
    float maxHealth = 0.0f;
    float stamina = 0.0f;
    float maxStamina = 0.0f;
};
VH_JSON_RECORD(CharacterStatUpdate, (health, "hea"), (maxHealth, "mht"), (stamina, "sta"),
               (maxStamina, "msm"))
VH_JSON_RECORD_EXTERN(CharacterStatUpdate)

// The familiarity of one weapon type and its mastery-rank row of the battle table.
struct FamiliarityStatus
{
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    float baseFamiliarity = 0.0f;
    float addFamiliarity = 0.0f;
    int32_t masteryRank = 0;

    float totalFamiliarity() const { return baseFamiliarity + addFamiliarity; }
};
VH_JSON_RECORD(FamiliarityStatus, (weaponType, "wtp"), (baseFamiliarity, "bfy"), (addFamiliarity, "afy"),
               (masteryRank, "mrk"))
VH_JSON_RECORD_EXTERN(FamiliarityStatus)

// One item instance in a match.
struct FieldItem
{
    std::string fieldItemCode;
    int32_t item = 0;
    int32_t loadingQuantity = 0;
    std::optional<std::vector<int32_t>> attachedItem = std::vector<int32_t>{};
    int32_t quantity = 0;
    float offence = 0.0f;
    float offenceAdd = 0.0f;
    float defence = 0.0f;
    float defenceAdd = 0.0f;
    bool weaponAlmostBroken = false;
    bool useSilencer = false;

    bool IsEmpty() const { return item == 0; }
    // The instance id as a decimal number; 0 when it is not one.
    int64_t GetItemCode() const;
    // A copy for requests: defence, defence bonus and silencer flag are not carried over, nor the
    // cached row.
    FieldItem DeepCopy() const;

private:
    // The item row of `item` and the table it belongs to, kept by FieldItemLookups::ItemData.
    friend struct FieldItemLookups;
    mutable std::shared_ptr<const ItemDB> _itemTable;
    mutable const ::ItemData* _itemData = nullptr;
    mutable int32_t _itemDataCode = 0;
};
VH_JSON_RECORD(FieldItem, (fieldItemCode, "fin"), (item, "itm"), (loadingQuantity, "lqt"),
               (attachedItem, "aiids"), (quantity, "bqt"), (offence, "ofc"), (offenceAdd, "ofe"),
               (defence, "dfc"), (defenceAdd, "dfe"), (weaponAlmostBroken, "alb"), (useSilencer, "sil"))
VH_JSON_RECORD_EXTERN(FieldItem)

// Equipped items by slot; the slot is the ItemType value of the item kind (1 arm, 2 chest, 3 head,
// 4 leg, 5 trinket, 8 weapon), in the order the server listed them.
struct Equipments
{
    static constexpr int32_t kSilencer = 53001;
    static constexpr int32_t kSilencerKit = 53012;

    int32_t itemCount = 0;
    engine::OrderedMap<int32_t, FieldItem> equips;

    FieldItem* GetEquipItem(int32_t slot);
    const FieldItem* GetEquipItem(int32_t slot) const;
    void RemoveEquipItem(int32_t slot);
    std::vector<const FieldItem*> GetAllItems() const;
    bool HaveItem(int32_t itemCode) const;
    bool IsEquip(int32_t itemCode) const { return HaveItem(itemCode); }
    // The first equipped item whose item is that code.
    const FieldItem* FindFieldItem(int32_t itemCode) const;

    bool IsWeaponAlmostBroken() const;
    bool UseSilencer(int32_t itemCode) const;
    // The equipped weapon and trinket; null when the slot is missing or empty.
    const FieldItem* Weapon() const;
    const FieldItem* Trinket() const;
};
VH_JSON_RECORD(Equipments, (itemCount, "itc"), (equips, "eqp"))
VH_JSON_RECORD_EXTERN(Equipments)

// The bag, one entry per slot.
struct Inventory
{
    int32_t capacity = 0;
    std::vector<FieldItem> FieldItems;

    bool HaveItem(int32_t itemCode) const;
    bool HaveItem(std::string_view fieldItemCode) const;
    const FieldItem* Find(int32_t itemCode) const;
    std::vector<const FieldItem*> GetAllItems() const;
    // The bag's items, then the given equipped items.
    std::vector<const FieldItem*> packageBelongings(const Equipments* equipments) const;
    bool hasEmptyInven() const { return static_cast<int64_t>(FieldItems.size()) < capacity; }
};
VH_JSON_RECORD(Inventory, (capacity, "cpc"), (FieldItems, "fos"))
VH_JSON_RECORD_EXTERN(Inventory)

// The state of one skill (character, item and potential skills and debuffs).
struct SkillStatus
{
    int32_t skillId = 0;
    bool isActivated = false;
    int32_t stackCount = 0;
    int32_t maxStack = 0;
    std::string lastTarget;
    float _duration = 0.0f;
    float initialDuration = 0.0f;
    float _coolTime = 0.0f;
    float initialCoolTime = 0.0f;

    // The remaining times, less half the match connection's delay (never below 0); 0 while no
    // match socket exists. A sent value of 0 or less is answered as it is.
    float remainDuration() const;
    float remainCoolTime() const;
};
VH_JSON_RECORD(SkillStatus, (skillId, "ski"), (isActivated, "isa"), (stackCount, "stc"), (maxStack, "stm"),
               (lastTarget, "lta"), (_duration, "rdu"), (initialDuration, "idr"), (_coolTime, "rco"),
               (initialCoolTime, "ict"))
VH_JSON_RECORD_EXTERN(SkillStatus)

// An effect on the character; the texts of its skill row are looked up by StatusEffectLookups.
struct StatusEffect
{
    int32_t skillId = 0;
    int32_t stack = 0;
    int32_t maxStack = 0;
    float duration = 0.0f;
    bool isDuration = false;

    StatusEffect() = default;
    StatusEffect(int32_t skillId_, int32_t stack_, int32_t maxStack_, float duration_, bool isDuration_)
        : skillId(skillId_), stack(stack_), maxStack(maxStack_), duration(duration_), isDuration(isDuration_)
    {
    }
};
VH_JSON_RECORD(StatusEffect, (skillId, "ski"), (stack, "stk"), (maxStack, "stm"), (duration, "gdf"),
               (isDuration, "usd"))
VH_JSON_RECORD_EXTERN(StatusEffect)

// One entry of the mute list.
struct SilenceSet
{
    std::string userName;
    bool mute = false;

    SilenceSet() = default;
    SilenceSet(std::string name, bool muted) : userName(std::move(name)), mute(muted) {}
};
VH_JSON_RECORD(SilenceSet, (userName, "nnm"), (mute, "ban"))
VH_JSON_RECORD_EXTERN(SilenceSet)

// One member's box in the shared team bag.
struct TeamInvenBox
{
    int64_t userNum = 0;
    std::optional<FieldItem> fieldItem;
    int32_t itemCode = 0;

    TeamInvenBox() = default;
    explicit TeamInvenBox(int64_t owner) : userNum(owner) {}

    bool IsEmpty() const { return itemCode == 0; }
};
VH_JSON_RECORD(TeamInvenBox, (userNum, "unm"), (fieldItem, "fit"), (itemCode, "itd"))
VH_JSON_RECORD_EXTERN(TeamInvenBox)

struct TeamInventory
{
    std::vector<TeamInvenBox> items;
};
VH_JSON_RECORD(TeamInventory, (items, "tib"))
VH_JSON_RECORD_EXTERN(TeamInventory)

// One player's line in the match result and the battle-status list.
struct FieldCharacterStatus
{
    QeE_CharacterClass characterClass = QeE_CharacterClass::None;
    int32_t characterSkinType = 0;
    bool activeLive2d = false;
    int32_t level = 0;
    std::string userNickname;
    int64_t userNum = 0;
    int32_t rank = 0;
    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
    VeteranGrade veteranGrade = VeteranGrade::NONE;
    int32_t potentialId = 0;
    int32_t playerKillCount = 0;
    int32_t monsterKillCount = 0;
    int32_t deadCount = 0;
    int32_t assistCount = 0;
    float damageToPlayer = 0.0f;
    float damageToMonster = 0.0f;
    float lastOffence = 0.0f;
    float lastDefence = 0.0f;
    int32_t seasonTopPoint = 0;
    std::optional<Equipments> equipments;
    std::optional<DeadReasonResult> deadReasonResult;
    bool isSlayer = false;
    int32_t winTeamNumber = 0;
    int32_t teamNumber = 0;
    std::optional<std::vector<int32_t>> perkIdList;
    int32_t researcherTitleCode = 0;
};
VH_JSON_RECORD(FieldCharacterStatus, (characterClass, "chc"), (characterSkinType, "ast"),
               (activeLive2d, "l2d"), (level, "lvl"), (userNickname, "unn"), (userNum, "unm"), (rank, "rnk"),
               (weaponType, "bfw"), (veteranGrade, "vgr"), (potentialId, "pot"), (playerKillCount, "ckc"),
               (monsterKillCount, "mkc"), (deadCount, "ddc"), (assistCount, "asc"), (damageToPlayer, "tdc"),
               (damageToMonster, "tdm"), (lastOffence, "off"), (lastDefence, "def"), (seasonTopPoint, "stp"),
               (equipments, "eqp"), (deadReasonResult, "drr"), (isSlayer, "isl"), (winTeamNumber, "wtnm"),
               (teamNumber, "tnm"), (perkIdList, "pkl"), (researcherTitleCode, "rtc"))
VH_JSON_RECORD_EXTERN(FieldCharacterStatus)

// The player's character in a match: the account's character record and the match state.
struct FieldCharacter : Character
{
    std::optional<CharacterAbility> characterAbility;
    std::optional<Inventory> inventory;
    std::optional<Equipments> equipments;
    std::optional<std::vector<WoundType>> woundTypes;
    float CharacterOffence = 0.0f;
    float CharacterDefence = 0.0f;
    int32_t characterKillCount = 0;
    int32_t monsterKillCount = 0;
    CharacterStance characterStance = CharacterStance::NONE;
    std::string lastFightUserNickName;
    int32_t currentFieldType = 0;
    HealthStatus characterHealthStatus = HealthStatus::NONE;
    // The remember box; missing when the server leaves it out.
    std::optional<std::vector<FieldItem>> memoryFieldItem;
    std::vector<SkillStatus> skillStatusList;
    std::optional<std::vector<SkillStatus>> debuffStatusList;
    std::optional<std::vector<FamiliarityStatus>> weaponVeteranGrades;
    QeE_WEAPON_TYPE myWeaponType = QeE_WEAPON_TYPE::NONE;
    bool isDead = false;
    int32_t deadCount = 0;
    std::optional<DeadReasonResult> deadReasonResult;
    bool isSlayer = false;
    std::optional<std::vector<ItemBaseStat>> properties;
    std::string announceSubtype;
    std::string monologueSubType;
    std::string lanternSubtype;
    std::string voiceName;
    std::string activeEmoticon;
    int32_t reconCount = 0;
    int32_t assistKillCount = 0;
    std::optional<std::vector<SilenceSet>> muteList;
    std::optional<std::vector<int32_t>> perkIdList;

    // myWeaponType while equipments are known; PUNCH without them.
    QeE_WEAPON_TYPE GetEquipedWeaponType() const;
    // BLADE_STAB takes the larger of the blade and stab familiarities.
    float GetFamiliarity(QeE_WEAPON_TYPE weaponType) const;
    // The total familiarity of the type; 0 with a warning when the list or the entry is missing.
    float GetPrimitiveFamilarityValue(QeE_WEAPON_TYPE weaponType) const;
    // GetFamiliarity cut toward zero, as decimal text.
    std::string GetAlignedFamiliarity(QeE_WEAPON_TYPE weaponType) const;
    // The type of the largest total familiarity (the first of equal ones); NONE when none is
    // above 0.
    QeE_WEAPON_TYPE GetTopFamiliarityType() const;
    // The first status of the skill, or null; the callback sees only a found status.
    SkillStatus* FindSkillStatus(int32_t skillId, const std::function<void(SkillStatus&)>& callback = {});
    // What the match's enemy records say of that player; 0 without a record.
    int32_t GetEnemySkinType(std::string_view nickname) const;
    int32_t GetEnemyWeaponItem(std::string_view nickname) const;
    bool IsMyNickName(std::string_view nickname) const { return userNickname == nickname; }
};
VH_JSON_RECORD_DERIVED(FieldCharacter, Character, (characterAbility, "cha"), (inventory, "ivn"),
                       (equipments, "eqp"), (woundTypes, "wdt"), (CharacterOffence, "cto"),
                       (CharacterDefence, "ctd"), (characterKillCount, "ckc"), (monsterKillCount, "mkc"),
                       (characterStance, "chs"), (lastFightUserNickName, "lfu"), (currentFieldType, "cft"),
                       (characterHealthStatus, "cht"), (memoryFieldItem, "mfi"), (skillStatusList, "sbl"),
                       (debuffStatusList, "sdl"), (weaponVeteranGrades, "wvg"), (myWeaponType, "wtp"),
                       (isDead, "ded"), (deadCount, "ddc"), (deadReasonResult, "drr"), (isSlayer, "isl"),
                       (properties, "aep"), (announceSubtype, "ant"), (monologueSubType, "aot"),
                       (lanternSubtype, "ltt"), (voiceName, "cvt"), (activeEmoticon, "emj"),
                       (reconCount, "rcc"), (assistKillCount, "asc"), (muteList, "sil"), (perkIdList, "pkl"))
VH_JSON_RECORD_EXTERN(FieldCharacter)

} // namespace Varnholt::Model
