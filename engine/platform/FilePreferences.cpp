#include "engine/platform/FilePreferences.h"

#include "engine/log/Log.h"
#include "engine/platform/Files.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <zlib.h>

namespace engine
{

namespace
{

namespace fs = std::filesystem;

// Format, one record per line:
//   VHPREFS 2
//   <type> TAB <key> TAB <value> TAB <checksum>      type: s text, i 32-bit integer, f float
//   END <number of records>
// The checksum is the CRC-32 (zlib's) of the record's bytes before its last tab, as 8 lower-case
// hexadecimal digits, so each record is checked on its own and one damaged record costs only
// itself. Keys and texts escape backslash, tab, line feed, carriage return and NUL as \\ \t \n \r
// \0, so any bytes round-trip and a record never spans lines. The END line shows the file is
// complete. Version 1 files, the same without the checksums, are still read: there a record is
// damaged when it is not a whole line or does not parse.
constexpr std::string_view kHeader1 = "VHPREFS 1";
constexpr std::string_view kHeader2 = "VHPREFS 2";
constexpr std::string_view kEnd = "END ";
constexpr size_t kChecksumDigits = 8;
// A file damaged all over says so in the log without a line for every record.
constexpr size_t kDamageLogged = 10;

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

template <typename T> void AppendInvariant(std::string& out, T value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename T> bool ParseInvariant(std::string_view text, T& value, int base = 10)
{
    if (text.empty())
        return false;
    std::from_chars_result result{};
    if constexpr (std::is_integral_v<T>)
        result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    else
        result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

uint32_t Checksum(std::string_view bytes)
{
    return static_cast<uint32_t>(
        crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

void AppendChecksum(std::string& out, uint32_t checksum)
{
    char digits[kChecksumDigits];
    for (size_t i = kChecksumDigits; i-- > 0; checksum >>= 4)
        digits[i] = "0123456789abcdef"[checksum & 0xF];
    out.append(digits, kChecksumDigits);
}

// Reads one record line of the given version; answers why it is damaged, or empty.
std::string_view ParseRecord(std::string_view line, int version, std::string& key, PreferenceValue& value)
{
    if (version >= 2)
    {
        const size_t lastTab = line.rfind('\t');
        if (lastTab == std::string_view::npos)
            return "malformed record";
        const std::string_view digits = line.substr(lastTab + 1);
        uint32_t expected = 0;
        if (digits.size() != kChecksumDigits || !ParseInvariant(digits, expected, 16))
            return "malformed checksum";
        line = line.substr(0, lastTab);
        if (Checksum(line) != expected)
            return "bad checksum";
    }
    const size_t secondTab = line.size() > 2 ? line.find('\t', 2) : std::string_view::npos;
    if (line.size() < 2 || line[1] != '\t' || secondTab == std::string_view::npos)
        return "malformed record";
    if (!Unescape(line.substr(2, secondTab - 2), key))
        return "bad escape in key";
    const std::string_view raw = line.substr(secondTab + 1);
    switch (line[0])
    {
    case 's':
    {
        std::string text;
        if (!Unescape(raw, text))
            return "bad escape in value";
        value = std::move(text);
        return {};
    }
    case 'i':
    {
        int32_t number = 0;
        if (!ParseInvariant(raw, number))
            return "bad integer";
        value = number;
        return {};
    }
    case 'f':
    {
        float number = 0;
        if (!ParseInvariant(raw, number))
            return "bad float";
        value = number;
        return {};
    }
    default:
        return "unknown value type";
    }
}

std::string DamageSummary(const std::vector<std::string>& damage)
{
    std::string summary;
    for (size_t i = 0; i < damage.size() && i < kDamageLogged; ++i)
    {
        if (i > 0)
            summary += "; ";
        summary += damage[i];
    }
    if (damage.size() > kDamageLogged)
        summary += "; and " + std::to_string(damage.size() - kDamageLogged) + " more";
    return summary;
}

} // namespace

FilePreferences::FileAccess FilePreferences::SystemFileAccess()
{
    return FileAccess{
        .read = [](const std::string& path) { return Files::Read(path); },
        .writeAtomically = [](const std::string& path, std::string_view bytes)
        { return Files::WriteAtomically(path, bytes); },
    };
}

FilePreferences::FilePreferences(std::string filePath, FileAccess access)
    : _filePath(std::move(filePath)), _access(std::move(access))
{
    Load();
}

FilePreferences::~FilePreferences()
{
    if (!_pending.load())
        return;
    std::lock_guard lock(_fileMutex);
    if (!Write())
        Logger::Write(LogLevel::Error,
                      "[Preferences] closing with changes that could not be written to '" + _filePath + "'");
}

std::string FilePreferences::DamagedCopyPath(const std::string& filePath, int generation)
{
    return filePath + ".damaged." + std::to_string(generation);
}

bool FilePreferences::IsFileRead() const
{
    std::lock_guard lock(_fileMutex);
    return !_fileUnreadable;
}

std::string FilePreferences::Serialize(const std::map<std::string, PreferenceValue, std::less<>>& values)
{
    std::string out(kHeader2);
    out += '\n';
    for (const auto& [key, value] : values)
    {
        const size_t start = out.size();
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
            out += '\t';
            AppendInvariant(out, *number);
        }
        else
        {
            out += "f\t";
            AppendEscaped(out, key);
            out += '\t';
            AppendInvariant(out, std::get<float>(value));
        }
        const uint32_t checksum = Checksum(std::string_view(out).substr(start));
        out += '\t';
        AppendChecksum(out, checksum);
        out += '\n';
    }
    out += kEnd;
    AppendInvariant(out, values.size());
    out += '\n';
    return out;
}

FilePreferences::ParsedFile FilePreferences::Parse(std::string_view text)
{
    ParsedFile parsed;
    auto damaged = [&](size_t line, std::string_view reason)
    { parsed.damage.push_back("line " + std::to_string(line) + ": " + std::string(reason)); };
    if (text.empty())
    {
        parsed.damage.emplace_back("the file is empty");
        return parsed;
    }

    int version = 0;
    size_t lineNumber = 0;
    size_t recordLines = 0;
    size_t endLine = 0;
    std::optional<size_t> declared;
    bool cutOff = false;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const bool whole = end != std::string_view::npos;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(whole ? end + 1 : text.size());
        ++lineNumber;

        if (lineNumber == 1)
        {
            if (whole && line == kHeader1)
                version = 1;
            else if (whole && line == kHeader2)
                version = 2;
            else
            {
                // A damaged header (or one of a later version): only records whose checksum
                // holds can be trusted.
                damaged(lineNumber, "not a known preference file header");
                version = 2;
            }
            continue;
        }
        if (endLine != 0)
        {
            damaged(lineNumber, "data after the end line");
            break;
        }
        if (!whole)
        {
            damaged(lineNumber, "cut off before its end");
            cutOff = true;
            break;
        }
        if (line.starts_with(kEnd))
        {
            endLine = lineNumber;
            size_t count = 0;
            if (ParseInvariant(line.substr(kEnd.size()), count))
                declared = count;
            else
                damaged(lineNumber, "malformed end line");
            continue;
        }

        ++recordLines;
        std::string key;
        PreferenceValue value;
        const std::string_view reason = ParseRecord(line, version, key, value);
        if (!reason.empty())
            damaged(lineNumber, reason);
        else if (!parsed.values.emplace(std::move(key), std::move(value)).second)
            damaged(lineNumber, "key repeated");
    }
    if (endLine == 0 && !cutOff && lineNumber > 0)
        damaged(lineNumber + 1, "the end line is missing");
    if (declared && *declared != recordLines)
        damaged(endLine, "the end line counts " + std::to_string(*declared) + " records, the file holds " +
                             std::to_string(recordLines));
    return parsed;
}

void FilePreferences::Load()
{
    std::lock_guard lock(_fileMutex);
    Result<Table> records = ReadFile();
    if (!records)
    {
        _fileUnreadable = true;
        Logger::Write(LogLevel::Error, "[Preferences] cannot read the preferences (" +
                                           records.ErrorMessage() +
                                           "); starting without them, and the file is not replaced "
                                           "until it can be read");
        return;
    }
    ReplaceAll(records.ReleaseValue());
}

Result<MemoryPreferences::Table> FilePreferences::ReadFile()
{
    std::error_code error;
    const fs::file_status status = fs::status(_filePath, error);
    if (status.type() == fs::file_type::not_found)
        return Table{};
    if (error)
        return Error("cannot inspect '" + _filePath + "': " + error.message());
    Result<std::string> content = _access.read(_filePath);
    if (!content)
        return content.GetError();
    ParsedFile parsed = Parse(content.Value());
    if (!parsed.damage.empty())
    {
        SetAsideDamaged(content.Value());
        Logger::Write(LogLevel::Error, "[Preferences] preference file '" + _filePath + "' is damaged (" +
                                           DamageSummary(parsed.damage) + "); kept " +
                                           std::to_string(parsed.values.size()) +
                                           " records that read, the damaged file is kept as '" +
                                           DamagedCopyPath(_filePath, 1) + "'");
        // The next flush replaces the damaged file with what was kept, so the same damage is not
        // found, logged and set aside again at every start.
        _pending = true;
    }
    return std::move(parsed.values);
}

void FilePreferences::SetAsideDamaged(std::string_view content)
{
    for (int generation = kDamagedCopies; generation > 1; --generation)
    {
        const std::string older = DamagedCopyPath(_filePath, generation - 1);
        if (!Files::Exists(older))
            continue;
        // Moving over the next generation drops the oldest copy.
        if (auto moved = Files::Move(older, DamagedCopyPath(_filePath, generation)); !moved)
            Logger::Write(LogLevel::Warning, "[Preferences] " + moved.ErrorMessage());
    }
    if (auto kept = Files::Write(DamagedCopyPath(_filePath, 1), content); !kept)
        Logger::Write(LogLevel::Warning,
                      "[Preferences] cannot keep the damaged preference file: " + kept.ErrorMessage());
}

bool FilePreferences::Reconcile()
{
    Result<Table> records = ReadFile();
    if (!records)
    {
        if (!_heldBackLogged)
        {
            _heldBackLogged = true;
            Logger::Write(LogLevel::Warning,
                          "[Preferences] changes are kept in memory and not written: the preferences "
                          "cannot be read (" +
                              records.ErrorMessage() + "), and the file is read again before each write");
        }
        return false;
    }
    Table merged = _clearedWhileUnread ? Table{} : records.ReleaseValue();
    const size_t changes = _changedWhileUnread.size();
    Modify(
        [&](Table& live)
        {
            for (const std::string& key : _changedWhileUnread)
            {
                auto it = live.find(key);
                if (it == live.end())
                    merged.erase(key);
                else
                    merged.insert_or_assign(key, it->second);
            }
            live = std::move(merged);
        });
    _changedWhileUnread.clear();
    _clearedWhileUnread = false;
    _fileUnreadable = false;
    _heldBackLogged = false;
    Logger::Write(LogLevel::Info, "[Preferences] the preference file '" + _filePath + "' reads again; " +
                                      std::to_string(changes) + " changes made meanwhile are laid over it");
    return true;
}

bool FilePreferences::Write()
{
    if (_fileUnreadable && !Reconcile())
        return false;
    auto fail = [this](const std::string& reason)
    {
        _pending = true;
        if (!_writeFailureLogged)
        {
            _writeFailureLogged = true;
            Logger::Write(LogLevel::Error, "[Preferences] cannot save preferences: " + reason);
        }
        return false;
    };
    const fs::path folder = fs::path(_filePath).parent_path();
    if (!folder.empty() && !Files::IsDirectory(folder))
    {
        if (auto made = Files::CreateDirectories(folder); !made)
            return fail(made.ErrorMessage());
    }
    // Cleared before the contents are taken: a change made meanwhile (from a stray thread) marks
    // the store again and goes out with the next write.
    _pending = false;
    std::string text;
    Modify([&](Table& live) { text = Serialize(live); });
    if (auto written = _access.writeAtomically(_filePath, text); !written)
        return fail(written.ErrorMessage());
    if (_writeFailureLogged)
    {
        _writeFailureLogged = false;
        Logger::Write(LogLevel::Info, "[Preferences] preferences are written again");
    }
    return true;
}

bool FilePreferences::Save()
{
    std::lock_guard lock(_fileMutex);
    return Write();
}

bool FilePreferences::Flush()
{
    if (!_pending.load())
        return true;
    std::lock_guard lock(_fileMutex);
    return !_pending.load() || Write();
}

void FilePreferences::DeleteKey(std::string_view key)
{
    {
        std::lock_guard lock(_fileMutex);
        if (_fileUnreadable)
        {
            _changedWhileUnread.emplace(key);
            _pending = true;
        }
    }
    MemoryPreferences::DeleteKey(key);
}

void FilePreferences::DeleteAll()
{
    {
        std::lock_guard lock(_fileMutex);
        if (_fileUnreadable)
        {
            _clearedWhileUnread = true;
            _changedWhileUnread.clear();
            _pending = true;
        }
    }
    MemoryPreferences::DeleteAll();
}

void FilePreferences::OnChanged(std::string_view key)
{
    {
        std::lock_guard lock(_fileMutex);
        if (_fileUnreadable)
            _changedWhileUnread.emplace(key);
    }
    _pending = true;
}

void FilePreferences::OnCleared()
{
    {
        std::lock_guard lock(_fileMutex);
        if (_fileUnreadable)
        {
            _clearedWhileUnread = true;
            _changedWhileUnread.clear();
        }
    }
    _pending = true;
}

} // namespace engine
