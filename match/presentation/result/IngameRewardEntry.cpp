/*
 * Drives one row of the reward list: a number, a text or a gauge, with an optional booster mark.
 * An Init call fills the row and sets isDirty; Show then plays the plain gain and ShowBoost the
 * boosted one, or Skip jumps to the final state of both. Clear unsets the flag and hides the row
 * until the next Init. Numbers roll in routines while the gauge and the mark move by tweens, so
 * stopping a row means dealing with both.
 */
#include "match/presentation/result/IngameRewardEntry.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/hud/HudChildren.h"
#include "ui/kit/EffectControl.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace
{
constexpr float kPunchScale = 1.2f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 1.0f;
} // namespace

void IngameRewardEntry::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Int("groupNumber", groupNumber);
    read.Bool("isGroupTitle", isGroupTitle);
}

void IngameRewardEntry::Awake()
{
    Bind();
}

void IngameRewardEntry::Bind()
{
    // Runs once, from whichever comes first of Awake, an Init call or InitPosition, because a row
    // can be filled before it wakes.
    if (_bound)
        return;
    _bound = true;
    const hud_children::Binder bind(*this, "IngameRewardEntry");
    title = bind.Get<engine::ui::UILabel>("Label_Title");
    desc = bind.Get<engine::ui::UILabel>("Label_Value");
    rewardIcon = bind.Get<engine::ui::UISprite>("Spr_Icon", true);
    upIcon = bind.Get<engine::ui::UISprite>("Spr_Booster", true);
    progressBar = bind.Get<engine::ui::UIProgressBar>("Gage", true);
    _layoutPosition = Owner()->LocalPosition();
}

bool IngameRewardEntry::IsGageBar() const
{
    // Decided by whether a gauge was bound, not by rewardEntryType.
    return static_cast<bool>(progressBar);
}

bool IngameRewardEntry::IsShownAndEnabled() const
{
    return Enabled() && Owner()->ActiveInHierarchy();
}

int32_t IngameRewardEntry::GetNumbLength(int32_t n)
{
    return EffectControl::GetNumbLength(n);
}

void IngameRewardEntry::SetBoost(int32_t boost, int32_t bonus)
{
    // Both amounts must be above zero for the combined icon: 20 and 5 give BOOSTER_BONUS, 0 and 5
    // give BONUS, and negative amounts count as none.
    if (boost > 0 && bonus > 0)
        boosterIconType = BoosterIconType::BOOSTER_BONUS;
    else if (boost > 0)
        boosterIconType = BoosterIconType::BOOSTER;
    else if (bonus > 0)
        boosterIconType = BoosterIconType::BONUS;
    else
        boosterIconType = BoosterIconType::NONE;
}

void IngameRewardEntry::Fill(int32_t boost, int32_t bonus, int32_t order, RewardEntryType type,
                             const std::string& titleText)
{
    Bind();
    if (!Owner()->ActiveSelf())
        Owner()->SetActive(true);
    rewardEntryType = type;
    if (engine::ui::UILabel* label = title.Get())
        label->SetText(titleText);
    SetBoost(boost, bonus);
    animationOrder = order;
    // Emptied so that a reused row does not show its last value. InitText and InitGage must
    // therefore write their own text after Fill.
    if (engine::ui::UILabel* label = desc.Get())
        label->SetText({});
    if (engine::ui::UISprite* mark = upIcon.Get())
        mark->Owner()->SetActive(false);
    isDirty = true;
}

void IngameRewardEntry::InitCount(const std::string& titleText, int32_t rewardValue,
                                  const std::string& rewardSpriteName, int32_t boost, int32_t bonus, int32_t order)
{
    Fill(boost, bonus, order, RewardEntryType::Count, titleText);
    reward = rewardValue;
    if (engine::ui::UISprite* icon = rewardIcon.Get(); icon != nullptr && !rewardSpriteName.empty())
        icon->SetSpriteName(rewardSpriteName);
}

