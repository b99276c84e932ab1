#pragma once

#include "engine/vn/ui/WaitingForInputIndicator.h"

namespace IlvennePass::Story
{

// The story's wait-for-input icon ("IlvenneStory_Dialogue_Input_Icon" in the image on its object),
// hidden when it wakes, fading in over the reveal time each time it shows.
class QuilCustomInputIndicator final : public engine::vn::WaitingForInputIndicator
{
public:
    // Records the game time and starts the fade-in; does not wait for it.
    void Show() override;
    // The game time of the last Show; negative before the first.
    double LastShownTime() const { return _lastShownTime; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QuilCustomInputIndicator>(*this);
    }

protected:
    void Awake() override;

private:
    double _lastShownTime = -1.0;
};

} // namespace IlvennePass::Story
