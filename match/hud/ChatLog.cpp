/*
 * Shows one chat line, either as text or as an emoji with a name, and answers where it lies
 * against the clipping panel. Init has to find the children first; the setters then switch between
 * the two looks by activating one label object and deactivating the other. The highlight has no
 * flag of its own: the alpha tween's enabled state is the record that OnEffect, OffEffect and
 * p_highlighted share.
 */
#include "match/hud/ChatLog.h"

#include "core/QeLogger.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

#include <cmath>

namespace
{
constexpr float kDimmedBackground = 0.5f;
}

void ChatLog::Init()
{
    engine::SceneObject* line = Owner();
    // A call without an owner returns before _bound is set, so a later call can still bind.
    if (line == nullptr || _bound)
        return;
    _bound = true;
    uiPanel = engine::Ref<engine::ui::UIPanel>(GetComponentInParent<engine::ui::UIPanel>(true));
    icon = engine::Ref<engine::ui::UISprite>(line->GetComponent<engine::ui::UISprite>());
    alpha = engine::Ref<engine::TweenAlpha>(line->GetComponent<engine::TweenAlpha>());
    if (engine::SceneObject* child = line->Find("Label"))
        message = engine::Ref<engine::ui::UILabel>(child->GetComponent<engine::ui::UILabel>());
    if (engine::SceneObject* child = line->Find("Macro"))
        macro = engine::Ref<engine::ui::UILabel>(child->GetComponent<engine::ui::UILabel>());
    if (engine::SceneObject* child = line->Find("Macro/Sprite"))
        emoji = engine::Ref<engine::ui::UISprite>(child->GetComponent<engine::ui::UISprite>());
    if (!message || !macro || !emoji)
        QeLogger::LogWarning("[ChatLog] '" + line->Name() + "' lacks \"Label\", \"Macro\" or \"Macro/Sprite\"");
}

void ChatLog::SetLog(const std::string& text)
{
    // The emoji picture is a child of the macro label's object and disappears with it.
    if (engine::ui::UILabel* macroLabel = macro.Get())
        macroLabel->Owner()->SetActive(false);
    if (engine::ui::UILabel* label = message.Get())
    {
        label->Owner()->SetActive(true);
        label->SetText(text);
    }
}

void ChatLog::SetEmojiLog(const std::string& name, const std::string& spriteName)
{
    if (engine::ui::UILabel* label = message.Get())
        label->Owner()->SetActive(false);
    if (engine::ui::UILabel* macroLabel = macro.Get())
    {
        macroLabel->Owner()->SetActive(true);
        macroLabel->SetText(name);
    }
    if (engine::ui::UISprite* picture = emoji.Get())
        picture->SetSpriteName(spriteName);
}

void ChatLog::OnEffect()
{
    engine::TweenAlpha* tween = alpha.Get();
    // A highlight that is already running goes on undisturbed instead of jumping back to its
    // start.
    if (tween == nullptr || tween->Enabled())
        return;
    tween->ResetToBeginning();
    tween->PlayForward();
}

void ChatLog::OffEffect()
{
    engine::TweenAlpha* tween = alpha.Get();
    if (tween == nullptr || !tween->Enabled())
        return;
    tween->SetEnabled(false);
    // The tween may stop at any point of its fade, so the background is set to a fixed alpha;
    // otherwise lines would keep differing brightness.
    SetIconAlpha(kDimmedBackground);
}

void ChatLog::SetIconAlpha(float a)
{
    if (engine::ui::UISprite* background = icon.Get())
        background->SetAlpha(a);
}

bool ChatLog::p_highlighted() const
{
    const engine::TweenAlpha* tween = alpha.Get();
    return tween != nullptr && tween->Enabled();
}

float ChatLog::HalfHeight() const
{
    engine::SceneObject* line = Owner();
    if (line == nullptr)
        return 0.0f;
    return std::fabs(engine::ui::CalculateRelativeWidgetBounds(*line, *line).Height() * 0.5f);
}

bool ChatLog::IsShowing() const
{
    const engine::ui::UIPanel* clip = uiPanel.Get();
    const engine::SceneObject* line = Owner();
    if (clip == nullptr || line == nullptr)
        return false;
    // Corners run clockwise from the bottom left, so 0 gives the lower edge and 1 the upper. With
    // a half-height of 20 the point tested against the upper edge lies 2 local units below the
    // origin.
    const auto corners = clip->WorldCorners();
    const float y = line->Position().y;
    const float h = HalfHeight();
    // The point a tenth of the half-height below the line's origin, in its own space: mixing the
    // world height into a local point would place it twice as far off on an unscaled screen.
    const engine::Vector3 top = line->TransformPoint({0.0f, -0.1f * h, 0.0f});
    return y > corners[0].y && top.y < corners[1].y;
}
