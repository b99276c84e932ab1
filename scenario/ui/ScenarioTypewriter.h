#pragma once

#include "engine/ui/Typewriter.h"

#include <string>

namespace ScenarioUI
{

// The typing effect of a scenario speech box: the toolkit's typewriter on the label of its
// object, at "charsPerSecond" of the template on the game clock. Active while enabled and typing;
// it disables itself once the whole text shows. Main thread only.
class ScenarioTypewriter : public engine::ui::Typewriter
{
public:
    static constexpr float kDefaultCharsPerSecond = 30.0f;

    ScenarioTypewriter() { SetLettersPerSecond(kDefaultCharsPerSecond); }

    // Shows the whole text at once; the effect ends.
    void Finish();
    [[nodiscard]] bool IsActive() const { return IsRevealing(); }
    [[nodiscard]] const std::string& p_fullText() const { return FullText(); }

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScenarioTypewriter>(*this); }

protected:
    void OnFinished() override { SetEnabled(false); }
};

} // namespace ScenarioUI
