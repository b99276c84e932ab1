#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/MatchEnums.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"

#include <cstdint>
#include <functional>

namespace engine
{
class Animator;
class ParticleSystem;
} // namespace engine
namespace engine::ui
{
class UILabel;
class UISprite;
class UISpriteAnimation;
} // namespace engine::ui
class ExpEffect;
class FindItemEffect;
class Ingame_Monologue;
class LanternFX_PlayControl;
class ParticleScaleManager;
class RestrictionAlertControl;

// The match screen's short feedback effects on the player's own view: kill count, assist, the
// enemy-found banner, hit flashes, the trap, exhaustion, level-up, rest marks, the experience coin,
// the item-found sparkle, stance marks, eating particles, the search lantern and the
// restricted-area alert. It decides nothing: callers play one effect per thing that happened.
//
// The parts are found by name when the panel wakes, under the panel or under its second layer
// "HighDepth" (drawn above the HUD); an effect whose part is missing keeps its timings and its
// callbacks but shows nothing. Timed effects are routines of the panel. Every effect plays
// whatever the player's effect setting says; SetMuteSound silences only this panel's own sounds
// (exhaustion, trap, level-up, rest and stance). Main thread only.
class EffectManager : public Ingame_Panel<EffectManager>
{
public:
    static constexpr const char* kHighDepthName = "HighDepth";
    static constexpr const char* kBasicLantern = "Basic_Lantern";

    // Sets `_muteSound`: while true, the sounds marked muteable are silent.
    void SetMuteSound(bool active) { _muteSound = active; }
    [[nodiscard]] bool p_muteSound() const { return _muteSound; }
    // Plays the sound effect unless muted.
    void PlaySound(QeE_SOUND_FX_TYPE type);

    [[nodiscard]] engine::SceneObject* p_highDepth() const { return HighDepthTransform.Get(); }

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void _Awake() override;
    void _OnDestroy() override;
    // The second layer shows again: closing hid it, and the static panels reopen after a restart
    // of the HUD.
    void OnOpen() override;
    void OnClose() override;

private:
    template <class T> engine::Ref<T> FindPart(std::string_view name) const;
    [[nodiscard]] engine::SceneObject* FindObject(std::string_view name) const;

    engine::Ref<engine::SceneObject> HighDepthTransform;
    bool _muteSound = false;

    // ---- Kill, assist and the enemy-found banner ----
public:
    static constexpr float kAppearX = 1120.0f;
    static constexpr float kAppearInSeconds = 0.15f;
    static constexpr float kAppearDriftSeconds = 0.7f;
    static constexpr float kAppearDriftX = 20.0f;

    // Shows the kill object with the count (two digits from 10, none for an animal or in a
    // tutorial) and announces 1 to 9 kills.
    void OnStartKillEffect(int32_t killCount, bool isMonster);
    // Hides the kill object; the kill animation's end calls it.
    void ActiveFalseKillEffect();
    // The assist mark (the player helped a team-mate's kill); no sound.
    void ShowAssist();
    // The enemy-found banner, or the surprise-attack banner; a running one starts again.
    void OnStartBattleAppear(bool flagSurprize);

    [[nodiscard]] int32_t p_assistCount() const { return _assistCount; }
    [[nodiscard]] bool p_battleAppearPlaying() const { return _battleAppear.IsRunning(); }
    // The kill effects and enemy banners started, and what the last of each showed.
    [[nodiscard]] int32_t p_killEffectCount() const { return _killEffectCount; }
    [[nodiscard]] int32_t p_lastKillCount() const { return _lastKillCount; }
    [[nodiscard]] bool p_lastKillMonster() const { return _lastKillMonster; }
    [[nodiscard]] int32_t p_battleAppearCount() const { return _battleAppearCount; }
    [[nodiscard]] bool p_lastBattleAppearSurprise() const { return _lastBattleAppearSurprise; }

private:
    engine::Routine IeBattleApear();
    engine::Routine IeBattleSurprize();

