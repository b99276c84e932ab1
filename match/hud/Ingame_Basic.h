#pragma once

#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/Color.h"
#include "match/hud/Ingame_Panel.h"
#include "match/hud/InventoryRotate.h"
#include "match/state/BattleUserInfo.h"
#include "model/records/MatchEnums.h"
#include "model/records/FieldCharacter.h"
#include "model/records/PlayMode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ButtonCoolDownControl;
class CharacterSkillContext;
class ItemData;
class LobbyCustomAnchor;
class MasteryUI;
class SkillButton;
class SkillData;
class SkillEffectManager;
class SkinRenderer;
class StatusEffectContext;
enum class QeE_TUTORIAL_CODE : int32_t;
class TessTweenButton;

namespace engine
{
class NamedCallTable;
class PropertyReader;
class SceneObject;
class TweenAlpha;
class TweenColor;
namespace ui
{
class UIBoxCollider;
class UILabel;
class UIProgressBar;
class UISprite;
class UITexture;
class UIWidget;
} // namespace ui
} // namespace engine

namespace Varnholt::Model
{
struct FieldStatusNoti;
} // namespace Varnholt::Model


#include <optional>
#include <string>
#include <vector>

// The main match HUD panel. This form keeps what it is told: the time to the next area
// restriction and whether the action buttons are enabled.
class Ingame_Basic : public Ingame_Panel<Ingame_Basic>
{
protected:
    void _Awake() override;
    void _OnDestroy() override;
    void OnInit() override;
    void OnOpened() override;

public:
    // Seconds left until the next area restriction.
    // The clock (see the vitals and clock section); driven once per whole second.
    void ShowTime(int32_t secondsLeft);

    [[nodiscard]] int32_t p_shownTime() const { return _shownTime; }

    // ---- What the match actions switch and start ----

    // Redraws the health bar with the player context's maximum.
    void UpdateInfo();
    // Keeps the inventory page the player chose at the next refill.
    void LockChangeInventoryTypeForSetItem() { _wantChangeInventoryTypeForSetItem = false; }
    void WantChangeInventoryTypeForSetItem() { _wantChangeInventoryTypeForSetItem = true; }

    [[nodiscard]] int32_t p_infoUpdates() const { return _infoUpdates; }
    [[nodiscard]] bool p_wantChangeInventoryTypeForSetItem() const { return _wantChangeInventoryTypeForSetItem; }

private:
    int32_t _shownTime = -1;
    int32_t _infoUpdates = 0;
    // The next refill may switch the inventory back to the normal type.
    bool _wantChangeInventoryTypeForSetItem = true;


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

    // ---- Items: the inventory strip ----
public:
    // The slot views the strip shows, whatever the inventory's capacity.
    static constexpr int32_t maxInventoryCount = 6;

    // One slot view of the strip. Built from the slot's object; a slot object without one of the
    // children leaves that handle null and the view draws what it can.
    struct BasicInventoryInfo
    {
        BasicInventoryInfo() = default;
        // Binds the slot's collider and its "Tx_Icon", "Label_Name", "Label_Point" and
        // "BrokenMark", and shows it empty.
        explicit BasicInventoryInfo(engine::SceneObject* slot);

        engine::Ref<engine::ui::UIBoxCollider> coll;
        engine::Ref<engine::ui::UITexture> Icon;
        engine::Ref<engine::ui::UILabel> Name;
        engine::Ref<engine::ui::UILabel> Point;
        engine::Ref<engine::SceneObject> broken_mark;
        // The code of the item shown; 0 when the view is empty.
        int32_t CurrentItem = 0;

        void SetEmptyInven();
        // Shows the item (none or item code 0 empties the view). Outside the normal inventory only
        // food stays tappable; the rest is greyed and its collider off.
        void SetItemInfo(const Varnholt::Model::FieldItem* item);
        void SetBrokenMark(bool isBroken);
        void ChangeItemIcon(int32_t item);
        [[nodiscard]] bool IsHaveItem() const { return CurrentItem != 0; }
    };

