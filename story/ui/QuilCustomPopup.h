#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <string>

namespace engine
{
class SceneObject;
}

namespace engine::ui::canvas
{
class Button;
class RawImage;
class Text;
} // namespace engine::ui::canvas

// The story screen's confirmation (the skip question): a message, an apply and a cancel button
// and a close button on a panel of story pictures. Apply runs its action and leaves the popup
// shown (what the action does ends the story); cancel and close run the cancel action and hide it.
// Its parts are the children "MessageText", "ApplyButton" (with "ApplyLabel"), "CancelButton"
// (with "CancelLabel"), "CloseButton" and the popup's own raw image. Main thread only.
class QuilCustomPopup final : public engine::Component
{
public:
    static constexpr const char* POPUP_PANEL_TEXTURE = "IlvenneStory_SkipPopUp";
    static constexpr const char* OK_BUTTON_TEXTURE = "IlvenneStory_BTN_OK";
    static constexpr const char* CANCEL_BUTTON_TEXTURE = "IlvenneStory_BTN_Cancel";
    static constexpr const char* CLOSE_BUTTON_TEXTURE = "IlvenneStory_Btn_X";
    static constexpr const char* BUTTON_SCALE_TWEEN = "ButtonScaleTween";

    void Init();
    void OpenPopup(const std::string& label, std::function<void()> applyCallback,
                   std::function<void()> cancelCallback);
    void ApplyPopup();
    void CancelPopup();

    [[nodiscard]] bool IsShown() const;
    void SetShown(bool shown);
    [[nodiscard]] std::string p_message() const;

    std::function<void()> OnApply;
    std::function<void()> OnCancel;

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

private:
    engine::SceneObject* Child(const char* name) const;

    engine::Ref<engine::ui::canvas::Text> _messageText;
    engine::Ref<engine::ui::canvas::Text> _applyLabel;
    engine::Ref<engine::ui::canvas::Text> _cancelLabel;
    engine::Ref<engine::ui::canvas::Button> _applyButton;
    engine::Ref<engine::ui::canvas::Button> _cancelButton;
    engine::Ref<engine::ui::canvas::Button> _closeButton;
    engine::Ref<engine::ui::canvas::RawImage> _backgroundImage;
    engine::Ref<engine::ui::canvas::RawImage> _okImage;
    engine::Ref<engine::ui::canvas::RawImage> _cancelImage;
    engine::Ref<engine::ui::canvas::RawImage> _closeImage;
    bool _initialized = false;
};
