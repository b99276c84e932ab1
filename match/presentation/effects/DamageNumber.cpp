/*
 * Sets the content of one damage number and starts its tweens; the timing is left to the caller.
 * The operations bind the parts first if needed and skip those that are absent. Fades are started
 * on the widget, scales and shakes on its scene object, and Kill works per target, so FinishTweens
 * has to go over both.
 */
#include "match/presentation/effects/DamageNumber.h"

#include "engine/anim/Tween.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <string>

namespace
{

// A critical mark swings further and more often than the label: 30 against 20 on both axes, with a
// vibrato of 32 against 16.
constexpr float kCriticalPunch = 30.0f;
constexpr int kCriticalVibrato = 32;
constexpr float kLabelPunch = 20.0f;
constexpr int kLabelVibrato = 16;
// Beyond 1 every swing comes back as far as it went out.
constexpr float kPunchElasticity = 50.0f;

void Show(engine::ui::UIWidget* widget, bool shown)
{
    if (widget != nullptr)
        widget->Owner()->SetActive(shown);
}

void Fade(engine::ui::UIWidget* widget, bool fadeIn, float time)
{
    if (widget == nullptr)
        return;
    // An older fade on this widget would keep writing alpha against the new one. The start alpha
    // is then set outright, so a fade-in starts at 0 whatever was showing.
    engine::Tweens::Kill(widget);
    widget->SetAlpha(fadeIn ? 0.0f : 1.0f);
    engine::Tweens::Fade(widget, fadeIn ? 1.0f : 0.0f, time);
}

} // namespace

void DamageNumber::Bind()
{
    // Set even when parts are missing, so EnsureBound does not search again for an absent part.
    _bound = true;
    engine::SceneObject* root = Owner();
    damageLabel = engine::ComponentAt<engine::ui::UILabel>(root, "Label");
    critical = engine::ComponentAt<engine::ui::UISprite>(root, "Critical");
    miss = engine::ComponentAt<engine::ui::UISprite>(root, "Miss");
    damageSprite = engine::ComponentAt<engine::ui::UISprite>(root, "Sprite");
    guard = engine::ComponentAt<engine::ui::UISprite>(root, "Guard");
}

std::string DamageNumber::p_text() const
{
    const engine::ui::UILabel* label = damageLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}

void DamageNumber::SetDamage(int32_t nDam, bool isCritical, bool isHit, bool hitSuccess)
{
    EnsureBound();
    // Widened to 64 bits before negating, since the negated INT32_MIN does not fit in 32 bits. A
    // taken 35 reads "-35".
    const std::string number =
        std::to_string(isHit ? -static_cast<int64_t>(nDam) : static_cast<int64_t>(nDam));
    engine::ui::UILabel* label = damageLabel.Get();
    // Tested before the miss case, so a guarded strike with 0 damage shows the guard mark and "0".
    if (!hitSuccess)
    {
        if (guard.Get() == nullptr)
            return;
        Show(miss.Get(), false);
        Show(critical.Get(), false);
        if (label != nullptr)
            label->SetText(number);
        Show(guard.Get(), true);
        return;
    }
    if (nDam < 1)
    {
        Show(miss.Get(), true);
        Show(critical.Get(), false);
        Show(guard.Get(), false);
        if (label != nullptr)
            label->SetText({});
        Show(damageSprite.Get(), false);
        return;
    }
    Show(miss.Get(), false);
    Show(guard.Get(), false);
    Show(critical.Get(), isCritical);
    if (label != nullptr)
        label->SetText(number);
    Show(damageSprite.Get(), true);
}

void DamageNumber::SetFadeAlpha(bool _Crit, bool fadeIn, float fadeTime, bool _hitSuccess)
{
    EnsureBound();
    if (_Crit)
        Fade(critical.Get(), fadeIn, fadeTime);
    if (!_hitSuccess)
        Fade(guard.Get(), fadeIn, fadeTime);
    Fade(damageLabel.Get(), fadeIn, fadeTime);
}

void DamageNumber::ShowChangeScale(float _fromScalePercent, float _toScalePercent, float _time)
{
    EnsureBound();
    engine::ui::UILabel* label = damageLabel.Get();
    if (label == nullptr)
        return;
    engine::SceneObject* object = label->Owner();
    // Percent to factor: 200 becomes 2.0 and 10 becomes 0.1. Setting the start scale here makes it
    // independent of the last show.
    const float from = _fromScalePercent / 100.0f;
    object->SetLocalScale(engine::Vector3(from, from, 1.0f));
    engine::Tweens::Scale(object, engine::Vector3(_toScalePercent / 100.0f, _toScalePercent / 100.0f, 1.0f),
                          _time);
}

void DamageNumber::ShowPunchPosition(bool _Crit, float _time)
{
    EnsureBound();
    if (engine::ui::UISprite* mark = critical.Get(); _Crit && mark != nullptr)
        engine::Tweens::PunchPosition(mark->Owner(), engine::Vector3(kCriticalPunch, kCriticalPunch, 0.0f),
                                      _time, kCriticalVibrato, kPunchElasticity);
    if (engine::ui::UILabel* label = damageLabel.Get())
        engine::Tweens::PunchPosition(label->Owner(), engine::Vector3(kLabelPunch, kLabelPunch, 0.0f), _time,
                                      kLabelVibrato, kPunchElasticity);
}

void DamageNumber::FinishTweens()
{
    EnsureBound();
    for (engine::ui::UIWidget* widget : {static_cast<engine::ui::UIWidget*>(damageLabel.Get()),
                                         static_cast<engine::ui::UIWidget*>(critical.Get()),
                                         static_cast<engine::ui::UIWidget*>(guard.Get())})
    {
        if (widget == nullptr)
            continue;
        // The true completes a tween instead of leaving it midway, so a scale cut at 150 % lands
        // on 100 % and a shake ends at its resting position.
        engine::Tweens::Kill(widget, true);
        engine::Tweens::Kill(widget->Owner(), true);
    }
}
