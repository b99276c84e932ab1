#pragma once

#include "engine/runtime/Routine.h"
#include "match/presentation/AttackResultAttributes.h"
#include "match/hud/Ingame_Panel.h"
#include "match/state/BattleUserInfo.h"
#include "model/records/FieldCharacter.h"
#include "model/records/FightInfo.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The fight view. The server has decided the fight; this shows it: the enemy banner and the
// HUD's fight buttons, the opponent on the stage, the two strikes in the order the server lists
// them (the player's strike 0.73 s, the enemy's 1 s, with their pauses), the action-log lines
// about the player, the enemy card's damage preview, the kill effect, wounds and weapon damage,
// then the slide-out (0.25 s) and EndBattle, which puts the match back to Idle and releases the
// death and win notices held meanwhile; a kill opens the corpse panel after it. All of it runs on
// game time.
//
// Each fight owns its routines. A forced end or a cancel stops them before its own slide-out; a
// new fight over a view still open first runs that view's pending steps (its wounds and weapon
// damage when not applied yet, EndBattle), so no fight's end is lost and none runs twice.
//
// Held notices: while the match is in Battle, a surprise attack holds them for its whole view,
// any other fight while its strikes play (Fighting). Main thread only.
class BattleManager : public Ingame_Panel<BattleManager>
{
public:
    // Attack and Attacked are never entered.
    enum class Sequence : int32_t
    {
        None = 0,
        Encounter = 1,
        Fighting = 2,
        Attack = 3,
        Attacked = 4,
        PostProcess = 5,
    };

    using AttackResultAttributes = ::AttackResultAttributes;

    static constexpr float kMyStrikeSeconds = 0.73f;
    static constexpr float kEnemyStrikeSeconds = 1.0f;
    static constexpr float kStrikePause = 0.15f;
    static constexpr float kEnemyStrikeTail = 0.1f;
    static constexpr float kSlideOutSeconds = 0.25f;

    using FightList = std::optional<std::vector<Varnholt::Model::FightInfo>>;
    using ItemList = std::optional<std::vector<Varnholt::Model::FieldItem>>;

    // One strike the view played, with the game time it started at.
    struct PlayedStrike
    {
        AttackResultAttributes attributes;
        double startedAt = 0.0;
    };

    [[nodiscard]] Sequence GetSequence() const { return _sequence; }
    // True from the encounter until EndBattle, the slide-out included.
    [[nodiscard]] bool IsBattle() const { return _sequence != Sequence::None; }
    [[nodiscard]] BattleMode GetBattleMode() const { return _battleMode; }
    [[nodiscard]] const std::optional<BattleUserInfo>& p_enemyInfo() const { return _enemyInfo; }

    // Replaces the opponent (the attack reply rebuilds it just before StartBattle).
    void UpdateEnemy(const BattleUserInfo& enemy);
    // Opens the view from a search result: with the enemy's line (a surprise attack) the strikes
    // play at once, otherwise the view waits at Encounter for the player's attack reply.
    void Encounter(const FightList& fightInfoList, const Varnholt::Model::FightInfo* myFightResult,
                   const Varnholt::Model::FightInfo* enemyFightResult, const ItemList& items,
                   const BattleUserInfo& enemy);
    // Plays the strikes of a fight. The lines point into `fightInfoList` (their order there says
    // who strikes first) or are null; they are copied. The weapon type is not used: each strike
    // shows the attacker's weapon. Without an open view, or over one whose strikes have already
    // played, it opens a view of its own.
    void StartBattle(const FightList& fightInfoList, const Varnholt::Model::FightInfo* myFightResult,
                     const Varnholt::Model::FightInfo* enemyFightResult, const ItemList& items,
                     QeE_WEAPON_TYPE weaponType);
    // Opens the view for another player's attack that the player answered and plays it at once;
    // it writes no action-log lines (the notification's handler writes them).
    void Counter(const FightList& fightInfoList, const Varnholt::Model::FightInfo* myFightResult,
                 const Varnholt::Model::FightInfo* enemyFightResult, const ItemList& items,
                 const BattleUserInfo& enemy);
    // Ends the view: a fight whose strikes had not finished applies the player's wounds and weapon
    // damage first; the stage slides out and EndBattle follows. Nothing without a view, or while
    // a forced end's slide-out already runs.
    void ForceEndBattle();
    // Ends a view still at Encounter through the slide-out (no strikes, no effects); nothing at
    // any other step.
    void CancelEncounterSequence();

