#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SkillData;

// The main match HUD panel. This form keeps what it is told: the time to the next area
// restriction and whether the action buttons are enabled.
class Ingame_Basic : public Ingame_Panel<Ingame_Basic>
{
public:
    // Seconds left until the next area restriction.
    void ShowTime(int32_t secondsLeft) { _shownTime = secondsLeft; }
    void SetActiveAction(bool active) { _actionsActive = active; }

    [[nodiscard]] int32_t p_shownTime() const { return _shownTime; }
    [[nodiscard]] bool p_actionsActive() const { return _actionsActive; }

    // ---- What the match actions switch and start ----

    // Redraws the health bar from the player context.
    void UpdateInfo() { ++_infoUpdates; }
    // Enables the search touch area.
    void ActiveSearchCollider(bool active) { _searchColliderActive = active; }
    // Enables the buttons that move to another area.
    void ActiveMoveButtons(bool active) { _moveButtonsActive = active; }
    // The move buttons wait that many seconds.
    void StartMoveCoolDown(float seconds) { _moveCoolDown = seconds; }
    // Field buttons (false) or combat buttons (true).
    void SetBtnStatusBattle(bool battle) { _battleButtons = battle; }
    // Keeps the inventory page the player chose at the next refill.
    void LockChangeInventoryTypeForSetItem() { _wantChangeInventoryTypeForSetItem = false; }
    void WantChangeInventoryTypeForSetItem() { _wantChangeInventoryTypeForSetItem = true; }

    [[nodiscard]] int32_t p_infoUpdates() const { return _infoUpdates; }
    [[nodiscard]] bool p_searchColliderActive() const { return _searchColliderActive; }
    [[nodiscard]] bool p_moveButtonsActive() const { return _moveButtonsActive; }
    [[nodiscard]] float p_moveCoolDown() const { return _moveCoolDown; }
    [[nodiscard]] bool p_battleButtons() const { return _battleButtons; }
    [[nodiscard]] bool p_wantChangeInventoryTypeForSetItem() const { return _wantChangeInventoryTypeForSetItem; }

private:
    int32_t _shownTime = -1;
    bool _actionsActive = true;
    int32_t _infoUpdates = 0;
    bool _searchColliderActive = true;
    bool _moveButtonsActive = true;
    float _moveCoolDown = 0.0f;
    bool _battleButtons = false;
    bool _wantChangeInventoryTypeForSetItem = false;

    // ---- Items: the HUD's inventory slots ----
public:
    // Redraws the inventory slots from the list (slot = position in the list).
    void SetItem(const std::vector<Varnholt::Model::FieldItem>& items) { _inventorySlots = items; }
    // The slot's item of that item code, or none; its slot index, or -1.
    [[nodiscard]] std::optional<Varnholt::Model::FieldItem> GetSelectItem(int32_t itemCode) const;
    [[nodiscard]] int32_t GetSelectItemNumber(int32_t itemCode) const;
    // Empties the slot of that copy (nothing when no slot holds it).
    void RemoveInventoryItem(const std::string& fieldItemCode);
    [[nodiscard]] const std::vector<Varnholt::Model::FieldItem>& p_inventorySlots() const { return _inventorySlots; }

private:
    std::vector<Varnholt::Model::FieldItem> _inventorySlots;

    // ---- Skill effects ----
public:
    // Plays the cut-in of the skill of that (case-by-case) name; an empty name plays nothing.
    void SkillEffectPlay(const std::string& skillName);
    // The player's skill row of that id (the skill context's copy), or null.
    [[nodiscard]] static const SkillData* GetCurrentSkillData(int32_t skillId);
    // The names played, oldest first.
    [[nodiscard]] const std::vector<std::string>& p_playedSkillEffects() const { return _playedSkillEffects; }

private:
    std::vector<std::string> _playedSkillEffects;

    // ---- Field skills ----
public:
    // Opens the map (which asks for the locations).
    void ViewMap() { ++_mapViews; }
    [[nodiscard]] int32_t p_mapViews() const { return _mapViews; }

private:
    int32_t _mapViews = 0;
};

// The match mini-map. This form keeps the time to the next area restriction it was told.
class Ingame_MiniMap : public Ingame_Panel<Ingame_MiniMap>
{
public:
    void Time(int32_t secondsLeft) { _time = secondsLeft; }
    [[nodiscard]] int32_t p_time() const { return _time; }

private:
    int32_t _time = -1;
};
