#pragma once

#include "engine/runtime/Component.h"

namespace engine::vn
{

// The small sign a printer panel shows while the script waits for the player's tap. It shows
// through the canvas group on its object: hidden, its alpha is 0; shown, it fades in over the
// reveal time (game time). Main thread only.
class WaitingForInputIndicator : public Component
{
public:
    bool IsVisible() const { return _visible; }
    double RevealTime() const { return _revealTime; }
    void SetRevealTime(double seconds) { _revealTime = seconds < 0.0 ? 0.0 : seconds; }
    // The group's alpha (the visibility without a group).
    float Opacity() const;

    // Fades in over the reveal time.
    virtual void Show();
    // Gone at once.
    virtual void Hide();

    // Reads "revealTime".
    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<WaitingForInputIndicator>(*this);
    }

protected:
    void Update() override;

    bool _visible = false;
    double _revealTime = 0.5;
    double _shownFor = 0.0;
};

} // namespace engine::vn
