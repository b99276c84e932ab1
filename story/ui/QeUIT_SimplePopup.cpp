/*
 * Drives a two-action message popup built from named child objects. Init finds the message label,
 * dresses both buttons and binds the clicks; ShowPopup then sets the text, stores the actions and
 * shows the popup. A click hides it and runs the stored action, which stays stored until the next
 * ShowPopup replaces it. Init has to run before ShowPopup, because the message is written only to
 * a label that Init has found.
 */
#include "story/ui/QeUIT_SimplePopup.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Text.h"
#include "resources/QeResourceManager.h"

std::string StoryLineBreaks(std::string text)
{
    // The search resumes one past the inserted break, since two characters became one: with the
    // pair at index 1 of a four-character text, the next search starts at 2, on what was the
    // fourth character.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

namespace
{
void SetLabel(engine::SceneObject* object, const std::string& text)
{
    if (auto* label = object != nullptr ? object->GetComponent<engine::ui::canvas::Text>() : nullptr)
        label->SetText(text);
}

void SetDecoration(engine::SceneObject* object)
{
    if (auto* image = object != nullptr ? object->GetComponent<engine::ui::canvas::RawImage>() : nullptr)
        image->SetTexture(QeResourceManager::Instance().LoadTexture2D("Deco_BT", true));
}
} // namespace

void QeUIT_SimplePopup::Init()
{
    if (engine::SceneObject* label = FindChild("TextLabel"))
        _textLabel = label->GetComponent<engine::ui::canvas::Text>();
    if (engine::SceneObject* confirm = FindChild("ConfirmButton"))
    {
        SetSprite(confirm, "Btn_Price", QeE_ATLAS_TYPE::LobbyUI, true);
        SetLabel(confirm->FindDescendant("ConfirmLabel"), LocalizationDB::Dynamic("확인"));
        SetDecoration(confirm->FindDescendant("Tx_Deco"));
    }
    // The pointers name the base class's virtual methods, so a click still lands in the overrides
    // below.
    BindButton("ConfirmButton", &QeUIT_BasePopup::OnClickConfirmButton);
    if (engine::SceneObject* cancel = FindChild("CancelButton"))
    {
        SetSprite(cancel, "Btn_Price", QeE_ATLAS_TYPE::LobbyUI, true);
        SetLabel(cancel->FindDescendant("CancelLabel"), LocalizationDB::Dynamic("취소"));
        SetDecoration(cancel->FindDescendant("Tx_Deco"));
    }
    BindButton("CancelButton", &QeUIT_BasePopup::OnClickCancelButton);
    BindButton("Button_Close", &QeUIT_BasePopup::OnClickCancelButton);
    QeUIT_BasePopup::Init();
}

void QeUIT_SimplePopup::ShowPopup(const std::string& message, std::function<void()> applyCallback,
                                  std::function<void()> cancelCallback)
{
    if (engine::ui::canvas::Text* label = _textLabel.Get())
        label->SetText(StoryLineBreaks(message));
    _bindApplyCallback = std::move(applyCallback);
    _bindCancelCallback = std::move(cancelCallback);
    SetShown(true);
}

// The action is copied before it runs: it may open the popup again with new actions.
void QeUIT_SimplePopup::OnClickConfirmButton()
{
    // Hiding comes first, so that an action which opens the popup again is not undone by a late
    // hide.
    SetShown(false);
    if (std::function<void()> apply = _bindApplyCallback)
        apply();
}

void QeUIT_SimplePopup::OnClickCancelButton()
{
    SetShown(false);
    // An empty action tests false, so cancelling without one just hides the popup.
    if (std::function<void()> cancel = _bindCancelCallback)
        cancel();
}

std::string QeUIT_SimplePopup::p_message() const
{
    const engine::ui::canvas::Text* label = _textLabel.Get();
    return label != nullptr ? label->GetText() : std::string();
}
