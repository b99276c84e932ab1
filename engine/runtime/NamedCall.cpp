/*
 * Builds a class's allow-list of named calls and looks names up in it, walking from the class's
 * own table to its bases.
 */
#include "engine/runtime/NamedCall.h"

#include "engine/log/Log.h"

namespace engine
{

NamedCallTable::NamedCallTable(std::initializer_list<NamedCallEntry> entries, const NamedCallTable* base)
    : _base(base)
{
    for (const NamedCallEntry& entry : entries)
    {
        bool duplicate = false;
        for (const NamedCallEntry& existing : _entries)
            duplicate = duplicate || existing.name == entry.name;
        if (duplicate)
        {
            Logger::Write(LogLevel::Error,
                          "[NamedCall] '" + entry.name + "' is declared twice; the first one stays");
            continue;
        }
        _entries.push_back(entry);
    }
}

const NamedCallEntry* NamedCallTable::Find(std::string_view name) const
{
    // A derived entry hides a base entry of the same name because its table is searched first;
    // duplicates are refused within one table only.
    for (const NamedCallTable* table = this; table != nullptr; table = table->_base)
    {
        for (const NamedCallEntry& entry : table->_entries)
        {
            if (entry.name == name)
                return &entry;
        }
    }
    return nullptr;
}

} // namespace engine
