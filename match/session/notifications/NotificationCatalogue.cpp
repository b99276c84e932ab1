/*
 * Turns lists of notification rows into lookup tables and lets the match, team and observer
 * components answer from them. DeserializeParam finds the row for a message's wire name and has it
 * read the payload, while NamedCalls hands out the chained handlers that are called by name. The
 * team and observer tables sit on top of the match table, both in the handler chain and in the
 * fallback of DeserializeParam. Each table is built on first use and its rows stay fixed
 * afterwards, because the lookup points into them.
 */
#include "match/session/notifications/NotificationCatalogue.h"

#include "core/QeLogger.h"

#include <utility>

NotificationTable::NotificationTable(std::vector<NotificationRow> rows,
                                     const engine::NamedCallTable* baseHandlers)
    : _rows(std::move(rows)), _handlers(baseHandlers)
{
    std::unordered_map<std::string, const NotificationRow*> handlerNames;
    for (const NotificationRow& row : _rows)
    {
        // The key is a view of the row's own string, so it lives as long as _rows. A repeated row
        // loses only its place in the lookup; its handler is still considered below.
        if (row.listed && !_listed.emplace(row.wireName, &row).second)
            QeLogger::LogError("[NotificationTable] {0} is listed twice; the first row stays", row.wireName);
        if (!row.handler.has_value())
            continue;
        if (!handlerNames.emplace(row.handler->name, &row).second)
        {
            QeLogger::LogError("[NotificationTable] the handler {0} is declared twice; the first one stays",
                               row.handler->name);
            // Chaining the repeated handler would put it in front of the first one and hide it.
            continue;
        }
        // Each table keeps a pointer to the one before it, so the container must not move its
        // elements: a deque leaves them in place on emplace_back, a vector would not.
        _handlers =
            &_chain.emplace_back(std::initializer_list<engine::NamedCallEntry>{*row.handler}, _handlers);
    }
}

const NotificationRow* NotificationTable::Find(std::string_view wireName) const
{
    auto found = _listed.find(wireName);
    return found != _listed.end() ? found->second : nullptr;
}

namespace NotificationCatalogue
{

namespace
{
std::vector<NotificationRow> AllMatchRows()
{
    std::vector<NotificationRow> rows = MatchRoomAndFightRows();
    for (NotificationRow& row : MatchFieldRows())
        rows.push_back(std::move(row));
    return rows;
}
} // namespace

const NotificationTable& Match()
{
    static const NotificationTable table(AllMatchRows(), nullptr);
    return table;
}

const NotificationTable& Team()
{
    // Calling Match() here completes the match table first, so the base pointer is ready for this
    // chain.
    static const NotificationTable table(TeamRows(), Match().Handlers());
    return table;
}

const NotificationTable& Observer()
{
    static const NotificationTable table(ObserverRows(), Match().Handlers());
    return table;
}

} // namespace NotificationCatalogue

// ---- The components ----

engine::CallArg Ingame_Socket_Notification::DeserializeParam(const WebSocketMessage& msg)
{
    if (const NotificationRow* row = NotificationCatalogue::Match().Find(msg.method))
        return row->Read(msg);
    QeLogger::LogError("Unknown Notification method = {0}", msg.method);
    return {};
}

const engine::NamedCallTable* Ingame_Socket_Notification::NamedCalls() const
{
    return NotificationCatalogue::Match().Handlers();
}

bool Ingame_Socket_Notification::Routes(std::string_view handlerName) const
{
    if (Socket_Notification::Routes(handlerName))
        return true;
    // Facade rows have no handler in the chain, so their names are matched here: "userBaned" is
    // compared as "UserBaned".
    for (const NotificationRow& row : NotificationCatalogue::Match().Rows())
    {
        if (row.target == NotificationTarget::Facade && HandlerName(row.wireName) == handlerName)
            return true;
    }
    return false;
}

engine::CallArg Team_Socket_Notification::DeserializeParam(const WebSocketMessage& msg)
{
    // The team's own row wins over a match row of the same name, as with "readyTeamGame".
    if (const NotificationRow* row = NotificationCatalogue::Team().Find(msg.method))
        return row->Read(msg);
    return Ingame_Socket_Notification::DeserializeParam(msg);
}

const engine::NamedCallTable* Team_Socket_Notification::NamedCalls() const
{
    return NotificationCatalogue::Team().Handlers();
}

engine::CallArg Observer_Socket_Notification::DeserializeParam(const WebSocketMessage& msg)
{
    if (const NotificationRow* row = NotificationCatalogue::Observer().Find(msg.method))
        return row->Read(msg);
    return Ingame_Socket_Notification::DeserializeParam(msg);
}

const engine::NamedCallTable* Observer_Socket_Notification::NamedCalls() const
{
    return NotificationCatalogue::Observer().Handlers();
}
