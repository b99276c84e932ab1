/*
 * Ties the open and shut look of a booster table to the tab's selection. Awake looks up two scale
 * tweens under the parent and two icons under the tab itself; after that the base class calls
 * SelectEvent and DeselectEvent on state changes. Both go by the table's current y scale, not by a
 * flag, to decide whether there is anything to play.
 */
#include "ui/kit/TessRewardTabButton.h"

#include "engine/anim/TransformTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"

namespace
{
void Show(const engine::Ref<engine::ui::UISprite>& sprite, bool shown)
{
    if (engine::ui::UISprite* icon = sprite.Get())
        icon->Owner()->SetActive(shown);
}

float ScaleY(const engine::Ref<engine::TweenScale>& tween)
{
    return tween ? tween->Owner()->LocalScale().y : 0.0f;
}

void Play(const engine::Ref<engine::TweenScale>& tween, bool forward)
{
    if (engine::TweenScale* scale = tween.Get())
        scale->Play(forward);
}
} // namespace

// The four references are not copied; Awake finds the copy's own.
TessRewardTabButton::TessRewardTabButton(const TessRewardTabButton& other) : TessTabButton(other) {}

std::unique_ptr<engine::Component> TessRewardTabButton::Clone() const
{
    return std::make_unique<TessRewardTabButton>(*this);
}

void TessRewardTabButton::Awake()
{
    engine::SceneObject* parent = Owner()->Parent();
    auto scaleAt = [&](const char* name) -> engine::TweenScale*
    {
        engine::SceneObject* object = FindChildLogged(parent, name);
        return object != nullptr ? object->GetComponent<engine::TweenScale>() : nullptr;
    };
    auto spriteAt = [&](const char* name) -> engine::ui::UISprite*
    {
        engine::SceneObject* object = FindChildLogged(Owner(), name);
        return object != nullptr ? object->GetComponent<engine::ui::UISprite>() : nullptr;
    };
    boosterTable = scaleAt("boosterTable");
    bg = scaleAt("bg");
    detailOpenIcon = spriteAt("detail_open_icon");
    detailCloseIcon = spriteAt("detail_close_icon");
    Show(detailOpenIcon, false);
    Show(detailCloseIcon, false);
    // Start at full size: DeselectEvent leaves a table at or below 0.02 alone, so without this a
    // layout saved folded would show neither icon.
    for (const auto* tween : {&boosterTable, &bg})
    {
        if (engine::TweenScale* scale = tween->Get())
            scale->Owner()->SetLocalScale(engine::Vector3::One());
    }
    DeselectEvent();
    TessTabButton::Awake();
}

void TessRewardTabButton::SelectEvent()
{
    // At 1 or more the table is already open; partly folded, say at 0.5, it can still be turned
    // round.
    if (!boosterTable || ScaleY(boosterTable) >= 1.0f)
        return;
    Play(boosterTable, true);
    Play(bg, true);
    Show(detailOpenIcon, false);
    Show(detailCloseIcon, true);
}

void TessRewardTabButton::DeselectEvent()
{
    if (!boosterTable || ScaleY(boosterTable) <= 0.02f)
        return;
    Play(boosterTable, false);
    Play(bg, false);
    Show(detailOpenIcon, true);
    Show(detailCloseIcon, false);
}