    engine::Ref<engine::SceneObject> KillObject;
    engine::Ref<engine::Animator> killAnimator;
    engine::Ref<engine::ui::UISprite> iconKillCount1;
    engine::Ref<engine::ui::UISprite> iconKillCount10;
    engine::Ref<engine::Animator> assistAnimator;
    engine::Ref<engine::ui::UILabel> BattleAppearTextSprite;
    engine::Ref<engine::ui::UISprite> BattleAppearBGSprite;
    engine::Routine _battleAppear;
    int32_t _assistCount = 0;
    int32_t _killEffectCount = 0;
    int32_t _lastKillCount = 0;
    bool _lastKillMonster = false;
    int32_t _battleAppearCount = 0;
    bool _lastBattleAppearSurprise = false;

    // ---- Hits and the trap ----
public:
    static constexpr float kTrapEffectDuration = 1.55f;

    // The full-view flash: `flagAttack` when the player is hit, else the player's own hit. A new
    // flash starts beside a running one. Nothing without the hit object.
    void OnStartHitEffect(bool flagAttack);
    // A long flash that shakes for `_Time` seconds, then fades over 3 s.
    void OnStartHitEffect_Loop(float _Time);
    // The trap sequence for that damage (kTrapEffectDuration); `callback` runs once at its end.
    // A trap started while one plays first gives the earlier one's callback its due.
    void OnStartTrapEffect(int32_t Damage, std::function<void()> callback);
    // The trap is shown (its object, or the sequence when the layout has no trap object).
    [[nodiscard]] bool IsPlayingTrap() const;

    [[nodiscard]] int32_t p_trapDamage() const { return _trapDamage; }
    [[nodiscard]] int32_t p_trapEffectCount() const { return _trapEffectCount; }
    [[nodiscard]] int32_t p_hitEffectCount() const { return _hitEffectCount; }
    [[nodiscard]] bool p_lastHitAttacked() const { return _lastHitAttacked; }

private:
    engine::Routine IeHitEffect(bool flagAttack);
    engine::Routine IeHitEffect_Loop(float time);
    engine::Routine ShowTrapEffect(int32_t damage);
    void FinishTrap();
    void ShowHitFlash(float scale, float toScale, double scaleSeconds, double fadeInSeconds);

    engine::Ref<engine::SceneObject> Attack_Trap;
    engine::Ref<engine::SceneObject> HitObj;
    engine::Ref<engine::ui::UISprite> HitSprite;
    engine::Routine _trapEffect;
    std::function<void()> _trapCallback;
    bool _trapShown = false;
    int32_t _trapDamage = 0;
    int32_t _trapEffectCount = 0;
    int32_t _hitEffectCount = 0;
    bool _lastHitAttacked = false;

    // ---- Vitals: exhaustion, level-up, rest, eating and stance ----
public:
    static constexpr float kLevelUpFadeAt = 0.8f;
    static constexpr float kLevelUpFadeSeconds = 1.0f;

    // The exhaustion animation, sound and mark.
    void OnStartExhaust();
    // The level-up mark, restarted on every call.
    void OnStartLevelUp();
    // Each whole second of a health (stamina) cure: plays its sound, then shows (`changed`) or
    // hides the health (stamina) rest mark when its visibility differs.
    void OnStartSetRestHp(bool changed);
    void OnStartSetRestSt(bool changed);
    // Hides both rest marks.
    void StopRestEffect();
    // The eating (health) and drinking (stamina) particles, restarted; the caller plays the sound.
    void PlayEatHP();
    void PlayEatSt();
    void SetPointBeforeChangeStance(float _PrePoint_Atk, float _PrePoint_Dfn);
    // The stance marks: the twinkle, and each arrow up or down as the point rose or fell since
    // SetPointBeforeChangeStance.
    void OnStartStanceEffect(float _CurPoint_Atk, float _CurPont_Dfn);
    void SetAttackArrow(bool isAtkUp);
    void SetDefenseArrow(bool isDfnUp);
    // The weapon's hit sound and particle ("particle_trans"), when the layout has the particles.
    void OnStartAttackEffect(QeE_WEAPON_TYPE type, bool useSilencer);
    // Ends the attack particles; counted, as the HUD asks for it at its start.
    void StopAttackEffect();
    [[nodiscard]] ParticleScaleManager* p_particleScaleManager() const { return particleScaleManager.Get(); }

