/*
 * Runs the icons of the watched player's status row and keeps them in order. An icon is filled by
 * one of the Init overloads, given a stack through SetStack, and may then run a timer:
 * StartDuration and StartCooltime both go through StartProgress, Update advances the run each
 * frame, and ResetProgress finishes it and calls the callback. Mask and label are both derived
 * from the same elapsed time, progressTick. The grid sorts its children by the group and index
 * that Init stored on each icon, so those must be set before a sort can place the icon properly.
 */
#include "observer/screens/WatchedStatusIcon.h"

#include "data/tables/SkillDB.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "resources/IAtlas.h"
#include "resources/TessSprite.h"
#include "ui/kit/TessTooltip.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>
#include <utility>

// ---- Spectator_StatusIcon ----

void Spectator_StatusIcon::Awake()
{
    Bind();
}

// Called from Awake and from the entry points that need the widgets, whichever comes first. The
// flag makes later calls do nothing; without it a late Awake would clear isProgress and stop a run
// already started.
void Spectator_StatusIcon::Bind()
{
    // An icon filled before its object woke (made inactive) binds on first use.
    if (_bound)
        return;
    _bound = true;
    isProgress = false;
    engine::SceneObject* root = Owner();
    iconSprite = engine::ComponentAt<engine::ui::UISprite>(root, "icon");
    label = engine::ComponentAt<engine::ui::UILabel>(root, "label");
    mask = engine::ComponentAt<engine::ui::UISprite>(root, "mask");
    frame = engine::ComponentAt<engine::ui::UISprite>(root, "frame");
    tooltip = engine::Ref<TessTooltip>(root->GetComponent<TessTooltip>());
    if (!tooltip)
    {
        TessTooltip* added = root->AddComponent<TessTooltip>();
        added->autoSize = true;
        added->fontSize = 18;
        added->limitWidth = 400;
        added->localization = false;
        added->pivot = engine::ui::Pivot::BottomLeft;
        added->alignment = engine::ui::TextAlignment::Left;
        tooltip = engine::Ref<TessTooltip>(added);
    }
}

void Spectator_StatusIcon::SetTooltip(const std::string& text)
{
    if (TessTooltip* box = tooltip.Get())
        box->Text(text);
}

void Spectator_StatusIcon::SetPicture(const TessSprite& sprite)
{
    engine::ui::UISprite* picture = iconSprite.Get();
    if (picture == nullptr)
        return;
    // A sprite without an atlas leaves the picture on the atlas it had; just the sprite name
    // changes.
    if (IAtlas* atlas = sprite.atlas())
        picture->SetAtlas(atlas->Atlas());
    picture->SetSpriteName(sprite.spriteName());
    // Named after its picture, so that a path (and the dump) reaches the icon of a skill.
    if (!sprite.spriteName().empty())
        Owner()->SetName(sprite.spriteName());
}

// The tooltip is the coloured name and cooldown label on one line, then the description, then the
// additional description if there is one, with a blank line between the parts.
void Spectator_StatusIcon::Init(const SkillData& skillData)
{
    Bind();
    std::string text =
        skillData.GetColorName() + " " + skillData.GetCooltimeTooltipLabel() + "\n\n" + skillData.GetDesc();
    if (const std::string more = skillData.GetDescAdd(); !more.empty())
        text += "\n\n" + more;
    SetTooltip(text);
    SetPicture(skillData.GetTessSprite());
    _skillId = skillData.id;
}

void Spectator_StatusIcon::Init(int32_t group, int32_t idx, const engine::Color& frameColor,
                                const SkillData& skillData)
{
    Bind();
    sortingGroup = group;
    iconIndex = idx;
    if (engine::ui::UISprite* border = frame.Get())
        border->SetColor(frameColor);
    Init(skillData);
}

// For an icon that has no skill row: _skillId is not touched, so it stays 0 on a fresh icon.
void Spectator_StatusIcon::Init(int32_t group, int32_t idx, const engine::Color& frameColor,
                                const std::string& name, const std::string& desc, const TessSprite& sprite)
{
    Bind();
    sortingGroup = group;
    iconIndex = idx;
    if (engine::ui::UISprite* border = frame.Get())
        border->SetColor(frameColor);
    SetTooltip(name + "\n\n" + desc);
    SetPicture(sprite);
}

void Spectator_StatusIcon::SetStack(int32_t stack, int32_t maxStack, bool showStack)
{
    stackCount = stack;
    maxStackCount = maxStack;
    isShowStack = showStack;
    UpdateLabel();
}

void Spectator_StatusIcon::UpdateLabel()
{
    Bind();
    engine::ui::UILabel* number = label.Get();
    if (number == nullptr)
        return;
    // The stack is shown when no run is going, or during a run if SetStack asked for it. With a
    // stack of 3, a maximum of 5 gives "3/5", a maximum of 0 gives no text, and one above
    // kBareStackAbove gives "3".
    if (!isProgress || isShowStack)
    {
        if (maxStackCount > kBareStackAbove)
            number->SetText(std::to_string(stackCount));
        else if (maxStackCount < 1)
            number->SetText(std::string());
        else
            number->SetText(std::to_string(stackCount) + "/" + std::to_string(maxStackCount));
        return;
    }
    // Rounded up, so 3.2 seconds left reads "4" and "0" appears only once the time is used up.
    const float remaining = std::max(durationFillAmount - progressTick, 0.0f);
    number->SetText(std::to_string(static_cast<long long>(std::ceil(remaining))));
}

void Spectator_StatusIcon::StartDuration(float time, float maxTime, std::function<void()> callback)
{
    StartProgress(false, time, maxTime);
    progressCallback = std::move(callback);
}