void IngameRewardEntry::InitText(const std::string& titleText, const std::string& descText,
                                 const std::string& rewardSpriteName, int32_t boost, int32_t bonus, int32_t order)
{
    Fill(boost, bonus, order, RewardEntryType::Text, titleText);
    if (engine::ui::UILabel* label = desc.Get())
        label->SetText(descText);
    if (engine::ui::UISprite* icon = rewardIcon.Get(); icon != nullptr && !rewardSpriteName.empty())
        icon->SetSpriteName(rewardSpriteName);
    QeLogger::Log("[IngameRewardEntry.InitText] desc = " + descText);
}

void IngameRewardEntry::InitGage(const std::string& titleText, const std::string&, int32_t preValue,
                                 int32_t ganedValue, int32_t maxValue, int32_t boost, int32_t bonus, int32_t order)
{
    Fill(boost, bonus, order, RewardEntryType::Gage, titleText);
    // The gain already contains the boost, so it is taken out again for the first stage. From 100
    // with a gain of 50, of which 20 is boost, and a maximum of 200, the bar starts at 0.5, Show
    // fills it to 0.65 and ShowBoost to 0.75. The bonus only affects the icon.
    gainedGageValue = preValue + ganedValue - boost;
    boostGageValue = preValue + ganedValue;
    maxGageValue = maxValue;
    SetGage(preValue, maxValue, false);
}

void IngameRewardEntry::WriteGageLabel(int32_t value, float fraction)
{
    if (engine::ui::UILabel* label = desc.Get())
        label->SetText(engine::Format("{0} ({1:F1}%)", value, static_cast<double>(fraction) * 100.0));
}

void IngameRewardEntry::SetGage(int32_t current, int32_t max, bool isAniOn)
{
    engine::ui::UIProgressBar* bar = progressBar.Get();
    if (bar == nullptr)
        return;
    // Without a span (a maximum of 0) the gauge stays empty and reads 0.0%, never a division by
    // zero.
    const float fraction = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
    // A running fill would go on writing to the bar, so it ends before either path sets a value.
    _fill.Kill();
    if (!isAniOn || !Owner()->ActiveInHierarchy())
    {
        bar->SetValue(fraction);
        WriteGageLabel(current, fraction);
        return;
    }
    engine::Ref<engine::ui::UIProgressBar> barRef(bar);
    engine::Ref<IngameRewardEntry> self(this);
    // The fill starts from where the bar stands, so the boost stage carries on from the gain. The
    // target is clamped while the label's percentage is not: 250 of 200 fills the bar to 1.0 and
    // reads 125.0%.
    _fill = engine::Tweens::Value(bar->Value(), std::clamp(fraction, 0.0f, 1.0f), kGageFillSeconds,
                                  [barRef](float value) {
                                      if (engine::ui::UIProgressBar* target = barRef.Get())
                                          target->SetValue(value);
                                  });
    _fill.SetTarget(Owner()).OnComplete([self, fraction] {
        if (IngameRewardEntry* entry = self.Get())
            entry->WriteGageLabel(entry->boostGageValue, fraction);
    });
}

void IngameRewardEntry::InitPosition(int32_t positionCount, float boosterInterval)
{
    Bind();
    // Counted from the template's position rather than the current one, so repeated calls do not
    // add up: with y 100 and an interval of 30, two positions give 160 every time.
    engine::Vector3 position = _layoutPosition;
    position.y += static_cast<float>(positionCount) * boosterInterval;
    Owner()->SetLocalPosition(position);
}

void IngameRewardEntry::SetReward(int32_t value)
{
    if (engine::ui::UILabel* label = desc.Get())
        label->SetText(StringUtil::GetNumberToDigit(value));
}

