#pragma once

#include "data/tables/SkillEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

class CharacterSkillContext;
class TessTweenButton;
enum class QeE_SkillStatus : int32_t;

namespace engine::ui
{
class UIBoxCollider;
class UILabel;
class UISprite;
} // namespace engine::ui

// One skill button of the main HUD: the skill's icon and name, a cool-down cover that empties
// as the cool-down runs, and a count label (remaining whole seconds, or the charges of a charge
// skill). The HUD drives it from the skill's context: Init once, OnUpdateSkillStatus on every
// status change, StartCoolTime when a cool-down starts or is refreshed. A blocking effect
// (SetBlockButton) makes it ignore status updates until SetEnableButton; a running sweep and its
// count go on meanwhile.
//
// The children bound at creation: "Button" (the tappable TessTweenButton, with its sprite and
// touch area), "Icon", "Cover" (a filled sprite), "Label_CoolTime" and "Label_Name". A missing
// one is logged and the rest still works. Main thread only.
class SkillButton : public engine::Component
{
public:
    // A maximum of charges at or above this is unlimited: the count is shown alone.
    static constexpr int32_t kUnlimitedStack = 99999;

    engine::Ref<TessTweenButton> button;
    engine::Ref<engine::ui::UIBoxCollider> buttonCollider;
    engine::Ref<engine::ui::UISprite> icon;
    // Fill 1 covers the icon fully, 0 not at all.
    engine::Ref<engine::ui::UISprite> cover;
    engine::Ref<engine::ui::UILabel> cooltime;
    engine::Ref<engine::ui::UILabel> skillName;

    bool isProgress = false;
    bool forceBlock = false;
    // Seconds of the sweep already over.
    float progressTick = 0.0f;
    float progressStartValue = 1.0f;
    float progressTarget = 0.0f;
    // The sweep's full length in seconds (the skill's full cool-down), not a fill value.
    float fillAmount = 0.0f;
    int32_t stack = 0;
    // 0 or less: the skill has no charges.
    int32_t maxStack = 0;
    StackType stackType = StackType::NONE;

    void Init(const CharacterSkillContext& ctx);
    // `buttonEnable` is the context's CheckStatusStackType.
    void OnUpdateSkillStatus(QeE_SkillStatus status, bool buttonEnable);
    // `time`: the remaining seconds; `maxTime`: the full cool-down. Stack values outside 1 to
    // 99998 keep the stored ones.
    void StartCoolTime(float time, float maxTime, int32_t stack, int32_t maxStack, StackType stackType);
    void StartProgress(float cooltime, float maxCooltime, StackType stackType);
    void ResetProgress();
    void UpdateCooltimeLabel();
    // Usable: a match socket exists, buttonEnable is set, and the status is Enable or RemainStack.
    [[nodiscard]] bool ChackEnable(QeE_SkillStatus status, bool buttonEnable) const;
    // Replaces name and icon only; counters and sweep stay.
    void OnChangeSkillButton(const std::string& name, const std::string& iconName);
    // Shows or hides the tappable button's object.
    void SetActive(bool active);
    void EnableButton(bool enable);
    [[nodiscard]] bool IsEnableButton() const;
    void SetBlockButton();
    // The caller then asks for a fresh status, whose update turns the touch area back on.
    void SetEnableButton();
    // Forbids the skill until the next status update decides again.
    void SetBlockBlackButton();
    void SetButttonOpen();

    // The cover's fill now (0 without a cover).
    [[nodiscard]] float CoverFill() const;
    // The count label's text (empty without one).
    [[nodiscard]] std::string CountText() const;

    // A copy binds the children of its own object when it wakes.
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SkillButton>(*this); }

protected:
    void Awake() override;
    // Runs only while a sweep does.
    void Update() final;

private:
    void SetCoverFill(float fill);
    void SetCountText(std::string text);
    // The button's own sprite: white usable, grey not.
    void TintButton(bool white);
    void SetButtonGrey(bool grey);
    [[nodiscard]] std::string StackText() const;
    [[nodiscard]] std::string RemainingSecondsText() const;
};