void Spectator_StatusIcon::StartCooltime(float time, float maxTime, std::function<void()> callback)
{
    StartProgress(true, time, maxTime);
    progressCallback = std::move(callback);
}

// The time already spent is the maximum less what remains: 4 of 10 seconds left starts the tick at
// 6. The mask begins at its start value and takes the matching fraction on the next Update; with
// 0.1 seconds passed, t is 0.61, so a duration shows 0.61 and a cooldown 0.39.
void Spectator_StatusIcon::StartProgress(bool toEnable, float duration, float maxDuration)
{
    Bind();
    progressTick = maxDuration - duration;
    progressStartValue = toEnable ? 1.0f : 0.0f;
    progressTarget = toEnable ? 0.0f : 1.0f;
    if (engine::ui::UISprite* cover = mask.Get())
        cover->SetInvert(!toEnable);
    SetMask(progressStartValue);
    durationFillAmount = maxDuration;
    // A run of no length (or a table's zero maximum) has nothing to count: it shows its end at
    // once, never a division by the zero length.
    if (duration == 0.0f || maxDuration <= 0.0f)
    {
        // A run still going on would go on counting against the values just replaced.
        isProgress = false;
        SetMask(progressTarget);
        UpdateLabel();
        return;
    }
    isProgress = true;
    UpdateLabel();
}

void Spectator_StatusIcon::Update()
{
    if (!isProgress)
        return;
    progressTick += static_cast<float>(engine::Time::DeltaTime());
    // Clamped because the last frame usually overshoots the length, which would push the mask past
    // its target.
    const float t =
        durationFillAmount > 0.0f ? std::clamp(progressTick / durationFillAmount, 0.0f, 1.0f) : 1.0f;
    SetMask(progressStartValue + (progressTarget - progressStartValue) * t);
    UpdateLabel();
    // Comes last, so the finished run's target fill and the label for the idle state replace what
    // was just drawn.
    if (progressTick >= durationFillAmount)
        ResetProgress();
}

// Does nothing when no run is going, so a second call cannot repeat the callback. isProgress is
// cleared before the callback runs; clearing it afterwards would stop a new run that the callback
// had started.
void Spectator_StatusIcon::ResetProgress()
{
    if (!isProgress)
        return;
    SetMask(progressTarget);
    isProgress = false;
    // Taken before it runs: the callback may start a run with a callback of its own.
    std::function<void()> callback = std::exchange(progressCallback, {});
    if (callback)
        callback();
    // Runs after the callback, so the label shows the stack again, or the seconds of a run the
    // callback began.
    UpdateLabel();
}

// The callback is dropped first, since ResetProgress would otherwise call it. The mask is emptied
// last, because ending a duration run leaves it at its target of 1.
void Spectator_StatusIcon::Reset()
{
    progressCallback = {};
    ResetProgress();
    SetMask(0.0f);
}

void Spectator_StatusIcon::SetMask(float fill)
{
    if (engine::ui::UISprite* cover = mask.Get())
        cover->SetFillAmount(fill);
}

std::string Spectator_StatusIcon::p_label() const
{
    const engine::ui::UILabel* number = label.Get();
    return number != nullptr ? number->Text() : std::string();
}

float Spectator_StatusIcon::p_maskFill() const
{
    const engine::ui::UISprite* cover = mask.Get();
    return cover != nullptr ? cover->FillAmount() : 0.0f;
}

std::string Spectator_StatusIcon::p_spriteName() const
{
    const engine::ui::UISprite* picture = iconSprite.Get();
    return picture != nullptr ? picture->SpriteName() : std::string();
}

engine::Color Spectator_StatusIcon::p_frameColor() const
{
    const engine::ui::UISprite* border = frame.Get();
    return border != nullptr ? border->GetColor() : engine::Color();
}

std::string Spectator_StatusIcon::p_tooltipText() const
{
    const TessTooltip* box = tooltip.Get();
    return box != nullptr ? box->Text() : std::string();
}

// ---- SpectateStatusIconGrid ----

namespace
{

// Tuples compare from left to right: the leading 0 or 1 puts icons before other children, then the
// group decides, then the index. Group 1 with index 5 goes before group 2 with index 0. Children
// without an icon share one key, so neither of two such children sorts before the other, as a
// strict ordering requires.
std::tuple<int, int32_t, int32_t> SortKey(engine::SceneObject* object)
{
    const Spectator_StatusIcon* icon =
        object != nullptr ? object->GetComponent<Spectator_StatusIcon>() : nullptr;
    if (icon == nullptr)
        return {1, INT32_MAX, INT32_MAX};
    return {0, icon->p_sortingGroup(), icon->p_iconIndex()};
}

} // namespace

SpectateStatusIconGrid::SpectateStatusIconGrid()
{
    UseOwnOrder();
}

// The order is set again on the copy, so it does not depend on what the base copy carries over.
SpectateStatusIconGrid::SpectateStatusIconGrid(const SpectateStatusIconGrid& other) : StatusIconGrid(other)
{
    UseOwnOrder();
}

bool SpectateStatusIconGrid::Sort(engine::SceneObject* a, engine::SceneObject* b)
{
    return SortKey(a) < SortKey(b);
}

void SpectateStatusIconGrid::UseOwnOrder()
{
    SetSorting(engine::ui::ChildSorting::Custom);
    SetCustomSort(&SpectateStatusIconGrid::Sort);
}

// The base reads its properties first; setting the order afterwards keeps a sorting value read
// there from replacing it.
void SpectateStatusIconGrid::ReadProperties(const engine::PropertyReader& read)
{
    StatusIconGrid::ReadProperties(read);
    UseOwnOrder();
}
