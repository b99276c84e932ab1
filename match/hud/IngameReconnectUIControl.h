#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <memory>

namespace engine::ui
{
class UILabel;
}

// The reconnect countdown: while its object is shown, the whole seconds left of the connection's
// retry, counted down on game time (19, 18, ... 0 from a start of 20). Below 0 the label keeps
// its 0. Its label is the child "Label_Time" (or a label on its own object). Main thread only.
class IngameReconnectUIControl : public engine::Component
{
public:
    void setStartTime(int32_t startTime) { progressTime = static_cast<float>(startTime); }

    [[nodiscard]] float p_progressTime() const { return progressTime; }
    // The label, bound when the object first shows (or on this first ask).
    [[nodiscard]] engine::ui::UILabel* p_progressTimeLabel() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<IngameReconnectUIControl>(*this);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    mutable engine::Ref<engine::ui::UILabel> progressTimeLabel;
    float progressTime = 0.0f;
};
