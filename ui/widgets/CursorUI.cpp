/*
 * Shows a cursor that waits for a tap on its own area and replays it as an injected press and
 * release at the cursor sprite's screen point. ClickReady arms it, and ClickEnd reads true
 * whenever it is not armed. While armed, Update accepts either a tap noted by the handler set in
 * Awake or a raw touch, and both must pass HitsOwnCollider. Click then disarms the cursor and
 * undoes what SetSize and ChangeToBox changed. Layout children are looked up once and tested
 * before use, so a missing one costs only its own effect.
 */
#include "ui/widgets/CursorUI.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/TransformTweens.h"
#include "engine/camera/Camera.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UIWidget.h"
#include "ui/kit/EffectControl.h"
#include "ui/screens/QeOverlayChildren.h"

#include <climits>
#include <cstdio>

namespace
{
// A hit's place in the draw order: panel depth first, then widget depth. An
// object without a widget takes the lowest widget below it.
long long DrawDepth(engine::SceneObject& object)
{
    auto depthOf = [](const engine::ui::UIWidget& widget)
    {
        const engine::ui::UIPanel* panel = widget.Panel();
        // The factor lets the panel decide first as long as widget depths differ by less than
        // 100000: panel 20 with widget 5 gives 2000005, below panel 21 with widget 0 at 2100000.
        // The 64-bit type matters because a panel depth of 30000 already exceeds a 32-bit int.
        return static_cast<long long>(panel != nullptr ? panel->Depth() : 0) * 100000LL + widget.Depth();
    };
    if (const auto* widget = object.GetComponent<engine::ui::UIWidget>())
        return depthOf(*widget);
    long long lowest = LLONG_MAX;
    for (const auto* widget : object.GetComponentsInChildren<engine::ui::UIWidget>())
        lowest = std::min(lowest, depthOf(*widget));
    // The untouched start value means no widget was found; such an object ranks at depth 0.
    return lowest == LLONG_MAX ? 0 : lowest;
}

// A hit counts when its widget is visible, or, without a widget, when the
// nearest rectangle above it is missing or not faded out.
bool IsVisibleHit(engine::SceneObject& object)
{
    if (const auto* widget = object.GetComponent<engine::ui::UIWidget>())
    {
        // Seen as the toolkit's hit-testing sees it: a plain widget that draws nothing still
        // stands where it is, as long as it is not faded out or clipped away.
        const engine::ui::UIPanel* panel = widget->Panel();
        return widget->IsActiveAndEnabled() && widget->FinalAlpha() > 0.001f && panel != nullptr &&
               panel->IsActiveAndEnabled() && (!panel->Clips() || panel->IsVisible(widget->WorldRect()));
    }
    // The walk starts at the parent, and the first rectangle found decides, even if one higher up
    // is faded out.
    for (engine::SceneObject* at = object.Parent(); at != nullptr; at = at->Parent())
        if (const auto* rect = at->GetComponent<engine::ui::UIRect>())
            return rect->FinalAlpha() >= 0.001f;
    return true;
}
} // namespace

void CursorUI::Awake()
{
    engine::SceneObject* root = Owner();
    uiPanel = root->GetComponent<engine::ui::UIPanel>();
    // Only this child is reported when missing; the other lookups just leave their members empty.
    position = root->Find("Position");
    if (!position)
        QeOverlayChildren::ReportMissing(root, "Position");
    if (engine::SceneObject* object = root->Find("Position/Spr_Cursor"))
    {
        cursor = object->GetComponent<engine::ui::UISprite>();
        ani = object->GetComponent<engine::ui::UISpriteAnimation>();
    }
    if (engine::SceneObject* object = root->Find("Position/Spr_Caption"))
    {
        caption = object->GetComponent<engine::ui::UISprite>();
        if (engine::SceneObject* label = object->FindDescendant("Label_Caption"))
            captionLabel = label->GetComponent<engine::ui::UILabel>();
    }
    if (engine::SceneObject* object = root->Find("Position/Spr_Effect"))
    {
        effect = object->GetComponent<engine::ui::UISprite>();
        effectScale = object->GetComponent<engine::TweenScale>();
    }
    if (engine::SceneObject* area = position.Get())
    {
        boxCollider = area->GetComponent<engine::ui::UIBoxCollider>();
        // The handler only notes the tap and leaves the click to Update, so the injected press
        // does not start from inside this event. The touch position is read here, while the event
        // is being handled.
        _areaTap = engine::ui::UIEventTrigger::Get(area)->onClick.Add(
            [this]
            {
                // The same rule as a touch: the cursor's own area must be the topmost visible hit.
                if (clickReady && HitsOwnCollider(engine::ui::UICamera::CurrentTouchPosition()))
                    _toolkitTap = true;
            });
    }
    clickReady = false;
    _toolkitTap = false;
    isSetSize = false;
    isChangeToBox = false;
}

