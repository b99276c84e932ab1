#pragma once

#include "engine/runtime/NamedCall.h"
#include "match/session/Socket_Notification.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

// What answers a notification's name on the socket object.
enum class NotificationTarget
{
    // The row's handler on the notification component.
    Component,
    // The facade's own operation of that name ("userBaned").
    Facade,
    // Nothing: the payload is read and dropped.
    Nobody,
};

// One notification of the catalogue: its wire name, the record its payload is read into and who
// handles it. The handler is called by the wire name with its first letter in upper case.
struct NotificationRow
{
    std::string wireName;
    // Whether the component's DeserializeParam knows the name. Two handlers without payload are
    // not known to it: their names are logged as unknown and still delivered by name.
    bool listed = true;
    // Reads the payload into the row's record; null for a name without payload.
    engine::CallArg (*parse)(const WebSocketMessage&) = nullptr;
    // The record type `parse` produces; null for a name without payload.
    const std::type_info* recordType = nullptr;
    NotificationTarget target = NotificationTarget::Component;
    // The component's handler (target Component only).
    std::optional<engine::NamedCallEntry> handler;

    // The payload of `msg` as this row reads it; none for a row without payload.
    [[nodiscard]] engine::CallArg Read(const WebSocketMessage& msg) const
    {
        return parse != nullptr ? parse(msg) : engine::CallArg{};
    }
};

// A component's rows, looked up by exact wire name, and the named-call table of their handlers.
// Built once; neither copied nor moved (the lookup points into the rows).
class NotificationTable
{
public:
    NotificationTable(std::vector<NotificationRow> rows, const engine::NamedCallTable* baseHandlers);
    NotificationTable(const NotificationTable&) = delete;
    NotificationTable& operator=(const NotificationTable&) = delete;

    // The listed row of exactly that name (case-sensitive); null when there is none.
    [[nodiscard]] const NotificationRow* Find(std::string_view wireName) const;
    // Every row, the unlisted ones too.
    [[nodiscard]] const std::vector<NotificationRow>& Rows() const { return _rows; }
    // The handlers of the rows, then the base table's: the component's whole named-call table.
    [[nodiscard]] const engine::NamedCallTable* Handlers() const { return _handlers; }

private:
    const std::vector<NotificationRow> _rows;
    std::unordered_map<std::string_view, const NotificationRow*> _listed;
    // One table per handler, each over the previous one and the first over the base: a table
    // assembled from rows at run time. Lookups walk the chain.
    std::deque<engine::NamedCallTable> _chain;
    const engine::NamedCallTable* _handlers = nullptr;
};

namespace NotificationCatalogue
{

// The match component's table (the observer component's too).
[[nodiscard]] const NotificationTable& Match();
// The team component's own rows; names it does not list fall back to Match().
[[nodiscard]] const NotificationTable& Team();
// The observer component's own rows; names it does not list fall back to Match().
[[nodiscard]] const NotificationTable& Observer();

// ---- Building rows ----

template <class Record> engine::CallArg ReadParam(const WebSocketMessage& msg)
{
    return Socket_Notification::GetNotificationParam<Record>(msg);
}

// The entry of a handler taking its record by pointer: null when the message had no payload.
template <class Record, class C, class R>
engine::NamedCallEntry NullableRecordCall(std::string name, R (C::*handler)(const Record*))
{
    static_assert(std::is_void_v<R> || std::is_same_v<R, engine::Routine>,
                  "a handler returns void or a Routine");
    engine::NamedCallEntry entry;
    entry.name = std::move(name);
    entry.argKind = engine::CallArgKind::Record;
    entry.recordType = &typeid(Record);
    entry.returnsRoutine = std::is_same_v<R, engine::Routine>;
    entry.invoke = [handler](engine::Component& component, const engine::CallArg& arg) -> engine::Routine
    {
        C& target = dynamic_cast<C&>(component);
        const engine::CallRecord* record = std::get_if<engine::CallRecord>(&arg);
        const Record* value = record != nullptr ? record->Get<Record>() : nullptr;
        if constexpr (std::is_void_v<R>)
        {
            (target.*handler)(value);
            return engine::Routine();
        }
        else
        {
            return (target.*handler)(value);
        }
    };
    return entry;
}

// A name whose payload is read into Record and handed to `handler` (null when it had none).
template <class Record, class C, class R>
NotificationRow Handled(std::string wireName, R (C::*handler)(const Record*))
{
    std::string handlerName = Socket_Notification::HandlerName(wireName);
    return {std::move(wireName),
            true,
            &ReadParam<Record>,
            &typeid(Record),
            NotificationTarget::Component,
            NullableRecordCall(std::move(handlerName), handler)};
}

// The same for a handler that needs its record: a message without payload is refused and logged
// before it reaches the handler.
template <class Record, class C, class R>
NotificationRow Handled(std::string wireName, R (C::*handler)(const Record&))
{
    std::string handlerName = Socket_Notification::HandlerName(wireName);
    return {std::move(wireName),
            true,
            &ReadParam<Record>,
            &typeid(Record),
            NotificationTarget::Component,
            engine::NamedCall(std::move(handlerName), handler)};
}

// A listed name without payload, handled by `handler`.
template <class C, class R> NotificationRow Bare(std::string wireName, R (C::*handler)())
{
    std::string handlerName = Socket_Notification::HandlerName(wireName);
    return {std::move(wireName),
            true,
            nullptr,
            nullptr,
            NotificationTarget::Component,
            engine::NamedCall(std::move(handlerName), handler)};
}

// A name the component does not list, reaching `handler` (which takes no payload) as an unknown name.
template <class C, class R> NotificationRow Unlisted(std::string wireName, R (C::*handler)())
{
    NotificationRow row = Bare(std::move(wireName), handler);
    row.listed = false;
    return row;
}

// A listed name whose payload is read into Record and reaches nothing.
template <class Record> NotificationRow Dropped(std::string wireName)
{
    return {std::move(wireName), true, &ReadParam<Record>, &typeid(Record), NotificationTarget::Nobody, {}};
}

// A listed name without payload that no component handles (the facade, or nobody).
inline NotificationRow NoPayload(std::string wireName, NotificationTarget target)
{
    return {std::move(wireName), true, nullptr, nullptr, target, {}};
}

// The rows of each area (one source file each).
[[nodiscard]] std::vector<NotificationRow> MatchRoomAndFightRows();
[[nodiscard]] std::vector<NotificationRow> MatchFieldRows();
[[nodiscard]] std::vector<NotificationRow> TeamRows();
[[nodiscard]] std::vector<NotificationRow> ObserverRows();

} // namespace NotificationCatalogue
