/*
 * Drives one skill or status icon: its picture, a mask that covers or uncovers it over time, a
 * number and a short flash. Init looks up the child widgets, so it has to run before InitAtlas and
 * SetData write to them. StartDuration and StartCooltime both go through StartProgress; Update
 * then moves progressTick towards durationFillAmount, and ResetProgress ends the run and calls the
 * stored callback. SetData sets renewType, which decides whether a start during a run extends it
 * or begins again, so it belongs before the start.
 */
#include "match/hud/StatusIcon.h"

#include "core/QeLogger.h"
#include "data/tables/SkillColorExtension.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/hud/StatusIconTooltip.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/StatusEffectContext.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/EffectControl.h"

#include <algorithm>
#include <cmath>

namespace
{

void ShowLight(engine::ui::UISprite* light, bool shown)
{
    if (light != nullptr)
        light->Owner()->SetActive(shown);
}

void FadeLight(engine::ui::UISprite* light, float duration, float from, float to)
{
    if (light != nullptr)
        EffectControl::Play_Alpha_From_To(light->Owner(), duration, from, to);
}

} // namespace

void StatusIcon::Init()
{
    engine::SceneObject* root = Owner();
    iconSprite = engine::ComponentAt<engine::ui::UISprite>(root, "icon");
    label = engine::ComponentAt<engine::ui::UILabel>(root, "label");
    mask = engine::ComponentAt<engine::ui::UISprite>(root, "mask");
    coverLight = engine::ComponentAt<engine::ui::UISprite>(root, "coverlight");
    backLight = engine::ComponentAt<engine::ui::UISprite>(root, "backlight");
    frame = engine::ComponentAt<engine::ui::UISprite>(root, "frame");
    isProgress = false;
}

void StatusIcon::InitAtlas(QeE_ATLAS_TYPE atlasType)
{
    engine::ui::UISprite* picture = iconSprite.Get();
    if (picture == nullptr)
    {
        QeLogger::LogError("[StatusIcon.InitAtlas] iconSprite is Null");
        return;
    }
    // Only two atlases are possible here: every type other than PotentialIcons ends up as
    // StatusIcons.
    const QeE_ATLAS_TYPE type = atlasType == QeE_ATLAS_TYPE::PotentialIcons ? QeE_ATLAS_TYPE::PotentialIcons
                                                                            : QeE_ATLAS_TYPE::StatusIcons;
    IAtlas* loaded = QeResourceManager::Instance().LoadAtlas(type);
    if (std::shared_ptr<const engine::ui::UIAtlas> atlas = loaded != nullptr ? loaded->Atlas() : nullptr)
        picture->SetAtlas(std::move(atlas));
    else
        // No atlas template in the bundles: the name still says where the picture belongs, and
        // the registry finds the atlas should one be declared later.
        picture->SetAtlasName(std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(type)));
}

void StatusIcon::SetTexts(const std::string& name, int32_t cooltime, const std::string& descText,
                          const std::string& descAffectText)
{
    name_area = name;
    // A cooltime of 12 gives "(쿨타임 12초)"; zero or less leaves the text empty.
    condition_area =
        cooltime >= 1 ? "(" + LocalizationDB::StringFormat("쿨타임 {0}초", cooltime) + ")" : std::string();
    desc = descText;
    desc_affect = descAffectText;
}

void StatusIcon::SetData(const std::string& spriteName, int32_t group, const std::string& name,
                         int32_t cooltime, const std::string& descText, const std::string& descAffectText,
                         StatusIconTooltip* shared, const engine::Color& frameColor, int32_t index,
                         RenewType renew)
{
    sortingGroup = group;
    tooltip = engine::Ref<StatusIconTooltip>(shared);
    iconIndex = index;
    SetTexts(name, cooltime, descText, descAffectText);
    if (engine::ui::UISprite* picture = iconSprite.Get())
        picture->SetSpriteName(spriteName);
    // Named after its picture, so that a path reaches the icon of a skill or a status.
    if (!spriteName.empty())
        Owner()->SetName(spriteName);
    if (engine::ui::UISprite* border = frame.Get())
        border->SetColor(frameColor);
    renewType = renew;
}

void StatusIcon::SetData(const CharacterSkillContext& context, int32_t group, StatusIconTooltip* shared,
                         int32_t index)
{
    const SkillData* row = context.skillData;
    // Without a table row only the group, tooltip, index and renew type change; the texts, picture
    // and frame colour stay as the last SetData left them.
    if (row == nullptr)
    {
        sortingGroup = group;
        tooltip = engine::Ref<StatusIconTooltip>(shared);
        iconIndex = index;
        renewType = RenewType::KeepIcon;
        return;
    }
    SetData(row->GetIconSprite(), group, row->GetName(), row->coolTime, row->GetDesc(), row->GetDescAdd(),
            shared, SkillColorExtension::GetColor(row->skillColor), index, RenewType::KeepIcon);
}