engine::ui::UICamera* CursorUI::EventCamera() const
{
    // The camera found last is kept until it is gone or inactive; then the search starts again,
    // main camera first.
    if (engine::ui::UICamera* known = uiCamera.Get(); known != nullptr && known->IsActiveAndEnabled())
        return known;
    uiCamera = nullptr;
    if (engine::Camera* main = engine::Camera::Main())
        uiCamera = main->Owner()->GetComponent<engine::ui::UICamera>();
    if (!uiCamera)
    {
        // Without a main camera that handles events, the one that shows the cursor.
        for (engine::ui::UICamera* candidate : engine::ui::UICamera::ActiveCameras())
            if (candidate->GetCamera()->ShowsLayer(Owner()->Layer()))
            {
                uiCamera = candidate;
                break;
            }
    }
    return uiCamera.Get();
}

void CursorUI::SetAlpha(float alpha)
{
    // The area is enabled whatever the target alpha, even 0, so this call also undoes
    // DisableCollider.
    if (engine::ui::UIBoxCollider* area = boxCollider.Get())
        area->SetEnabled(true);
    EffectControl::Play_Alpha(Owner(), kFadeTime, alpha);
}

void CursorUI::Move(float x, float y, float ms)
{
    // The sprite animation stays paused after the move until PlayEffect starts it again.
    if (engine::ui::UISpriteAnimation* animation = ani.Get())
        animation->Pause();
    if (engine::SceneObject* area = position.Get())
        engine::TweenPosition::Begin(*area, ms, {x, y, 0.0f});
}

void CursorUI::SetSize(int width, int height)
{
    // Tells the next Click to put the default area size back.
    isSetSize = true;
    if (engine::ui::UIBoxCollider* area = boxCollider.Get())
        area->SetSize({static_cast<float>(width), static_cast<float>(height)});
}

void CursorUI::ChangeToBox(int width, int height)
{
    isChangeToBox = true;
    // Only boxes wider than 500 restart the scale effect: a width of 600 starts at 420, while 500
    // leaves the tween alone. The start scale set here stays in the tween until Click sets its
    // own.
    if (width > 500)
        RestartEffectScale(0.7f);
    if (engine::ui::UISprite* frame = effect.Get())
    {
        frame->SetDimensions(width, height);
        frame->SetSpriteName("Ingame_Common_Frame_Square");
        frame->SetType(engine::ui::SpriteType::Sliced);
    }
}

void CursorUI::RestartEffectScale(float fromScale)
{
    engine::TweenScale* scale = effectScale.Get();
    if (scale == nullptr)
        return;
    // The start value has to be set before the reset, which puts the tween back at its start.
    scale->SetFrom({fromScale, fromScale, 1.0f});
    scale->ResetToBeginning();
    scale->PlayForward();
}

void CursorUI::ClickReady()
{
    clickReady = true;
}

bool CursorUI::ClickEnd() const
{
    return !clickReady;
}

void CursorUI::Update()
{
    if (!clickReady)
    {
        // A tap noted earlier is dropped while the cursor is not armed, so it cannot count for a
        // later ClickReady.
        _toolkitTap = false;
        return;
    }
    // No hit test is needed here, as the handler made it before noting the tap.
    if (_toolkitTap)
    {
        _toolkitTap = false;
        Click();
        return;
    }
    const auto& touches = engine::Services::Input()->Touches();
    if (touches.empty())
        return;
    // Only the first touch is looked at, and not its phase, so a finger already down when the
    // cursor is armed counts too.
    const engine::Point2 point = touches.front().position;
    if (HitsOwnCollider({static_cast<float>(point.x), static_cast<float>(point.y)}))
        Click();
}

// Repeats the choice of the topmost collider under the point and answers whether it is the
// cursor's own. Another visible collider drawn above the cursor therefore blocks the tap.
bool CursorUI::HitsOwnCollider(engine::Vector2 screenPoint) const
{
    const engine::ui::UIBoxCollider* own = boxCollider.Get();
    const engine::ui::UICamera* events = EventCamera();
    if (own == nullptr || !own->IsActiveAndEnabled() || events == nullptr)
        return false;
    const engine::Camera* camera = events->GetCamera();
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // The ray is followed to the camera's event distance, and only x and y of that point are
    // compared with the colliders.
    const engine::Vector3 at = ray.GetPoint(events->EventDistance());
    const engine::Vector2 world{at.x, at.y};

    const engine::ui::UIBoxCollider* winner = nullptr;
    long long winnerDepth = LLONG_MIN;
    for (engine::ui::UIBoxCollider* collider : engine::ui::UIBoxCollider::ActiveColliders())
    {
        engine::SceneObject& object = *collider->Owner();
        const int layer = object.Layer();
        // The layer must be both drawn by the camera and set in its event mask; for layer 5 the
        // shift brings bit 5 down to the lowest place.
        if (!camera->ShowsLayer(layer) || ((events->EventReceiverMask() >> layer) & 1u) == 0)
            continue;
        if (!collider->ContainsWorldPoint(world) || !IsVisibleHit(object))
            continue;
        const long long depth = DrawDepth(object);
        if (depth >= winnerDepth) // the later hit on equal depth
        {
            winner = collider;
            winnerDepth = depth;
        }
    }
    // With no hit at all the winner is null, which cannot equal the cursor's collider, already
    // known to exist.
    return winner == own;
}

