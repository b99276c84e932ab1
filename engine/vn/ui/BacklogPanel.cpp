/*
 * Mirrors the engine's backlog as a stack of row objects made from a template. Awake subscribes to
 * the backlog's events and then replays the messages it already holds; after that the events add,
 * rewrite or clear rows, and changes of the panel's visibility are passed back to the backlog.
 * Rows and backlog are held through Ref and checked at use, since either can go away before the
 * panel.
 */
#include "engine/vn/ui/BacklogPanel.h"

#include "engine/log/Log.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/vn/Engine.h"
#include "engine/vn/ui/BacklogMessage.h"

namespace engine::vn
{

// Copies the settings only. Rows, listener ids and the backlog reference start empty, so a copy
// cannot remove the source's listeners and subscribes for itself in Awake.
BacklogPanel::BacklogPanel(const BacklogPanel& other)
    : CustomUI(other), _messageTemplate(other._messageTemplate), _messagesPath(other._messagesPath)
{
}

BacklogPanel::~BacklogPanel()
{
    // Unsubscribe resets the backlog reference, so running it here after OnDestroy removes nothing
    // twice.
    Unsubscribe();
}

SceneObject* BacklogPanel::MessagesContainer() const
{
    if (Owner() == nullptr)
        return nullptr;
    // A path that finds nothing falls back to the panel's own object, so the rows still get a
    // parent.
    if (!_messagesPath.empty())
        if (SceneObject* container = Owner()->Find(_messagesPath))
            return container;
    return Owner();
}

std::vector<BacklogMessage*> BacklogPanel::Messages() const
{
    std::vector<BacklogMessage*> rows;
    // Leaves out rows that are gone and rows whose object is already being destroyed, so callers
    // can use Owner() of each result without a check.
    for (const Ref<BacklogMessage>& row : _rows)
        if (BacklogMessage* message = row.Get(); message != nullptr && !message->Owner()->IsDestroying())
            rows.push_back(message);
    return rows;
}

void BacklogPanel::AddMessage(const std::string& message, const std::string& actorName)
{
    SceneObject* container = MessagesContainer();
    std::shared_ptr<ObjectTemplate> row = TemplateRegistry::Find(_messageTemplate);
    if (container == nullptr || row == nullptr)
    {
        Logger::Write(LogLevel::Error, "[Backlog] no message template \"" + _messageTemplate + "\"");
        return;
    }
    SceneObject* made = row->Instantiate(container);
    auto* backlogMessage = made->GetComponent<BacklogMessage>();
    if (backlogMessage == nullptr)
    {
        Logger::Write(LogLevel::Error,
                      "[Backlog] the template \"" + _messageTemplate + "\" has no backlog message");
        // The object already hangs in the container, so it would stay there as a stray row if it
        // were not destroyed.
        Destroy(made);
        return;
    }
    // Rows stack downwards from the container's top in the order they came.
    float below = 0.0f;
    // The new row is not in _rows yet, so only earlier ones count: after rows 40 and 60 high it
    // sits 100 below the template's own position. A row without a RectTransform adds no height.
    for (BacklogMessage* earlier : Messages())
        if (auto* rect = earlier->Owner()->GetComponent<ui::canvas::RectTransform>())
            below += rect->Size().y;
    engine::Vector3 at = made->LocalPosition();
    at.y -= below;
    made->SetLocalPosition(at);
    backlogMessage->SetMessage(message, actorName);
    _rows.emplace_back(backlogMessage);
}

void BacklogPanel::AppendMessage(const std::string& text)
{
    const std::vector<BacklogMessage*> rows = Messages();
    if (rows.empty())
    {
        // With no row to extend, the text starts one that has no speaker.
        AddMessage(text, {});
        return;
    }
    rows.back()->AppendText(text);
}

void BacklogPanel::Clear()
{
    for (BacklogMessage* row : Messages())
        Destroy(row->Owner());
    _rows.clear();
}

void BacklogPanel::Awake()
{
    CustomUI::Awake();
    Backlog* backlog = Engine::GetService<Backlog>();
    if (backlog == nullptr)
        return;
    _backlog = backlog;
    // The listeners capture a Ref and not the bare pointer, so an event raised after the panel is
    // gone finds null and does nothing.
    Ref<BacklogPanel> self(this);
    _addedId = backlog->onMessageAdded.Add(
        [self](const Backlog::Message& message)
        {
            if (BacklogPanel* panel = self.Get())
                panel->AddMessage(message.text, message.authorName);
        });
    _appendedId = backlog->onMessageAppended.Add(
        [self](const Backlog::Message& message)
        {
            BacklogPanel* panel = self.Get();
            if (panel == nullptr)
                return;
            // The last row's line is replaced by message.text, not extended by it as AppendMessage
            // would do.
            const std::vector<BacklogMessage*> rows = panel->Messages();
            if (rows.empty())
                panel->AddMessage(message.text, message.authorName);
            else
                rows.back()->SetMessage(message.text, message.authorName);
        });
    _clearedId = backlog->onCleared.Add(
        [self]
        {
            if (BacklogPanel* panel = self.Get())
                panel->Clear();
        });
    _visibilityId = onVisibilityChanged.Add(
        [self](bool visible)
        {
            BacklogPanel* panel = self.Get();
            if (panel != nullptr && panel->_backlog)
                panel->_backlog->SetShown(visible);
        });
    // Messages added before the subscription raised no event here, so their rows are made now, in
    // the backlog's order.
    for (const Backlog::Message& message : backlog->Messages())
        AddMessage(message.text, message.authorName);
}

void BacklogPanel::OnDestroy()
{
    Unsubscribe();
}

void BacklogPanel::Unsubscribe()
{
    if (Backlog* backlog = _backlog.Get())
    {
        backlog->onMessageAdded.Remove(_addedId);
        backlog->onMessageAppended.Remove(_appendedId);
        backlog->onCleared.Remove(_clearedId);
    }
    _backlog.Reset();
}

void BacklogPanel::ReadProperties(const PropertyReader& read)
{
    CustomUI::ReadProperties(read);
    read.String("messageTemplate", _messageTemplate);
    read.String("messages", _messagesPath);
}

} // namespace engine::vn