    [[nodiscard]] int32_t p_exhaustCount() const { return _exhaustCount; }
    [[nodiscard]] bool p_restHpShown() const { return _restHpShown; }
    [[nodiscard]] bool p_restStShown() const { return _restStShown; }
    // The per-second steps played (one sound each).
    [[nodiscard]] int32_t p_restHpSteps() const { return _restHpSteps; }
    [[nodiscard]] int32_t p_restStSteps() const { return _restStSteps; }
    [[nodiscard]] int32_t p_eatHpCount() const { return _eatHpCount; }
    [[nodiscard]] int32_t p_eatStCount() const { return _eatStCount; }
    [[nodiscard]] int32_t p_levelUpCount() const { return _levelUpCount; }
    [[nodiscard]] int32_t p_stopAttackEffectCount() const { return _stopAttackEffectCount; }
    [[nodiscard]] bool p_levelUpPlaying() const { return _levelUp.IsRunning(); }

private:
    engine::Routine ShowLevelUp();
    void SetRestMark(engine::SceneObject* mark, bool& shown, bool changed);
    static void RestartParticle(engine::ParticleSystem* particle);
    static void ShowArrow(engine::SceneObject* arrow, bool up);

    engine::Ref<ParticleScaleManager> particleScaleManager;
    engine::Ref<engine::SceneObject> Exhaust;
    engine::Ref<engine::SceneObject> Levelup;
    engine::Ref<engine::SceneObject> RestHp;
    engine::Ref<engine::SceneObject> RestSt;
    engine::Ref<engine::ParticleSystem> eatHp;
    engine::Ref<engine::ParticleSystem> eatSt;
    engine::Ref<engine::SceneObject> Twinkle;
    engine::Ref<engine::SceneObject> AttackArrow;
    engine::Ref<engine::SceneObject> DefenseArrow;
    engine::Routine _levelUp;
    float PrePoint_Atk = 0.0f;
    float PrePoint_Dfn = 0.0f;
    int32_t _exhaustCount = 0;
    bool _restHpShown = false;
    bool _restStShown = false;
    int32_t _restHpSteps = 0;
    int32_t _restStSteps = 0;
    int32_t _eatHpCount = 0;
    int32_t _eatStCount = 0;
    int32_t _levelUpCount = 0;
    int32_t _stopAttackEffectCount = 0;

    // ---- Search: experience, found items, the lantern ----
public:
    static constexpr float kExpCoinSeconds = 1.5f;

    // The experience coin, stopped kExpCoinSeconds later (a second coin replays it at once; the
    // first call's stop still ends it).
    void OnStartGetExpEffect();
    // The found-item sparkle of an item grade.
    void OnStartFindItem(ItemGrade bType);
    // Loads the player's lantern (or the basic one) into the second layer, stopped.
    void InitLantern();
    void PlayLantern(float lanternTimeScale);
    void StopLantern();
    // Hides the level-up, the coin, the trap, both rest marks, and stops the lantern.
    void StopEffect();

    [[nodiscard]] LanternFX_PlayControl* p_lantern() const;
    [[nodiscard]] bool p_lanternOn() const;
    [[nodiscard]] int32_t p_expEffectCount() const { return _expEffectCount; }
    [[nodiscard]] int32_t p_findItemCount() const { return _findItemCount; }
    [[nodiscard]] int32_t p_lastFoundGrade() const { return _lastFoundGrade; }
    [[nodiscard]] int32_t p_stopEffectCount() const { return _stopEffectCount; }

private:
    engine::Routine StopCoinLater();

    engine::Ref<ExpEffect> GoCoin;
    engine::Ref<FindItemEffect> FindItem;
    engine::Ref<LanternFX_PlayControl> lantern;
    int32_t _expEffectCount = 0;
    int32_t _findItemCount = 0;
    int32_t _lastFoundGrade = 0;
    int32_t _stopEffectCount = 0;

    // ---- The monologue ----
public:
    // The character's monologue in the effect layer: the Ingame_Monologue on this object or below
    // it, found on first use (and again once that one is gone); null when the layout has none.
    [[nodiscard]] Ingame_Monologue* mono();

private:
    engine::Ref<Ingame_Monologue> _mono;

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

private:
    bool _restrictionAlertOn = false;
    bool _restrictionAlertForever = false;
    int32_t _restrictionAlertCalls = 0;
    engine::Ref<RestrictionAlertControl> _restrictionAlert;
};