    // Binds the strip's slot views, the marks of filled slots, the quick and remember buttons and
    // the slot taps, then hides the marks. Runs once; later calls do nothing. Every strip
    // operation binds first, so a HUD without its layout keeps entries and draws nothing.
    void BindInventoryStrip();

    // Makes the entry array: `maxInventoryCount` empty entries of the bag's capacity (a capacity
    // below six leaves the views without an entry empty; a negative one counts as 0).
    void initInventoryItems(int32_t maxInventoryCount);
    // The bag's items, through SetItem; none changes nothing.
    void UpdateInventory(const Varnholt::Model::Inventory* inventory);
    // Refills the entries from the list: in list order in the normal inventory, food first in the
    // quick one; at most six items, and at most the array's length. Without an entry array
    // nothing is placed.
    void SetItem(const std::vector<Varnholt::Model::FieldItem>& items);
    // Draws slot view i from entry i and shows mark i exactly when the view holds an item.
    void SetItemsByInventoryItems();
    void ClearInvenList();
    void ClearInvenSlot();
    // Puts an item into the first empty entry (or onto a stack of its code), adds it to the
    // player's bag when missing there, and redraws. Nothing for an item without a row.
    void AddFieldItem(const Varnholt::Model::FieldItem& item);
    // Empties every shown slot of that copy; a slot whose view is already empty is logged and
    // stops the removal.
    void RemoveInventoryItem(const std::string& fieldItemCode);
    // The first entry of that item code, or none.
    [[nodiscard]] std::optional<Varnholt::Model::FieldItem> GetSelectItem(int32_t itemCode) const;
    // The index of the last entry of that item code, or -1.
    [[nodiscard]] int32_t GetSelectItemNumber(int32_t itemCode) const;
    // The quick button's state picture for that type.
    void ChangeInvenTypeSprite(InventoryRotate::InventoryType inventoryType);
    // Shows (true) or hides the strip through its alpha tween.
    void SetActiveInventory(bool active);

    // Ownership, read from the player context (not the strip): the bag; the bag or the equipment.
    [[nodiscard]] static bool HaveItem(int32_t itemCode);
    [[nodiscard]] static bool HaveItemAll(int32_t itemCode);
    // A high-rank item of the match's map whose two materials are held (the equipment counting
    // when `_All`); false for any other item.
    [[nodiscard]] static bool HaveItemMaterialInInventory(const ItemData& itemData, bool _All);
    // A material other than the hand item is held (bag or equipment).
    [[nodiscard]] static bool HaveItemMaterialInHand(const ItemData& itemData, const ItemData& handIteamData);
    [[nodiscard]] static bool HaveItem(const ItemData& itemData1, const ItemData& itemData2);
    // Every item in the bag; true for an empty list.
    [[nodiscard]] static bool HaveItems(const std::vector<const ItemData*>& itemDatas);

    // A tap on a slot object: its index is the number after the first "_" of its name ("Inven_03"
    // is 3); a name without one gives -1, which does nothing.
    void OnClickHaveItem(engine::SceneObject* slot);
    // A tap on slot 1 to 6: the item popup in the normal inventory, a direct use of food in the
    // quick one (refused at full health or stamina with the inventory's shake).
    void OnClickHaveItem(int32_t _Select);
    // The number after the first "_" of a slot's name; -1 when there is none.
    [[nodiscard]] static int32_t SlotIndexOfName(std::string_view name);

    // The feedback of an item use: sounds, effects, the action-log line and, for a weapon the
    // character is not suited to, the tooltip. `health` and `stamina` are the amounts gained.
    void ResultUseItem(const ItemData* itemData, float health, float stamina);
    // The use sound of the items that have one.
    static void PlayItemEquip(int32_t item);
    // The tooltip text for a weapon of type `weaponTypeName` when `topTypeName` suits better.
    [[nodiscard]] static std::string UnsuitableWeaponText(const std::string& weaponTypeName,
                                                          const std::string& topTypeName);

    // The remember button: enabled with the count of remembered items (shown as "4" above four).
    void SetRememberButton(bool isEnabled, int32_t count);
    void OnClickRememberButton();

