/*
 * Adds a message box to the base action panel: Awake finds it below the owner, and Reset closes it
 * after the base reset. A panel without a box still works; Awake logs a warning and the later box
 * calls do nothing.
 */
#include "observer/TargetPlayerActionUI.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "observer/PlayerMessageBox.h"

void TargetPlayerActionUI::Awake()
{
    PlayerActionUI::Awake();
    messageBox = Owner()->GetComponentInChildren<PlayerMessageBox>(true);
    if (!messageBox)
        QeLogger::LogWarning("[TargetPlayerActionUI] no message box under " + Owner()->Name());
}

void TargetPlayerActionUI::Reset()
{
    PlayerActionUI::Reset();
    CloseMessageBox();
}

void TargetPlayerActionUI::ShowUI(MessageBoxBarColor color, const std::string& message,
                                  const std::shared_ptr<const engine::Asset>& sprite, float duration)
{
    PlayerMessageBox* box = messageBox.Get();
    if (box == nullptr)
        return;
    // Duration picks the overload: 2.5 shows the box with a bar of the colour, while 0 or a
    // negative value drops both the colour and the duration.
    if (duration > 0.0f)
        box->Show(message, sprite, color, duration);
    else
        box->Show(message, sprite);
}

void TargetPlayerActionUI::ShowUI(const std::string& message,
                                  const std::shared_ptr<const engine::Asset>& resource)
{
    if (PlayerMessageBox* box = messageBox.Get())
        box->Show(message, resource);
}

void TargetPlayerActionUI::CloseMessageBox()
{
    if (PlayerMessageBox* box = messageBox.Get())
        box->Close();
}
