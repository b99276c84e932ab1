/*
 * Writes a line and its speaker into the text components of one row. Both strings are also stored
 * in the row, so appending rebuilds the line from the stored copy and not from what is on screen.
 * The text objects are looked up by path at each call, and a part that is not found is simply left
 * unshown.
 */
#include "engine/vn/ui/BacklogMessage.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/Text.h"

namespace engine::vn
{

namespace
{
ui::canvas::Text* TextAt(const SceneObject* owner, const std::string& path)
{
    if (owner == nullptr || path.empty())
        return nullptr;
    SceneObject* object = owner->Find(path);
    return object != nullptr ? object->GetComponent<ui::canvas::Text>() : nullptr;
}
} // namespace

ui::canvas::Text* BacklogMessage::MessageText() const
{
    return TextAt(Owner(), _messageTextPath);
}

ui::canvas::Text* BacklogMessage::ActorNameText() const
{
    return TextAt(Owner(), _actorNameTextPath);
}

SceneObject* BacklogMessage::PlayVoiceButton() const
{
    return Owner() != nullptr && !_playVoiceButtonPath.empty() ? Owner()->Find(_playVoiceButtonPath)
                                                               : nullptr;
}

void BacklogMessage::SetMessage(const std::string& message, const std::string& actorName)
{
    // Stored before the lookups, so Message() and ActorName() answer even for a row without text
    // objects.
    _message = message;
    _actorName = actorName;
    if (ui::canvas::Text* text = MessageText())
        text->SetText(message);
    if (ui::canvas::Text* name = ActorNameText())
        name->SetText(actorName);
}

void BacklogMessage::AppendText(const std::string& text)
{
    // Goes through the virtual SetMessage, so an override sees the full line: "Hel" and then "lo"
    // sets "Hello".
    SetMessage(_message + text, _actorName);
}

void BacklogMessage::ReadProperties(const PropertyReader& read)
{
    Component::ReadProperties(read);
    read.String("messageText", _messageTextPath);
    read.String("actorNameText", _actorNameTextPath);
    read.String("playVoiceButton", _playVoiceButtonPath);
}

} // namespace engine::vn
