#pragma once

#include "data/tables/SkillEnums.h"
#include "engine/runtime/Subscription.h"
#include "model/records/MapType.h"
#include "model/records/MatchEnums.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CharacterSkillContext;
class FieldTypeData;
class IngameEventManager;
class ItemData;
class ItemSkillContext;
class SkillData;
class StatusEffectContext;
struct AnnounceType;
struct MonologueType;

// The player's own character during one match: the last record the server sent, a running copy
// of its vitals, its equipment, bag and wounds, the area it stands in, and the registries of its
// skill, item-skill and status-effect contexts. It decides nothing: each update stores what
// arrived and raises the matching events of the match bus, in a fixed order, so that the panels
// follow the character.
//
// Built by the match root right after the game context; Init runs once the root is published,
// since it asks the game context for the map. Records are copied in; an update that takes a
// caller's record by non-const reference or pointer writes the applied mark back into it, so
// the same object handed on a second time is not applied again. Main thread only.
class PlayerContext
{
public:
    static constexpr QeE_WEAPON_TYPE kDefaultWeaponType = QeE_WEAPON_TYPE::PUNCH;
    static constexpr const char* kDefaultEmojiName = "default";

    // The start of a match from the server's start data. Start data without a character record
    // is logged and starts from an empty record.
    PlayerContext(std::shared_ptr<IngameEventManager> eventManager,
                  const Varnholt::Model::MyInfoData& myInfoData);
    // An empty character for scripted play: an empty record with its ability, bag and equipment.
    explicit PlayerContext(std::shared_ptr<IngameEventManager> eventManager);
    virtual ~PlayerContext();
    PlayerContext(const PlayerContext&) = delete;
    PlayerContext& operator=(const PlayerContext&) = delete;

    // Builds the skill and item-skill contexts of the record; once per root, after the root is
    // published.
    virtual void Init();
    // The whole match state sent again (a rejoin): the record, then the skills' cool-downs.
    virtual void Update(const Varnholt::Model::MyInfoData& myInfoData);
    // Applies a new record in a fixed order of partial updates and events, then keeps it. Null
    // only refreshes the skills' shown states. Parts the record leaves out keep their value. The
    // ability inside `next` is marked applied.
    virtual void UpdateFieldCharacter(Varnholt::Model::FieldCharacter* next);

    // ---- The character's state ----

    // The last full record of the character; replaced whole at the end of each record update.
    std::optional<Varnholt::Model::FieldCharacter> fieldCharacter;
    // The running vitals; later abilities are copied into it.
    Varnholt::Model::CharacterAbility ability;
    std::optional<Varnholt::Model::Inventory> inventory;
    std::optional<Varnholt::Model::Equipments> equipments;
    // The wounds announced by events: the start record's, then changed by AddWound and RemoveWound.
    std::vector<WoundType> woundTypes;
    // The weapon type the server says the character fights with.
    QeE_WEAPON_TYPE myWeaponType = kDefaultWeaponType;
    // The weapon type of the highest familiarity last announced.
    QeE_WEAPON_TYPE topFamiliarityType = QeE_WEAPON_TYPE::NONE;
    // The area control effects active at the start of the match.
    std::vector<Varnholt::Model::FieldStatusSet> fieldStatusSet;
    // The area the character stands in; 0 for none.
    int32_t currentFieldType = 0;
    std::vector<Varnholt::Model::FieldItem> memoryFieldItem;
    // The nickname of the last opponent fought.
    std::string lastAttackTarget;
    bool observer = false;

    // ---- Partial updates: each stores, then raises its event ----

