#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace engine::ui
{
class UILabel;
}

// Types the text of the label on its object, one character at a time ("charsPerSecond" in the
// template), each time the object is shown; when the line is complete it calls "endtypo" on its
// object (the line's key sound). The text is the label's text when the object first wakes, or
// the one given by SetFullText. Main thread only.
class EndGameTypewriter : public engine::Component
{
public:
    static constexpr float kDefaultCharsPerSecond = 24.0f;

    // The whole line at once.
    void Finish();
    // Replaces the line to type; a line being typed starts again from the beginning.
    void SetFullText(std::string text);
    [[nodiscard]] const std::string& p_fullText() const { return _fullText; }
    [[nodiscard]] bool p_isFinished() const { return _finished; }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Type();
    void Show(size_t bytes);

    float _charsPerSecond = kDefaultCharsPerSecond;
    std::string _fullText;
    bool _finished = false;
    engine::Ref<engine::ui::UILabel> _label;
    engine::Routine _typing;
};
