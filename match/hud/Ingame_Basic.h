#pragma once

#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <optional>

#include <string>
#include <vector>

class SkillData;
class SkillEffectManager;


#include <optional>
#include <string>
#include <vector>

// The main match HUD panel. This form keeps what it is told: the time to the next area
// restriction and whether the action buttons are enabled.
class Ingame_Basic : public Ingame_Panel<Ingame_Basic>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Static); }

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


    // ---- Skill effects ----
public:
    // Plays the cut-in ("SkillEffect/SkillEffect") of the skill of that (case-by-case) name; an
    // empty name plays nothing, nor does a HUD whose layout has no cut-in (logged).
    void SkillEffectPlay(const std::string& skillName);
    // The player's skill row of that id (the skill context's copy), or null.
    [[nodiscard]] static const SkillData* GetCurrentSkillData(int32_t skillId);
    // The cut-in, bound and set up on first use with the player's skin; null without one.
    [[nodiscard]] SkillEffectManager* GetSkillEffectManager();

private:
    engine::Ref<SkillEffectManager> _skillEffectManager;
    bool _skillEffectSought = false;

    // ---- The start of play ----
public:
    // Asks the server whether the match runs ("ready2Move"); when it does, starts play.
    void ReadyGame();
    // Starts play once (later calls are logged and ignored): the game status becomes Idle; once
    // the intro no longer plays it is cleared; unless the match has ended, the static panels open
    // (not in a tutorial) and, started from the lobby, the action log says the passage opened;
    // `fromTitle` (a rejoin) starts the no-move check instead.
    void StartGame(bool fromTitle);
    // The no-move check of that area with the player's death count.
    void StartCheckNoMove(int32_t fieldType, int32_t deadCount);
    void StopCheckMove() { _noMoveCheck = false; }

    [[nodiscard]] bool p_wasStartGame() const { return _wasStartGame; }
    // Play has started: the start routine ran to its end.
    [[nodiscard]] bool p_isPlayStarted() const { return _isPlayStarted; }
    [[nodiscard]] bool p_noMoveCheck() const { return _noMoveCheck; }
    [[nodiscard]] int32_t p_noMoveCheckField() const { return _noMoveCheckField; }

private:
    engine::Routine StartRoutineOfPlay(bool fromTitle);

    bool _wasStartGame = false;
    bool _isPlayStarted = false;
    bool _noMoveCheck = false;
    int32_t _noMoveCheckField = 0;
    int32_t _noMoveCheckDeadCount = 0;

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
    // The remember button: enabled with the count of remembered items (shown as "4" above four).
    void SetRememberButton(bool enabled, int32_t count)
    {
        _rememberEnabled = enabled;
        _rememberCount = count;
    }
    [[nodiscard]] bool p_rememberEnabled() const { return _rememberEnabled; }
    [[nodiscard]] int32_t p_rememberCount() const { return _rememberCount; }

private:
    std::vector<Varnholt::Model::FieldItem> _inventorySlots;
    bool _rememberEnabled = false;
    int32_t _rememberCount = 0;

    // ---- The health bar ----
public:
    // Shows that health of that maximum at once; the lagging bar behind it follows within
    // kHealthEffectSeconds of game time.
    static constexpr float kHealthEffectSeconds = 0.5f;
    void SetHealth(float current, float max);
    // How far the lagging bar still is from the health bar, 0 to 1 of the bar (0 once settled).
    [[nodiscard]] float GetHealthEffectProgress() const;
    [[nodiscard]] float p_healthFill() const { return _healthFill; }
    [[nodiscard]] int32_t p_noMoveCheckDeadCount() const { return _noMoveCheckDeadCount; }

private:
    float _healthFill = 1.0f;
    float _lagFrom = 1.0f;
    double _lagStart = 0.0;

    // ---- Field skills ----
public:
    // Opens the map (which asks for the locations).
    void ViewMap() { ++_mapViews; }
    [[nodiscard]] int32_t p_mapViews() const { return _mapViews; }

private:
    int32_t _mapViews = 0;

    // ---- Fights and deaths ----
public:
    // Shows how many other players are still alive.
    void SetAliveCount(int32_t count) { _aliveCount = count; }
    [[nodiscard]] int32_t p_aliveCount() const { return _aliveCount; }

private:
    int32_t _aliveCount = -1;
};