    [[nodiscard]] bool p_hasInventoryItems() const { return _hasInventoryItems; }
    // The entry array (empty before it is made).
    [[nodiscard]] const std::vector<Varnholt::Model::FieldItem>& p_inventorySlots() const
    {
        return InventoryItems;
    }
    [[nodiscard]] const BasicInventoryInfo& p_slotView(int32_t index) const
    {
        return InventoryInfo.at(static_cast<size_t>(index));
    }
    [[nodiscard]] bool p_slotMarkShown(int32_t index) const;
    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_selectedHaveItem() const
    {
        return selectedHaveItem;
    }
    [[nodiscard]] bool p_rememberEnabled() const { return _rememberEnabled; }
    [[nodiscard]] int32_t p_rememberCount() const { return _rememberCount; }
    [[nodiscard]] std::string p_rememberCountText() const;
    [[nodiscard]] bool p_inventoryShown() const { return _inventoryShown; }

private:
    bool _stripBound = false;
    engine::Ref<engine::SceneObject> InfoInventory;
    std::array<BasicInventoryInfo, maxInventoryCount> InventoryInfo;
    std::array<engine::Ref<engine::SceneObject>, maxInventoryCount> inven_slot;
    engine::Ref<engine::SceneObject> remember_box_obj;
    engine::Ref<engine::ui::UILabel> remember_count_label;
    engine::Ref<engine::ui::UISprite> quickBtnState_sprite;
    std::vector<Varnholt::Model::FieldItem> InventoryItems;
    bool _hasInventoryItems = false;
    std::optional<Varnholt::Model::FieldItem> selectedHaveItem;
    bool _rememberEnabled = false;
    int32_t _rememberCount = 0;
    bool _inventoryShown = true;

    // ---- The debuff and warning line ----
public:
    enum class DebuffType : int32_t
    {
        None = 0,
        Slow = 1,
        Bleeding = 2,
        FieldBurn = 3,
        Groggy = 4,
        Memory = 5,
        DeadlyPoison = 6,
    };
    // Which kind of source set the line last.
    enum class DebuffStatus : int32_t
    {
        None = 0,
        Debuff = 1,
        FieldDebuff = 2,
    };
    static constexpr float kDebuffFadeSeconds = 0.5f;

    [[nodiscard]] static DebuffType GetDebuffType(int32_t id);
    // The text key of a type; empty for None.
    [[nodiscard]] static std::string_view DebuffTextKey(DebuffType type);

    // Finds the line and its label and shows what the player already suffers. The bus handlers
    // below are subscribed by the HUD's set-up.
    void InitDebuffEffect();
    // A status effect started: its debuff, unless a field debuff holds the line.
    void CheckDebugEffect(StatusEffectContext* ctx);
    // A field status started: its debuff, whatever held the line.
    void CheckFieldDebugEffect(const Varnholt::Model::FieldStatusNoti& noti);
    void SetDebuffMsg(DebuffType type);
    // A status effect (a field status) ended: the line hides when it showed that debuff.
    void RemoveDebufMsg(int32_t skillId);
    void RemoveFieldDebufMsg(const Varnholt::Model::FieldStatusNoti& noti);
    // Field effects ended by force: a field burn's line hides.
    void RemoveForceFieldDebufMsg();
    // The player's statuses were reset: the line hides.
    void RemoveMsgAll(const std::vector<Varnholt::Model::SkillStatus>& statusList,
                      const std::vector<Varnholt::Model::StatusEffect>& effects);
    // With a key the label shows its text and the line fades in; without one the line fades out
    // and the label keeps its text.
    void SetDebuffLabel(const std::string& textKey);
    void SetDebufMsgAlpha(float alpha);
    // A warning on the line (not a debuff); it stays until RemoveWarnningMsg.
    void SetWarnningMsg(const std::string& msg);
    // Hides a warning, unless a debuff holds the line.
    void RemoveWarnningMsg();

