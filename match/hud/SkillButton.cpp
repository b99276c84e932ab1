/*
 * Drives one skill button from status updates and a timed cool-down sweep. StartCoolTime stores
 * the charges and hands over to StartProgress, which sets the sweep's values and asks for frame
 * updates; Update then advances the cover and count until ResetProgress ends the sweep. Status
 * updates decide tint and blocking separately, so a sweep and a status change do not wait for each
 * other. The forceBlock flag holds off status updates only. Widgets are tested for null at each
 * use, so a button with some children absent still runs.
 */
#include "match/hud/SkillButton.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/hud/HudChildren.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContext.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cmath>

void SkillButton::Awake()
{
    const hud_children::Binder bind(*this, "SkillButton");
    button = bind.Get<TessTweenButton>("Button");
    buttonCollider = bind.Get<engine::ui::UIBoxCollider>("Button");
    icon = bind.Get<engine::ui::UISprite>("Icon");
    cover = bind.Get<engine::ui::UISprite>("Cover");
    cooltime = bind.Get<engine::ui::UILabel>("Label_CoolTime");
    skillName = bind.Get<engine::ui::UILabel>("Label_Name");
    isProgress = false;
    forceBlock = false;
    // Frame updates stay off until StartProgress asks for them, so an idle button costs nothing
    // per frame.
    SetUpdateWanted(false);
}

void SkillButton::Init(const CharacterSkillContext& ctx)
{
    if (engine::ui::UILabel* label = skillName.Get())
        label->SetText(ctx.GetSkillName());
    if (engine::ui::UISprite* sprite = icon.Get())
        sprite->SetSpriteName(ctx.GetSkillIcon());
    SetActive(true);
    if (engine::ui::UISprite* sprite = cover.Get())
        sprite->Owner()->SetActive(true);
    SetCoverFill(0.0f);
    stack = ctx.stack;
    maxStack = ctx.maxStack;
    stackType = ctx.skillData->stackType;
    // A fresh button shows only the charges of a charge skill, whatever a sweep left.
    SetCountText(stackType == StackType::CHARGE && maxStack >= 1 ? StackText() : std::string());
}

// Without a match socket the answer is false whatever the status, as a tap could not be sent.
bool SkillButton::ChackEnable(QeE_SkillStatus status, bool buttonEnable) const
{
    return Ingame_Socket::Instance() != nullptr && buttonEnable &&
           (status == QeE_SkillStatus::Enable || status == QeE_SkillStatus::RemainStack);
}

void SkillButton::OnUpdateSkillStatus(QeE_SkillStatus status, bool buttonEnable)
{
    // Leaving here keeps the grey look and the disabled touch area that SetBlockButton set.
    if (forceBlock)
        return;
    const bool usable = ChackEnable(status, buttonEnable);
    if (TessTweenButton* tweenButton = button.Get())
        tweenButton->IsBlock(!usable);
    TintButton(usable);
    // The icon follows the status alone and ignores buttonEnable. With status Enable but
    // buttonEnable false, the button is blocked and grey while its icon stays white.
    if (engine::ui::UISprite* sprite = icon.Get())
        sprite->SetColor(status == QeE_SkillStatus::Disable || status == QeE_SkillStatus::Activate
                             ? engine::Color::Grey()
                             : engine::Color::White());
    UpdateCooltimeLabel();
}

void SkillButton::StartCoolTime(float time, float maxTime, int32_t newStack, int32_t newMaxStack,
                                StackType newStackType)
{
    // A maximum outside the range keeps both stored numbers, but the sweep still starts and the
    // new stack type is still taken over.
    if (newMaxStack >= 1 && newMaxStack < kUnlimitedStack)
    {
        stack = newStack;
        maxStack = newMaxStack;
    }
    StartProgress(time, maxTime, newStackType);
}

void SkillButton::StartProgress(float remaining, float maxCooltime, StackType newStackType)
{
    // The sweep may start part way: with 3 of 10 seconds remaining, progressTick starts at 7, and
    // the first Update moves the cover from 1 to about 0.3.
    progressTick = maxCooltime - remaining;
    progressStartValue = 1.0f;
    progressTarget = 0.0f;
    SetCoverFill(1.0f);
    fillAmount = maxCooltime;
    stackType = newStackType;
    UpdateCooltimeLabel();
    if (remaining <= 0.0f)
    {
        // A sweep already running stays flagged and ends on its next frame.
        SetCoverFill(0.0f);
        return;
    }
    isProgress = true;
    SetUpdateWanted(true);
}

void SkillButton::Update()
{
    // ResetProgress only clears the flag, so the frame after a sweep's end comes through here and
    // switches the updates off.
    if (!isProgress)
    {
        SetUpdateWanted(false);
        return;
    }
    progressTick += static_cast<float>(engine::Time::DeltaTime());
    // A sweep of no length (a cool-down of 0 from the server) is already at its end; dividing by
    // it would put NaN into the cover.
    const float t = fillAmount > 0.0f ? std::clamp(progressTick / fillAmount, 0.0f, 1.0f) : 1.0f;
    // At 7 of 10 seconds t is 0.7, so the cover is 1 + (0 - 1) * 0.7 = 0.3.
    SetCoverFill(progressStartValue + (progressTarget - progressStartValue) * t);
    UpdateCooltimeLabel();
    if (progressTick >= fillAmount)
        ResetProgress();
}

