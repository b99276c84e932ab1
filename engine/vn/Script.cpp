/*
 * Turns script text into a list of lines whose commands are ready to run. FromText sorts the lines
 * by their first character; a command line is split by ReadCommandLine, its command is made by the
 * registry, and Bind hands the values to the command's parameters, while a text line gets a print
 * command. Problems are logged and the line stays in the list, so an index matches the line's
 * place in the source. Line and FindLabel then serve whoever walks the script.
 */
#include "engine/vn/Script.h"

#include "engine/log/Log.h"
#include "engine/text/AsciiText.h"
#include "engine/vn/Command.h"
#include "engine/vn/EngineCommands.h"

namespace engine::vn
{

namespace
{

// Removes the wrapping quotes of a value and turns every backslash-quote into a quote.
std::string Unquote(std::string_view value)
{
    // The quotes go only as a pair, and only when the last one is not escaped; a single quote mark
    // on its own is kept.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"' && value[value.size() - 2] != '\\')
        value = value.substr(1, value.size() - 2);
    std::string result;
    for (size_t i = 0; i < value.size(); ++i)
    {
        // Only the backslash before a quote is dropped. Others pass through, so that an escaped
        // brace reaches the parameter still escaped.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '"')
            ++i;
        result += value[i];
    }
    return result;
}

// Binds the line's values to the command's parameters, by alias, else by property name.
void Bind(Command& command, const CommandLineText& line, const BindContext& context)
{
    for (ParameterBase* parameter : command.Parameters())
    {
        // Points into the line's own list, so nothing is copied until Assign. With a repeated key
        // the first one wins.
        const std::string* value = nullptr;
        for (const auto& [key, text] : line.parameters)
        {
            // The nameless parameter has the empty alias and so matches the empty key of a value
            // written without one.
            if (parameter->Alias() && engine::EqualsIgnoreAsciiCase(key, *parameter->Alias()))
            {
                value = &text;
                break;
            }
        }
        // The property name is tried only after the whole line was searched for the alias, so the
        // alias wins wherever it stands. The nameless parameter is not looked up by property name.
        if (value == nullptr && !parameter->IsNameless())
        {
            for (const auto& [key, text] : line.parameters)
            {
                if (!key.empty() && engine::EqualsIgnoreAsciiCase(key, parameter->Property()))
                {
                    value = &text;
                    break;
                }
            }
        }
        if (value != nullptr)
        {
            parameter->Assign(*value, context);
            continue;
        }
        // A missing required value is logged but does not drop the command; the parameter keeps
        // its default, as an optional one does without a message.
        if (parameter->IsRequired())
        {
            std::string key = parameter->Alias() ? *parameter->Alias() : parameter->Property();
            Logger::Write(LogLevel::Error, "Script `" + context.scriptName + "` at line #" +
                                               std::to_string(context.lineNumber) + ": command `" +
                                               context.commandClass + "` is missing `" + key +
                                               "` parameter.");
        }
    }
}

} // namespace

// Works in two passes: first it cuts the text after the name into parts at blanks outside quotes,
// then it cuts each part at its first colon outside quotes. For `@show hero pos:"1, 2"` the name
// is "show", "hero" becomes the nameless value, and "pos" gets "1, 2".
CommandLineText Script::ReadCommandLine(std::string_view line)
{
    CommandLineText result;
    if (!line.empty() && line.front() == '@')
        line.remove_prefix(1);
    size_t nameEnd = line.find_first_of(" \t");
    result.name = std::string(line.substr(0, nameEnd));
    if (nameEnd == std::string_view::npos)
        return result;
    std::string_view rest = line.substr(nameEnd + 1);

    // Split at spaces and tabs outside quotes; an escaped quote neither opens nor closes one.
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        char c = rest[i];
        // The quote mark itself stays in the part, because the colon search and Unquote below
        // still need it. A quote left open takes the rest of the line into one part.
        if (c == '"' && (i == 0 || rest[i - 1] != '\\'))
            quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t'))
        {
            // Several blanks in a row give no empty parts.
            if (!current.empty())
                parts.push_back(std::move(current));
            // A moved-from string has no promised content, so it is emptied before it is used
            // again.
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.empty())
        parts.push_back(std::move(current));

    bool namelessSeen = false;
    for (const std::string& part : parts)
    {
        size_t colon = std::string::npos;
        bool inQuotes = false;
        // A colon inside quotes does not split: `"a:b"` is a nameless value, while `k:a:b` gives
        // the key "k" and the value "a:b".
        for (size_t i = 0; i < part.size(); ++i)
        {
            if (part[i] == '"' && (i == 0 || part[i - 1] != '\\'))
                inQuotes = !inQuotes;
            else if (part[i] == ':' && !inQuotes)
            {
                colon = i;
                break;
            }
        }
        if (colon == std::string::npos)
        {
            if (namelessSeen)
            {
                result.error = "There could be only one nameless parameter per command.";
                return result;
            }
            namelessSeen = true;
            result.parameters.emplace_back(std::string(), Unquote(part));
            continue;
        }
        // Only the value loses its quotes; the key is taken as written.
        result.parameters.emplace_back(part.substr(0, colon),
                                       Unquote(std::string_view(part).substr(colon + 1)));
    }
    return result;
}

std::shared_ptr<Script> Script::FromText(std::string name, std::string_view text)
{
    auto script = std::make_shared<Script>();
    script->_name = std::move(name);
    const std::vector<std::string_view> lines = engine::SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        ScriptLine line;
        line.index = static_cast<int>(i);
        // Copied, so that the stored line does not depend on the caller's text.
        line.text = std::string(lines[i]);
        std::string_view view = lines[i];
        // The blank test comes first because front() below must not be called on an empty view.
        // The marks count only in the first column: a line that starts with a space before its "@"
        // is text.
        size_t firstNonBlank = view.find_first_not_of(" \t");
        if (firstNonBlank == std::string_view::npos)
            line.kind = ScriptLine::Kind::Empty;
        else if (view.front() == ';')
            line.kind = ScriptLine::Kind::Comment;
        else if (view.front() == '#')
            line.kind = ScriptLine::Kind::Label;
        else if (view.front() == '@')
            line.kind = ScriptLine::Kind::Command;
        else
            line.kind = ScriptLine::Kind::Text;

        // Messages count lines from 1, while the stored index counts from 0.
        const int lineNumber = static_cast<int>(i) + 1;
        if (line.kind == ScriptLine::Kind::Command)
        {
            CommandLineText read = ReadCommandLine(view);
            if (!read.error.empty())
                Logger::Write(LogLevel::Error, "Script `" + script->_name + "` at line #" +
                                                   std::to_string(lineNumber) + ": " + read.error);
            std::unique_ptr<Command> command = CommandRegistry::Instance().Create(read.name);
            if (!command)
            {
                Logger::Write(LogLevel::Error, "Script `" + script->_name + "` at line #" +
                                                   std::to_string(lineNumber) + ": command `" + read.name +
                                                   "` is not found.");
            }
            else
            {
                command->_scriptName = script->_name;
                command->_lineIndex = line.index;
                Bind(*command, read, BindContext{script->_name, lineNumber, command->ClassName()});
                line.command = std::move(command);
            }
        }
        else if (line.kind == ScriptLine::Kind::Text)
        {
            std::unique_ptr<Command> command = MakePrintCommand(view, script->_name, lineNumber);
            if (command)
            {
                // Set here, whatever name the print command came with, so that commands made from
                // text lines can be told from written ones.
                command->_className = "PrintText";
                command->_scriptName = script->_name;
                command->_lineIndex = line.index;
                line.command = std::move(command);
            }
        }
        script->_lines.push_back(std::move(line));
    }
    return script;
}

// The pointer is good as long as the script lives. The player takes the null past the last line as
// the end of the script.
const ScriptLine* Script::Line(int index) const
{
    if (index < 0 || index >= static_cast<int>(_lines.size()))
        return nullptr;
    return &_lines[static_cast<size_t>(index)];
}

int Script::FindLabel(std::string_view label) const
{
    for (const ScriptLine& line : _lines)
    {
        if (line.kind != ScriptLine::Kind::Label)
            continue;
        // A label line starts with "#", so cutting one character is always possible.
        std::string_view name = std::string_view(line.text).substr(1);
        size_t end = name.find_first_of(" \t");
        // The name ends at the first blank, so "#start again" is found as "start". Letter case
        // counts, and the first of two equal labels wins.
        if (name.substr(0, end) == label)
            return line.index;
    }
    return -1;
}

} // namespace engine::vn
