#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>

class DamageNumber;

// The two damage numbers of the fight stage: "Attack", the damage the player deals, and "Hit",
// the damage the player takes (the DamageNumber children of those names). Each value starts a
// show of its number that restarts on the next value:
//
//   0 s     shown; fades in over kFadeInSeconds while the label scales from 200 % (dealt) or
//           10 % (taken) to 100 %
//   0.05 s  shakes for kShakeSeconds
//   2 s     fades out over kFadeOutSeconds
//   3 s     hidden
//
// While not visible nothing shows. Found in the scene; main thread only.
class DamageEffect : public SceneObjectInstance<DamageEffect>
{
public:
    static constexpr float kFadeInSeconds = 0.05f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kFadeOutAt = 2.0f;
    static constexpr float kFadeOutSeconds = 1.0f;
    static constexpr float kHideAt = 3.0f;
    static constexpr float kAttackFromPercent = 200.0f;
    static constexpr float kHitFromPercent = 10.0f;

    engine::Ref<DamageNumber> Attack;
    engine::Ref<DamageNumber> Hit;
    bool isVisible = true;

    void SetAttackDamage(int32_t nDam, bool _Crit, bool _hitSuccess);
    void SetHitDamage(int32_t nDam, bool _Crit, bool _hitSuccess);
    // Off: later damages show nothing and the shown numbers go.
    void SetVisible(bool visible);
    // When visible, hides both numbers.
    void Clear();
    // For trying the display out: a damage taken from -10 to 119, critical one time in five.
    void OnStartRandomHit();

    [[nodiscard]] bool p_attackShowing() const { return attackCoroutine.IsRunning(); }
    [[nodiscard]] bool p_hitShowing() const { return hitCouroutine.IsRunning(); }

protected:
    void Awake() override;

private:
    void Show(DamageNumber* number, engine::Routine& running, int32_t nDam, bool _Crit, bool _hitSuccess, bool isHit);
    engine::Routine ShowNumber(engine::Ref<DamageNumber> number, bool _Crit, bool _hitSuccess, float fromPercent);
    void HideNumbers();

    engine::Routine attackCoroutine;
    engine::Routine hitCouroutine;
};
