/*
 * Tests names against a banned word list by folding both sides to lower case and searching for
 * each word as a substring.
 */
#include "lobby/social/SwearWordManager.h"

#include <algorithm>
#include <cctype>

namespace
{
std::string Folded(std::string_view text)
{
    std::string folded(text);
    // Taking each byte as unsigned char matters, since std::tolower is undefined for negative
    // values other than EOF.
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return folded;
}
} // namespace

void SwearWordManager::SetNickNameWords(std::vector<std::string> words)
{
    _nickNameWords.clear();
    for (const std::string& word : words)
    {
        // An empty word is found in every text, so keeping one would ban all names.
        if (!word.empty())
            _nickNameWords.push_back(Folded(word));
    }
}

bool SwearWordManager::IsSwearWordNickName(std::string_view text) const
{
    const std::string folded = Folded(text);
    // A word counts inside a longer one too: "bad" matches "xBADx".
    return std::any_of(_nickNameWords.begin(), _nickNameWords.end(),
                       [&folded](const std::string& word) { return folded.find(word) != std::string::npos; });
}
