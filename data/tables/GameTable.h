#pragma once

#include "core/QeLogger.h"

#include <string_view>
#include <vector>

// What every game table shares. A table is built once from its `Model` (the payload read under
// its short keys, and written back the same way for the cache), its rows are read-only from then
// on, and every lookup scans a list in payload order: the first match wins and nothing is
// indexed. A table that has no row answers the way its own lookup says: a fresh empty row
// (GameTable::EmptyRow) for the item and battle tables, nothing (null) or the empty text for the
// others, each with its error line (GameTable::Missing).
//
// Rows handed out are references into the table: they stay valid while the caller holds the table
// (GameDB hands the tables out shared, so a reload never pulls a table from under its reader).
// Main thread only.
namespace GameTable
{

// The first row of the list for which `match` holds, or null.
template <typename Row, typename Match> const Row* FindFirst(const std::vector<Row>& rows, Match&& match)
{
    for (const Row& row : rows)
    {
        if (match(row))
            return &row;
    }
    return nullptr;
}

// The last row of the list for which `match` holds, or null.
template <typename Row, typename Match> const Row* FindLast(const std::vector<Row>& rows, Match&& match)
{
    const Row* found = nullptr;
    for (const Row& row : rows)
    {
        if (match(row))
            found = &row;
    }
    return found;
}

// Every row for which `match` holds, in list order.
template <typename Row, typename Match>
std::vector<const Row*> FindAll(const std::vector<Row>& rows, Match&& match)
{
    std::vector<const Row*> found;
    for (const Row& row : rows)
    {
        if (match(row))
            found.push_back(&row);
    }
    return found;
}

template <typename Row, typename Match> bool Any(const std::vector<Row>& rows, Match&& match)
{
    return FindFirst(rows, match) != nullptr;
}

// The empty row a table answers for a missing one: a default-built row, shared, never changed.
template <typename Row> const Row& EmptyRow()
{
    static const Row empty{};
    return empty;
}

// Logs a lookup that found no row and answers null.
template <typename Row, typename... Args> const Row* Missing(QeLogMessage format, const Args&... args)
{
    QeLogger::LogError(format, args...);
    return nullptr;
}

} // namespace GameTable