    [[nodiscard]] DebuffType p_lastEffect() const { return lastEffect; }
    [[nodiscard]] DebuffStatus p_debuffStatus() const { return debuffStatus; }
    [[nodiscard]] bool p_isWarnningMsg() const { return isWarnningMsg; }
    // The alpha the line is fading to, and the label's text.
    [[nodiscard]] float p_debuffMsgTargetAlpha() const { return _debuffTargetAlpha; }
    [[nodiscard]] std::string p_debuffLabelText() const;

private:
    void BindDebuffLine();

    bool _debuffBound = false;
    engine::Ref<engine::SceneObject> debuffMsg;
    engine::Ref<engine::ui::UILabel> debuffMsgLabel;
    DebuffType lastEffect = DebuffType::None;
    DebuffStatus debuffStatus = DebuffStatus::None;
    bool isWarnningMsg = false;
    float _debuffTargetAlpha = 0.0f;

    // ---- The health bar ----
public:
    // Shows that health of that maximum: the result bar holds the value, the effect bar shows
    // the change (see the vitals and clock section).
    void SetHealth(float current, float max);
    // The fill of the health effect bar: it runs down after a loss, so endings that wait for the
    // bars to settle watch it.
    [[nodiscard]] float GetHealthEffectProgress() const { return _hpEffectValue; }
    // The health result bar: the value shown once a change is taken.
    [[nodiscard]] float p_healthFill() const { return _hpResultValue; }
    [[nodiscard]] int32_t p_noMoveCheckDeadCount() const { return _noMoveCheckDeadCount; }

private:
    // Both bars start empty: the first fill runs them up.
    float _hpEffectValue = 0.0f;
    float _hpResultValue = 0.0f;

    // ---- Fights and deaths ----
public:
    // Shows how many other players are still alive.
    void SetAliveCount(int32_t count);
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
    float _moveCoolDown = 0.0f;
    int32_t _mapViews = 0;
    std::optional<BattleUserInfo> attackTargetInfo;
    QeE_WEAPON_TYPE firstWeaponType = QeE_WEAPON_TYPE::NONE;
    QeE_WEAPON_TYPE secondWeaponType = QeE_WEAPON_TYPE::NONE;
    engine::Routine coCheckMove;
    int32_t _noMoveCheckField = 0;
    int32_t _noMoveCheckDeadCount = 0;
    std::vector<std::string> _noMoveWarnings;
    // ---- Set-up, events and team tabs ----
public:

    // Adjusts the anchors of the layout's `customAnchors` for a display cut-out, when the user
    // asked for it. Runs at creation.
    void ChangeAnchors();
    // Empties the alive label (the flag is carried only).
    void SetGrayScaleAliveBtn(bool flagGray);
    // The team tab in team modes; in a running tutorial also hides the quick and remember group.
    void InitButtons(PlayMode mode);
    // Team modes: the slayer tag follows the own entry of the enemy list.
    void SetSlayer();
    // The team view or the navigator view, each tab greyed while the other is shown.
    void SetButtonTeamNavi(bool isTeamView);
    void OnClickTeamPlayers();
    void OnClickNavigator();
    void OnClickEmoji();
    void SetAlphaBasicPanel(float alpha);
    void SetAlphaInfoCommandPanel(float alpha);
    void SetAlphaSearchCollider(float alpha);
    void SetAlphaInventory(float alpha);
    void SetAlphaCharacterStatus(float alpha);
    void SetAlphaFieldCommand(float alpha);
    void SetAlphaCombatCommand(float alpha);
    // Scripted tutorials call these; the navigator has nothing to show for them.
    void SetAlphaNavigator(float) {}
    void SetAppearNavigator() {}
    void SetDisappearNavigator() {}

    // The anchor components that ChangeAnchors adjusts, set with the layout ("customAnchors").
    std::vector<engine::Ref<LobbyCustomAnchor>> customAnchors;
    bool hasCustomAnchors = false;
    std::vector<std::string> _customAnchorPaths;
    void ReadProperties(const engine::PropertyReader& read) override;

