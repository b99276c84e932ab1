#pragma once

#include "engine/math/Vector2.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/Pivot.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LobbyCustomAnchor;

namespace engine
{
class SceneObject;
struct Vector4;
class TweenPosition;
namespace ui
{
class UILabel;
class UIPanel;
class UIRect;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The guidance widgets of a scripted tutorial match: a speech box with an arrow that shows itself
// only while its region of the HUD is on screen, the advice box that waits for a match condition,
// the dark full-screen introduction with a lit window over one HUD area, and the low-health
// warning frame. Scene components on the overlay objects the tutorial methods make under the
// scenario manager ("Explain", "Advice", "Introduce", "Assert"); they read the match root and
// the HUD panels every frame and never change them. Main thread only.
namespace ScenarioUI
{

// Layout ("Explain", "Advice"): "Position" (the anchor point) with "Label_Text", "Spr_Bg" (the
// box) and "Spr_Bg/Spr_Arrow" (the arrow, whose position tween bobs it); the object's own panel
// is what fades.
class ExplainUI : public engine::Component
{
public:
    // Which HUD situation shows the box.
    VH_NESTED_ENUM(UIState, int32_t, None = 0, Basic = 1, Item = 2, Craft = 3)
    // What an advice box waits for.
    VH_NESTED_ENUM(AdviceTrigger, int32_t, None = 0, LowHP = 1, LowStamina = 2, BrokenWeapon = 3,
                   WarningField = 4, Wound = 5, FullInven = 6, AbandonItem = 7, WarningWeaponMastery = 8)

    static constexpr float kFadeTime = 0.1f;
    // What the box keeps around its text on each axis.
    static constexpr int kTextMargin = 25;
    // How far the arrow bobs beyond its offset.
    static constexpr float kArrowBob = 5.0f;

    // Fades the whole box in when it is not shown.
    void Show();
    // Fades it out when shown; the state stays, so the per-frame rule may show it again.
    void InternalHide();
    // Fades it out in any case and stops following the HUD (state None).
    void Hide();
    // Moves the box to (x, y), shows the localised text and sizes the box around it (label plus
    // the margin on both axes, kept about the box's centre whatever its pivot), then shows it.
    void SetText(const std::string& text, float x, float y);
    // The box's pivot, and the arrow placed on that side pointing out of it; Center hides it.
    void SetPivot(engine::ui::Pivot pivot);
    // Moves the box to (x, y) with its text starting at the left edge.
    void SetLeftPivot(float x, float y);
    // The text's wrapping width for the triggers whose texts are long; the others leave it.
    void SetMaxWidth(AdviceTrigger trigger);
    void SetUIState(UIState state) { this->state = state; }

    [[nodiscard]] UIState GetUIState() const { return state; }
    [[nodiscard]] bool IsShown() const { return show; }
    [[nodiscard]] float ArrowOffset() const { return arrowOffset; }
    [[nodiscard]] engine::ui::UILabel* Label() const { return label.Get(); }
    [[nodiscard]] engine::ui::UISprite* Box() const { return bg.Get(); }
    [[nodiscard]] engine::ui::UISprite* Arrow() const { return arrow.Get(); }
    [[nodiscard]] engine::SceneObject* PositionObject() const { return position.Get(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ExplainUI>(); }

protected:
    void Awake() override;
    void Update() override;
    // Shows or hides the box by its state: Basic while the HUD is free (no panel that covers it
    // open, no fight, no rest), Item while the item popup is open, Craft while the crafting panel
    // is. None changes nothing.
    void FollowState();
    void FindParts();

    engine::Ref<engine::SceneObject> position;
    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::ui::UISprite> bg;
    engine::Ref<engine::ui::UISprite> arrow;
    engine::Ref<engine::TweenPosition> arrowTween;
    UIState state = UIState::None;
    bool show = false;
    float arrowOffset = 0.0f;
};

// An explanation that waits hidden until its trigger's condition holds in the match, then
// follows the HUD like a Basic explanation until the condition clears or its time runs out, and
// reports itself finished: waiting -> started -> finished, never again.
class AdviceUI : public ExplainUI
{
public:
    void SetAdviceUI(const std::string& text, float x, float y, float duration, engine::ui::Pivot pivot,
                     AdviceTrigger trigger, float arrowOffset);
    [[nodiscard]] bool Finished() const { return finished; }
    // Finishes at once: hidden, and the per-frame work stops.
    void Finish();
    // A weapon is worn and the player's familiarity with its type is exactly the low mastery of
    // the weapon-grade warning.
    [[nodiscard]] bool IsEquipedWeaponToMasteryF() const;

