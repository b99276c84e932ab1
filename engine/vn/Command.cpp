/*
 * Decides whether a script command may run and turns the names used in scripts into new command
 * objects. The registry is one shared list, filled with the engine's commands when first used and
 * extended by later registrations. Creation looks a name up, calls the entry's factory and stamps
 * the result with its registered class name.
 */
#include "engine/vn/Command.h"

#include "engine/log/Log.h"
#include "engine/text/AsciiText.h"
#include "engine/vn/Engine.h"
#include "engine/vn/EngineCommands.h"
#include "engine/vn/Expression.h"

namespace engine::vn
{

Routine Command::ExecuteAsync()
{
    co_return;
}

bool Command::ShouldExecute() const
{
    if (!ConditionalExpression.HasValue())
        return true;
    // The condition is an expression as a whole, not a text with braced parts.
    std::string expression = ConditionalExpression.Get();
    if (expression.empty())
        return true;
    std::string error;
    auto value = Expression::Evaluate(expression, Engine::VariableLookup(), &error);
    if (!value)
    {
        Logger::Write(LogLevel::Warning, "Script `" + _scriptName + "` at line #" +
                                             std::to_string(_lineIndex + 1) + ": " + error);
        return false;
    }
    return Expression::IsTrue(*value);
}

CommandRegistry& CommandRegistry::Instance()
{
    static CommandRegistry registry;
    return registry;
}

CommandRegistry::CommandRegistry()
{
    // Passes this object on directly; calling Instance() from here would re-enter the static's
    // initialization.
    ResetToEngineCommands();
}

void CommandRegistry::ResetToEngineCommands()
{
    _entries.clear();
    RegisterEngineCommands(*this);
}

void CommandRegistry::Register(std::string className, std::optional<std::string> alias, Factory factory)
{
    for (Entry& entry : _entries)
    {
        // Matches the exact spelling, unlike the lookup; a replaced entry keeps its place in the
        // list.
        if (entry.className == className)
        {
            entry.alias = std::move(alias);
            entry.factory = std::move(factory);
            return;
        }
    }
    _entries.push_back(Entry{std::move(className), std::move(alias), std::move(factory)});
}

// Aliases of all entries are tried before any class name, so an alias wins over an equal class
// name registered earlier. The pointer is good only until the list next changes.
const CommandRegistry::Entry* CommandRegistry::Find(std::string_view scriptName) const
{
    for (const Entry& entry : _entries)
        if (entry.alias && engine::EqualsIgnoreAsciiCase(*entry.alias, scriptName))
            return &entry;
    for (const Entry& entry : _entries)
        if (engine::EqualsIgnoreAsciiCase(entry.className, scriptName))
            return &entry;
    return nullptr;
}

bool CommandRegistry::Contains(std::string_view scriptName) const
{
    return Find(scriptName) != nullptr;
}

std::unique_ptr<Command> CommandRegistry::Create(std::string_view scriptName) const
{
    const Entry* entry = Find(scriptName);
    // Calling an empty std::function would throw, so such an entry yields null even though
    // Contains reports it.
    if (entry == nullptr || !entry->factory)
        return nullptr;
    std::unique_ptr<Command> command = entry->factory();
    if (command)
        command->_className = entry->className;
    return command;
}

} // namespace engine::vn
