#pragma once

#include <functional>
#include <string_view>

// The nickname rules of the scripted nickname screen: the same tests as QeNickCheckManager but no
// empty-text and no current-nickname rule, any space refused, and the refusal shown here. Where
// several rules break, the one shown is the highest of: a space, the width, the length, a listed
// word, the characters, a line feed. Main thread only.
class NicknameCheck
{
public:
    // True when the nickname is refused; the refusal has then been shown (the story scene's error
    // popup while that scene is loaded, else the message box) and `callback` runs once the player
    // confirms it, whichever button is used.
    [[nodiscard]] static bool IsException(std::string_view hopeNick, std::function<void()> callback = {});
};