    // A missing equipment is logged and stored all the same.
    void UpdateEquipments(const std::optional<Varnholt::Model::Equipments>& value);
    // Empties a slot (a weapon destroyed in a fight) of the equipment and the record.
    void RemoveEquipment(ItemType slot);
    void UpdateInventory(const std::optional<Varnholt::Model::Inventory>& value);
    // Applied once per ability object: inherent maximum health, level and experience, offence and
    // defence, health, stamina; the record keeps a copy and `value` is marked applied. An object
    // already marked changes nothing.
    void UpdateCharacterAbility(Varnholt::Model::CharacterAbility& value);
    void UpdateHealthStatus(Varnholt::Model::HealthStatus status);
    // Announces only; the figures stay with the record.
    void UpdateCharacterStance(CharacterStance stance);
    virtual void UpdateBattleAbility(float offence, float defence);
    void UpdateOffenceAndDeffence(float offence, float deffence);
    // Raises the level event with the level-up flag set when the level grew.
    void UpdateLevelAndExp(int32_t level, float expPercent);
    // The health event carries the change from the health held before.
    void UpdateCharacterHealth(float health, float max);
    void UpdateCharacterStamina(float stamina, float max);
    // Adds to health and its maximum; health never exceeds the new maximum. The event's change is
    // the amount passed.
    void AddHealth(float health, float max);
    // Adds to stamina and its maximum, without an upper clamp (the next record settles it).
    void AddStamina(float stamina, float max);
    // Sets both; stamina never exceeds the maximum. The event's change is 0.
    void SetStamina(float stamina, float max);
    void SetInherentMaxHealth(float value);
    // Sets that weapon type's familiarity on the record (NONE is ignored there) and announces it.
    void UpdateFamiliarity(QeE_WEAPON_TYPE weaponType, float value);
    // Adds a wound not held yet and announces it; NONE or a held wound changes nothing.
    void AddWound(WoundType wound);
    // Removes a held wound and announces it; any other changes nothing.
    void RemoveWound(WoundType wound);
    void UpdateMemoryFieldItem(const std::vector<Varnholt::Model::FieldItem>& items);
    // Sets the area and raises the area event; in team modes the team-mates' event follows.
    void SetCurrentFieldType(int32_t fieldType);
    // Marks the nickname muted or not in the record's mute list (a new entry when it has none for
    // the nickname). The list lives in the record, so the next record replaces it.
    void Mute(const std::string& nickname, bool mute);
    // Takes the server's mute list whole (a reconnaissance reply).
    void UpdateMuteList(const std::vector<Varnholt::Model::SilenceSet>& list);

    // ---- Queries: the current record and the running copies; none raises an event ----

    [[nodiscard]] std::string GetMyNickname() const;
    [[nodiscard]] std::string GetWatchWord() const;
    [[nodiscard]] std::string GetLastWord() const;
    [[nodiscard]] int32_t SkinType() const;
    [[nodiscard]] int32_t GetTotalKill() const;
    [[nodiscard]] std::string voiceName() const;
    // The active emoticon set, or "default" without one.
    [[nodiscard]] std::string emojiName() const;
    // The picture of the lantern row of the record; empty without one.
    [[nodiscard]] std::string lanternName() const;
    // Rows of the cosmetic tables, or null; valid until the tables are reloaded.
    [[nodiscard]] const AnnounceType* announceType() const;
    [[nodiscard]] const MonologueType* monologueType() const;
    [[nodiscard]] const FieldTypeData* CurrentfieldData() const;
    // Last-word messages the player may still send; the match chat lowers it.
    [[nodiscard]] int32_t LastWordCount() const { return lastWordCount; }
    void LastWordCount(int32_t count) { lastWordCount = count; }
    // The game context's answer for the current area; false outside a match root.
    [[nodiscard]] bool IsInWarningField() const;
    [[nodiscard]] bool IsReservedForeverRestriction() const;

    [[nodiscard]] float GetHealth() const { return ability.health; }
    [[nodiscard]] float GetMaxHealth() const { return ability.maxHealth; }
    [[nodiscard]] float GeInherentMaxHealth() const { return ability.inherentMaxHealth; }
    [[nodiscard]] float GetStamina() const { return ability.stamina; }
    [[nodiscard]] float GetMaxStamina() const { return ability.maxStamina; }
    [[nodiscard]] float GetOffence() const { return ability.offence; }
    [[nodiscard]] float GetDefence() const { return ability.defence; }
    [[nodiscard]] int32_t GetLevel() const { return ability.level; }
    [[nodiscard]] bool IsFullHealth() const { return ability.health >= ability.maxHealth; }
    // Whether the current record lists the wound.
    [[nodiscard]] bool HasWound(WoundType wound) const;
    // The announced wounds.
    [[nodiscard]] const std::vector<WoundType>& GetWounds() const { return woundTypes; }

