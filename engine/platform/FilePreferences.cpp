#include "engine/platform/FilePreferences.h"

#include "engine/log/Log.h"
#include "engine/platform/Files.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace engine
{

namespace
{

// Format, one record per line:
//   VHPREFS 1
//   <type> TAB <key> TAB <value>      type: s text, i 32-bit integer, f float
//   END <number of records>
// Keys and texts escape backslash, tab, line feed, carriage return and NUL as \\ \t \n \r \0, so
// any bytes round-trip. The END line proves the file is complete.
constexpr std::string_view kHeader = "VHPREFS 1";
constexpr std::string_view kEnd = "END ";

void AppendEscaped(std::string& out, std::string_view text)
{
    for (char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
            break;
        }
    }
}

bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '0':
            out += '\0';
            break;
        default:
            return false;
        }
    }
    return true;
}

template <typename T> std::string Invariant(T value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename T> bool ParseInvariant(std::string_view text, T& value)
{
    if (text.empty())
        return false;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

using Table = std::map<std::string, PreferenceValue, std::less<>>;
using ParseResult = Result<Table>;

ParseResult Corrupt(size_t line, std::string_view reason)
{
    return Error("line " + std::to_string(line) + ": " + std::string(reason));
}

} // namespace

FilePreferences::FilePreferences(std::string filePath) : _filePath(std::move(filePath))
{
    Load();
}

std::string FilePreferences::Serialize(const std::map<std::string, PreferenceValue>& values)
{
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values)
    {
        if (const auto* text = std::get_if<std::string>(&value))
        {
            out += "s\t";
            AppendEscaped(out, key);
            out += '\t';
            AppendEscaped(out, *text);
        }
        else if (const auto* number = std::get_if<int32_t>(&value))
        {
            out += "i\t";
            AppendEscaped(out, key);
            out += '\t' + Invariant(*number);
        }
        else
        {
            out += "f\t";
            AppendEscaped(out, key);
            out += '\t' + Invariant(std::get<float>(value));
        }
        out += '\n';
    }
    out += kEnd;
    out += std::to_string(values.size());
    out += '\n';
    return out;
}

Result<std::map<std::string, PreferenceValue, std::less<>>> FilePreferences::Parse(std::string_view text)
{
    Table table;
    size_t lineNumber = 0;
    bool sawHeader = false;
    while (!text.empty())
    {
        size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return Corrupt(lineNumber + 1, "cut off before its end");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        ++lineNumber;

        if (!sawHeader)
        {
            if (line != kHeader)
                return Corrupt(lineNumber, "not a preference file");
            sawHeader = true;
            continue;
        }
        if (line.starts_with(kEnd))
        {
            size_t count = 0;
            if (!ParseInvariant(line.substr(kEnd.size()), count) || count != table.size())
                return Corrupt(lineNumber, "record count does not match");
            if (!text.empty())
                return Corrupt(lineNumber + 1, "data after the end");
            return table;
        }

        size_t firstTab = line.find('\t');
        size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
        if (secondTab == std::string_view::npos || firstTab != 1)
            return Corrupt(lineNumber, "malformed record");
        std::string key;
        if (!Unescape(line.substr(2, secondTab - 2), key))
            return Corrupt(lineNumber, "bad escape in key");
        std::string_view raw = line.substr(secondTab + 1);
        PreferenceValue value;
        switch (line[0])
        {
        case 's':
        {
            std::string textValue;
            if (!Unescape(raw, textValue))
                return Corrupt(lineNumber, "bad escape in value");
            value = std::move(textValue);
            break;
        }
        case 'i':
        {
            int32_t number = 0;
            if (!ParseInvariant(raw, number))
                return Corrupt(lineNumber, "bad integer");
            value = number;
            break;
        }
        case 'f':
        {
            float number = 0;
            if (!ParseInvariant(raw, number))
                return Corrupt(lineNumber, "bad float");
            value = number;
            break;
        }
        default:
            return Corrupt(lineNumber, "unknown value type");
        }
        if (!table.emplace(std::move(key), std::move(value)).second)
            return Corrupt(lineNumber, "key repeated");
    }
    return Corrupt(lineNumber, sawHeader ? "cut off before its end" : "empty file");
}

void FilePreferences::Load()
{
    if (!Files::Exists(_filePath))
        return;
    auto content = Files::Read(_filePath);
    if (!content)
    {
        // An unreadable file is left alone: it may be a passing condition, and the next write
        // replaces it anyway.
        Logger::Write(LogLevel::Error,
                      "[Preferences] cannot read preferences, starting empty: " + content.ErrorMessage());
        return;
    }
    auto parsed = Parse(content.Value());
    if (!parsed)
    {
        Logger::Write(LogLevel::Error, "[Preferences] preference file '" + _filePath + "' is corrupt (" +
                                           parsed.ErrorMessage() + "); starting empty");
        std::error_code ignored;
        std::filesystem::copy_file(_filePath, _filePath + ".corrupt",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
        return;
    }
    ReplaceAll(std::move(parsed).Value());
}

bool FilePreferences::Save()
{
    std::filesystem::path folder = std::filesystem::path(_filePath).parent_path();
    if (!folder.empty() && !Files::IsDirectory(folder))
    {
        auto made = Files::CreateDirectories(folder);
        if (!made)
        {
            Logger::Write(LogLevel::Error, "[Preferences] cannot save preferences: " + made.ErrorMessage());
            return false;
        }
    }
    auto written = Files::WriteAtomically(_filePath, Serialize(Snapshot()));
    if (!written)
    {
        Logger::Write(LogLevel::Error, "[Preferences] cannot save preferences: " + written.ErrorMessage());
        return false;
    }
    return true;
}

void FilePreferences::OnChanged()
{
    // Every change is written at once: callers never call Save, and a setting the player
    // changed must survive the app being killed.
    (void)Save();
}

} // namespace engine
