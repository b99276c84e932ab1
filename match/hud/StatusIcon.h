#pragma once

#include "engine/ui/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UIEventHandler.h"
#include "resources/QeResourceEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CharacterSkillContext;
class StatusEffectContext;
class StatusIconTooltip;

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// How a new run of an icon treats a run that is still going on.
enum class RenewType : int32_t
{
    // The new run restarts the timer.
    NewIcon = 0,
    // The new run only lengthens a running one, so that at least its length remains.
    KeepIcon = 1,
};

// One square icon of the status strip: a picture, a coloured frame, a number (a stack or the
// whole seconds left of a run), a progress mask and a flash. It shows what the status panel gives
// it and runs its own duration and cool-down timer on scaled frame time; a tap fills the shared
// tooltip. Lives on each copy of the icon template; main thread only.
class StatusIcon : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    // A maximum stack at or above this shows the bare stack.
    static constexpr int32_t STACK_NUMBER_INFINITE = 99999;

    // Binds the parts by child name ("icon", "label", "mask", "coverlight", "backlight", "frame")
    // and ends any run without its end action. Call once, before the other operations.
    void Init();
    // The picture's atlas: the potential icons for PotentialIcons, the status icons otherwise.
    void InitAtlas(QeE_ATLAS_TYPE atlasType);

    // Fills the icon. `cooltime` is in whole seconds and only feeds the tooltip's condition line.
    void SetData(const std::string& spriteName, int32_t group, const std::string& name, int32_t cooltime,
                 const std::string& desc, const std::string& descAffect, StatusIconTooltip* tooltip,
                 const engine::Color& frameColor, int32_t index, RenewType renew);
    // From a character skill's row; a run renews as KeepIcon.
    void SetData(const CharacterSkillContext& context, int32_t group, StatusIconTooltip* tooltip, int32_t index);
    // From a status effect's row, with the effect's renew type. Without a row only the group,
    // the index and the renew type are set.
    void SetData(const StatusEffectContext& context, int32_t group, StatusIconTooltip* tooltip, int32_t index);

    // Stores the stack and its maximum and redraws the number.
    void SetStack(int32_t stack, int32_t maxStack);
    // The number shows the stack from now on, also during a run.
    void ShowStack() { isShowStack = true; }
    [[nodiscard]] int32_t Stack() const { return stackCount; }

    // A duration run (the mask fills up) of maxTime seconds of which `time` remain; `callback`
    // runs once at its end (none clears an earlier one).
    void StartDuration(float time, float maxTime, std::function<void()> callback = {});
    // A cool-down run (the mask empties), as StartDuration.
    void StartCooltime(float time, float maxTime, std::function<void()> callback = {});
    // Ends any run without its end action, clears the mask and flashes.
    void Enable();
    // Ends any run without its end action and covers the picture.
    void Disable();
    // Plays the flash from its start; nothing while the icon is not active in the scene.
    void ShowEffect();

    // ---- What the strip and the tooltip read ----

    [[nodiscard]] int32_t p_sortingGroup() const { return sortingGroup; }
    [[nodiscard]] int32_t p_iconIndex() const { return iconIndex; }
    [[nodiscard]] int32_t p_maxStack() const { return maxStackCount; }
    [[nodiscard]] bool p_isShowStack() const { return isShowStack; }
    [[nodiscard]] bool p_isProgress() const { return isProgress; }
    [[nodiscard]] RenewType p_renewType() const { return renewType; }
    // Seconds left of the run (0 without one).
    [[nodiscard]] float p_remaining() const { return isProgress ? durationFillAmount - progressTick : 0.0f; }
    [[nodiscard]] const std::string& p_name() const { return name_area; }
    [[nodiscard]] const std::string& p_condition() const { return condition_area; }
    [[nodiscard]] const std::string& p_desc() const { return desc; }
    [[nodiscard]] const std::string& p_descAffect() const { return desc_affect; }
    // The parts' state; empty or 0 without the part.
    [[nodiscard]] std::string p_label() const;
    [[nodiscard]] float p_maskFill() const;
    [[nodiscard]] std::string p_spriteName() const;
    [[nodiscard]] std::string p_atlasName() const;
    [[nodiscard]] engine::Color p_frameColor() const;
    [[nodiscard]] bool p_isFlashing() const { return _flash.IsRunning(); }

    void OnClick() override;

protected:
    void Update() override;

private:
    void StartProgress(bool toEnable, float duration, float maxDuration);
    void ResetProgress();
    // Ends a run without taking its end action.
    void StopProgress();
    void UpdateLabel();
    void SetMask(float fill);
    void SetTexts(const std::string& name, int32_t cooltime, const std::string& descText,
                  const std::string& descAffectText);
    engine::Routine FlashRoutine();

    engine::Ref<engine::ui::UISprite> iconSprite;
    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::ui::UISprite> mask;
    engine::Ref<engine::ui::UISprite> coverLight;
    engine::Ref<engine::ui::UISprite> backLight;
    engine::Ref<engine::ui::UISprite> frame;

    int32_t sortingGroup = 0;
    int32_t iconIndex = 0;
    engine::Ref<StatusIconTooltip> tooltip;
    std::string name_area;
    std::string condition_area;
    std::string desc;
    std::string desc_affect;
    int32_t stackCount = 0;
    int32_t maxStackCount = 0;
    bool isShowStack = false;
    RenewType renewType = RenewType::NewIcon;
    bool isProgress = false;
    float progressTick = 0.0f;
    float durationFillAmount = 0.0f;
    float progressStartValue = 0.0f;
    float progressTarget = 0.0f;
    std::function<void()> progressCallback;
    engine::Routine _flash;
};
