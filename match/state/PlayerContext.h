#pragma once

#include "model/records/MatchEnums.h"
#include "data/tables/SkillEnums.h"
#include "model/records/MapType.h"
#include "engine/runtime/Subscription.h"

#include "data/tables/SkillEnums.h"
#include "model/records/MapType.h"
#include "engine/runtime/Subscription.h"

#include "model/records/MatchEnums.h"
#include "model/records/MatchStartRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CharacterSkillContext;
class IngameEventManager;
class ItemData;
class ItemSkillContext;
class SkillData;
class StatusEffectContext;

class ItemSkillContext;
class SkillData;
class StatusEffectContext;

class ItemData;

// The player's character in the match, built by the match root on its event bus. Updates raise
// the events of what they change.
class PlayerContext
{
public:
    // `data` is the start-of-match data; null for local scripted play.
    PlayerContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data);
    virtual ~PlayerContext() = default;

    // Builds what the context derives from its data (the skill contexts); once per root.
    virtual void Init();
    // Refreshes the context from fresh server data (a rejoin).
    virtual void Update(const Varnholt::Model::MyInfoData& data);

    void UpdateCharacterHealth(float health, float max);
    // Raises the level event with the level-up flag set when the level grew.
    void UpdateLevelAndExp(int32_t level, float expPercent);

    [[nodiscard]] float GetHealth() const { return _health; }
    [[nodiscard]] float GetMaxHealth() const { return _maxHealth; }
    [[nodiscard]] int32_t GetLevel() const { return _level; }
    [[nodiscard]] bool p_isInitialized() const { return _initialized; }
    [[nodiscard]] int32_t p_updateCount() const { return _updateCount; }

    // ---- The player's character, area and mute list, as the match actions move them ----

    // The area the player is in; 0 before the match says.
    int32_t currentFieldType = 0;
    // The last full record of the player's character; absent until the server sent one.
    std::optional<Varnholt::Model::FieldCharacter> fieldCharacter;
    std::optional<Varnholt::Model::Equipments> equipments;

    // Sets the player's area and raises the area event.
    void SetCurrentFieldType(int32_t fieldType);
    // Takes a new record of the player's character (replaced whole) with its equipment, and raises
    // the character event.
    virtual void UpdateFieldCharacter(const Varnholt::Model::FieldCharacter& me);
    void UpdateEquipments(const Varnholt::Model::Equipments& value);
    // Records whether the player of that nickname is muted (a new entry when the list has none for
    // the nickname) and raises the mute event.
    void Mute(const std::string& nickname, bool flag);
    [[nodiscard]] bool IsMuteUser(const std::string& nickname) const;
    [[nodiscard]] const std::vector<Varnholt::Model::SilenceSet>& GetMuteList() const { return _muteList; }
    // The record's nickname and last word; empty without a record.
    [[nodiscard]] std::string GetMyNickname() const;
    [[nodiscard]] std::string GetLastWord() const;
    [[nodiscard]] int32_t p_fieldCharacterUpdates() const { return _fieldCharacterUpdates; }

protected:
    std::shared_ptr<IngameEventManager> _eventManager;
    std::vector<Varnholt::Model::SilenceSet> _muteList;
    int32_t _fieldCharacterUpdates = 0;
    float _health = 0.0f;
    float _maxHealth = 0.0f;
    int32_t _level = 0;
    bool _initialized = false;
    int32_t _updateCount = 0;




    // ---- Skill, item-skill and status-effect contexts; the character's figures ----
