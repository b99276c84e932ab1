#pragma once

#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "match/state/BattleUserInfo.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"
#include "tutorial/QeTutorialManager.h"

#include <cstdint>
#include <functional>
#include <optional>

#include <string>
#include <vector>

class ButtonCoolDownControl;
class CharacterSkillContext;
class SkillButton;
class SkillData;
class SkillEffectManager;
class StatusEffectContext;
class TessTweenButton;
namespace engine
{
class SceneObject;
class TweenAlpha;
namespace ui
{
class UIBoxCollider;
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine
namespace Varnholt::Model
{
struct FieldStatusNoti;
}


#include <optional>
#include <string>
#include <vector>

// The main match HUD panel. This form keeps what it is told: the time to the next area
// restriction and whether the action buttons are enabled.
class Ingame_Basic : public Ingame_Panel<Ingame_Basic>
{
protected:
    void _Awake() override
    {
        SetOption(PanelOptions::Static);
        BindCommands();
    }

public:
    // Seconds left until the next area restriction.
    void ShowTime(int32_t secondsLeft) { _shownTime = secondsLeft; }

    [[nodiscard]] int32_t p_shownTime() const { return _shownTime; }

    // ---- What the match actions switch and start ----

    // Redraws the health bar from the player context.
    void UpdateInfo() { ++_infoUpdates; }
    // Keeps the inventory page the player chose at the next refill.
    void LockChangeInventoryTypeForSetItem() { _wantChangeInventoryTypeForSetItem = false; }
    void WantChangeInventoryTypeForSetItem() { _wantChangeInventoryTypeForSetItem = true; }

    [[nodiscard]] int32_t p_infoUpdates() const { return _infoUpdates; }
    [[nodiscard]] bool p_wantChangeInventoryTypeForSetItem() const { return _wantChangeInventoryTypeForSetItem; }

private:
    int32_t _shownTime = -1;
    int32_t _infoUpdates = 0;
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

    [[nodiscard]] bool p_wasStartGame() const { return _wasStartGame; }
    // Play has started: the start routine ran to its end.
    [[nodiscard]] bool p_isPlayStarted() const { return _isPlayStarted; }

private:
    engine::Routine StartRoutineOfPlay(bool fromTitle);

    bool _wasStartGame = false;
    bool _isPlayStarted = false;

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

private:
    float _healthFill = 1.0f;
    float _lagFrom = 1.0f;
    double _lagStart = 0.0;

    // ---- Fights and deaths ----
public:
    // Shows how many other players are still alive.
    void SetAliveCount(int32_t count) { _aliveCount = count; }
    [[nodiscard]] int32_t p_aliveCount() const { return _aliveCount; }

private:
    int32_t _aliveCount = -1;

    // ---- Field and combat commands ----
    //
    // Each press checks its preconditions (a fight running, the game status, the search being
    // ready, the action lock), plays the weak button sound and then sends one request through the
    // match socket or opens one panel; the replies change the contexts, whose events come back
    // here. Without a match socket (local scripted play) a few presses act locally. The field set
    // and the combat set are shown and hidden by their alpha tweens; during a surprise or counter
    // attack neither shows until the fight ends.
public:
    static constexpr float kNoMoveCheckInterval = 3.0f;
    static constexpr int32_t kPowCampField = 23;

    // Binds the command widgets of the layout and their presses; a missing one is logged and its
    // commands go on without it. Called once, when the panel is created.
    void BindCommands();

    void FieldBtnActive(bool on);
    void CombatBtnActive(bool on);
    // The combat set (true) or the field set (false); the socket's restart and reconnect call it.
    void SetBtnStatusBattle(bool isBattle);
    void AutoChange();
    // 1 or 2 hides the field set; any other value shows its three buttons.
    void SetActiveFieldBtn(int32_t n);
    // 3 only run away, 2 only attack 2, 1 only attack 1, any other value all three.
    void SetActiveCombatBtn(int32_t n);
    void SetMoveBtnColliderEnabled(bool on);
    void ActiveMoveButtons(bool active) { SetMoveBtnColliderEnabled(active); }
    void ActiveSearchCollider(bool on);
    // Not in a fight's combat set, and the search touch area shows.
    [[nodiscard]] bool IsReadySearch() const;

