#pragma once

#include "engine/runtime/Ref.h"
#include "story/ui/QeUIT_BasePopup.h"

#include <functional>
#include <string>

namespace engine::ui::canvas
{
class Text;
}

// The story screen's message popup: a message with a confirm and a cancel button (and the
// frame's close button, which cancels), opened through the story host's ShowPopup. Either button
// hides the popup first and then runs its action. Main thread only.
class QeUIT_SimplePopup final : public QeUIT_BasePopup
{
public:
    void Init() override;
    // Shows the message as given, each two-character "\n" read as a line break; both actions
    // replace the ones of an earlier opening (either may be empty).
    void ShowPopup(const std::string& message, std::function<void()> applyCallback,
                   std::function<void()> cancelCallback);
    void OnClickConfirmButton() override;
    void OnClickCancelButton() override;

    // What the message shows.
    [[nodiscard]] std::string p_message() const;

private:
    engine::Ref<engine::ui::canvas::Text> _textLabel;
    std::function<void()> _bindApplyCallback;
    std::function<void()> _bindCancelCallback;
};

// Every two-character sequence backslash-n in the text turned into a line break.
std::string StoryLineBreaks(std::string text);
