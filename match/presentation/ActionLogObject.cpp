/*
 * Fills one reusable line slot either as plain text or as a sender's name with a picture. Init
 * looks up the widgets by component and child path, and the two setters then switch between the
 * modes by toggling the name child, whose picture sits inside it and follows its visibility.
 */
#include "match/presentation/ActionLogObject.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

void ActionLogObject::Init()
{
    engine::SceneObject* slot = Owner();
    if (slot == nullptr)
        return;
    // Latched only once an owner exists, so a call without one leaves the report of missing parts
    // to a later call.
    const bool report = !_bound;
    _bound = true;
    if (!_message)
        _message = slot->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* child = slot->Find(kMacroName); child != nullptr && !_macro)
        _macro = child->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* child = slot->Find(kEmojiPath); child != nullptr && !_emoji)
        _emoji = child->GetComponent<engine::ui::UISprite>();
    if (!report)
        return;
    if (!_message)
        QeLogger::LogError("[ActionLogObject] the slot " + slot->Name() + " has no label");
    if (!_macro)
        QeLogger::LogError("[ActionLogObject] the slot " + slot->Name() + " has no label at " + kMacroName);
    if (!_emoji)
        QeLogger::LogError("[ActionLogObject] the slot " + slot->Name() + " has no sprite at " + kEmojiPath);
}

void ActionLogObject::SetLog(const std::string& text)
{
    if (engine::ui::UILabel* macroLabel = _macro.Get())
        macroLabel->Owner()->SetActive(false);
    if (engine::ui::UILabel* label = _message.Get())
        label->SetText(text);
}

void ActionLogObject::SetEmojiLog(const std::string& name, const std::string& spriteName)
{
    // The slot is reused, so an earlier text line must not stay beside the emoji line.
    if (engine::ui::UILabel* label = _message.Get())
        label->SetText(std::string());
    engine::ui::UILabel* macroLabel = _macro.Get();
    if (macroLabel == nullptr)
        return;
    macroLabel->Owner()->SetActive(true);
    macroLabel->SetText(name);
    if (engine::ui::UISprite* picture = _emoji.Get())
        picture->SetSpriteName(spriteName);
}

void ActionLogObject::PlaceFirstChild(engine::SceneObject& slot, float labelHeight)
{
    engine::SceneObject* first = slot.Child(0);
    if (first == nullptr)
        return;
    const engine::Vector3 at = first->LocalPosition();
    // A label 40 high puts the child at y -20; x and z stay.
    first->SetLocalPosition({at.x, -0.5f * labelHeight, at.z});
}