    // Puts the view at a step without playing anything (the scripted fights): Fighting when
    // `holdsNotifications`, else Encounter; false ends it as EndBattle does.
    void SetBattle(bool running, bool holdsNotifications);

    // What the view showed, for the panels that follow it and for tests.
    [[nodiscard]] int32_t p_forceEndCount() const { return _forceEndCount; }
    [[nodiscard]] int32_t p_endCount() const { return _endCount; }
    [[nodiscard]] int32_t p_strikeCount() const { return static_cast<int32_t>(_playedStrikes.size()); }
    [[nodiscard]] const std::vector<PlayedStrike>& p_playedStrikes() const { return _playedStrikes; }
    // The combat skill the player's last strike used; 0 for none.
    [[nodiscard]] int32_t p_lastCombatSkill() const { return _lastCombatSkill; }
    // The items of the last corpse the view opened; none before the first.
    [[nodiscard]] const ItemList& p_corpseItems() const { return _corpseItems; }
    [[nodiscard]] int32_t p_corpseCount() const { return _corpseCount; }

private:
    // One fight view: its lines, its opponent and the routines that play it.
    struct Fight
    {
        BattleMode mode = BattleMode::NormalAttack;
        std::optional<BattleUserInfo> enemy;
        std::optional<Varnholt::Model::FightInfo> savedMyResult;
        std::optional<Varnholt::Model::FightInfo> savedEnemyResult;
        FightList fightInfoList;
        ItemList items;
        bool effectsApplied = false;
        // A forced end or a cancel is sliding the stage out.
        bool closing = false;
        bool ended = false;
        engine::Routine sequence;
        engine::Routine strike;
        engine::Routine slideOut;
    };
    using FightRef = std::shared_ptr<Fight>;
    using FightWeak = std::weak_ptr<Fight>;

    // A fresh fight becomes the current one, after the open one's pending steps.
    void OpenFight(BattleMode mode);
    // The open fight's pending steps, at once: its wounds and weapon damage when not applied yet,
    // then EndBattle. Nothing without an open fight.
    void FinishOpenFight();
    void StopRoutines(Fight& fight);
    void SaveLines(Fight& fight, const FightList& fightInfoList, const Varnholt::Model::FightInfo* myFightResult,
                   const Varnholt::Model::FightInfo* enemyFightResult, const ItemList& items);
    void PrepareBattle();
    // The opponent comes onto the stage.
    void ShowOpponent();
    engine::Routine BattleSequence(FightWeak fight, bool myFirst, bool myUsesSkill);
    // Starts one strike as the fight's current one; an empty handle when the fight is gone.
    engine::Routine StartStrike(const FightWeak& fight, const AttackResultAttributes& attributes);
    // One strike: nothing when it is not shown; else the stage's motion, the kill effect after the
    // player's killing strike, then one frame.
    engine::Routine Strike(FightWeak fight, AttackResultAttributes attributes);
    engine::Routine PlayStrike(const AttackResultAttributes& attributes);
    // The stage leaves; `callback` runs once it is hidden. The routine is the fight's to stop.
    engine::Routine SlideOut(std::function<void()> callback);
    engine::Routine SlideOutRoutine(std::function<void()> callback);
    // The slide-out of a forced end or a cancel: EndBattle once the stage is hidden.
    engine::Routine SlideOutThenEnd(const FightRef& fight);
    // The end of a sequence that ran its course: EndBattle, then the corpse of a kill.
    void FinishSequence(const FightRef& fight);
    // Wounds and weapon damage of the player's own line; once per fight.
    void CheckAdditionalEffect(Fight& fight);
    void ShowCorpseItems(const Fight& fight);
    void EndBattle(const FightRef& fight);

    Sequence _sequence = Sequence::None;
    BattleMode _battleMode = BattleMode::NormalAttack;
    std::optional<BattleUserInfo> _enemyInfo;
    FightRef _fight;
    int32_t _forceEndCount = 0;
    int32_t _endCount = 0;
    int32_t _lastCombatSkill = 0;
    int32_t _corpseCount = 0;
    std::vector<PlayedStrike> _playedStrikes;
    ItemList _corpseItems;
};
