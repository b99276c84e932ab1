/*
 * Evaluates small expressions and replaces the ones in braces inside a text. Parsing and
 * evaluation are a single pass: Parser has one method per precedence level, from Or down to
 * Primary, and each returns its result as text while moving the shared position forward. Values
 * count as numbers only where their whole text reads as one, so operators choose between number
 * and text handling as they run. An empty optional means failure, and the first message recorded
 * by Fail is the one reported. Substitute calls Evaluate for each braced part and goes on after a
 * failure.
 */
#include "engine/vn/Expression.h"

#include "engine/text/AsciiText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::vn
{

namespace
{

// The whole text must be a number: "12" and "-2.5" are, while "12a", " 12" and "+5" are not,
// because from_chars skips no spaces and takes no plus sign.
std::optional<double> AsNumber(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::string NumberText(double value)
{
    // Whole values are written without a fraction, so 6 / 2 gives "3" and 10 / 4 gives "2.5". The
    // limit keeps the cast within long long; larger or fractional values get ten significant
    // digits.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.10g", value);
    return buffer;
}

// Recursive descent over the expression text; every rule gives a text value.
class Parser
{
public:
    Parser(std::string_view text, const Expression::Lookup& lookup) : _text(text), _lookup(lookup) {}

    std::optional<std::string> Run(std::string& error)
    {
        auto value = Or();
        SkipSpace();
        // Whatever is left after a complete expression is an error: "1 2" reads 1 and then reports
        // the "2".
        if (value && _pos != _text.size())
            Fail("unexpected `" + std::string(_text.substr(_pos)) + "`");
        if (!_error.empty())
        {
            error = _error;
            return std::nullopt;
        }
        return value;
    }

private:
    void Fail(std::string message)
    {
        // Keeps the earliest message, which is closest to the cause; later ones would only follow
        // from it.
        if (_error.empty())
            _error = std::move(message);
    }
    void SkipSpace()
    {
        while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\t'))
            ++_pos;
    }
    bool Eat(std::string_view token)
    {
        // The spaces stay consumed even when the token does not match, which is harmless since
        // every rule skips them anyway.
        SkipSpace();
        if (_text.substr(_pos, token.size()) == token)
        {
            _pos += token.size();
            return true;
        }
        return false;
    }

    std::optional<std::string> Or()
    {
        auto left = And();
        while (left && Eat("||"))
        {
            // The right side is read even when the left already decides, because reading it is
            // what moves the position on. So "true || 1 / 0" fails instead of giving "true".
            // Without an operator the left value passes through unchanged, not turned into "true"
            // or "false".
            auto right = And();
            if (!right)
                return std::nullopt;
            left = (Expression::IsTrue(*left) || Expression::IsTrue(*right)) ? "true" : "false";
        }
        return left;
    }
    std::optional<std::string> And()
    {
        // Reading Compare on both sides makes && bind tighter than ||. Its right side is likewise
        // evaluated in every case.
        auto left = Compare();
        while (left && Eat("&&"))
        {
            auto right = Compare();
            if (!right)
                return std::nullopt;
            left = (Expression::IsTrue(*left) && Expression::IsTrue(*right)) ? "true" : "false";
        }
        return left;
    }
    std::optional<std::string> Compare()
    {
        auto left = Sum();
        if (!left)
            return left;
        // The two-character operators come first; otherwise "<" would match the start of "<=" and
        // leave the "=" behind. One comparison is read per call, so "1 < 2 < 3" ends with an error
        // about "< 3" unless parentheses are used.
        static constexpr std::string_view ops[] = {"==", "!=", "<=", ">=", "<", ">"};
        for (std::string_view op : ops)
        {
            if (!Eat(op))
                continue;
            auto right = Sum();
            if (!right)
                return std::nullopt;
            auto a = AsNumber(*left);
            auto b = AsNumber(*right);
            int order = 0;
            // Two numbers compare by value, so "1.0" equals "1" even when quoted. Otherwise
            // equality ignores ASCII case, while the ordering operators compare bytes: "B" comes
            // before "a", and "10" before "9a".
            if (a && b)
                order = *a < *b ? -1 : (*a > *b ? 1 : 0);
            else if (op == "==" || op == "!=")
                order = engine::EqualsIgnoreAsciiCase(*left, *right) ? 0 : 1;
            else
                order = left->compare(*right) < 0 ? -1 : (left->compare(*right) > 0 ? 1 : 0);
            bool result = op == "=="   ? order == 0
                          : op == "!=" ? order != 0
                          : op == "<=" ? order <= 0
                          : op == ">=" ? order >= 0
                          : op == "<"  ? order < 0
                                       : order > 0;
            return result ? "true" : "false";
        }
        return left;
    }
    std::optional<std::string> Sum()
    {
        auto left = Product();
        while (left)
        {
            SkipSpace();
            char op = _pos < _text.size() ? _text[_pos] : '\0';
            // Any other character is left in place for the calling rule to read.
            if (op != '+' && op != '-')
                break;
            ++_pos;
            auto right = Product();
            if (!right)
                return std::nullopt;
            auto a = AsNumber(*left);
            auto b = AsNumber(*right);
            // Works from left to right, adding while both sides are numbers and joining texts
            // otherwise: 1 + 2 + "a" gives "3a", but "a" + 1 + 2 gives "a12". A variable without a
            // value is empty text, so adding 1 to it gives "1", whereas subtracting from it fails.
            if (a && b)
                left = NumberText(op == '+' ? *a + *b : *a - *b);
            else if (op == '+')
                left = *left + *right;
            else
            {
                Fail("`-` needs numbers");
                return std::nullopt;
            }
        }
        return left;
    }
    std::optional<std::string> Product()
    {
        auto left = Unary();
        while (left)
        {
            SkipSpace();
            char op = _pos < _text.size() ? _text[_pos] : '\0';
            if (op != '*' && op != '/')
                break;
            ++_pos;
            auto right = Unary();
            if (!right)
                return std::nullopt;
            auto a = AsNumber(*left);
            auto b = AsNumber(*right);
            if (!a || !b)
            {
                Fail(std::string("`") + op + "` needs numbers");
                return std::nullopt;
            }
            // Reported as an error so that no infinity or NaN from a zero divisor gets into the
            // result.
            if (op == '/' && *b == 0.0)
            {
                Fail("division by zero");
                return std::nullopt;
            }
            left = NumberText(op == '*' ? *a * *b : *a / *b);
        }
        return left;
    }
    std::optional<std::string> Unary()
    {
        if (Eat("!"))
        {
            // Calls itself so that prefixes can be stacked, as in "!!x" or "--2". A prefix binds
            // tighter than any binary operator: "!a == b" compares the negated a with b.
            auto value = Unary();
            if (!value)
                return value;
            return Expression::IsTrue(*value) ? "false" : "true";
        }
        if (Eat("-"))
        {
            auto value = Unary();
            if (!value)
                return value;
            auto number = AsNumber(*value);
            if (!number)
            {
                Fail("`-` needs a number");
                return std::nullopt;
            }
            return NumberText(-*number);
        }
        return Primary();
    }
    std::optional<std::string> Primary()
    {
        SkipSpace();
        if (_pos >= _text.size())
        {
            Fail("the expression ends too early");
            return std::nullopt;
        }
        char c = _text[_pos];
        if (c == '(')
        {
            ++_pos;
            // Starts again at the lowest precedence, so any full expression may stand inside
            // parentheses.
            auto value = Or();
            if (value && !Eat(")"))
            {
                Fail("a `(` is not closed");
                return std::nullopt;
            }
            return value;
        }
        if (c == '"' || c == '\'')
        {
            std::string value;
            ++_pos;
            while (_pos < _text.size() && _text[_pos] != c)
            {
                // A backslash takes the next character as it is, which lets a quote of the same
                // kind stand inside the text; "\n" gives a plain n, not a line break.
                if (_text[_pos] == '\\' && _pos + 1 < _text.size())
                    ++_pos;
                value += _text[_pos++];
            }
            if (_pos >= _text.size())
            {
                Fail("a quoted text is not closed");
                return std::nullopt;
            }
            ++_pos;
            return value;
        }
        if ((c >= '0' && c <= '9') || c == '.')
        {
            size_t start = _pos;
            // Collects digits and dots greedily, so "1.2.3" is rejected as a whole. Signs are left
            // to Unary and exponents are not read. The literal keeps its spelling: "1.50" stays so
            // until arithmetic rewrites it.
            while (_pos < _text.size() && ((_text[_pos] >= '0' && _text[_pos] <= '9') || _text[_pos] == '.'))
                ++_pos;
            std::string_view digits = _text.substr(start, _pos - start);
            if (!AsNumber(digits))
            {
                Fail("`" + std::string(digits) + "` is not a number");
                return std::nullopt;
            }
            return std::string(digits);
        }
        // Bytes from 0x80 up count as letters, so names in UTF-8 work without being decoded. Dots
        // may follow the first character.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
            static_cast<unsigned char>(c) >= 0x80)
        {
            size_t start = _pos;
            while (_pos < _text.size())
            {
                char d = _text[_pos];
                bool word = (d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z') || (d >= '0' && d <= '9') ||
                            d == '_' || d == '.' || static_cast<unsigned char>(d) >= 0x80;
                if (!word)
                    break;
                ++_pos;
            }
            std::string_view name = _text.substr(start, _pos - start);
            // Checked before the lookup, so a variable called "true" or "false" in any case cannot
            // be read.
            if (engine::EqualsIgnoreAsciiCase(name, "true") || engine::EqualsIgnoreAsciiCase(name, "false"))
                return engine::EqualsIgnoreAsciiCase(name, "true") ? "true" : "false";
            auto value = _lookup ? _lookup(name) : std::nullopt;
            // An unknown name, or a lookup that is not set, gives empty text and no error.
            return value.value_or(std::string());
        }
        Fail(std::string("unexpected `") + c + "`");
        return std::nullopt;
    }

    std::string_view _text;
    // A reference, like the view above it: the caller's lookup and text must outlive the parser.
    // Evaluate keeps the parser local for that reason.
    const Expression::Lookup& _lookup;
    size_t _pos = 0;
    std::string _error;
};

} // namespace

std::optional<std::string> Expression::Evaluate(std::string_view expression, const Lookup& lookup,
                                                std::string* error)
{
    std::string message;
    Parser parser(expression, lookup);
    auto value = parser.Run(message);
    // The caller's string is written only on failure and is not cleared on success.
    if (!value && error != nullptr)
        *error = "cannot read `" + std::string(expression) + "`: " + message;
    return value;
}

bool Expression::IsTrue(std::string_view value)
{
    if (engine::EqualsIgnoreAsciiCase(value, "true"))
        return true;
    auto number = AsNumber(value);
    // Any number but zero is true. Empty text and words other than "true", such as "yes", are
    // false.
    return number && *number != 0.0;
}

bool Expression::HasExpressions(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Follows the same escape and brace rules as Substitute, so the two agree on what is an
        // expression. An opening brace with no closing one after it is plain text.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '{' || text[i + 1] == '}'))
        {
            ++i;
            continue;
        }
        if (text[i] == '{' && text.find('}', i + 1) != std::string_view::npos)
            return true;
    }
    return false;
}

std::string Expression::Substitute(std::string_view text, const Lookup& lookup, std::string* error)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '{' || text[i + 1] == '}'))
        {
            result += text[++i];
            continue;
        }
        // The first closing brace ends the expression, even one inside quotes. "Hi {name}, {1+2}"
        // with name set to Ann becomes "Hi Ann, 3".
        size_t close = c == '{' ? text.find('}', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos)
        {
            result += c;
            continue;
        }
        // The value goes into the result as it is; the scan goes on after the closing brace of
        // the source text, so nothing the value holds is read as an expression.
        auto value = Evaluate(text.substr(i + 1, close - i - 1), lookup, error);
        // A failed expression adds nothing and the rest of the text is still processed; when
        // several fail, the error holds the last message.
        result += value.value_or(std::string());
        i = close;
    }
    return result;
}

std::string Expression::Unescape(std::string_view text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Only a backslash before a brace is dropped, every other one stays. For a text without
        // expressions this gives the same result as Substitute.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '{' || text[i + 1] == '}'))
            ++i;
        result += text[i];
    }
    return result;
}

} // namespace engine::vn