    // The fight view opened (before the bus's start of battle) and ended (after the status went
    // back to Idle, so hiding the casting bar here ends no fight a second time).
    void OnStartBattle(BattleMode battleMode, const BattleUserInfo& attackTargetInfo);
    void OnEndBattle();
    void ReplaceAttackButtons();
    void SetFirstAttackType(QeE_WEAPON_TYPE type);
    void SetSecondAttackType(QeE_WEAPON_TYPE type);
    void SetCombatBtn();
    void SetRunAwayBtn(bool on);

    void OnClickMoveBtn();
    // Asks for the locations and opens the map.
    void ViewMap();
    // 0 replaces a running cover and ends it.
    void StartMoveCoolDown(float seconds);
    [[nodiscard]] bool IsRemianMoveCoolDown() const;

    // A status effect that blocks a button started (the context) or ended (its skill id).
    void OnDisableBtn(StatusEffectContext* ctx);
    void OnEnableBtn(int32_t skillId);

    void OnClickRestBtn();
    void DisableRestButton(const Varnholt::Model::FieldStatusNoti& noti);
    void EnableRestButton(const Varnholt::Model::FieldStatusNoti& noti);
    void EnableForceRestButton();
    void OnClickChangeStanceBtn();

    // The skill buttons from the player's skill contexts, and their updates from the bus.
    void InitCharacterSpecialty();
    void OnUpdateSkillStatus(CharacterSkillContext* ctx);
    void OnStartButtonCooltime(const SkillData* data, float cooltime, float initCooltime, int32_t stack,
                               int32_t maxStack);
    void OnChangeSkillButton(const SkillData* data, const std::string& name, const std::string& icon);

    void OnUseFieldSkill();
    void OnUsePotential();
    void UseSkill(const SkillData* data);
    // A cast above 0 s only opens the casting bar (whose end returns to Idle) and never runs
    // `callback`; 0 s or less runs it at once. Nothing calls it: the presses cast through the socket.
    void StartCasting(const SkillData* data, std::function<void()> callback);
    void OnUseCombatSkill();
    void RequestUseCombatSkill();

    void OnClickAttack1();
    // `button` is the pressed one: it sends once, later presses of it do nothing.
    void OnClickAttack2(TessTweenButton* button);
    void OnClickRunAway();
    // The action lock: set by a combat press, cleared only from outside (the casting panel's hide
    // and the request-failure handling).
    void SetActiveAction(bool flag);
    [[nodiscard]] bool GetActiveAction() const { return _activeAction; }

    void OnClickChat();
    void OnClickAliveList();
    void OnClickMyInfo();
    void OnClickSearch();
    void OnClickAdminAddWound() {}

    // The back key: asks whether to give up (nothing once the match has ended).
    void OnPopupGiveup();
    // The question's yes: the guided missions' overlay goes first, then OnClickGiveUp.
    void ConfirmGiveup(QeE_TUTORIAL_CODE code);
    void OnClickGiveUp();
    void OnExitGame();
    // The give-up question's text key for the running tutorial and whether it was cleared.
    [[nodiscard]] static std::string GiveUpMessageKey(QeE_TUTORIAL_CODE code, bool cleared);

    // The prisoner camp's underground passage in team modes: every 3 s "checkNoMove", warning at
    // 4 and at 2 remaining moves, each once. A dead count below 1 starts nothing.
    void StartCheckNoMove(int32_t fieldType, int32_t deadCount);
    void StopCheckMove();

    // The strip's visibility as the fights switch it (the strip's own section draws it).
    void SetActiveInventory(bool active) { _inventoryShown = active; }
    [[nodiscard]] bool p_inventoryShown() const { return _inventoryShown; }