engine::Routine IngameRewardEntry::RewardNumberEffect(engine::Ref<engine::ui::UILabel> label, int32_t rewardValue,
                                                      float duration)
{
    const int32_t digits = GetNumbLength(rewardValue);
    const int32_t low = 10 * (digits - 1);
    // Ten digits would pass the largest int: the roll then stops at it.
    int64_t limit = 1;
    for (int32_t digit = 0; digit < digits; ++digit)
        limit *= 10;
    const int32_t high = static_cast<int32_t>(std::min<int64_t>(limit - 1, INT32_MAX));
    double elapsed = 0.0;
    while (true)
    {
        // Fetched anew on every pass, as the label can vanish during the wait.
        engine::ui::UILabel* target = label.Get();
        if (target == nullptr)
            co_return;
        // Tested before the roll, so a duration of 0 writes the reward at once, and the last text
        // is the true value and never a random one.
        if (elapsed >= duration)
        {
            target->SetText(StringUtil::GetNumberToDigit(rewardValue));
            co_return;
        }
        elapsed += engine::Time::FixedDeltaTime();
        target->SetText(std::to_string(EffectControl::Random(low, high)));
        co_await engine::WaitForFixedUpdate{1};
    }
}

engine::Routine IngameRewardEntry::Show()
{
    if (IsGageBar())
    {
        // A gauge row returns without the row pause, and the caller goes on while the bar fills.
        if (isDirty)
            SetGage(gainedGageValue, maxGageValue, true);
        co_return;
    }
    // Only an unboosted number rolls here. A boosted one stays blank through this pause, and its
    // roll waits for ShowBoost.
    if (isDirty && boosterIconType == BoosterIconType::NONE && IsShownAndEnabled() &&
        rewardEntryType == RewardEntryType::Count)
        StartRoutine(RewardNumberEffect(desc, reward, kNumberRollSeconds));
    co_await engine::WaitForSeconds{kRowSeconds};
}

void IngameRewardEntry::ShowMark(BoosterIconType type)
{
    engine::ui::UISprite* mark = upIcon.Get();
    if (mark == nullptr)
        return;
    mark->SetSpriteName(BoosterIconTypeExtension::GetIconName(type));
    mark->Owner()->SetActive(true);
}

engine::Routine IngameRewardEntry::ShowBoost(BoosterIconType type)
{
    // Returns without the pause, so rows with no booster cost the sequence no time.
    if (boosterIconType == BoosterIconType::NONE || !isDirty)
        co_return;
    if (IsShownAndEnabled() && rewardEntryType == RewardEntryType::Count)
        StartRoutine(RewardNumberEffect(desc, reward, kNumberRollSeconds));
    if (engine::ui::UISprite* mark = upIcon.Get())
    {
        ShowMark(type);
        _punch.Kill(true);
        mark->Owner()->SetLocalScale(engine::Vector3::One());
        _punch = engine::Tweens::PunchScale(mark->Owner(), {kPunchScale, kPunchScale, kPunchScale}, kBoostSeconds,
                                            kPunchVibrato, kPunchElasticity);
    }
    if (IsGageBar())
        SetGage(boostGageValue, maxGageValue, true);
    co_await engine::WaitForSeconds{kBoostSeconds};
}

void IngameRewardEntry::Skip()
{
    // Routines go first: a number still rolling would overwrite the final text written below.
    StopAllRoutines();
    if (!isDirty)
        return;
    if (rewardEntryType == RewardEntryType::Count)
        SetReward(reward);
    if (boosterIconType != BoosterIconType::NONE)
    {
        _punch.Kill();
        if (engine::ui::UISprite* mark = upIcon.Get())
        {
            ShowMark(boosterIconType);
            mark->Owner()->SetLocalScale(engine::Vector3::One());
        }
    }
    if (IsGageBar())
    {
        _fill.Kill();
        SetGage(boostGageValue, maxGageValue, false);
    }
}

void IngameRewardEntry::Clear()
{
    StopAllRoutines();
    // Tweens are not routines, so they are killed on their own before the row is hidden.
    _fill.Kill();
    _punch.Kill();
    // From here Show, ShowBoost and Skip leave the row's contents alone until an Init call.
    isDirty = false;
    Owner()->SetActive(false);
}