void SkillButton::ResetProgress()
{
    // Sets the exact end value, and clears isProgress before the label is refreshed so that the
    // seconds disappear.
    SetCoverFill(progressTarget);
    isProgress = false;
    UpdateCooltimeLabel();
}

void SkillButton::UpdateCooltimeLabel()
{
    // A charge skill with a maximum of 1 or more shows its charges, sweep or not. In the other
    // cases the seconds show only during a sweep: the first branch has already emptied the label
    // of a skill without charges when none runs.
    if (maxStack <= 0 && !isProgress)
        SetCountText({});
    else if (stackType == StackType::CHARGE && maxStack >= 1)
        SetCountText(StackText());
    else if (stackType == StackType::CHARGE)
        SetCountText(RemainingSecondsText());
    else if (!isProgress)
        SetCountText({});
    else
        SetCountText(RemainingSecondsText());
}

void SkillButton::OnChangeSkillButton(const std::string& name, const std::string& iconName)
{
    if (engine::ui::UILabel* label = skillName.Get())
        label->SetText(name);
    if (engine::ui::UISprite* sprite = icon.Get())
        sprite->SetSpriteName(iconName);
}

void SkillButton::SetActive(bool active)
{
    if (TessTweenButton* tweenButton = button.Get())
        tweenButton->Owner()->SetActive(active);
}

void SkillButton::EnableButton(bool enable)
{
    TessTweenButton* tweenButton = button.Get();
    // SetEnabled is called only on a real change, so repeated calls with the same value do not
    // touch the button.
    if (tweenButton != nullptr && tweenButton->Enabled() != enable)
        tweenButton->SetEnabled(enable);
}

bool SkillButton::IsEnableButton() const
{
    const TessTweenButton* tweenButton = button.Get();
    return tweenButton != nullptr && tweenButton->Enabled();
}

void SkillButton::SetBlockButton()
{
    // The flag outlasts this call: status updates are ignored until SetEnableButton clears it.
    forceBlock = true;
    if (engine::ui::UIBoxCollider* collider = buttonCollider.Get())
        collider->SetEnabled(false);
    SetButtonGrey(true);
}

void SkillButton::SetEnableButton()
{
    // Without a forced block there is nothing to undo, and going on would paint white a button
    // that a status update had made grey.
    if (!forceBlock)
        return;
    forceBlock = false;
    SetButtonGrey(false);
    TintButton(true);
}

void SkillButton::SetBlockBlackButton()
{
    // forceBlock is left as it is, which is what lets the next status update undo this.
    if (engine::ui::UIBoxCollider* collider = buttonCollider.Get())
        collider->SetEnabled(false);
    TintButton(false);
}

void SkillButton::SetButttonOpen()
{
    TintButton(true);
}

float SkillButton::CoverFill() const
{
    const engine::ui::UISprite* sprite = cover.Get();
    return sprite != nullptr ? sprite->FillAmount() : 0.0f;
}

std::string SkillButton::CountText() const
{
    const engine::ui::UILabel* label = cooltime.Get();
    return label != nullptr ? label->Text() : std::string();
}

void SkillButton::SetCoverFill(float fill)
{
    if (engine::ui::UISprite* sprite = cover.Get())
        sprite->SetFillAmount(fill);
}

void SkillButton::SetCountText(std::string text)
{
    if (engine::ui::UILabel* label = cooltime.Get())
        label->SetText(std::move(text));
}

void SkillButton::TintButton(bool white)
{
    const engine::Color color = white ? engine::Color::White() : engine::Color::Grey();
    TessTweenButton* tweenButton = button.Get();
    if (tweenButton == nullptr)
        return;
    // The button's press tweens restore its rest colour, so the rest colour changes with it.
    tweenButton->color(color);
    if (auto* sprite = tweenButton->GetComponent<engine::ui::UISprite>())
        sprite->SetColor(color);
}

void SkillButton::SetButtonGrey(bool grey)
{
    TessTweenButton* tweenButton = button.Get();
    if (tweenButton == nullptr)
        return;
    tweenButton->spriteGrayScale(grey);
    // The button puts its look back only once its press tweens are set up; the sprite follows
    // at once either way.
    if (auto* sprite = tweenButton->GetComponent<engine::ui::UISprite>())
        sprite->SetGrey(grey);
}

std::string SkillButton::StackText() const
{
    // Two of three charges read "2/3"; with an unlimited maximum only the 2 is shown.
    if (maxStack >= kUnlimitedStack)
        return std::to_string(stack);
    return engine::Format("{0}/{1}", stack, maxStack);
}

std::string SkillButton::RemainingSecondsText() const
{
    // Rounds up, so 2.1 seconds left reads 3 and 0 appears only when the time is over. Converting
    // NaN or infinity to an integer is undefined in C++, so such a value is replaced by 0 first.
    const float remaining = std::ceil(fillAmount - progressTick);
    return std::to_string(static_cast<int64_t>(std::isfinite(remaining) ? remaining : 0.0f));
}