    // The item of that slot, or null; valid until the equipment is replaced.
    [[nodiscard]] const Varnholt::Model::FieldItem* GetEquipedFieldItem(ItemType slot) const;
    // The item code of that slot; 0 when it is empty.
    [[nodiscard]] int32_t GetEquipedItem(ItemType slot) const;
    // The item's code is equipped or in the bag.
    [[nodiscard]] bool IsHaveItem(const ItemData& item) const;
    // The equipped weapon's table type; PUNCH without a weapon.
    [[nodiscard]] QeE_WEAPON_TYPE GetEquipedWeaponType() const;
    // The equipped weapon's sub-type; NONE without a weapon.
    [[nodiscard]] Varnholt::Model::ItemSubType GetEquipedWeaponSubType() const;
    // The type the server says the character fights with, while a weapon is equipped; else PUNCH.
    [[nodiscard]] QeE_WEAPON_TYPE GetUsedWeaponType() const;
    // The equipped weapon's type, with BLADE_STAB resolved to the better of BLADE (on a tie) and
    // STAB.
    [[nodiscard]] QeE_WEAPON_TYPE GetEquipedWeaponCategory() const;
    // The current record's familiarity of the type; 0 without a record.
    [[nodiscard]] float GetFamiliarity(QeE_WEAPON_TYPE weaponType) const;
    // The current record's mastery grade of the type; NONE without a record.
    [[nodiscard]] VeteranGrade GetVeteranGrade(QeE_WEAPON_TYPE weaponType) const;
    // The familiarity type of the weapon in use: an unloaded bow or gun counts as blunt, and
    // BLADE_STAB as the better of BLADE (on a tie) and STAB.
    [[nodiscard]] QeE_WEAPON_TYPE GetEquipFamiliarity() const;
    [[nodiscard]] bool IsMuteUser(const std::string& userName) const;
    // The record's mute list; empty without one.
    [[nodiscard]] const std::vector<Varnholt::Model::SilenceSet>& GetMuteList() const;

    [[nodiscard]] bool p_isInitialized() const { return _initialized; }
    // How many rejoin refreshes, and how many records, this context has taken.
    [[nodiscard]] int32_t p_updateCount() const { return _updateCount; }
    [[nodiscard]] int32_t p_fieldCharacterUpdates() const { return _fieldCharacterUpdates; }

    // ---- Skill, item-skill and status-effect contexts ----

    // A new context of the row's skill; null (with a warning) when the skill has one already.
    std::shared_ptr<CharacterSkillContext> AddSkillContext(const SkillData& data);
    // The first context of that skill id, or null; the callback sees only a found context.
    CharacterSkillContext*
    FindSkillContext(int32_t skillId, const std::function<void(CharacterSkillContext&)>& callback = {}) const;
    CharacterSkillContext*
    FindSkillContextByType(SkillActivateType type,
                           const std::function<void(CharacterSkillContext&)>& callback = {}) const;
    // Calls back with the first context that reveals positions on the mini-map; nothing without one.
    void
    FindSkillContextByEverythingLocation(const std::function<void(CharacterSkillContext&)>& callback) const;
    [[nodiscard]] const std::vector<std::shared_ptr<CharacterSkillContext>>& p_skillContexts() const
    {
        return characterSkillContextList;
    }
    // Each status's context (by a non-zero id) restarts its cool-down (a rejoin).
    void UpdateSkillCooltime(const std::vector<Varnholt::Model::SkillStatus>& statuses);

    // A new, activated item-skill context of the status's skill; nothing for a skill the table lacks.
    void AddItemSkillContext(const Varnholt::Model::SkillStatus& status);
    // The item skill of that id takes the status; an unknown one is ignored.
    void UpdateItemSkillContext(const Varnholt::Model::SkillStatus& status);
    // Deactivates the item skill of that id and drops every context of it.
    void RemoveItemSkillContext(int32_t skillId);
    [[nodiscard]] ItemSkillContext* FindItemSkillContext(int32_t skillId) const;
    [[nodiscard]] bool IsExistItemSkill(int32_t skillId) const
    {
        return FindItemSkillContext(skillId) != nullptr;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<ItemSkillContext>>& p_itemSkillContexts() const
    {
        return itemSkillContextList;
    }

    // A start-of-match effect: filled, not announced.
    void InitEffectContext(const Varnholt::Model::StatusEffect& effect);
    // The effect's context takes it; without one a new context is made and activated (an id the
    // skill table lacks is ignored).
    void UpdateEffectContext(const Varnholt::Model::StatusEffect& effect);
    // Removes the effect of that id and drops every context of it.
    void RemoveEffectContext(int32_t skillId);
    [[nodiscard]] StatusEffectContext* FindStatusEffect(int32_t skillId) const;
    // True when one of the ids is an effect the character carries.
    [[nodiscard]] bool IsContainEffectAtLeast(const std::vector<int32_t>& effectIds) const;
    [[nodiscard]] const std::vector<std::shared_ptr<StatusEffectContext>>& p_effectContexts() const
    {
        return effectContextList;
    }

protected:
    std::shared_ptr<IngameEventManager> _eventManager;
    std::vector<std::shared_ptr<CharacterSkillContext>> characterSkillContextList;
    std::vector<std::shared_ptr<ItemSkillContext>> itemSkillContextList;
    std::vector<std::shared_ptr<StatusEffectContext>> effectContextList;
    int32_t lastWordCount = 2;

private:
    // Registers the row (skipping a skill already registered) and starts it from the record.
    void AddSkillFromRecord(const SkillData* data);
    // The steps of a record update, in their order.
    void UpdateWounds(const std::vector<WoundType>& next);
    void UpdateMemory(const Varnholt::Model::FieldCharacter& next);
    void UpdateTopFamiliarity(const Varnholt::Model::FieldCharacter& next);
    void UpdateSkillStatuses();
    // The record, made empty when there is none yet (writes that belong in the record).
    Varnholt::Model::FieldCharacter& Record();
    // The map and play mode of the match: the game context's, or the start data's outside a root.
    [[nodiscard]] MapType MatchMapType() const;
    [[nodiscard]] PlayMode MatchPlayMode() const;

    PlayMode _startPlayMode = PlayMode::NONE;
    bool _initialized = false;
    int32_t _updateCount = 0;
    int32_t _fieldCharacterUpdates = 0;

    // ---- What skill readiness reads ----
public:
    // The bag and the worn equipment as last received; null before the server sent them. Valid
    // until the next record or update replaces them.
    [[nodiscard]] const Varnholt::Model::Inventory* GetInventory() const;
    [[nodiscard]] const Varnholt::Model::Equipments* GetEquipments() const;
};

class ScenarioPlayerContext : public PlayerContext
{
public:
    // A level-1 character fighting bare-handed, with no character data until SetFieldCharacter
    // or a refresh from match information fills it.
    explicit ScenarioPlayerContext(std::shared_ptr<IngameEventManager> eventManager);

