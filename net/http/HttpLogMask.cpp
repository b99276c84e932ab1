#include "net/http/HttpLogMask.h"

#include "net/http/KeyValueList.h"

#include <cctype>

namespace Morwick::Http
{

namespace
{

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t SkipBlanks(std::string_view text, size_t pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

// The end of a JSON string whose opening quote ends right before `pos`. With `escaped` the
// string itself sits inside another JSON string, so its quotes are written \" .
size_t JsonStringEnd(std::string_view text, size_t pos, bool escaped)
{
    if (escaped)
    {
        const size_t end = text.find("\\\"", pos);
        return end == std::string_view::npos ? text.size() : end;
    }
    while (pos < text.size())
    {
        if (text[pos] == '\\')
            pos += 2;
        else if (text[pos] == '"')
            return pos;
        else
            ++pos;
    }
    return text.size();
}

// Writes the mask for the JSON value that starts at `pos` and returns where copying goes on: a
// string keeps its quotes, anything else is replaced up to the next delimiter.
size_t MaskJsonValue(std::string& out, std::string_view text, size_t pos)
{
    if (pos < text.size() && text[pos] == '"')
    {
        const size_t end = JsonStringEnd(text, pos + 1, false);
        out += '"';
        out += HttpLogMask::Mask;
        return end; // the closing quote is copied by the caller
    }
    if (pos + 1 < text.size() && text[pos] == '\\' && text[pos + 1] == '"')
    {
        const size_t end = JsonStringEnd(text, pos + 2, true);
        out += "\\\"";
        out += HttpLogMask::Mask;
        return end;
    }
    size_t end = pos;
    while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']' &&
           !IsBlank(text[end]) && text[end] != '\\')
        ++end;
    out += HttpLogMask::Mask;
    return end;
}

std::string MaskKey(std::string_view text, std::string_view key)
{
    if (key.empty() || text.find(key) == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    size_t pos = 0;
    while ((pos = text.find(key, pos)) != std::string_view::npos)
    {
        const size_t after = pos + key.size();
        const char before = pos > 0 ? text[pos - 1] : '\0';
        // "key": value, or \"key\": value inside an escaped JSON text.
        if (before == '"' && after < text.size())
        {
            size_t cursor = after;
            const bool escaped = pos >= 2 && text[pos - 2] == '\\';
            if (escaped && cursor + 1 < text.size() && text[cursor] == '\\' && text[cursor + 1] == '"')
                cursor += 2;
            else if (!escaped && text[cursor] == '"')
                cursor += 1;
            else
                cursor = std::string_view::npos;
            if (cursor != std::string_view::npos)
            {
                cursor = SkipBlanks(text, cursor);
                if (cursor < text.size() && text[cursor] == ':')
                {
                    const size_t valueStart = SkipBlanks(text, cursor + 1);
                    out.append(text.substr(copied, valueStart - copied));
                    copied = MaskJsonValue(out, text, valueStart);
                    pos = copied;
                    continue;
                }
            }
        }
        // key=value in a query, a form or a log line.
        const bool startsToken = pos == 0 || (!IsWordChar(before) && before != '-' && before != '.');
        if (startsToken && after < text.size() && text[after] == '=')
        {
            size_t end = after + 1;
            while (end < text.size() && text[end] != '&' && !IsBlank(text[end]) && text[end] != '"' &&
                   text[end] != '\'' && text[end] != ';' && text[end] != ',')
                ++end;
            out.append(text.substr(copied, after + 1 - copied));
            out += HttpLogMask::Mask;
            copied = end;
            pos = end;
            continue;
        }
        pos = after;
    }
    out.append(text.substr(copied));
    return out;
}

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
    std::string out(text);
    for (std::string_view key : AlwaysSensitiveKeys)
        out = MaskKey(out, key);
    for (const std::string& key : sensitive.bodyKeys)
        out = MaskKey(out, key);
    for (const std::string& segment : sensitive.pathSegments)
    {
        out = MaskToken(out, segment);
        const std::string encoded = KeyValueList::EscapeDataString(segment);
        if (encoded != segment)
            out = MaskToken(out, encoded);
    }
    return out;
}

} // namespace Morwick::Http
