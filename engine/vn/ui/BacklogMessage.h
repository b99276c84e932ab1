#pragma once

#include "engine/runtime/Component.h"

#include <string>

namespace engine::ui::canvas
{
class Text;
}

namespace engine::vn
{

// One row of the backlog: the line in its message text, the speaker in its actor-name text, and a
// button that would play the line's voice. The template names them by paths below the row:
//     { "type": "…BacklogMessage", "messageText": "Message", "actorNameText": "Name",
//       "playVoiceButton": "Voice" }
class BacklogMessage : public Component
{
public:
    // The line and its speaker, each in its own text.
    virtual void SetMessage(const std::string& message, const std::string& actorName);
    // More of the line, added to its end.
    virtual void AppendText(const std::string& text);
    // The line as given (without the row's dressing).
    const std::string& Message() const { return _message; }
    const std::string& ActorName() const { return _actorName; }

    ui::canvas::Text* MessageText() const;
    ui::canvas::Text* ActorNameText() const;
    SceneObject* PlayVoiceButton() const;

    void ReadProperties(const PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BacklogMessage>(*this); }

protected:
    std::string _message;
    std::string _actorName;

private:
    std::string _messageTextPath;
    std::string _actorNameTextPath;
    std::string _playVoiceButtonPath;
};

} // namespace engine::vn
