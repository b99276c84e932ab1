/*
 * Runs a confirmation popup whose parts are found by child name. Init must come first: it fills
 * the Refs, sets pictures and labels, and connects the buttons to ApplyPopup and CancelPopup.
 * OpenPopup then sets the message, replaces both actions and shows the object. Each part is
 * checked for null before use, so a missing child costs a log entry and that part's function, not
 * the whole popup.
 */
#include "story/ui/QuilCustomPopup.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Text.h"
#include "resources/QeResourceManager.h"

namespace
{
void PlayScaleTween(engine::ui::canvas::Button* button)
{
    if (auto* animator = button != nullptr ? button->GetComponent<engine::Animator>() : nullptr)
        animator->Play(QuilCustomPopup::BUTTON_SCALE_TWEEN);
}

void ShowTexture(engine::ui::canvas::RawImage* image, const char* texture)
{
    if (image != nullptr)
        image->SetTexture(QeResourceManager::Instance().LoadTexture(texture, true));
}
} // namespace

engine::SceneObject* QuilCustomPopup::Child(const char* name) const
{
    engine::SceneObject* child = Owner() != nullptr ? Owner()->FindDescendant(name) : nullptr;
    if (child == nullptr)
        QeLogger::LogError(std::string("[QuilCustomPopup] no child ") + name);
    return child;
}

void QuilCustomPopup::Init()
{
    // A second pass would add the click listeners again, and one click would then run its action
    // twice.
    if (_initialized)
        return;
    _initialized = true;
    // T is deduced from the Ref passed in, so the same child name can yield different components:
    // "ApplyButton" gives a Button first and a RawImage later. If that child is missing, Child
    // logs it once for each lookup.
    auto component = [this]<class T>(const char* name, engine::Ref<T>& into)
    {
        engine::SceneObject* child = Child(name);
        into = child != nullptr ? child->GetComponent<T>() : nullptr;
    };
    component("MessageText", _messageText);
    component("ApplyLabel", _applyLabel);
    component("CancelLabel", _cancelLabel);
    component("ApplyButton", _applyButton);
    component("CancelButton", _cancelButton);
    component("CloseButton", _closeButton);
    component("ApplyButton", _okImage);
    component("CancelButton", _cancelImage);
    component("CloseButton", _closeImage);
    _backgroundImage = GetComponent<engine::ui::canvas::RawImage>();

    ShowTexture(_backgroundImage.Get(), POPUP_PANEL_TEXTURE);
    ShowTexture(_okImage.Get(), OK_BUTTON_TEXTURE);
    ShowTexture(_cancelImage.Get(), CANCEL_BUTTON_TEXTURE);
    ShowTexture(_closeImage.Get(), CLOSE_BUTTON_TEXTURE);
    if (engine::ui::canvas::Text* label = _applyLabel.Get())
        label->SetText(LocalizationDB::Dynamic("확인"));
    if (engine::ui::canvas::Text* label = _cancelLabel.Get())
        label->SetText(LocalizationDB::Dynamic("취소"));

    // The listeners hold a Ref instead of a bare this and check it at each click, so a click after
    // the popup is gone does nothing.
    const engine::Ref<QuilCustomPopup> me(this);
    auto bind = [me](engine::ui::canvas::Button* button, void (QuilCustomPopup::*handler)())
    {
        if (button != nullptr)
            button->onClick
                .Add(
                    [me, handler]
                    {
                        if (QuilCustomPopup* popup = me.Get())
                            (popup->*handler)();
                    })
                .Release();
    };
    bind(_applyButton.Get(), &QuilCustomPopup::ApplyPopup);
    bind(_cancelButton.Get(), &QuilCustomPopup::CancelPopup);
    bind(_closeButton.Get(), &QuilCustomPopup::CancelPopup);
}

void QuilCustomPopup::OpenPopup(const std::string& label, std::function<void()> applyCallback,
                                std::function<void()> cancelCallback)
{
    if (engine::ui::canvas::Text* message = _messageText.Get())
        message->SetText(label);
    OnApply = std::move(applyCallback);
    OnCancel = std::move(cancelCallback);
    SetShown(true);
}

void QuilCustomPopup::ApplyPopup()
{
    // The action runs from a copy, so it may assign OnApply, for instance through OpenPopup,
    // without destroying the function that is executing.
    if (std::function<void()> apply = OnApply)
        apply();
    PlayScaleTween(_applyButton.Get());
}

void QuilCustomPopup::CancelPopup()
{
    // The action runs while the popup is still shown; the hide follows it. The close button takes
    // this path too, so it also plays the cancel button's tween.
    if (std::function<void()> cancel = OnCancel)
        cancel();
    SetShown(false);
    PlayScaleTween(_cancelButton.Get());
}

bool QuilCustomPopup::IsShown() const
{
    return Owner() != nullptr && Owner()->ActiveSelf();
}

// SetActive is called only on a real change, so repeated calls with the same value have no effect.
void QuilCustomPopup::SetShown(bool shown)
{
    if (Owner() != nullptr && Owner()->ActiveSelf() != shown)
        Owner()->SetActive(shown);
}

std::string QuilCustomPopup::p_message() const
{
    const engine::ui::canvas::Text* message = _messageText.Get();
    return message != nullptr ? message->GetText() : std::string();
}
