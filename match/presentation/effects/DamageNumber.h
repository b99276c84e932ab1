#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One damage number of the fight stage with its marks, bound by name below its object: the label
// "Label", the marks "Critical" and "Miss", and the optional backing picture "Sprite" and guard
// mark "Guard". A number taken by the player shows negated. The fades, scales and shakes are
// one-shot tweens; DamageEffect runs them in order. Main thread only.
class DamageNumber : public engine::Component
{
public:
    engine::Ref<engine::ui::UILabel> damageLabel;
    engine::Ref<engine::ui::UISprite> critical;
    engine::Ref<engine::ui::UISprite> miss;
    engine::Ref<engine::ui::UISprite> damageSprite;
    engine::Ref<engine::ui::UISprite> guard;

    // A guarded strike (hitSuccess false) shows the number with the guard mark, and changes
    // nothing without one; a damage below 1 is a miss; otherwise the number, critical or not.
    void SetDamage(int32_t nDam, bool isCritical, bool isHit, bool hitSuccess);
    // Fades the label and the marks that belong to this strike in (0 to 1) or out (1 to 0).
    void SetFadeAlpha(bool _Crit, bool fadeIn, float fadeTime, bool _hitSuccess);
    // Scales the label from one percentage to another.
    void ShowChangeScale(float _fromScalePercent, float _toScalePercent, float _time);
    // Shakes the label and, for a critical, its mark.
    void ShowPunchPosition(bool _Crit, float _time);
    // Ends every tween of the label and the marks where it would end, so a new show starts from
    // the resting positions.
    void FinishTweens();

    [[nodiscard]] std::string p_text() const;
    // Binds the parts; the operations bind them on first use when the number has not woken yet
    // (a hidden number wakes only when first shown).
    void Bind();

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DamageNumber>(*this); }

protected:
    void Awake() override { Bind(); }

private:
    void EnsureBound()
    {
        if (!_bound)
            Bind();
    }

    bool _bound = false;
};
