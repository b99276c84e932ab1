#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/effects/BloodEffect.h"
#include "match/state/PlayerContext.h"
#include "services/QeGameManager.h"

#include <cmath>
#include <string>

namespace
{

constexpr engine::Color kLossColor = engine::Color::FromRgba32({165, 46, 42, 255});
constexpr engine::Color kHealthGainColor = engine::Color::FromRgba32({243, 249, 154, 255});
constexpr engine::Color kStaminaGainColor = engine::Color::FromRgba32({182, 234, 255, 255});
constexpr engine::Color kHealthCalmColor = engine::Color::FromRgba32({156, 239, 136, 255});
constexpr engine::Color kStaminaCalmColor = engine::Color::FromRgba32({181, 218, 238, 255});
// A slide closer than this to its target lands on it.
constexpr float kSlideSnap = 0.011f;
constexpr float kSlideSpeed = 4.0f;
constexpr double kStaminaGainWait = 0.2;

// A bar's fraction; a maximum of 0 or less has nothing to fill.
float Fraction(float current, float max)
{
    if (!(max > 0.0f))
        return 0.0f;
    const float fraction = current / max;
    return std::isfinite(fraction) ? fraction : 0.0f;
}

bool IsMatchEnded()
{
    return QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND;
}

void ShowEffectPicture(engine::ui::UISprite* sprite, bool shown)
{
    if (sprite != nullptr)
        sprite->SetEnabled(shown);
}

void ColourEffectPicture(engine::ui::UISprite* sprite, const engine::Color& colour)
{
    if (sprite != nullptr)
        sprite->SetColor(colour);
}

void SetBar(engine::ui::UIProgressBar* bar, float value)
{
    if (bar != nullptr)
        bar->SetValue(value);
}

// Calm (disabled, the calm colour) or twinkling from the start of its layout's colours.
void Twinkle(engine::TweenColor* tween, bool on, const engine::Color& calm)
{
    if (tween == nullptr)
        return;
    if (!on)
    {
        tween->SetValue(calm);
        tween->SetEnabled(false);
        return;
    }
    tween->SetEnabled(true);
    tween->ResetToBeginning();
    tween->PlayForward();
}

} // namespace

void Ingame_Basic::ShowVitalText(engine::ui::UILabel* label, std::string& text, float current, float max)
{
    text = std::to_string(static_cast<int32_t>(current)) + " / " + std::to_string(static_cast<int32_t>(max));
    if (label != nullptr)
        label->SetText(text);
}

void Ingame_Basic::OnUpdateCharacterHealth(float /*delta*/, float current, float max)
{
    SetHealth(current, max);
}

void Ingame_Basic::OnUpdateCharacterStamina(float /*delta*/, float current, float max)
{
    SetStamina(current, max);
}

void Ingame_Basic::UpdateInfo()
{
    ++_infoUpdates;
    const float max = Ingame::inst != nullptr ? Ingame::inst->player().GetMaxHealth() : totalMaxHealthPoint;
    SetHealth(CurrentHealthPoint, max);
}

void Ingame_Basic::SetHealth(float current, float max)
{
    if (beforeHealthPoint <= 0.0f && !IsMatchEnded() && Ingame::inst != nullptr)
        beforeHealthPoint = Ingame::inst->player().ability.health;
    isChangeHp = CheckEffect(beforeHealthPoint - current);
    _hpEffectShown = isChangeHp;
    ShowEffectPicture(_sprHealthBar.Get(), isChangeHp);
    beforeHealthPoint = current;
    CurrentHealthPoint = current;
    if (current > max)
    {
        CurrentHealthPoint = max > 0.0f ? max : 0.0f;
        if (max < 0.0f)
            max = 1.0f;
    }
    totalMaxHealthPoint = max;
    ShowVitalText(_lbHealthValue.Get(), _healthText, CurrentHealthPoint, max);
    // A maximum of 0 would divide into NaN; the bar shows empty instead.
    hpPercent = Fraction(CurrentHealthPoint, totalMaxHealthPoint);
    MoveHealthBar(hpPercent);
}

void Ingame_Basic::SetStamina(float current, float max)
{
    CurrentStaminaPoint = current;
    MaxStaminaPoint = max;
    if (beforeStaminaPoint <= 0.0f && !IsMatchEnded() && Ingame::inst != nullptr)
        beforeStaminaPoint = Ingame::inst->player().ability.stamina;
    const float shown = std::fmin(current, max);
    const float change = beforeStaminaPoint - shown;
    isChangeST = CheckEffect(change);
    _stEffectShown = CheckStaminaEffect(change);
    ShowEffectPicture(_sprStaminaBar.Get(), _stEffectShown);
    beforeStaminaPoint = shown;
    ShowVitalText(_lbStaminaValue.Get(), _staminaText, shown, max);
    fStaminaPercent = Fraction(CurrentStaminaPoint, MaxStaminaPoint);
    MoveStaminaBar(fStaminaPercent);
}

void Ingame_Basic::SetHealthBar(float value)
{
    _hpEffectValue = value;
    SetBar(_healthProgress.Get(), value);
}

void Ingame_Basic::SetResultHealthBar(float value)
{
    _hpResultValue = value;
    SetBar(_healthResultProgress.Get(), value);
}

void Ingame_Basic::SetStaminaBar(float value)
{
    _stEffectValue = value;
    SetBar(_staminaProgress.Get(), value);
}

void Ingame_Basic::SetResultStaminaBar(float value)
{
    _stResultValue = value;
    SetBar(_staminaResultProgress.Get(), value);
}

