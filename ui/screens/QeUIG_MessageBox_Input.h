#pragma once

#include "engine/runtime/Ref.h"
#include "engine/ui/UIInput.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine::ui
{
class UISprite;
}

// A message box record for the text-input box: the keyboard kind and what receives the text.
struct QeMessageBoxInfo_Input : QeMessageBoxInfo
{
    engine::ui::KeyboardType keyboardType = engine::ui::KeyboardType::Default;
    std::function<void(const std::string&)> onChangeCallback;
};

// The text-input box: the plain box with a text input "PopupInput" for a name or a code. OK
// checks the text as a name first; a rejected text shows the reason in the plain box (whose
// confirmation answers the caller's handler with ERROR_OK) and closes this box. Only records of
// QeMessageBoxInfo_Input are shown. The back key closes it without telling the handler.
class QeUIG_MessageBox_Input : public QeUIG_MessageBox
{
public:
    void _OnClick_OK() override;

    // The key of the first name rule the text breaks, or empty when it passes.
    [[nodiscard]] static std::string NameErrorKey(std::string_view text);
    // Shows the reason and closes the box when the text breaks a rule; true when it passes.
    bool CheckAbleToName(const std::string& text);

    engine::ui::UIInput* Input() const { return _input.Get(); }

protected:
    void _Awake() override;
    void _ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info) override;

    // Finds the text input "PopupInput", its label and its "Sprite_Bg".
    void FindInput();
    // Empties the input for a new record, takes its keyboard kind and text receiver, shows the
    // close button when the back key may close the box, and lays the box out again.
    void ResetInput(const QeMessageBoxInfo_Input& info);

    engine::Ref<engine::ui::UIInput> _input;
    engine::Ref<engine::ui::UILabel> _inputLabel;
    engine::Ref<engine::ui::UISprite> _inputBgSprite;
    std::function<void(const std::string&)> _onChangeCallback;
};