void StatusIcon::SetData(const StatusEffectContext& context, int32_t group, StatusIconTooltip* shared,
                         int32_t index)
{
    // Any value other than KeepIcon counts as NewIcon, so an unknown renew type restarts a run
    // instead of extending it.
    const RenewType renew = context.GetRenewType() == static_cast<int32_t>(RenewType::KeepIcon)
                                ? RenewType::KeepIcon
                                : RenewType::NewIcon;
    const SkillData* row = context.data;
    if (row == nullptr)
    {
        sortingGroup = group;
        tooltip = engine::Ref<StatusIconTooltip>(shared);
        iconIndex = index;
        renewType = renew;
        return;
    }
    SetData(row->GetIconSprite(), group, row->GetName(), row->coolTime, row->GetDesc(), row->GetDescAdd(),
            shared, SkillColorExtension::GetColor(row->skillColor), index, renew);
}

void StatusIcon::SetStack(int32_t stack, int32_t maxStack)
{
    stackCount = stack;
    maxStackCount = maxStack;
    UpdateLabel();
}

void StatusIcon::StartDuration(float time, float maxTime, std::function<void()> callback)
{
    // The callback is stored after StartProgress, so on a renewal it replaces the previous one,
    // which is dropped without being called.
    StartProgress(false, time, maxTime);
    progressCallback = std::move(callback);
}

void StatusIcon::StartCooltime(float time, float maxTime, std::function<void()> callback)
{
    StartProgress(true, time, maxTime);
    progressCallback = std::move(callback);
}

void StatusIcon::Enable()
{
    StopProgress();
    // Has to follow StopProgress, because ending a duration run puts the mask at its target of 1,
    // which would leave the icon covered.
    SetMask(0.0f);
    ShowEffect();
}

void StatusIcon::Disable()
{
    StopProgress();
    SetMask(1.0f);
}

void StatusIcon::StopProgress()
{
    // Cleared first so that ResetProgress finds no callback: a stopped run ends silently, unlike
    // one that runs out in Update.
    progressCallback = nullptr;
    ResetProgress();
}

void StatusIcon::StartProgress(bool toEnable, float duration, float maxDuration)
{
    // A cooltime run uncovers the icon (mask from 1 to 0), a duration run covers it (0 to 1). The
    // inverted fill goes with the duration run.
    progressStartValue = toEnable ? 1.0f : 0.0f;
    progressTarget = toEnable ? 0.0f : 1.0f;
    if (engine::ui::UISprite* cover = mask.Get())
        cover->SetInvert(!toEnable);

    if (renewType == RenewType::KeepIcon && isProgress)
    {
        // Extends the run so that maxDuration is left, keeping the time already passed; duration
        // is not used here. With a length of 10 and a tick of 7, 3 remain, so a renewal of 10
        // makes the length 17 and leaves 10. The filled fraction falls from 0.7 to 7/17, about
        // 0.41. A run with more time left than maxDuration is not shortened.
        const float remaining = durationFillAmount - progressTick;
        if (remaining < maxDuration)
            durationFillAmount += maxDuration - remaining;
        return;
    }

    // A run without length has nothing to count: it shows its end at once, and one that was
    // going on ends on the next frame (never a division by the zero length).
    if (maxDuration <= 0.0f)
        duration = 0.0f;
    // Starts partway when some time has already passed: 4 left of 10 gives a tick of 6, so on a
    // cooltime run the mask continues from about 0.4. In that case the mask is first written by
    // the next Update.
    progressTick = maxDuration - duration;
    if (duration == maxDuration)
        SetMask(progressStartValue);
    durationFillAmount = std::max(maxDuration, 0.0f);
    if (duration == 0.0f)
    {
        // Puts a run still going on at its end, so the next Update finishes it through
        // ResetProgress.
        progressTick = durationFillAmount;
        SetMask(progressTarget);
        return;
    }
    isProgress = true;
    UpdateLabel();
}

void StatusIcon::Update()
{
    if (!isProgress)
        return;
    progressTick += static_cast<float>(engine::Time::DeltaTime());
    const float fraction =
        durationFillAmount > 0.0f ? std::clamp(progressTick / durationFillAmount, 0.0f, 1.0f) : 1.0f;
    // Linear blend from start to target. The clamp on the fraction keeps a long last frame from
    // overshooting.
    SetMask(progressStartValue + (progressTarget - progressStartValue) * fraction);
    UpdateLabel();
    if (progressTick >= durationFillAmount)
        ResetProgress();
}

