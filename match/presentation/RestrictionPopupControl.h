#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <cstdint>
#include <memory>

namespace engine::ui
{
class UILabel;
class UIWidget;
} // namespace engine::ui

// The last seconds before the player's area is restricted: while the player stands in an area
// about to close and the HUD's restriction clock shows 1 to 5 s, its widget shows "금지구역 {0}초"
// counting down one number a second to 0, then hides a second later. Leaving the area hides it at
// once (after the number of that second). It starts again on the next entry into the last five
// seconds. Acts by itself each frame; main thread only.
class RestrictionPopupControl : public engine::Component
{
public:
    static constexpr int32_t kFirstSecond = 5;

    [[nodiscard]] bool p_counting() const { return _countdown.IsRunning(); }

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Countdown();

    engine::Ref<engine::ui::UIWidget> restrictionAlter;
    engine::Ref<engine::ui::UILabel> label;
    engine::Routine _countdown;
};
