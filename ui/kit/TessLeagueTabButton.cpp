/*
 * Finds the tab's parts by path on waking, then shows each selection change through a sprite's
 * alpha, a fill colour and a scale tween. The two events check each reference, so a tab lacking
 * one part still updates the others.
 */
#include "ui/kit/TessLeagueTabButton.h"

#include "engine/anim/TransformTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"

// Copies only the base part: the clone's three references start empty until its own Awake finds
// its own children.
TessLeagueTabButton::TessLeagueTabButton(const TessLeagueTabButton& other) : TessTabButton(other) {}

std::unique_ptr<engine::Component> TessLeagueTabButton::Clone() const
{
    return std::make_unique<TessLeagueTabButton>(*this);
}

void TessLeagueTabButton::Awake()
{
    if (engine::SceneObject* object = FindChildLogged(Owner(), "Summary/Selection"))
        selection = object->GetComponent<engine::ui::UISprite>();
    if (engine::SceneObject* object = FindChildLogged(Owner(), "Summary/Bg/Fill"))
        fill = object->GetComponent<engine::ui::UISprite>();
    if (engine::SceneObject* object = FindChildLogged(Owner(), "Detail"))
        detail = object->GetComponent<engine::TweenScale>();
    TessTabButton::Awake();
}

void TessLeagueTabButton::SelectEvent()
{
    if (engine::ui::UISprite* sprite = selection.Get())
        sprite->SetAlpha(1.0f);
    if (engine::ui::UISprite* sprite = fill.Get())
        sprite->SetColor(LEAGUE_ITEM_SELECTED);
    // The y scale tells whether the detail is already unfolded: at 1 nothing plays, at 0.4 the
    // tween runs forward.
    if (engine::TweenScale* tween = detail.Get(); tween != nullptr && tween->Owner()->LocalScale().y < 1.0f)
        tween->PlayForward();
}

void TessLeagueTabButton::DeselectEvent()
{
    if (engine::ui::UISprite* sprite = selection.Get())
        sprite->SetAlpha(0.0f);
    if (engine::ui::UISprite* sprite = fill.Get())
        sprite->SetColor(LEAGUE_ITEM_UNSELECTED);
    // A y scale of 0.02 or less counts as folded, so the tween is not played back again.
    if (engine::TweenScale* tween = detail.Get(); tween != nullptr && tween->Owner()->LocalScale().y > 0.02f)
        tween->PlayReverse();
}