void StatusIcon::ResetProgress()
{
    if (!isProgress)
        return;
    // The mask and the flag are settled before the callback. A run started inside it then keeps
    // its own mask, and with KeepIcon it begins afresh instead of extending the finished one.
    SetMask(progressTarget);
    isProgress = false;
    // Taken before it runs: the action may start a new run with an action of its own.
    std::function<void()> callback = std::move(progressCallback);
    progressCallback = nullptr;
    if (callback)
        callback();
    // Runs after the callback, so it shows the stack text, or the seconds if the callback began a
    // new run.
    UpdateLabel();
}

void StatusIcon::UpdateLabel()
{
    engine::ui::UILabel* number = label.Get();
    if (number == nullptr)
        return;
    // Stacks are shown when idle or when isShowStack is set: 2 of 5 reads "2/5", a maximum below 1
    // gives an empty label, and one at or above STACK_NUMBER_INFINITE gives the count alone.
    if (!isProgress || isShowStack)
    {
        if (maxStackCount >= STACK_NUMBER_INFINITE)
            number->SetText(std::to_string(stackCount));
        else if (maxStackCount < 1)
            number->SetText(std::string());
        else
            number->SetText(std::to_string(stackCount) + "/" + std::to_string(maxStackCount));
        return;
    }
    const float remaining = std::max(durationFillAmount - progressTick, 0.0f);
    // Rounded up, so 2.3 seconds left reads "3" and "0" appears only once the time is used up.
    number->SetText(std::to_string(static_cast<long long>(std::ceil(remaining))));
}

void StatusIcon::SetMask(float fill)
{
    if (engine::ui::UISprite* cover = mask.Get())
        cover->SetFillAmount(fill);
}

void StatusIcon::ShowEffect()
{
    // This check also covers FlashRoutine, which dereferences Owner() without testing it.
    if (Owner() == nullptr || !Owner()->ActiveInHierarchy())
        return;
    // Two flashes at once would start competing tweens on the same lights and scale.
    if (_flash.IsRunning())
        StopRoutine(_flash);
    _flash = StartRoutine(FlashRoutine());
}

engine::Routine StatusIcon::FlashRoutine()
{
    const engine::WaitForSeconds step{0.1};
    ShowLight(coverLight.Get(), true);
    ShowLight(backLight.Get(), true);
    FadeLight(backLight.Get(), 0.1f, 0.0f, 1.0f);
    engine::TweenScale::Begin(*Owner(), 0.1, engine::Vector3(1.2f, 1.2f, 1.0f));
    co_await step;

    FadeLight(coverLight.Get(), 0.1f, 0.0f, 1.0f);
    if (engine::ui::UISprite* back = backLight.Get())
        engine::TweenRotation::Begin(*back->Owner(), 2.0, engine::Quaternion::Euler({0.0f, 0.0f, -90.0f}));
    co_await step;

    FadeLight(coverLight.Get(), 0.8f, 1.0f, 0.0f);
    co_await step;

    // The turn is set for 2 seconds but is halted here after about 0.2, so the back light stops
    // partway.
    if (engine::ui::UISprite* back = backLight.Get())
        if (engine::TweenRotation* turn = back->Owner()->GetComponent<engine::TweenRotation>())
            turn->SetEnabled(false);
    FadeLight(backLight.Get(), 0.8f, 1.0f, 0.0f);
    co_await step;

    engine::TweenScale::Begin(*Owner(), 0.3, engine::Vector3(1.0f, 1.0f, 1.0f));
    // Hiding the lights cuts off both 0.8 second fades, which have had only about 0.2 and 0.1
    // seconds to run.
    ShowLight(coverLight.Get(), false);
    ShowLight(backLight.Get(), false);
}

void StatusIcon::OnClick()
{
    if (StatusIconTooltip* shared = tooltip.Get())
        shared->Show(name_area, condition_area, desc, desc_affect);
}

std::string StatusIcon::p_label() const
{
    const engine::ui::UILabel* number = label.Get();
    return number != nullptr ? number->Text() : std::string();
}

float StatusIcon::p_maskFill() const
{
    const engine::ui::UISprite* cover = mask.Get();
    // A missing mask reads as 0, the same as a fully uncovered icon.
    return cover != nullptr ? cover->FillAmount() : 0.0f;
}

std::string StatusIcon::p_spriteName() const
{
    const engine::ui::UISprite* picture = iconSprite.Get();
    return picture != nullptr ? picture->SpriteName() : std::string();
}

std::string StatusIcon::p_atlasName() const
{
    const engine::ui::UISprite* picture = iconSprite.Get();
    return picture != nullptr ? picture->AtlasName() : std::string();
}

engine::Color StatusIcon::p_frameColor() const
{
    const engine::ui::UISprite* border = frame.Get();
    return border != nullptr ? border->GetColor() : engine::Color();
}