    [[nodiscard]] size_t p_subscriptionCount() const { return _subscriptions.size() + _debuffSubscriptions.size(); }
    [[nodiscard]] bool p_chatBound() const { return _chatBound; }
    [[nodiscard]] bool p_emojiBound() const { return _emojiBound; }
    [[nodiscard]] int32_t p_emojiClicks() const { return _emojiClicks; }

private:
    void BindInfoCommand();
    void BindCharacterStatus();
    void SubscribeDebuffHandlers();
    void SubscribeEvents();
    [[nodiscard]] engine::SceneObject* FindChild(std::string_view path) const;
    template <class T> [[nodiscard]] T* FindWidget(std::string_view path) const;
    static void SetAlpha(engine::SceneObject* object, float alpha);
    static void SetGrey(engine::SceneObject* object, bool grey);

    bool _chatBound = false;
    bool _emojiBound = false;
    int32_t _emojiClicks = 0;
    std::vector<engine::Subscription> _debuffSubscriptions;
    std::vector<engine::Subscription> _subscriptions;
    engine::Ref<engine::SceneObject> _infoCommand;
    engine::Ref<engine::SceneObject> _objLeftTime;
    engine::Ref<engine::ui::UILabel> _timeLeft;
    engine::Ref<engine::ui::UILabel> _lbCurrentPlace;
    engine::Ref<engine::SceneObject> _sirenIcon;
    engine::Ref<engine::ui::UILabel> _aliveCountLabel;
    engine::Ref<engine::SceneObject> _teamViewButton;
    engine::Ref<engine::SceneObject> _navigatorViewButton;
    engine::Ref<engine::SceneObject> _searchCollider;
    engine::Ref<engine::SceneObject> _teamScore;
    engine::Ref<engine::ui::UILabel> _teamDesc;
    engine::Ref<engine::SceneObject> _tagSlayer;
    engine::Ref<engine::SceneObject> _teamView;
    engine::Ref<engine::SceneObject> _navigatorView;
    engine::Ref<engine::SceneObject> _infoInventory;
    engine::Ref<engine::SceneObject> _infoStatus;
    engine::Ref<engine::SceneObject> _fieldCommand;
    engine::Ref<engine::SceneObject> _combatCommand;
    engine::Ref<engine::SceneObject> _quickAndRememberParent;

    // ---- Vitals, experience and clock ----
public:
    enum class MINIMAP_STATE : int32_t
    {
        Safe = 0,
        Warning = 1,
        Danger = 2,
    };
    static constexpr float gagePerTic = 0.025f;

    void OnUpdateCharacterHealth(float delta, float current, float max);
    void OnUpdateCharacterStamina(float delta, float current, float max);
    void SetStamina(float current, float max);
    void SetHealthBar(float value);
    void SetResultHealthBar(float value);
    void SetStaminaBar(float value);
    void SetResultStaminaBar(float value);
    void MoveHealthBar(float percent);
    void MoveStaminaBar(float percent);
    [[nodiscard]] static bool CheckEffect(float amount) { return amount >= 0.1f || amount <= -0.1f; }
    [[nodiscard]] static bool CheckStaminaEffect(float damage) { return damage < 0.0f || damage >= 8.0f; }
    void UpdateHealthBarTwinkle();
    void UpdateStaminaBarTwinkel();

    void OnUpdateCharacterLevelAndExp(int32_t level, float expPercent, bool isLevelUp);
    void SetLevel(int32_t level);
    void ShowCurrentLevel();
    // Queues one experience step; steps run one after another, one growth per fixed step.
    void SetExpPercent(float exp, bool isLevelUp);

    void UpdateBattleAbility(float offence, float defence);
    void SetTotalAtkValue(float value);
    void SetTotalDfnValue(float value);
    void SetTotalAtkValue(int32_t value);
    void SetTotalDfnValue(int32_t value);
    void RemoveStimulant();

    void UpdateEquipments(const Varnholt::Model::Equipments* equipments);
    void SetFamiliarity(QeE_WEAPON_TYPE weaponType, float familiarity);
    void SetMasteryExpProgress(float value, float maxValue);

