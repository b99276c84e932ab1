#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <string>

namespace engine
{
class SceneObject;
class TweenScale;
namespace ui
{
class UIBoxCollider;
class UICamera;
class UILabel;
class UIPanel;
class UISprite;
class UISpriteAnimation;
} // namespace ui
} // namespace engine

// The pointing hand of scripted tutorials, driven step by step by the scripted scenes (show,
// hide, move, size, tap and effect commands). Armed (ClickReady), it waits for a touch that hits
// its own touch area first and passes it on as a press and release at the cursor's screen
// point, so the control under the cursor gets a real tap; then it is idle again with its size and
// effect restored. A tap the toolkit delivers to the touch area (a press injected at its point, as
// the scripted front end taps) counts the same and is passed on in the cursor's next update, once
// the press that brought it is over. States: idle -> ready (ClickReady) -> tapped (Click, back to idle).
//
// Layout ("TutorialUI_Cursor"): a panel on the root; "Position" with the touch area (150 x 150)
// and under it "Spr_Cursor" (with its frame animation), "Spr_Caption" with "Label_Caption", and
// "Spr_Effect" with its scale tween. Main thread only.
class CursorUI : public engine::Component
{
public:
    static constexpr int DEFAULT_WIDTH = 150;
    static constexpr int DEFAULT_HEIGHT = 150;
    static constexpr float kFadeTime = 0.3f;

    // Enables the touch area and fades the cursor to alpha over 0.3 s.
    void SetAlpha(float alpha);
    // Pauses the cursor's animation and glides "Position" to (x, y, 0) over `ms` seconds (the
    // scenes convert their milliseconds first).
    void Move(float x, float y, float ms);
    // The touch area's size until the next tap.
    void SetSize(int width, int height);
    // The effect becomes a sliced square frame of that size until the next tap.
    void ChangeToBox(int width, int height);
    void ClickReady();
    // True once the armed tap has been passed on (the cursor is not armed).
    bool ClickEnd() const;
    // Passes a tap on at the cursor's screen point (only while armed) and restores the idle look.
    void Click();
    void DisableCollider();
    // The localised text under the cursor; an empty text hides the caption.
    void SetCaption(const std::string& text);
    void StopEffect();
    void PlayEffect();

    bool IsClickReady() const { return clickReady; }
    engine::ui::UIBoxCollider* Collider() const { return boxCollider.Get(); }
    engine::SceneObject* PositionObject() const { return position.Get(); }
    // The screen point a forwarded tap lands on: the cursor sprite through the event camera.
    engine::Vector2 CursorScreenPoint() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ui::UICamera* EventCamera() const;
    // True when, along the event camera's ray through the point, the cursor's own touch area is
    // the topmost visible hit.
    bool HitsOwnCollider(engine::Vector2 screenPoint) const;
    void RestartEffectScale(float fromScale);

    engine::Ref<engine::ui::UIPanel> uiPanel;
    engine::Ref<engine::SceneObject> position;
    engine::Ref<engine::ui::UISprite> cursor;
    engine::Ref<engine::ui::UISpriteAnimation> ani;
    engine::Ref<engine::ui::UISprite> caption;
    engine::Ref<engine::ui::UISprite> effect;
    engine::Ref<engine::TweenScale> effectScale;
    engine::Ref<engine::ui::UILabel> captionLabel;
    mutable engine::Ref<engine::ui::UICamera> uiCamera;
    engine::Ref<engine::ui::UIBoxCollider> boxCollider;
    engine::Subscription _areaTap;
    bool clickReady = false;
    // An armed tap reached the touch area through the toolkit; passed on at the next update.
    bool _toolkitTap = false;
    bool isSetSize = false;
    bool isChangeToBox = false;
};
