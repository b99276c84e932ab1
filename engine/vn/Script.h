#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::vn
{

class Command;

// One line of a script. Command lines ("@name params") and text lines carry the command the
// player runs for them (a text line prints through the engine's "print" command); comments
// (";"), labels ("#name") and empty lines carry none.
struct ScriptLine
{
    enum class Kind
    {
        Command,
        Text,
        Comment,
        Label,
        Empty,
    };

    Kind kind = Kind::Empty;
    int index = 0; // 0-based
    std::string text;
    // Null for lines without one and for command lines that did not read (logged).
    std::shared_ptr<Command> command;
};

// A command line split into its script name and its parameters (key, value; the key is empty
// for the nameless parameter), by the reading rules the game's scripts are written for.
struct CommandLineText
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    // Set when the line does not read; the parameters before the fault are kept.
    std::string error;
};

// A parsed script: its name and lines. Reading never fails: a line that does not read is
// logged with the script's name and its line number and does nothing.
class Script
{
public:
    static std::shared_ptr<Script> FromText(std::string name, std::string_view text);
    // Splits a command line (with or without its "@").
    static CommandLineText ReadCommandLine(std::string_view line);

    const std::string& Name() const { return _name; }
    const std::vector<ScriptLine>& Lines() const { return _lines; }
    size_t LineCount() const { return _lines.size(); }
    // Null out of range.
    const ScriptLine* Line(int index) const;
    // The index of the label line "#name", or -1.
    int FindLabel(std::string_view label) const;

private:
    std::string _name;
    std::vector<ScriptLine> _lines;
};

} // namespace engine::vn