public:
    // A new context of the row's skill; null (with a warning) when the skill has one already.
    std::shared_ptr<CharacterSkillContext> AddSkillContext(const SkillData& data);
    // The first context of that skill id, or null; the callback sees only a found context.
    CharacterSkillContext* FindSkillContext(int32_t skillId,
                                            const std::function<void(CharacterSkillContext&)>& callback = {}) const;
    CharacterSkillContext* FindSkillContextByType(SkillActivateType type,
                                                  const std::function<void(CharacterSkillContext&)>& callback = {}) const;
    [[nodiscard]] const std::vector<std::shared_ptr<CharacterSkillContext>>& p_skillContexts() const
    {
        return _skillContexts;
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
    [[nodiscard]] bool IsExistItemSkill(int32_t skillId) const { return FindItemSkillContext(skillId) != nullptr; }
    [[nodiscard]] const std::vector<std::shared_ptr<ItemSkillContext>>& p_itemSkillContexts() const
    {
        return _itemSkillContexts;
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
        return _effectContexts;
    }

    // Applied once per ability object: level and experience, offence and defence, health and
    // stamina; then the record keeps it and it is marked used.
    void UpdateCharacterAbility(const Varnholt::Model::CharacterAbility& ability);
    // The record's health status, and its event.
    void UpdateHealthStatus(Varnholt::Model::HealthStatus status);
    virtual void UpdateBattleAbility(float offence, float defence);
    void UpdateOffenceAndDeffence(float offence, float deffence);
    void UpdateCharacterStamina(float stamina, float max);
    // Adds to health and its maximum; health never exceeds the new maximum.
    void AddHealth(float health, float max);
    // Adds to stamina and its maximum, without an upper clamp (the next record settles it).
    void AddStamina(float stamina, float max);
    [[nodiscard]] float GetStamina() const { return _stamina; }
    [[nodiscard]] float GetMaxStamina() const { return _maxStamina; }
    // The ability's own offence and defence (UpdateOffenceAndDeffence).
    [[nodiscard]] float GetOffence() const { return _offence; }
    [[nodiscard]] float GetDefence() const { return _defence; }
    // The figures in a fight as the server last sent them (UpdateBattleAbility); the ability keeps
    // its own.
    [[nodiscard]] float GetBattleOffence() const { return _battleOffence; }
    [[nodiscard]] float GetBattleDefence() const { return _battleDefence; }
    // The record's active skin; 0 without a record.
    [[nodiscard]] int32_t SkinType() const;
    // The skill rows of this map the character's skills are taken from (solo TARSK, team ROVEV).
    [[nodiscard]] MapType p_mapType() const { return _mapType; }

private:
    // From the constructor: the map the skills are for, the start-of-match effects.
    void InitSkillBlock(const Varnholt::Model::MyInfoData* data);
    // From Init: the character, potential, perk and item skills of the record.
    void InitSkillContexts();
    // Registers the row (skipping a skill already registered) and starts it from the record.
    void AddSkillFromRecord(const SkillData* data);

    std::vector<std::shared_ptr<CharacterSkillContext>> _skillContexts;
    std::vector<std::shared_ptr<ItemSkillContext>> _itemSkillContexts;
    std::vector<std::shared_ptr<StatusEffectContext>> _effectContexts;
    engine::Subscription _effectEnded;
    float _stamina = 0.0f;
    float _maxStamina = 0.0f;
    float _offence = 0.0f;
    float _defence = 0.0f;
    float _battleOffence = 0.0f;
    float _battleDefence = 0.0f;
    MapType _mapType = MapType::TARSK;

    // ---- Scouting ----
public:
    // Takes the server's mute list whole and raises the mute event for each entry.
    void UpdateMuteList(const std::vector<Varnholt::Model::SilenceSet>& list);

    // ---- What item use reads of the player ----
public:
    // The item of that slot's equipment row, or null (no record, nothing in the slot, no row).
    [[nodiscard]] const ItemData* GetEquipedFieldItem(ItemType slotType) const;
    // The equipped weapon's type; PUNCH without a record.
    [[nodiscard]] QeE_WEAPON_TYPE GetEquipedWeaponType() const;

    // ---- Area: what a restriction brings along ----
public:
    // Sets the familiarity of that weapon type on the character's record (nothing without a
    // record or for NONE) and raises the familiarity event.
    void UpdateFamiliarity(QeE_WEAPON_TYPE weaponType, float value);

    // ---- Fights ----
public:
    // Adds a wound the player's record does not hold yet and raises the wound event; NONE, a held
    // wound or no record yet changes nothing.
    void AddWound(WoundType wound);
    // The wounds of the player's record; empty without one.
    [[nodiscard]] std::vector<WoundType> GetWounds() const;
    // Empties an equipment slot (a weapon destroyed in a fight) and raises the equipment event.
    void RemoveEquipment(ItemType slot);

    // ---- What skill readiness reads ----
public:
    // Nickname of the player who last fought the own character (the record's
    // lastFightUserNickName); empty until a record names one.
    std::string lastAttackTarget;
    // The bag and the worn equipment as last received; null before the server sent them. Valid
    // until the next record or update replaces them.
    [[nodiscard]] const Varnholt::Model::Inventory* GetInventory() const;
    [[nodiscard]] const Varnholt::Model::Equipments* GetEquipments() const;
};

class ScenarioPlayerContext : public PlayerContext
{
public:
    explicit ScenarioPlayerContext(std::shared_ptr<IngameEventManager> eventManager)
        : PlayerContext(std::move(eventManager), nullptr)
    {
    }
};
