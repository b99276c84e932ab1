#pragma once

#include "engine/runtime/Routine.h"
#include "engine/vn/Parameter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::vn
{

// The base of every script command. A command is made when its script is read, with the values
// of its line bound to its parameters; the script player runs its ExecuteAsync when it reaches
// the line. Parameters are members declared in the class (they register themselves in
// declaration order). Commands are neither copied nor moved. Main thread only.
class Command
{
    // Declared before the parameters: each parameter member registers itself here as it is made.
    std::vector<ParameterBase*> _parameters;
    std::string _className;
    std::string _scriptName;
    int _lineIndex = 0;

public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    // The player waits for the command to finish before the next line.
    FlagParameter Wait{this, "Wait", std::nullopt, false, true};
    // The duration of the engine changes the command times with it.
    NumberParameter Duration{this, "Duration", "time", false, 0.35};
    // The command runs only when this expression of script variables is true.
    TextParameter ConditionalExpression{this, "ConditionalExpression", "if", false, ""};

    // Runs the command; the routine ends when the command is done. It runs on the script
    // player's host, so it stops with the player. The base does nothing.
    virtual Routine ExecuteAsync();
    // Takes the command back when a story is rolled back. Every command here completes at once
    // and changes nothing.
    virtual void Undo() {}

    // False when "if" is given and evaluates false (an expression that does not read is logged
    // and counts as false).
    bool ShouldExecute() const;

    const std::string& ClassName() const { return _className; }
    const std::string& ScriptName() const { return _scriptName; }
    int LineIndex() const { return _lineIndex; }
    const std::vector<ParameterBase*>& Parameters() const { return _parameters; }

private:
    friend class ParameterBase;
    friend class CommandRegistry;
    friend class Script;
};

// The commands a script can name, by alias or by class name, both ignoring letter case. The
// engine registers its own commands; the game registers its own at start-up.
class CommandRegistry
{
public:
    using Factory = std::function<std::unique_ptr<Command>()>;

    static CommandRegistry& Instance();

    // A command class under its class name and, when it declares one, its alias. A later
    // registration of the same class name replaces the earlier one.
    void Register(std::string className, std::optional<std::string> alias, Factory factory);
    template <class T> void Register(std::string className, std::optional<std::string> alias = std::nullopt)
    {
        Register(std::move(className), std::move(alias), [] { return std::make_unique<T>(); });
    }

    // A new command for the script name: the alias first, then the class names. Null when none.
    std::unique_ptr<Command> Create(std::string_view scriptName) const;
    bool Contains(std::string_view scriptName) const;

    // Back to the engine's own commands only (tests).
    void ResetToEngineCommands();

private:
    CommandRegistry();

    struct Entry
    {
        std::string className;
        std::optional<std::string> alias;
        Factory factory;
    };
    const Entry* Find(std::string_view scriptName) const;

    std::vector<Entry> _entries;
};

} // namespace engine::vn
