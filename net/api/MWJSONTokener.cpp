/*
 * Reads a lenient form of JSON in one forward pass. The UTF-8 input is first turned into UTF-16,
 * then nextValue and readObject call each other to follow nested objects, all moving the shared
 * position _pos. Blanks and comments are dropped by nextCleanInternal between tokens. Broken
 * structure yields an absent value, while bad names, repeated names and bad hexadecimal escapes
 * throw.
 */
#include "net/api/MWJSONTokener.h"

#include "net/api/MWJSONObject.h"

#include <stdexcept>

namespace
{

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size())
    {
        // The lead byte's high bits give the sequence length, and its remaining bits start the
        // code. E2 82 AC has length 3 and builds 0x2, 0x82, then 0x20AC.
        const auto byte = static_cast<unsigned char>(text[i]);
        char32_t code = 0xFFFD;
        size_t length = 1;
        if (byte < 0x80)
            code = byte;
        else if ((byte >> 5) == 0x6)
            length = 2, code = byte & 0x1F;
        else if ((byte >> 4) == 0xE)
            length = 3, code = byte & 0x0F;
        else if ((byte >> 3) == 0x1E)
            length = 4, code = byte & 0x07;
        else
            length = 0;
        // Covers a byte that cannot start a character and a sequence cut off by the end. Only one
        // byte is skipped, so a trailing E2 82 gives two replacement characters.
        if (length == 0 || i + length > text.size())
        {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        bool valid = true;
        for (size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2)
                valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        // Surrogate codes are refused because in UTF-16 they would pass for halves of a pair.
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (code >= 0x10000)
        {
            // Codes above 0xFFFF need two units: 0x1F600 leaves 0xF600, which splits into 0xD83D
            // and 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
            out.push_back(static_cast<char16_t>(code));
        i += length;
    }
    return out;
}

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    // Negative, so it cannot be confused with a digit's value; readEscapeCharacter throws on it.
    return -1;
}

} // namespace

MWJSONTokener MWJSONTokener::FromUtf8(const std::string& text)
{
    return MWJSONTokener(Utf8ToUtf16(text));
}

// Returns the next significant character and leaves _pos just after it. The result is wider than
// char16_t so that -1 can mark the end of the text.
int32_t MWJSONTokener::nextCleanInternal()
{
    const auto size = static_cast<int32_t>(_ins.size());
    while (_pos < size)
    {
        const char16_t c = _ins[static_cast<size_t>(_pos++)];
        switch (c)
        {
        case u'\t':
        case u'\n':
        case u'\r':
        case u' ':
            continue;
        case u'#':
            skipToEndOfLine();
            continue;
        case u'/':
        {
            // A slash as the last character has nothing to peek at and is returned as it is.
            if (_pos == size)
                return c;
            const char16_t peek = _ins[static_cast<size_t>(_pos)];
            if (peek == u'*')
            {
                ++_pos;
                const size_t end = _ins.find(u"*/", static_cast<size_t>(_pos));
                // 0 matches no character the callers look for, so an unclosed comment counts as an
                // unexpected one.
                if (end == std::u16string::npos)
                    return 0;
                _pos = static_cast<int32_t>(end) + 2;
                continue;
            }
            if (peek == u'/')
            {
                ++_pos;
                skipToEndOfLine();
                continue;
            }
            return c;
        }
        default:
            return c;
        }
    }
    return -1;
}

void MWJSONTokener::skipToEndOfLine()
{
    const auto size = static_cast<int32_t>(_ins.size());
    while (_pos < size)
    {
        const char16_t c = _ins[static_cast<size_t>(_pos++)];
        // For "\r\n" this stops after '\r'; the '\n' is then skipped as a blank.
        if (c == u'\r' || c == u'\n')
            return;
    }
}

// Texts may stand in double or single quotes. Any other start except a brace is consumed and gives
// std::monostate, as does an object that readObject gives up on.
MWJSONValue MWJSONTokener::nextValue()
{
    const int32_t c = nextCleanInternal();
    if (c == u'"' || c == u'\'')
        return nextString(static_cast<char16_t>(c));
    if (c == u'{')
    {
        std::shared_ptr<MWJSONObject> object = readObject();
        if (object)
            return object;
    }
    return std::monostate{};
}

