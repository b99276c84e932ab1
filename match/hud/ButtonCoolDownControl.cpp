/*
 * Runs one cool-down at a time from frame updates, drawing it as a shrinking cover and a
 * countdown. StartCoolDown resets the clock, turns the blocking collider on and asks for updates;
 * Update adds the frame time until the duration is passed, puts the button back and calls the end
 * action. A restart drops the earlier end action without calling it.
 */
#include "match/hud/ButtonCoolDownControl.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/hud/HudChildren.h"

#include <cmath>
#include <utility>

void ButtonCoolDownControl::Awake()
{
    const hud_children::Binder bind(*this, "ButtonCoolDownControl");
    buttonCover = bind.Get<engine::ui::UISprite>("Cover");
    desc = bind.Get<engine::ui::UILabel>("Label");
    blockCollider = bind.Get<engine::ui::UIBoxCollider>("BlockCollider", true);
    if (engine::ui::UIBoxCollider* collider = blockCollider.Get())
    {
        // The handler captures a bare this, so its subscription is kept in a member.
        if (auto* tap = collider->GetComponent<engine::ui::UIButton>())
            _blockTap = tap->onClick.Add([this] { OnClickBlock(); });
    }
    if (engine::ui::UISprite* cover = buttonCover.Get())
    {
        // The cover object stays active all the time; the fill amount alone decides what is seen,
        // and 0 shows nothing.
        cover->SetFillAmount(0.0f);
        cover->Owner()->SetActive(true);
    }
    SetUpdateWanted(false);
}

void ButtonCoolDownControl::StartCoolDown(float newDuration, Action newEndCallback, Action newBlockTouchEvent)
{
    SetBlocking(true);
    duration = newDuration;
    endCallback = std::move(newEndCallback);
    blockTouchEvent = std::move(newBlockTouchEvent);
    isEnable = true;
    currentDuration = 0.0f;
    SetLabel(duration);
    SetUpdateWanted(true);
}

void ButtonCoolDownControl::Update()
{
    // The ending frame leaves updates on, so the frame after it lands here and turns them off,
    // unless the end action has started another cool-down.
    if (!isEnable)
    {
        SetUpdateWanted(false);
        return;
    }
    currentDuration += static_cast<float>(engine::Time::DeltaTime());
    // With a duration of 3, 0.5 s elapsed gives a fill of 1 - 0.5 / 3, about 0.83, and a label of
    // 3 (2.5 rounded up). At exactly 3 the cover is already empty, but the end waits for the next
    // frame that passes it.
    if (currentDuration <= duration)
    {
        SetFillAmount(currentDuration, duration);
        SetLabel(duration - currentDuration);
        return;
    }
    // Taken out first: the callback may start the next cool-down, which must not be undone here.
    Action finished = std::exchange(endCallback, nullptr);
    SetBlocking(false);
    currentDuration = 0.0f;
    SetLabel(-1.0f);
    SetFillAmount(0.0f, 0.0f);
    isEnable = false;
    if (finished)
        finished();
}

void ButtonCoolDownControl::OnClickBlock()
{
    if (blockTouchEvent)
        blockTouchEvent();
}

void ButtonCoolDownControl::SetLabel(float remaining)
{
    engine::ui::UILabel* label = desc.Get();
    if (label == nullptr)
        return;
    // Negated so that a NaN also takes the text branch and never reaches the integer cast.
    if (!(remaining > 0.0f))
        label->SetText(LocalizationDB::Dynamic("이동"));
    else
        label->SetText(std::to_string(static_cast<int64_t>(std::ceil(remaining))));
}

void ButtonCoolDownControl::SetFillAmount(float current, float max)
{
    engine::ui::UISprite* cover = buttonCover.Get();
    if (cover == nullptr)
        return;
    // No length to measure against: the cover is at its end, never NaN.
    cover->SetFillAmount(max > 0.0f ? 1.0f - current / max : 0.0f);
}

void ButtonCoolDownControl::SetBlocking(bool on)
{
    if (engine::ui::UIBoxCollider* collider = blockCollider.Get())
        collider->SetEnabled(on);
}
