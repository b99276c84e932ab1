#include "engine/platform/KeyCode.h"

#include <array>
#include <string>
#include <unordered_map>

namespace engine
{

namespace
{

struct KeyNames
{
    std::array<std::string, kLastKeyCode + 1> byCode;
    std::unordered_map<std::string_view, KeyCode> byName;

    void Add(int code, std::string name) { byCode[static_cast<size_t>(code)] = std::move(name); }
    // A prefix and a number. Appending (rather than "literal" + std::string) keeps GCC 12's
    // optimiser from a false -Wrestrict report in release builds.
    static std::string Numbered(std::string prefix, int number)
    {
        prefix += std::to_string(number);
        return prefix;
    }

    KeyNames()
    {
        Add(0, "None");
        Add(8, "Backspace");
        Add(9, "Tab");
        Add(12, "Clear");
        Add(13, "Return");
        Add(19, "Pause");
        Add(27, "Escape");
        static const char* const kPunctuation[] = {
            "Space",     "Exclaim",    "DoubleQuote", "Hash", "Dollar", "Percent", "Ampersand", "Quote",
            "LeftParen", "RightParen", "Asterisk",    "Plus", "Comma",  "Minus",   "Period",    "Slash"};
        for (int i = 0; i < 16; ++i)
            Add(32 + i, kPunctuation[i]);
        for (int i = 0; i <= 9; ++i)
            Add(48 + i, Numbered("Alpha", i));
        static const char* const kMore[] = {"Colon",   "Semicolon", "Less", "Equals",
                                            "Greater", "Question",  "At"};
        for (int i = 0; i < 7; ++i)
            Add(58 + i, kMore[i]);
        static const char* const kBrackets[] = {"LeftBracket", "Backslash",  "RightBracket",
                                                "Caret",       "Underscore", "BackQuote"};
        for (int i = 0; i < 6; ++i)
            Add(91 + i, kBrackets[i]);
        for (int i = 0; i < 26; ++i)
            Add(97 + i, std::string(1, static_cast<char>('A' + i)));
        Add(123, "LeftCurlyBracket");
        Add(124, "Pipe");
        Add(125, "RightCurlyBracket");
        Add(126, "Tilde");
        Add(127, "Delete");
        for (int i = 0; i <= 9; ++i)
            Add(256 + i, Numbered("Keypad", i));
        static const char* const kKeypad[] = {"KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus",
                                              "KeypadPlus",   "KeypadEnter",  "KeypadEquals"};
        for (int i = 0; i < 7; ++i)
            Add(266 + i, kKeypad[i]);
        static const char* const kNavigation[] = {"UpArrow", "DownArrow", "RightArrow", "LeftArrow", "Insert",
                                                  "Home",    "End",       "PageUp",     "PageDown"};
        for (int i = 0; i < 9; ++i)
            Add(273 + i, kNavigation[i]);
        for (int i = 1; i <= 15; ++i)
            Add(281 + i, Numbered("F", i));
        static const char* const kModifiers[] = {"Numlock",      "CapsLock",     "ScrollLock",  "RightShift",
                                                 "LeftShift",    "RightControl", "LeftControl", "RightAlt",
                                                 "LeftAlt",      "RightCommand", "LeftCommand", "LeftWindows",
                                                 "RightWindows", "AltGr"};
        for (int i = 0; i < 14; ++i)
            Add(300 + i, kModifiers[i]);
        static const char* const kSystem[] = {"Help", "Print", "SysReq", "Break", "Menu"};
        for (int i = 0; i < 5; ++i)
            Add(315 + i, kSystem[i]);
        for (int i = 0; i <= 6; ++i)
            Add(323 + i, Numbered("Mouse", i));
        for (int button = 0; button < 20; ++button)
            Add(kFirstGamepadKeyCode + button, Numbered("JoystickButton", button));
        for (int pad = 1; pad <= 8; ++pad)
        {
            for (int button = 0; button < 20; ++button)
                Add(350 + (pad - 1) * 20 + button, Numbered("Joystick", pad) + Numbered("Button", button));
        }
        for (size_t code = 0; code < byCode.size(); ++code)
        {
            if (!byCode[code].empty())
                byName.emplace(byCode[code], static_cast<KeyCode>(code));
        }
    }
};

const KeyNames& Names()
{
    static const KeyNames names;
    return names;
}

} // namespace

std::string_view KeyCodeName(KeyCode code)
{
    int value = static_cast<int>(code);
    if (value < 0 || value > kLastKeyCode)
        return {};
    return Names().byCode[static_cast<size_t>(value)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    const auto& byName = Names().byName;
    auto it = byName.find(name);
    if (it == byName.end())
        return std::nullopt;
    return it->second;
}

} // namespace engine
