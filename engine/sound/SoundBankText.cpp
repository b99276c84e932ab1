/*
 * Turns the text of a bank into a list of events, or into one error, stopping at the first fault
 * it meets. The byte overload hands its input to the text overload, which runs a Parser made for
 * that call. Run cuts the text into lines, screens and trims them, checks the header and passes
 * later statements to Statement, which begins an event or fills in the last one. Whether an event
 * is complete is known only once the next event line or the end of the text closes it, so
 * CloseEvent has to run in both places.
 */
#include "engine/sound/SoundBankText.h"

#include "engine/text/Utf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine::sound
{
namespace
{

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kEventPrefix = "event:/";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The first blank-separated word of the text and the rest after it, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text)
{
    const auto end = std::find_if(text.begin(), text.end(), IsBlank);
    const size_t length = static_cast<size_t>(end - text.begin());
    // Without a blank the word is the whole text and the rest is empty; "property duration 4.5"
    // gives "property" and "duration 4.5".
    return {text.substr(0, length), Trim(text.substr(length))};
}

std::optional<double> ReadNumber(std::string_view text)
{
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "4.5s". It also reads "inf" and "nan", which the finite check turns away.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Error LineError(size_t line, std::string_view what)
{
    return Error("sound bank line " + std::to_string(line) + ": " + std::string(what));
}

// Holds the state of one parse. Run moves the events out and resets nothing, so a second text
// needs a new Parser.
class Parser
{
public:
    Result<std::vector<SoundBankEvent>> Run(std::string_view text)
    {
        // Trim does not remove a byte-order mark, so one left here would make the header
        // comparison fail.
        if (text.starts_with(kBom))
            text.remove_prefix(kBom.size());
        if (!IsValidUtf8(text))
            return Error("sound bank: the bytes are not UTF-8 text");
        size_t lineNumber = 0;
        bool headerSeen = false;
        // An empty text still makes one pass, as a single blank line, and then ends in the
        // no-header error.
        while (!text.empty() || lineNumber == 0)
        {
            ++lineNumber;
            const size_t newline = text.find('\n');
            std::string_view line = text.substr(0, newline);
            // The last line may lack a newline. Then npos + 1 would wrap to 0 and the same line
            // would be read again without end, hence the separate case.
            text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
            // This has to come before the control character test, which would reject the CR. Only
            // one is removed, so a CR anywhere else in the line is an error.
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below
            // 0x20 without the cast. Comment lines are tested too, as they are skipped only
            // afterwards.
            if (std::any_of(line.begin(), line.end(),
                            [](char c)
                            { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; }))
                return LineError(lineNumber, "control character");
            line = Trim(line);
            if (line.empty() || line.starts_with('#'))
                continue;
            if (!headerSeen)
            {
                // The match is exact, so a second space between the words fails. Blank lines and
                // comments may stand before the header.
                if (line != kSoundBankHeader)
                    return LineError(lineNumber,
                                     "not a sound bank (expected \"" + std::string(kSoundBankHeader) + "\")");
                headerSeen = true;
                continue;
            }
            if (auto failed = Statement(line, lineNumber))
                return *failed;
        }
        if (!headerSeen)
            return Error("sound bank: empty, no header");
        // No event line follows the last event, so its length is checked here.
        if (auto failed = CloseEvent())
            return *failed;
        return std::move(_events);
    }

private:
    // Handles one trimmed, non-empty line after the header; an empty result means it was accepted.
    std::optional<Error> Statement(std::string_view line, size_t lineNumber)
    {
        const auto [keyword, rest] = SplitWord(line);
        if (keyword == "event")
        {
            // The previous event must be closed before the new one is added, because CloseEvent
            // looks at the last event and the current flags.
            if (auto failed = CloseEvent())
                return failed;
            if (!rest.starts_with(kEventPrefix) || rest.size() == kEventPrefix.size())
                return LineError(lineNumber, "an event path starts with \"event:/\" and names an event");
            // A named copy: clang 14 cannot capture a structured binding.
            const std::string_view path = rest;
            const bool repeated =
                std::any_of(_events.begin(), _events.end(),
                            [&](const SoundBankEvent& event) { return event.path == path; });
            if (repeated)
                return LineError(lineNumber, "event \"" + std::string(rest) + "\" listed twice");
            // The zero fade-out stands if no "fadeout" follows; the zero length is only a
            // placeholder, since CloseEvent refuses an event without one.
            _events.push_back(SoundBankEvent{std::string(rest), 0.0, 0.0, {}});
            _eventLine = lineNumber;
            _hasLength = false;
            _hasFadeOut = false;
            return std::nullopt;
        }
        if (keyword != "length" && keyword != "fadeout" && keyword != "property")
            return LineError(lineNumber, "unknown statement \"" + std::string(keyword) + "\"");
        // Lines count from 1, so 0 means no event has begun. This also keeps back() below from
        // being called on an empty list.
        if (_eventLine == 0)
            return LineError(lineNumber, "\"" + std::string(keyword) + "\" before any event");
        SoundBankEvent& event = _events.back();
        if (keyword == "property")
        {
            const auto [name, valueText] = SplitWord(rest);
            // Splitting the value again catches extra words: "duration 4.5 s" leaves "s" as a
            // second part.
            if (name.empty() || valueText.empty() || !SplitWord(valueText).second.empty())
                return LineError(lineNumber, "a property is a name and a number");
            const std::optional<double> value = ReadNumber(valueText);
            if (!value)
                return LineError(lineNumber, "property \"" + std::string(name) + "\": not a number");
            const std::string_view propertyName = name;
            const bool repeated = std::any_of(event.properties.begin(), event.properties.end(),
                                              [&](const SoundBankEvent::Property& property)
                                              { return property.name == propertyName; });
            if (repeated)
                return LineError(lineNumber, "property \"" + std::string(name) + "\" given twice");
            event.properties.push_back({std::string(name), *value});
            return std::nullopt;
        }
        const bool isLength = keyword == "length";
        // A reference, so that setting it below marks the right statement as seen for this event.
        bool& seen = isLength ? _hasLength : _hasFadeOut;
        if (seen)
            return LineError(lineNumber, "\"" + std::string(keyword) + "\" given twice");
        const std::optional<double> seconds = ReadNumber(rest);
        if (!seconds || (isLength ? *seconds <= 0.0 : *seconds < 0.0))
            return LineError(lineNumber, isLength ? "a length is a number of seconds above 0"
                                                  : "a fade-out is a number of seconds, 0 or more");
        (isLength ? event.lengthSeconds : event.fadeOutSeconds) = *seconds;
        seen = true;
        return std::nullopt;
    }

    std::optional<Error> CloseEvent()
    {
        if (_eventLine != 0 && !_hasLength)
            return LineError(_eventLine, "event \"" + _events.back().path + "\" has no length");
        return std::nullopt;
    }

    std::vector<SoundBankEvent> _events;
    size_t _eventLine = 0;
    bool _hasLength = false;
    bool _hasFadeOut = false;
};

} // namespace

Result<std::vector<SoundBankEvent>> ParseSoundBank(std::string_view text)
{
    return Parser().Run(text);
}

Result<std::vector<SoundBankEvent>> ParseSoundBank(std::span<const uint8_t> bytes)
{
    // The bytes are viewed in place, and the events own their strings, so the result does not
    // depend on the bytes after the call.
    return ParseSoundBank(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace engine::sound
