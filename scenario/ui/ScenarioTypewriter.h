#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine::ui
{
class UILabel;
}

namespace ScenarioUI
{

// The typing effect of a scenario speech box: reveals the text of the label on its object one
// character at a time on the game clock ("charsPerSecond" in the template). Active while enabled
// and typing; it disables itself once the whole text shows. Main thread only.
class ScenarioTypewriter : public engine::Component
{
public:
    static constexpr float kDefaultCharsPerSecond = 30.0f;

    // Takes the label's current text as the text to type and starts from the first character.
    void ResetToBeginning();
    // Shows the whole text at once; the effect ends.
    void Finish();
    [[nodiscard]] bool IsActive() const { return IsActiveAndEnabled() && !_finished; }
    [[nodiscard]] const std::string& p_fullText() const { return _fullText; }

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScenarioTypewriter>(*this); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(size_t characters);

    float _charsPerSecond = kDefaultCharsPerSecond;
    std::string _fullText;
    size_t _shown = 0;
    size_t _total = 0;
    double _startTime = 0.0;
    bool _finished = true;
    engine::Ref<engine::ui::UILabel> _label;
};

} // namespace ScenarioUI
