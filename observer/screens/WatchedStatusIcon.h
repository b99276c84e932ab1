#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "match/hud/StatusIconGrid.h"

#include <cstdint>
#include <functional>
#include <string>

class SkillData;
class TessSprite;
class TessTooltip;
namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One icon of the watched player's status row (and of its main-skill row): a picture ("icon"),
// a coloured frame ("frame"), a label ("label": the stack, or the whole seconds left of a run)
// and a radial mask ("mask") that fills or empties with the run. The tooltip is the widget kit's,
// added when the template carries none. Runs are counted on the scaled frame time. Main thread
// only; lives on each copy of the icon template.
class Spectator_StatusIcon : public engine::Component
{
public:
    // Not read by anything; kept as the row's vocabulary.
    enum class Status
    {
        Activate = 0,
        Duration = 1,
        Deactivate = 2,
        Cooltime = 3,
    };

    // A maximum above this shows the bare stack.
    static constexpr int32_t kBareStackAbove = 99998;

    // Tooltip and picture from the skill row.
    void Init(const SkillData& skillData);
    void Init(int32_t sortingGroup, int32_t idx, const engine::Color& frameColor, const SkillData& skillData);
    void Init(int32_t sortingGroup, int32_t idx, const engine::Color& frameColor, const std::string& name,
              const std::string& desc, const TessSprite& sprite);

    void SetStack(int32_t stack, int32_t maxStack, bool isShowStack);
    void UpdateLabel();
    // A run that fills the mask (drawn inverted); `time` of `maxTime` seconds remain.
    void StartDuration(float time, float maxTime, std::function<void()> callback = {});
    // A run that empties the mask.
    void StartCooltime(float time, float maxTime, std::function<void()> callback = {});
    void StartProgress(bool toEnable, float duration, float maxDuration);
    // Ends a run at its target fill and runs its callback once.
    void ResetProgress();
    // Forgets the callback, ends any run and empties the mask.
    void Reset();

    [[nodiscard]] int32_t p_skillId() const { return _skillId; }
    [[nodiscard]] int32_t p_sortingGroup() const { return sortingGroup; }
    [[nodiscard]] int32_t p_iconIndex() const { return iconIndex; }
    [[nodiscard]] bool p_isProgress() const { return isProgress; }
    [[nodiscard]] std::string p_label() const;
    [[nodiscard]] float p_maskFill() const;
    [[nodiscard]] std::string p_spriteName() const;
    [[nodiscard]] engine::Color p_frameColor() const;
    [[nodiscard]] std::string p_tooltipText() const;
    [[nodiscard]] TessTooltip* p_tooltip() const { return tooltip.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetMask(float fill);
    void SetPicture(const TessSprite& sprite);
    void SetTooltip(const std::string& text);
    void Bind();

    bool isShowStack = false;
    int32_t stackCount = 0;
    int32_t maxStackCount = 0;
    engine::Ref<engine::ui::UISprite> iconSprite;
    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<engine::ui::UISprite> mask;
    engine::Ref<engine::ui::UISprite> frame;
    engine::Ref<TessTooltip> tooltip;
    int32_t sortingGroup = 0;
    int32_t iconIndex = 0;
    int32_t _skillId = 0;
    bool isProgress = false;
    float progressTick = 0.0f;
    float progressStartValue = 0.0f;
    float progressTarget = 0.0f;
    float durationFillAmount = 0.0f;
    std::function<void()> progressCallback;
    bool _bound = false;
};

// The grid of the watched player's status icons: the HUD grid's layout over its own order, by
// group and then by creation index, children without an icon last.
class SpectateStatusIconGrid : public StatusIconGrid
{
public:
    SpectateStatusIconGrid();
    SpectateStatusIconGrid(const SpectateStatusIconGrid& other);

    // True when `a` goes before `b`.
    [[nodiscard]] static bool Sort(engine::SceneObject* a, engine::SceneObject* b);

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<SpectateStatusIconGrid>(*this);
    }

private:
    void UseOwnOrder();
};