    void UpdateCharacterStance(CharacterStance stance) { SetStance(stance); }
    // Writes the stance-change line to the action log and shows the stance's icon.
    void SetStance(CharacterStance stance);
    [[nodiscard]] static std::string GetStanceColor(float rate, bool isReverse);
    [[nodiscard]] static std::string GetStancePercentText(float rate);

    void SetProfile(int32_t skinType, bool animated);
    void PlayMotion(const std::string& clipName);
    void PlayTrigger(const std::string& triggerName);
    void SetStatus(Varnholt::Model::HealthStatus status);
    void InitFieldCharacter(const Varnholt::Model::FieldCharacter& fieldCharacter);
    void SetActiveStatusPanel(bool flagOn);
    void SetCurMapPlace(int32_t area);

    [[nodiscard]] int32_t GetTimer() const { return realLeftTime; }
    void SetTimer(const std::string& text);
    void SetMinimapState(int32_t leftTime);
    // Counts the clock down from leftTime by whole seconds ("StartFakeTimer"); hides the clock
    // group when it runs out.
    void ShowFakeTime(int32_t leftTime);
    void StopFakeTimer();
    engine::Routine StartFakeTimer();
    const engine::NamedCallTable* NamedCalls() const override;

    [[nodiscard]] float p_healthEffectBar() const { return _hpEffectValue; }
    [[nodiscard]] float p_healthResultBar() const { return _hpResultValue; }
    [[nodiscard]] float p_staminaEffectBar() const { return _stEffectValue; }
    [[nodiscard]] float p_staminaResultBar() const { return _stResultValue; }
    [[nodiscard]] bool p_healthEffectShown() const { return _hpEffectShown; }
    [[nodiscard]] bool p_staminaEffectShown() const { return _stEffectShown; }
    [[nodiscard]] engine::Color p_healthEffectColor() const { return _hpEffectColor; }
    [[nodiscard]] engine::Color p_staminaEffectColor() const { return _stEffectColor; }
    [[nodiscard]] bool p_healthTwinkle() const { return _hpTwinkle; }
    [[nodiscard]] bool p_staminaTwinkle() const { return _stTwinkle; }
    [[nodiscard]] const std::string& p_healthText() const { return _healthText; }
    [[nodiscard]] const std::string& p_staminaText() const { return _staminaText; }
    [[nodiscard]] int32_t p_bloodLevel() const { return _bloodLevel; }
    [[nodiscard]] int32_t p_characterLevel() const { return characterLevel; }
    [[nodiscard]] const std::string& p_levelText() const { return _levelText; }
    [[nodiscard]] float p_expBar() const { return _expValue; }
    [[nodiscard]] bool p_isPlayingExp() const { return isPlayingExp; }
    [[nodiscard]] int32_t p_totalAttack() const { return CharTotalAttack; }
    [[nodiscard]] int32_t p_totalDefense() const { return CharTotalDefense; }
    [[nodiscard]] const std::string& p_attackText() const { return _attackText; }
    [[nodiscard]] const std::string& p_defenseText() const { return _defenseText; }
    [[nodiscard]] float p_masteryBar() const { return _masteryValue; }
    [[nodiscard]] const std::string& p_masteryIcon() const { return _masteryIcon; }
    [[nodiscard]] const std::string& p_stanceIcon() const { return _stanceIcon; }
    [[nodiscard]] const std::string& p_timeText() const { return _timeText; }
    [[nodiscard]] const std::string& p_placeText() const { return _placeText; }
    [[nodiscard]] MINIMAP_STATE p_minimapState() const { return minimapState; }
    [[nodiscard]] int32_t p_fakeLeftTime() const { return fakeLeftTime; }
    [[nodiscard]] bool p_clockGroupShown() const;
    [[nodiscard]] Varnholt::Model::HealthStatus p_healthStatus() const { return _healthStatus; }
    [[nodiscard]] const std::string& p_lastMotion() const { return _lastMotion; }
    [[nodiscard]] const std::string& p_lastTrigger() const { return _lastTrigger; }
    [[nodiscard]] int32_t p_profileSkin() const { return _profileSkin; }

private:
    struct ExpStep
    {
        float exp = 0.0f;
        bool isLevelUp = false;
    };
    // Which bar a slide moves and toward which side.
    enum class SlideBar
    {
        HealthEffect,
        HealthResult,
        StaminaEffect,
        StaminaResult,
    };