std::u16string MWJSONTokener::nextString(char16_t quote)
{
    const auto size = static_cast<int32_t>(_ins.size());
    std::u16string result;
    while (_pos < size)
    {
        const char16_t c = _ins[static_cast<size_t>(_pos++)];
        if (c == quote)
            return result;
        if (c == u'\\')
        {
            if (_pos == size)
                return {};
            result.push_back(readEscapeCharacter());
            continue;
        }
        result.push_back(c);
    }
    // Without a closing quote the part already read is dropped and the text is empty.
    return {};
}

// The caller must make sure a character follows the backslash, since the first read is unchecked.
char16_t MWJSONTokener::readEscapeCharacter()
{
    const char16_t e = _ins[static_cast<size_t>(_pos++)];
    switch (e)
    {
    case u'b':
        return u'\b';
    case u'f':
        return u'\f';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    case u'u':
    {
        // With fewer than four characters left the escape becomes a blank, and _pos stays after
        // the 'u'.
        if (_pos + 4 > static_cast<int32_t>(_ins.size()))
            return u' ';
        int value = 0;
        for (int i = 0; i < 4; ++i)
        {
            const int digit = HexDigit(_ins[static_cast<size_t>(_pos + i)]);
            if (digit < 0)
                throw std::invalid_argument("[MWJSONTokener] a \\u escape needs four hexadecimal digits");
            value = value * 16 + digit;
        }
        _pos += 4;
        return static_cast<char16_t>(value);
    }
    // Quotes, backslashes and slashes stand for themselves, which lets a text contain its own
    // quote.
    default:
        return e;
    }
}

// Expects the opening brace to be consumed already. Null means an empty object or broken
// structure; nextValue turns both into an absent value.
std::shared_ptr<MWJSONObject> MWJSONTokener::readObject()
{
    auto object = std::make_shared<MWJSONObject>();
    int32_t first = nextCleanInternal();
    if (first == u'}')
        return nullptr;
    // The character belongs to the first name, so it is given back for nextValue to see. At the
    // end of the text none was consumed.
    if (first != -1)
        --_pos;
    for (;;)
    {
        MWJSONValue name = nextValue();
        const int32_t separator = nextCleanInternal();
        if (separator != u':' && separator != u'=')
            return nullptr;
        // Accepts "=>" as a separator too, if the '>' follows directly.
        if (_pos < static_cast<int32_t>(_ins.size()) && _ins[static_cast<size_t>(_pos)] == u'>')
            ++_pos;
        MWJSONValue value = nextValue();
        if (std::holds_alternative<std::shared_ptr<MWJSONObject>>(name))
            throw std::invalid_argument("[MWJSONTokener] an object cannot be a name");
        // Names must be quoted: {a:"b"} ends here, whereas {"a"} has already returned null for
        // want of a separator.
        if (!std::holds_alternative<std::u16string>(name))
            throw std::invalid_argument("[MWJSONTokener] a name is missing");
        object->put(std::get<std::u16string>(name), std::move(value));
        const int32_t next = nextCleanInternal();
        if (next == u',' || next == u';')
            continue;
        // Anything but a closing brace discards the whole object, including the pairs already
        // stored.
        return next == u'}' ? object : nullptr;
    }
}

// Despite its name it returns UTF-16: valid surrogate pairs are kept and lone halves replaced, so
// D83D DE00 D83D becomes D83D DE00 FFFD. The length never changes.
std::u16string UTF8Code::UTF8String(const std::u16string& input)
{
    std::u16string out;
    out.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i)
    {
        const char16_t c = input[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < input.size() && input[i + 1] >= 0xDC00 &&
            input[i + 1] <= 0xDFFF)
        {
            out.push_back(c);
            // The increment consumes the low half, which would otherwise be seen as a lone one on
            // the next turn.
            out.push_back(input[++i]);
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            out.push_back(u'\uFFFD');
        else
            out.push_back(c);
    }
    return out;
}
