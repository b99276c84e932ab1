#pragma once

#include "engine/runtime/Ref.h"
#include "engine/vn/ui/CustomUI.h"

#include <string>
#include <vector>

namespace engine::vn
{

class Backlog;
class BacklogMessage;

// The engine's backlog panel: a row for each message of the engine's backlog, made from the row
// template under the messages object, kept up as messages are added, appended to and cleared.
// Its visibility is the backlog's "shown". The template:
//     { "type": "…Backlog", "messageTemplate": "StoryBacklogMessage", "messages": "Scroll/Rows" }
class BacklogPanel : public CustomUI
{
public:
    ~BacklogPanel() override;

    // A new row for the line and its speaker.
    virtual void AddMessage(const std::string& message, const std::string& actorName);
    // The text added to the last row (a first row when there is none).
    virtual void AppendMessage(const std::string& text);
    // Every row removed.
    virtual void Clear();
    std::vector<BacklogMessage*> Messages() const;

    SceneObject* MessagesContainer() const;
    const std::string& MessageTemplate() const { return _messageTemplate; }

    void ReadProperties(const PropertyReader& read) override;

protected:
    BacklogPanel() = default;
    BacklogPanel(const BacklogPanel& other);
    // Listens to the engine's backlog and makes the rows of what it already holds.
    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::string _messageTemplate;
    std::string _messagesPath;
    std::vector<Ref<BacklogMessage>> _rows;
    Ref<Backlog> _backlog;
    int _addedId = 0;
    int _appendedId = 0;
    int _clearedId = 0;
    int _visibilityId = 0;
};

} // namespace engine::vn