    engine::Routine HealthChange(bool loss, float target);
    engine::Routine StaminaChange(bool loss, float target);
    engine::Routine Slide(SlideBar bar, float target);
    engine::Routine PlayExpAnimations();
    engine::Routine PlayExpStep(ExpStep step);
    void ShowExp(float value);
    void ShowVitalText(engine::ui::UILabel* label, std::string& text, float current, float max);

    float CurrentHealthPoint = 0.0f;
    float totalMaxHealthPoint = 0.0f;
    float hpPercent = 0.0f;
    float beforeHealthPoint = 0.0f;
    bool isChangeHp = false;
    bool HpBarMovingNow = false;
    float HpBarCurrent = 0.0f;
    float TempHpCurrent = 0.0f;
    float CurrentStaminaPoint = 0.0f;
    float MaxStaminaPoint = 0.0f;
    float fStaminaPercent = 0.0f;
    float beforeStaminaPoint = 0.0f;
    bool isChangeST = false;
    bool StBarMovingNow = false;
    float StBarCurrent = 0.0f;
    float TempStCurrent = 0.0f;
    int32_t characterLevel = 1;
    std::vector<ExpStep> expAnimations;
    bool isPlayingExp = false;
    int32_t CharTotalAttack = 0;
    int32_t CharTotalDefense = 0;
    int32_t realLeftTime = 0;
    int32_t fakeLeftTime = 0;
    MINIMAP_STATE minimapState = MINIMAP_STATE::Danger;

    float _stEffectValue = 0.0f;
    float _stResultValue = 0.0f;
    bool _hpEffectShown = false;
    bool _stEffectShown = false;
    engine::Color _hpEffectColor;
    engine::Color _stEffectColor;
    bool _hpTwinkle = false;
    bool _stTwinkle = false;
    std::string _healthText;
    std::string _staminaText;
    int32_t _bloodLevel = 0;
    std::string _levelText = "?";
    float _expValue = 0.0f;
    std::string _attackText;
    std::string _defenseText;
    float _masteryValue = 0.0f;
    std::string _masteryIcon;
    std::string _stanceIcon;
    std::string _timeText;
    std::string _placeText;
    Varnholt::Model::HealthStatus _healthStatus = Varnholt::Model::HealthStatus::NONE;
    std::string _lastMotion;
    std::string _lastTrigger;
    int32_t _profileSkin = 0;

    engine::Ref<engine::ui::UILabel> _lbLevel;
    engine::Ref<engine::ui::UIProgressBar> _expProgress;
    engine::Ref<engine::ui::UILabel> _lbAttackValue;
    engine::Ref<engine::ui::UILabel> _lbDefenseValue;
    engine::Ref<engine::ui::UISprite> _sprMasteryType;
    engine::Ref<MasteryUI> _masteryUI;
    engine::Ref<engine::ui::UIProgressBar> _masteryExpProgress;
    engine::Ref<engine::ui::UIProgressBar> _healthProgress;
    engine::Ref<engine::ui::UISprite> _sprHealthBar;
    engine::Ref<engine::ui::UILabel> _lbHealthValue;
    engine::Ref<engine::ui::UIProgressBar> _healthResultProgress;
    engine::Ref<engine::TweenColor> _healthTwinkleTween;
    engine::Ref<engine::ui::UIProgressBar> _staminaProgress;
    engine::Ref<engine::ui::UISprite> _sprStaminaBar;
    engine::Ref<engine::ui::UILabel> _lbStaminaValue;
    engine::Ref<engine::ui::UIProgressBar> _staminaResultProgress;
    engine::Ref<engine::TweenColor> _staminaTwinkleTween;
    engine::Ref<SkinRenderer> _myCharacter;
    engine::Ref<engine::ui::UISprite> _sprStanceIcon;
};