engine::Vector2 CursorUI::CursorScreenPoint() const
{
    const engine::ui::UICamera* events = EventCamera();
    // The sprite is preferred because it may sit away from its parent, Position, which serves only
    // when there is no sprite.
    const engine::SceneObject* sprite = cursor ? cursor->Owner() : position.Get();
    if (events == nullptr || sprite == nullptr)
        return {};
    const engine::Vector3 screen = events->GetCamera()->WorldToScreenPoint(sprite->Position());
    return {screen.x, screen.y};
}

void CursorUI::Click()
{
    if (!clickReady)
        return;
    const engine::Vector2 point = CursorScreenPoint();
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(point.x),
                  static_cast<double>(point.y));
    QeLogger::Debug(std::string("[CursorUI]FakeInput : ") + text);

    // The tap is for the control under the cursor, not for the cursor's own touch
    // area, which would take it first: out of the way while the press and release
    // go through.
    engine::ui::UIBoxCollider* area = boxCollider.Get();
    // Remembered so that an area switched off by DisableCollider is not switched on again by the
    // click.
    const bool areaEnabled = area != nullptr && area->Enabled();
    if (areaEnabled)
        area->SetEnabled(false);
    engine::ui::UICamera::InjectPress(point);
    engine::ui::UICamera::InjectRelease(point);
    // Looked up again because handlers of the tapped control may have destroyed the collider since
    // the first lookup.
    if (area = boxCollider.Get(); area != nullptr && areaEnabled)
        area->SetEnabled(true);

    SetCaption("");
    StopEffect();
    // Cleared after the injection, so ClickEnd stays false until both calls have returned.
    clickReady = false;
    if (engine::ui::UISprite* hand = cursor.Get())
        hand->SetSpriteName("Ingame_Tutorial_Cursor_01");
    if (isSetSize)
    {
        isSetSize = false;
        if (engine::ui::UIBoxCollider* touchArea = boxCollider.Get())
            touchArea->SetSize({static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)});
    }
    // The circle frame comes back only if ChangeToBox replaced it; otherwise the effect keeps its
    // sprite and scale start.
    if (isChangeToBox)
    {
        isChangeToBox = false;
        if (engine::ui::UISprite* frame = effect.Get())
        {
            frame->SetSpriteName("Ingame_Create_Focus_Frame_Circle_02");
            frame->SetDimensions(DEFAULT_WIDTH, DEFAULT_HEIGHT);
            frame->SetType(engine::ui::SpriteType::Simple);
        }
        // StopEffect has already made the effect transparent, so this restart is not seen. It
        // leaves 0.2 as the start scale for the next PlayEffect.
        RestartEffectScale(0.2f);
    }
}

void CursorUI::DisableCollider()
{
    // With the area off, HitsOwnCollider answers false, so an armed cursor accepts no tap until
    // SetAlpha enables it again.
    if (engine::ui::UIBoxCollider* area = boxCollider.Get())
        area->SetEnabled(false);
}

void CursorUI::SetCaption(const std::string& text)
{
    // Empty text is not sent through the localization lookup; it clears the label and hides the
    // box through its alpha, leaving the object active.
    const bool shown = !text.empty();
    if (engine::ui::UILabel* label = captionLabel.Get())
        label->SetText(shown ? LocalizationDB::Dynamic(text) : std::string());
    if (engine::ui::UISprite* box = caption.Get())
        box->SetAlpha(shown ? 1.0f : 0.0f);
}

// The scale tween is not stopped here; only the animation pauses and the effect turns transparent.
void CursorUI::StopEffect()
{
    if (engine::ui::UISpriteAnimation* animation = ani.Get())
        animation->Pause();
    if (engine::ui::UISprite* frame = effect.Get())
        frame->SetAlpha(0.0f);
}

void CursorUI::PlayEffect()
{
    if (engine::ui::UISpriteAnimation* animation = ani.Get())
        animation->Play();
    if (engine::ui::UISprite* frame = effect.Get())
        frame->SetAlpha(1.0f);
    if (engine::TweenScale* scale = effectScale.Get())
    {
        // The tween starts from whatever scale RestartEffectScale set last, or from the layout's
        // own value if it was never called.
        scale->ResetToBeginning();
        scale->PlayForward();
    }
}