void Ingame_Basic::MoveHealthBar(float percent)
{
    // A gain and a loss within one frame can leave the result bar at the new value with the
    // effect bar still showing the gain: that one runs down as after a loss.
    if (percent != _hpResultValue || percent != _hpEffectValue)
    {
        const bool loss = percent < _hpResultValue || (percent == _hpResultValue && percent < _hpEffectValue);
        _hpEffectColor = loss ? kLossColor : kHealthGainColor;
        ColourEffectPicture(_sprHealthBar.Get(), _hpEffectColor);
        if (loss)
            SetResultHealthBar(percent);
        else
            SetHealthBar(percent);
        HpBarMovingNow = true;
        // A hidden HUD runs no routines: its bars take the value at once.
        if (!Owner()->ActiveInHierarchy())
        {
            HpBarMovingNow = false;
            SetHealthBar(percent);
            SetResultHealthBar(percent);
        }
        else
            StartRoutine(HealthChange(loss, percent));
    }
    UpdateHealthBarTwinkle();
    const int32_t level = percent < 0.2f ? 5 : percent < 0.4f ? 4 : percent < 0.6f ? 3 : percent < 0.8f ? 2 : 1;
    _bloodLevel = level;
    if (BloodEffect* blood = BloodEffect::Instance())
        blood->SetStatus(static_cast<Varnholt::Model::HealthStatus>(level));
}

void Ingame_Basic::MoveStaminaBar(float percent)
{
    // A gain and a loss within one frame can leave the result bar at the new value with the
    // effect bar still showing the gain: that one runs down as after a loss.
    if (percent != _stResultValue || percent != _stEffectValue)
    {
        const bool loss = percent < _stResultValue || (percent == _stResultValue && percent < _stEffectValue);
        _stEffectColor = loss ? kLossColor : kStaminaGainColor;
        ColourEffectPicture(_sprStaminaBar.Get(), _stEffectColor);
        if (loss)
            SetResultStaminaBar(percent);
        else
            SetStaminaBar(percent);
        StBarMovingNow = true;
        if (!Owner()->ActiveInHierarchy())
        {
            StBarMovingNow = false;
            SetStaminaBar(percent);
            SetResultStaminaBar(percent);
        }
        else
            StartRoutine(StaminaChange(loss, percent));
    }
    UpdateStaminaBarTwinkel();
}

// A loss drops the result bar at once and lets the effect bar run down after it; a gain shows
// the new value on the effect bar at once and lets the result bar run up to it. The moving flag
// stays set until the second frame, so a slide of an older change that sees it gives way.
engine::Routine Ingame_Basic::HealthChange(bool loss, float target)
{
    co_await engine::NextFrame{};
    HpBarMovingNow = false;
    StartRoutine(Slide(loss ? SlideBar::HealthEffect : SlideBar::HealthResult, target));
}

engine::Routine Ingame_Basic::StaminaChange(bool loss, float target)
{
    if (loss)
        co_await engine::NextFrame{};
    else
        co_await engine::WaitForSeconds{kStaminaGainWait};
    StBarMovingNow = false;
    StartRoutine(Slide(loss ? SlideBar::StaminaEffect : SlideBar::StaminaResult, target));
}

engine::Routine Ingame_Basic::Slide(SlideBar bar, float target)
{
    const bool health = bar == SlideBar::HealthEffect || bar == SlideBar::HealthResult;
    const bool runsDown = bar == SlideBar::HealthEffect || bar == SlideBar::StaminaEffect;
    while (true)
    {
        if (health ? HpBarMovingNow : StBarMovingNow)
            co_return;
        float value = 0.0f;
        switch (bar)
        {
        case SlideBar::HealthEffect: value = _hpEffectValue; break;
        case SlideBar::HealthResult: value = _hpResultValue; break;
        case SlideBar::StaminaEffect: value = _stEffectValue; break;
        case SlideBar::StaminaResult: value = _stResultValue; break;
        }
        // A newer change that took over set the target these slides chase.
        target = health ? hpPercent : fStaminaPercent;
        const float gap = std::fabs(value - target);
        (health ? HpBarCurrent : StBarCurrent) = value;
        (health ? TempHpCurrent : TempStCurrent) = gap;
        const bool done = gap <= kSlideSnap;
        if (done)
            value = target;
        else if (runsDown ? value > target : value < target)
        {
            const float step = gap * kSlideSpeed * static_cast<float>(engine::Time::DeltaTime());
            value += runsDown ? -step : step;
        }
        switch (bar)
        {
        case SlideBar::HealthEffect: SetHealthBar(value); break;
        case SlideBar::HealthResult: SetResultHealthBar(value); break;
        case SlideBar::StaminaEffect: SetStaminaBar(value); break;
        case SlideBar::StaminaResult: SetResultStaminaBar(value); break;
        }
        if (done)
            co_return;
        co_await engine::NextFrame{};
    }
}

void Ingame_Basic::UpdateHealthBarTwinkle()
{
    if (Ingame::inst == nullptr)
        return;
    const float health = Ingame::inst->player().GetHealth();
    const float max = Ingame::inst->player().GetMaxHealth();
    if (!(max > 0.0f))
        return;
    _hpTwinkle = !(health > max * 0.2f);
    Twinkle(_healthTwinkleTween.Get(), _hpTwinkle, kHealthCalmColor);
}

void Ingame_Basic::UpdateStaminaBarTwinkel()
{
    if (Ingame::inst == nullptr)
        return;
    const float stamina = Ingame::inst->player().GetStamina();
    const float max = Ingame::inst->player().GetMaxStamina();
    _stTwinkle = !(max < 40.0f || stamina > 20.0f);
    Twinkle(_staminaTwinkleTween.Get(), _stTwinkle, kStaminaCalmColor);
}
