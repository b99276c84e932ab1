#include "net/http/HttpLogMask.h"

#include "net/http/HttpText.h"
#include "net/http/KeyValueList.h"

#include <atomic>
#include <cctype>

namespace Morwick::Http
{

namespace
{

// Longer quoted texts are not looked at as keys: every sensitive key is short, and the bound
// keeps the scan linear on texts full of quotes.
constexpr size_t kMaxQuotedKeyBytes = 256;
// How often a key is unescaped: once per level of JSON text nested inside a JSON string.
constexpr int kMaxEscapeLevels = 4;

std::atomic<uint64_t> s_applied{0};

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

size_t SkipBlanks(std::string_view text, size_t pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

// The number of backslashes right before `pos`.
size_t BackslashesBefore(std::string_view text, size_t pos)
{
    size_t count = 0;
    while (pos > count && text[pos - count - 1] == '\\')
        ++count;
    return count;
}

// A quoted text opened by `quote` after `level` backslashes (0 for plain JSON, 1 for JSON inside
// a JSON string, 3 one level deeper) ends at the same quote after the same backslashes, possibly
// following escaped backslashes of that level (2 * (level + 1) characters each); a quote behind
// any other run of backslashes is escaped content. Returns the position of the closing quote,
// or npos when the text ends first (a truncated answer).
size_t QuotedEnd(std::string_view text, size_t contentStart, char quote, size_t level, size_t limit)
{
    const size_t stop = std::min(text.size(), limit);
    for (size_t pos = contentStart; pos < stop; ++pos)
    {
        if (text[pos] != quote)
            continue;
        const size_t run = BackslashesBefore(text, pos);
        if (run >= level && (run - level) % (2 * (level + 1)) == 0)
            return pos;
    }
    return std::string_view::npos;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One level of JSON (or JavaScript) string escapes undone. Escapes of characters outside ASCII
// become a byte no key contains.
std::string UnescapeOnce(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\' || i + 1 == text.size())
        {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'u' && i + 4 < text.size())
        {
            int code = 0;
            bool hex = true;
            for (size_t k = 1; k <= 4 && hex; ++k)
            {
                const int digit = HexValue(text[i + k]);
                hex = digit >= 0;
                code = code * 16 + digit;
            }
            if (hex)
            {
                out += code < 0x80 ? static_cast<char>(code) : '\x01';
                i += 4;
                continue;
            }
        }
        out += next == '\\' || IsQuote(next) || next == '/' ? next : '\x01';
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    std::string out(text);
    for (int level = 0; level < kMaxEscapeLevels && out.find('\\') != std::string::npos; ++level)
        out = UnescapeOnce(out);
    return out;
}

class Masker
{
public:
    Masker(std::string_view text, const HttpSensitiveData& sensitive) : _text(text), _sensitive(sensitive)
    {
        _out.reserve(text.size());
    }

    std::string Run()
    {
        size_t pos = 0;
        while (pos < _text.size())
        {
            const char c = _text[pos];
            if (IsQuote(c))
                pos = AtQuote(pos);
            else if (IsWordChar(c) && StartsToken(pos))
                pos = AtWord(pos);
            else
                ++pos;
        }
        _out.append(_text.substr(_copied));
        return std::move(_out);
    }

private:
    bool IsSensitiveKey(std::string_view key) const
    {
        for (std::string_view always : HttpLogMask::AlwaysSensitiveKeys)
            if (AsciiEqualsIgnoreCase(key, always))
                return true;
        for (const std::string& own : _sensitive.bodyKeys)
            if (!own.empty() && AsciiEqualsIgnoreCase(key, own))
                return true;
        return false;
    }

    bool StartsToken(size_t pos) const
    {
        if (pos == 0)
            return true;
        const char before = _text[pos - 1];
        return !IsWordChar(before) && before != '-' && before != '.';
    }

    // A quoted key ("key", 'key', \"key\", with escapes such as \u0073nk) followed by ':' has
    // its value masked. Scanning goes on right after the opening quote either way, so a quote
    // that only looked like an opening one hides nothing behind it.
    size_t AtQuote(size_t pos)
    {
        const char quote = _text[pos];
        const size_t level = BackslashesBefore(_text, pos);
        const size_t end = QuotedEnd(_text, pos + 1, quote, level, pos + 1 + kMaxQuotedKeyBytes);
        if (end == std::string_view::npos)
            return pos + 1;
        const std::string_view raw = _text.substr(pos + 1, end - level - (pos + 1));
        if (!IsSensitiveKey(Unescape(raw)))
            return pos + 1;
        const size_t colon = SkipBlanks(_text, end + 1);
        if (colon >= _text.size() || _text[colon] != ':')
            return pos + 1;
        return MaskValue(SkipBlanks(_text, colon + 1), ValueStyle::Json);
    }

    // key=value in a query, a form or a log line, also with blanks around "=" or a quoted value.
    size_t AtWord(size_t pos)
    {
        size_t end = pos;
        while (end < _text.size() && IsWordChar(_text[end]))
            ++end;
        if (!IsSensitiveKey(_text.substr(pos, end - pos)))
            return end;
        const size_t equals = SkipBlanks(_text, end);
        if (equals >= _text.size() || _text[equals] != '=')
            return end;
        return MaskValue(SkipBlanks(_text, equals + 1), ValueStyle::Assignment);
    }

    enum class ValueStyle
    {
        Json,       // after "key": ends at , } ] a blank or a backslash
        Assignment, // after key= : ends at & ; , a blank or a quote
    };

    // Writes the mask over the value at `pos` and returns where scanning goes on. A quoted value
    // keeps its quotes; a value whose closing quote never comes is masked to the end.
    size_t MaskValue(size_t pos, ValueStyle style)
    {
        size_t level = 0;
        while (pos + level < _text.size() && _text[pos + level] == '\\')
            ++level;
        if (pos + level < _text.size() && IsQuote(_text[pos + level]))
        {
            const char quote = _text[pos + level];
            const size_t contentStart = pos + level + 1;
            const size_t end = QuotedEnd(_text, contentStart, quote, level, std::string_view::npos);
            _out.append(_text.substr(_copied, contentStart - _copied));
            _out += HttpLogMask::Mask;
            _copied = end == std::string_view::npos ? _text.size() : end - level;
            return _copied;
        }
        size_t end = pos;
        while (end < _text.size() && !EndsBareValue(_text[end], style))
            ++end;
        _out.append(_text.substr(_copied, pos - _copied));
        _out += HttpLogMask::Mask;
        _copied = end;
        return end;
    }

    static bool EndsBareValue(char c, ValueStyle style)
    {
        if (IsBlank(c))
            return true;
        if (style == ValueStyle::Json)
            return c == ',' || c == '}' || c == ']' || c == '\\';
        return c == '&' || c == ';' || c == ',' || IsQuote(c);
    }

    std::string_view _text;
    const HttpSensitiveData& _sensitive;
    std::string _out;
    size_t _copied = 0;
};

std::string MaskToken(std::string_view text, std::string_view token)
{
    if (token.empty() || text.find(token) == std::string_view::npos)
        return std::string(text);
    std::string out;
    size_t copied = 0;
    size_t pos = 0;
    while ((pos = text.find(token, pos)) != std::string_view::npos)
    {
        const size_t after = pos + token.size();
        const bool leftBound = pos == 0 || !IsWordChar(text[pos - 1]);
        const bool rightBound = after >= text.size() || !IsWordChar(text[after]);
        if (leftBound && rightBound)
        {
            out.append(text.substr(copied, pos - copied));
            out += HttpLogMask::Mask;
            copied = after;
        }
        pos = after;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace

std::string HttpLogMask::Apply(std::string_view text, const HttpSensitiveData& sensitive)
{
    s_applied.fetch_add(1, std::memory_order_relaxed);
    std::string out = Masker(text, sensitive).Run();
    for (const std::string& segment : sensitive.pathSegments)
    {
        out = MaskToken(out, segment);
        const std::string encoded = KeyValueList::EscapeDataString(segment);
        if (encoded != segment)
            out = MaskToken(out, encoded);
    }
    return out;
}

uint64_t HttpLogMask::AppliedCount()
{
    return s_applied.load(std::memory_order_relaxed);
}

} // namespace Morwick::Http