    [[nodiscard]] AdviceTrigger Trigger() const { return trigger; }
    [[nodiscard]] bool IsStarted() const { return _started; }
    [[nodiscard]] double StartedTime() const { return startedTime; }
    [[nodiscard]] float Duration() const { return duration; }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<AdviceUI>(); }

protected:
    void Update() override;

private:
    [[nodiscard]] bool StartCondition();
    [[nodiscard]] bool ClearCondition();

    AdviceTrigger trigger = AdviceTrigger::None;
    float duration = 0.0f;
    double startedTime = 0.0;
    // Kept apart from startedTime: an advice may start at a frame time of 0.
    bool _started = false;
    bool finished = false;
    bool isEquipedWarningWeaponFromVeteranAlertPopup = false;
    bool isExecuteAction = false;
};

// Layout ("Introduce"): its own panel; "Tex_BG", the dark backdrop whose material's "_MaskRect"
// (centre x, centre y, half-width, half-height as fractions of the backdrop) is the lit window;
// one captioned object per HUD area ("Navi" with "Sprite_En" and "Sprite_Ko", "Inven", "Make",
// "Location" with their "Sprite", "Stat", "FieldBtn", "NaviBtn", "Mastery"); "Btn_Close", whose
// tap closes it; and layout anchors (LobbyCustomAnchor) that devices with a display cut-out move.
class IntroduceUI : public engine::Component
{
public:
    static constexpr const char* kMaskProperty = "_MaskRect";
    static constexpr const char* kBackdropPath = "Intro/Obj_Bg_Intro/Bg_Back";
    // How long a shown introduction ignores its close control.
    static constexpr double kCloseGuardSeconds = 1.0;

    // Not finished, every area's caption hidden, the whole shown, the backdrop sized to the
    // scenario backdrop.
    void Init();
    // Shows one area: its caption and the lit window over it (see the definition for the areas).
    void ShowType(const std::string& type, const std::string& target);
    // Ignored within a second of the last ShowType; else finished and hidden.
    void Close();
    [[nodiscard]] bool Finished() const { return finished; }

    // The window handed to the backdrop's material; zero before the first.
    [[nodiscard]] engine::Vector4 MaskRect() const;
    [[nodiscard]] engine::ui::UITexture* Background() const { return background.Get(); }
    // The caption object of an area ("navi", "inven", ...); null for another name.
    [[nodiscard]] engine::ui::UIRect* Area(std::string_view type) const;
    [[nodiscard]] engine::ui::UIRect* NaviEnglish() const { return naviEnglish.Get(); }
    [[nodiscard]] engine::ui::UIRect* NaviKorean() const { return naviKorean.Get(); }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<IntroduceUI>(); }

protected:
    void Awake() override;

private:
    struct AreaPart
    {
        const char* type;
        const char* objectName;
        engine::Ref<engine::ui::UIRect> rect;
    };

    void FindParts();
    void ChangeAnchors();
    // The window over the panel's frame child, centred on the scenario target point.
    void SetFrameRect(const std::string& target, engine::SceneObject* areaObject, std::string_view child);
    void SetMask(float x, float y, float halfWidth, float halfHeight);
    // The backdrop's size: the scenario backdrop's, else the own backdrop's.
    [[nodiscard]] engine::Vector2 BackdropSize() const;
    [[nodiscard]] engine::ui::UIRect* OwnRect() const;

    std::vector<AreaPart> areas;
    engine::Ref<engine::ui::UIRect> naviEnglish;
    engine::Ref<engine::ui::UIRect> naviKorean;
    engine::Ref<engine::ui::UITexture> background;
    std::vector<engine::Ref<LobbyCustomAnchor>> customAnchors;
    std::vector<engine::Subscription> _taps;
    bool finished = false;
    double showTime = 0.0;
};

// Layout ("Assert"): the warning sprite "Health", hidden until switched on.
class AssertUI : public engine::Component
{
public:
    static constexpr float kHealthThreshold = 30.0f;
    static constexpr float kStaminaThreshold = 20.0f;

    // Shows or hides the warning's object when its state differs.
    void SetHealthAssert(bool enable);
    // The warning sprite at alpha 0.
    void Hide();
    [[nodiscard]] bool IsHealthAssert() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<AssertUI>(); }

protected:
    void Awake() override;
    // Switches the warning off once health and stamina are back at their thresholds.
    void Update() override;

private:
    engine::Ref<engine::ui::UISprite> healthAssert;
};

} // namespace ScenarioUI
