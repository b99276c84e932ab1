#pragma once

#include "core/SingletonSceneObject.h"

#include <string>
#include <string_view>
#include <vector>

// The word filter: one per scene (Existing() is null when the scene has none). So far
// it answers whether a name holds a banned word; its word lists are handed to it by whoever
// loads them.
class SwearWordManager : public SingletonSceneObject<SwearWordManager>
{
public:
    // Replaces the words banned in names (compared case-insensitively for ASCII letters).
    void SetNickNameWords(std::vector<std::string> words);
    // True when the text contains a word banned in names.
    [[nodiscard]] bool IsSwearWordNickName(std::string_view text) const;

private:
    std::vector<std::string> _nickNameWords;
};
