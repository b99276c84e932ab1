#pragma once

#include "model/records/MatchStartRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IngameEventManager;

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

    // ---- Area: what a restriction brings along ----
public:
    // Sets the familiarity of that weapon type on the character's record (nothing without a
    // record or for NONE) and raises the familiarity event.
    void UpdateFamiliarity(QeE_WEAPON_TYPE weaponType, float value);
};

class TeamPlayerContext : public PlayerContext
{
public:
    using PlayerContext::PlayerContext;
};

class ScenarioPlayerContext : public PlayerContext
{
public:
    explicit ScenarioPlayerContext(std::shared_ptr<IngameEventManager> eventManager)
        : PlayerContext(std::move(eventManager), nullptr)
    {
    }
};
