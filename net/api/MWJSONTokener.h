#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

class MWJSONObject;

// A value the tokener reads: nothing, a text, or an object.
using MWJSONValue = std::variant<std::monostate, std::u16string, std::shared_ptr<MWJSONObject>>;

// A small, lenient reader of the JSON-like texts the regional partner's sign-in library sends:
// texts in double or single quotes and nested objects only ("=" and "=>" also separate a name
// from its value, ";" also separates pairs, and "#", "//" and "/* */" comments are skipped). Any
// other value (numbers, true, false, null, arrays) reads as nothing, consuming one character.
// Positions count UTF-16 units. One thread at a time. Malformed input yields nothing or partial
// values; a repeated or non-text name and a bad "\u" escape throw std::invalid_argument.
class MWJSONTokener
{
public:
    explicit MWJSONTokener(std::u16string ins) : _ins(std::move(ins)) {}
    // From UTF-8 text.
    [[nodiscard]] static MWJSONTokener FromUtf8(const std::string& text);

    [[nodiscard]] MWJSONValue nextValue();
    // The next significant character's code; -1 at the end; 0 after an unterminated block comment.
    [[nodiscard]] int32_t nextCleanInternal();
    void skipToEndOfLine();
    [[nodiscard]] std::u16string nextString(char16_t quote);
    [[nodiscard]] char16_t readEscapeCharacter();
    [[nodiscard]] std::shared_ptr<MWJSONObject> readObject();

    [[nodiscard]] int32_t pos() const { return _pos; }

private:
    std::u16string _ins;
    int32_t _pos = 0;
};

class UTF8Code
{
public:
    // The text encoded as UTF-8 and decoded again: unpaired surrogates become U+FFFD.
    [[nodiscard]] static std::u16string UTF8String(const std::u16string& input);
};