    [[nodiscard]] bool p_isBattleStatus() const { return isBattleStatus; }
    [[nodiscard]] bool p_battleButtons() const { return isBattleStatus; }
    [[nodiscard]] bool p_actionsActive() const { return _activeAction; }
    [[nodiscard]] bool p_fieldSetShown() const { return _fieldSetShown; }
    [[nodiscard]] bool p_combatSetShown() const { return _combatSetShown; }
    [[nodiscard]] bool p_searchColliderActive() const { return _searchColliderActive; }
    [[nodiscard]] bool p_moveButtonsActive() const { return _moveButtonsActive; }
    // The length of the last move cover started.
    [[nodiscard]] float p_moveCoolDown() const { return _moveCoolDown; }
    [[nodiscard]] int32_t p_mapViews() const { return _mapViews; }
    [[nodiscard]] const std::optional<BattleUserInfo>& p_attackTargetInfo() const { return attackTargetInfo; }
    [[nodiscard]] QeE_WEAPON_TYPE p_firstWeaponType() const { return firstWeaponType; }
    [[nodiscard]] QeE_WEAPON_TYPE p_secondWeaponType() const { return secondWeaponType; }
    // The no-move check runs.
    [[nodiscard]] bool p_noMoveCheck() const { return coCheckMove.IsRunning(); }
    // What the last StartCheckNoMove asked for, whether or not it started a check.
    [[nodiscard]] int32_t p_noMoveCheckField() const { return _noMoveCheckField; }
    [[nodiscard]] int32_t p_noMoveCheckDeadCount() const { return _noMoveCheckDeadCount; }
    // The warnings the no-move check put on the message line, in order.
    [[nodiscard]] const std::vector<std::string>& p_noMoveWarnings() const { return _noMoveWarnings; }
    [[nodiscard]] SkillButton* p_fieldSkillButton() const;
    [[nodiscard]] SkillButton* p_potentialButton() const;
    [[nodiscard]] SkillButton* p_combatSkillButton() const;
    [[nodiscard]] ButtonCoolDownControl* p_moveButtonCoolDown() const;

    const SkillData* passiveSkillData = nullptr;
    const SkillData* fieldSkillData = nullptr;
    const SkillData* combatSkillData = nullptr;
    const SkillData* potentialData = nullptr;
    std::string FieldSkillName;

private:
    engine::Routine CheckNoMove();
    void ShowNoMoveWarning(const std::string& key);
    void LocalFight();
    void ShowSet(engine::TweenAlpha* tween, bool on);

    engine::Ref<engine::SceneObject> FieldCommand;
    engine::Ref<engine::TweenAlpha> fieldCommandTween;
    engine::Ref<engine::SceneObject> CombatCommand;
    engine::Ref<engine::TweenAlpha> combatCommandTween;
    engine::Ref<SkillButton> fieldSkillButton;
    engine::Ref<SkillButton> potentialButton;
    engine::Ref<SkillButton> combatSkillButton;
    engine::Ref<engine::SceneObject> FieldBtn1;
    engine::Ref<engine::ui::UIBoxCollider> moveCollider;
    engine::Ref<ButtonCoolDownControl> moveButtonCoolDown;
    engine::Ref<engine::SceneObject> FieldBtn2;
    engine::Ref<TessTweenButton> restButton;
    engine::Ref<engine::ui::UIBoxCollider> restCollider;
    engine::Ref<engine::SceneObject> FieldBtn3;
    engine::Ref<engine::SceneObject> FirstAttackBtn;
    engine::Ref<engine::ui::UILabel> lbFirstAttackBtn;
    engine::Ref<engine::ui::UISprite> FirstAttackBtnIcon;
    engine::Ref<engine::SceneObject> SecondAttackBtn;
    engine::Ref<engine::ui::UILabel> lbSecondAttackBtn;
    engine::Ref<engine::ui::UISprite> SecondAttackBtnIcon;
    engine::Ref<engine::SceneObject> RunAwayBtn;
    engine::Ref<engine::ui::UILabel> lbRunAwayBtn;
    engine::Ref<engine::ui::UISprite> sprRunAwayIcon;
    engine::Ref<engine::SceneObject> searchCollider;

    bool isBattleStatus = false;
    bool _activeAction = false;
    bool _fieldSetShown = true;
    bool _combatSetShown = false;
    bool _searchColliderActive = true;
    bool _moveButtonsActive = true;
    bool _restGreyed = false;
    bool _inventoryShown = true;
    float _moveCoolDown = 0.0f;
    int32_t _mapViews = 0;
    std::optional<BattleUserInfo> attackTargetInfo;
    QeE_WEAPON_TYPE firstWeaponType = QeE_WEAPON_TYPE::NONE;
    QeE_WEAPON_TYPE secondWeaponType = QeE_WEAPON_TYPE::NONE;
    engine::Routine coCheckMove;
    int32_t _noMoveCheckField = 0;
    int32_t _noMoveCheckDeadCount = 0;
    std::vector<std::string> _noMoveWarnings;
};
