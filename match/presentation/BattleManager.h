#pragma once

#include "engine/runtime/Routine.h"
#include "match/presentation/AttackResultAttributes.h"
#include "match/hud/Ingame_Panel.h"
#include "match/state/BattleUserInfo.h"
#include "model/records/FieldCharacter.h"
#include "model/records/FightInfo.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <optional>
#include <vector>

// The fight view. The server has decided the fight; this shows it: the opponent comes in, the two
// strikes play in the order the server lists them (the player's strike 0.73 s, the enemy's 1 s,
// with their pauses), the action log gets the lines about the player, wounds and weapon damage
// are applied, and the view slides out (0.25 s) and ends through EndBattle, which puts the match
// back to Idle and releases the death and win notices held meanwhile. All of it runs on game time.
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
    // shows the attacker's weapon.
    void StartBattle(const FightList& fightInfoList, const Varnholt::Model::FightInfo* myFightResult,
                     const Varnholt::Model::FightInfo* enemyFightResult, const ItemList& items,
                     QeE_WEAPON_TYPE weaponType);
    // Opens the view for another player's attack that the player answered and plays it at once;
    // it writes no action-log lines (the notification's handler writes them).
    void Counter(const FightList& fightInfoList, const Varnholt::Model::FightInfo* myFightResult,
                 const Varnholt::Model::FightInfo* enemyFightResult, const ItemList& items,
                 const BattleUserInfo& enemy);
    // Ends the view at once: a fight whose strikes had not finished applies the player's wounds
    // and weapon damage first. Nothing without a view.
    void ForceEndBattle();
    // Ends a view still at Encounter (no strikes, no effects); nothing at any other step.
    void CancelEncounterSequence();

    // Puts the view at a step without playing anything (the scripted fights): Fighting when
    // `holdsNotifications`, else Encounter; false ends it as EndBattle does.
    void SetBattle(bool running, bool holdsNotifications);

    // What the view showed, for the panels that follow it and for tests.
    [[nodiscard]] int32_t p_forceEndCount() const { return _forceEndCount; }
    [[nodiscard]] int32_t p_endCount() const { return _endCount; }
    [[nodiscard]] int32_t p_strikeCount() const { return _strikeCount; }
    // The combat skill the player's last strike used; 0 for none.
    [[nodiscard]] int32_t p_lastCombatSkill() const { return _lastCombatSkill; }
    // The items of the opponent the player killed in the last fight; none when the fight killed
    // nobody or came without items.
    [[nodiscard]] const ItemList& p_corpseItems() const { return _corpseItems; }

private:
    void SaveLines(const FightList& fightInfoList, const Varnholt::Model::FightInfo* myFightResult,
                   const Varnholt::Model::FightInfo* enemyFightResult, const ItemList& items);
    void PrepareBattle();
    engine::Routine BattleSequence(bool myFirst, bool myUsesSkill);
    // Wounds and weapon damage of the player's own line; once per fight.
    void CheckAdditionalEffect();
    void EndBattle();

    Sequence _sequence = Sequence::None;
    BattleMode _battleMode = BattleMode::NormalAttack;
    std::optional<BattleUserInfo> _enemyInfo;
    std::optional<Varnholt::Model::FightInfo> savedMyResult;
    std::optional<Varnholt::Model::FightInfo> savedEnemyResult;
    FightList _fightInfoList;
    ItemList _items;
    bool _effectsApplied = false;
    engine::Routine _routine;
    int32_t _forceEndCount = 0;
    int32_t _endCount = 0;
    int32_t _strikeCount = 0;
    int32_t _lastCombatSkill = 0;
    ItemList _corpseItems;
};
