#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <functional>

class Ingame_Monologue;
class RestrictionAlertControl;

// The match screen's effects. This form counts the exhaustion effects it was asked to play.
class EffectManager : public Ingame_Panel<EffectManager>
{
protected:
    void _Awake() override { SetOption(PanelOptions::Static); }

public:
    // The exhaustion animation, sound and overlay.
    void OnStartExhaust() { ++_exhaustCount; }
    [[nodiscard]] int32_t p_exhaustCount() const { return _exhaustCount; }

private:
    int32_t _exhaustCount = 0;

    // ---- Search: trap, experience, found items and the lantern ----
public:
    // Plays the trap effect for that damage; the callback runs when it ends (kTrapEffectDuration
    // of game time later).
    static constexpr float kTrapEffectDuration = 1.5f;
    void OnStartTrapEffect(int32_t damage, std::function<void()> onEnd);
    [[nodiscard]] bool IsPlayingTrap() const { return _trapEffect.IsRunning(); }
    void OnStartGetExpEffect() { ++_expEffectCount; }
    // The found-item effect of an item grade.
    void OnStartFindItem(int32_t itemGrade)
    {
        _lastFoundGrade = itemGrade;
        ++_findItemCount;
    }
    void PlayLantern(float timeScale)
    {
        _lanternOn = true;
        _lanternTimeScale = timeScale;
    }
    void StopLantern() { _lanternOn = false; }
    // Hides the level-up, trap and rest effects and the lantern.
    void StopEffect();

    [[nodiscard]] int32_t p_trapDamage() const { return _trapDamage; }
    [[nodiscard]] int32_t p_trapEffectCount() const { return _trapEffectCount; }
    [[nodiscard]] int32_t p_expEffectCount() const { return _expEffectCount; }
    [[nodiscard]] int32_t p_findItemCount() const { return _findItemCount; }
    [[nodiscard]] int32_t p_lastFoundGrade() const { return _lastFoundGrade; }
    [[nodiscard]] bool p_lanternOn() const { return _lanternOn; }
    [[nodiscard]] float p_lanternTimeScale() const { return _lanternTimeScale; }
    [[nodiscard]] int32_t p_stopEffectCount() const { return _stopEffectCount; }

private:
    engine::Routine TrapEffect(std::function<void()> onEnd);

    engine::Routine _trapEffect;
    int32_t _trapDamage = 0;
    int32_t _trapEffectCount = 0;
    int32_t _expEffectCount = 0;
    int32_t _findItemCount = 0;
    int32_t _lastFoundGrade = 0;
    bool _lanternOn = false;
    float _lanternTimeScale = 1.0f;
    int32_t _stopEffectCount = 0;
    // ---- Rest ----
public:
    // Each whole second of a health (stamina) cure: plays its sound, then shows (`changed`) or
    // hides the health (stamina) rest mark.
    void OnStartSetRestHp(bool changed);
    void OnStartSetRestSt(bool changed);
    // Hides both rest marks.
    void StopRestEffect();

    [[nodiscard]] bool p_restHpShown() const { return _restHpShown; }
    [[nodiscard]] bool p_restStShown() const { return _restStShown; }
    // The per-second steps played (one sound each).
    [[nodiscard]] int32_t p_restHpSteps() const { return _restHpSteps; }
    [[nodiscard]] int32_t p_restStSteps() const { return _restStSteps; }

private:
    bool _restHpShown = false;
    bool _restStShown = false;
    int32_t _restHpSteps = 0;
    int32_t _restStSteps = 0;

    // ---- The monologue ----
public:
    // The character's monologue in the effect layer: the Ingame_Monologue on this object or below
    // it, found on first use (and again once that one is gone); null when the layout has none.
    [[nodiscard]] Ingame_Monologue* mono();

private:
    engine::Ref<Ingame_Monologue> _mono;

    // ---- Team modes ----
public:
    // The assist effect (the player helped a team-mate's kill).
    void ShowAssist() { ++_assistCount; }
    [[nodiscard]] int32_t p_assistCount() const { return _assistCount; }

private:
    int32_t _assistCount = 0;

    // ---- Area: the restricted-area alert ----
public:
    // Starts (isOn) or stops the alert that the player's area is about to be restricted: the
    // banner (RestrictionAlertControl below this object) flickers or stops, and the siren object
    // "Siren" shows or hides with it. `forever` when the area will stay restricted for good.
    void SetRestrictionAlert(bool isOn, bool forever);
    // The banner, found on first use (and again once that one is gone); null without one.
    [[nodiscard]] RestrictionAlertControl* restrictionAlert();
    [[nodiscard]] bool p_restrictionAlertOn() const { return _restrictionAlertOn; }
    [[nodiscard]] bool p_restrictionAlertForever() const { return _restrictionAlertForever; }
    [[nodiscard]] int32_t p_restrictionAlertCalls() const { return _restrictionAlertCalls; }
    // Flashes the hit effect; `attacked` when the player was hit by someone (a trap counts).
    void OnStartHitEffect(bool attacked)
    {
        ++_hitEffectCount;
        _lastHitAttacked = attacked;
    }
    [[nodiscard]] int32_t p_hitEffectCount() const { return _hitEffectCount; }
    [[nodiscard]] bool p_lastHitAttacked() const { return _lastHitAttacked; }

private:
    int32_t _hitEffectCount = 0;
    bool _lastHitAttacked = false;
    bool _restrictionAlertOn = false;
    bool _restrictionAlertForever = false;
    int32_t _restrictionAlertCalls = 0;
    engine::Ref<RestrictionAlertControl> _restrictionAlert;

    // ---- Vitals: eating, level-up and the fight's overlay ----
public:
    // The eating effects of a food (health) or a drink (stamina).
    void PlayEatHP() { ++_eatHpCount; }
    void PlayEatSt() { ++_eatStCount; }
    // The level-up effect over the character status.
    void OnStartLevelUp() { ++_levelUpCount; }
    // Hides the fight's attack overlay.
    void StopAttackEffect() { ++_stopAttackEffectCount; }
    [[nodiscard]] int32_t p_eatHpCount() const { return _eatHpCount; }
    [[nodiscard]] int32_t p_eatStCount() const { return _eatStCount; }
    [[nodiscard]] int32_t p_levelUpCount() const { return _levelUpCount; }
    [[nodiscard]] int32_t p_stopAttackEffectCount() const { return _stopAttackEffectCount; }

private:
    int32_t _eatHpCount = 0;
    int32_t _eatStCount = 0;
    int32_t _levelUpCount = 0;
    int32_t _stopAttackEffectCount = 0;
};