    // The character's own offence and defence, taken from the field character, and the bonuses a
    // scenario sets on top; the HUD is shown their sums.
    float currentOffence = 0.0f;
    float currentDefence = 0.0f;
    float addOffence = 0.0f;
    float addDefence = 0.0f;

    // Makes the record the player's character and takes its own offence and defence; the bonuses
    // go back to 0. Nothing is raised: the scene that sets it up announces what it shows.
    void SetFieldCharacter(const Varnholt::Model::FieldCharacter& character);
    // The base's update; a character left with no weapon type and nothing worn fights bare-handed.
    void UpdateFieldCharacter(Varnholt::Model::FieldCharacter* next) override;
    using PlayerContext::UpdateBattleAbility;
    // Raises the battle-ability event with the character's own values plus the bonuses.
    void UpdateBattleAbility();
    // Set one bonus and announce the sums.
    void UpdateBattleAbilityOffence(float offence);
    void UpdateBattleAbilityDefence(float defence);

    // Scripted scenes keep a small bag: every addition is refused once it holds more than this
    // many entries (six at most). Entries never merge.
    static constexpr size_t kBagLimit = 5;

    // Adds the item to the bag, raises the inventory update and turns the inventory strip to it;
    // false, with nothing added, when the bag already holds more than five entries.
    bool AddItem(const Varnholt::Model::FieldItem& item);
    // Removes the first bag entry of the item's code and raises the inventory update; false,
    // with nothing raised, when the bag holds none.
    [[nodiscard]] bool RemoveItem(const Varnholt::Model::FieldItem& item);
    // Takes one unit of the first entry of that code (the whole entry at its last unit) and
    // raises the inventory update; false when the bag holds none.
    [[nodiscard]] bool SubItem(int32_t itemCode);
    // Wears the item in its kind's slot, taking its entry out of the bag; what the slot held goes
    // back into the bag. False, with nothing changed, when that swap would overfill the bag.
    [[nodiscard]] bool EquipItem(const Varnholt::Model::FieldItem& item);
    // Moves what the slot holds into the bag (turning the strip to it) and raises the equipment
    // update; false when the slot is empty or the bag already holds more than five entries.
    [[nodiscard]] bool UnEquipItem(ItemType itemType);
    // Uses the item on the device as the server would: an equipable item is worn, food is eaten
    // or drunk (one unit consumed), anything else only logged and counted as used. Food at a full
    // gauge is refused with the item popup's warning and false.
    // An equipable item takes the equipping's answer, so that a refused swap is reported as one.
    [[nodiscard]] bool UseItem(const Varnholt::Model::FieldItem& item);
    // Whether the item can be used now (ammunition that fits the weapon, food below a full
    // gauge), telling the player why not as UseItem does. An equipable item is worn on the spot.
    [[nodiscard]] bool CheckUseItem(const Varnholt::Model::FieldItem& item);

private:
    // Appends without a check and turns the inventory strip to the item's slot.
    void PutInBag(const Varnholt::Model::FieldItem& item);
    [[nodiscard]] size_t BagCount() const { return inventory ? inventory->FieldItems.size() : 0; }
};
