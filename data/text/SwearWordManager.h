#pragma once

#include "core/SingletonSceneObject.h"
#include "data/text/SwearWordData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The word filter: whether a text holds a listed offensive word, and the text with every listed
// word masked. The list is the SwearWordData of the template "SwearWordData" of the downloaded
// assets, loaded by the first call that needs it and kept for the run; a missing template is
// tried again by the next call. Indexes count UTF-16 code units; the text is lower-cased unit by
// unit before the search (so the list holds lower-case words), and masking replaces every unit of
// an occurrence by '*', keeping the others as typed. One instance; the start-up's plug-in step
// makes it and keeps it across scene loads (a filter a scene carries lives with its scene).
// Main thread only.
//
// Callers that must not create the filter (the chat senders and chat notifications) look it up
// with Existing() and pass their text unchanged when it is null; the others use Instance().
class SwearWordManager : public SingletonSceneObject<SwearWordManager>
{
public:
    static constexpr std::string_view kDataTemplate = "SwearWordData";
    static constexpr char16_t replaceChar = u'*';

    // One occurrence of a listed word in a text.
    struct detectedSwearWord
    {
        std::string swearWord;
        int32_t startIndex = 0;
        // Inclusive: startIndex + the word's length - 1.
        int32_t endIndex = 0;
        // The word's index in the list.
        int32_t dbIndex = 0;

        [[nodiscard]] bool IsIncludedIndex(int32_t index) const { return startIndex <= index && index <= endIndex; }
    };

    // The text with every listed word masked; the text unchanged (error logged) when the list
    // cannot be loaded or its count is below 1.
    [[nodiscard]] std::string CheckAndReplaceNcikName(std::string_view text);
    [[nodiscard]] std::string CheckAndReplaceChat(std::string_view text) { return CheckAndReplaceNcikName(text); }
    // True when the text holds at least one listed word; false (error logged) without a list.
    // The list's count plays no part.
    [[nodiscard]] bool IsSwearWordNickName(std::string_view text);
    [[nodiscard]] bool IsSwearWordChat(std::string_view text) { return IsSwearWordNickName(text); }
    // Kept for its callers: the list loads on first use.
    void LoadSwearWords() {}

    // The list, loading it when none is held; null when the template or its component is missing.
    [[nodiscard]] const SwearWordData* swearWordData();

    // Every occurrence of every word of `words` in the text, by word (list order) then by start;
    // none (not an empty list) for an empty text.
    [[nodiscard]] static std::optional<std::vector<detectedSwearWord>>
    GetDetectedSwearWords(std::string_view text, const std::vector<std::string>& words);
    // The start of every occurrence of the word in the text, overlapping ones included
    // (Knuth-Morris-Pratt over UTF-16 units compared by value).
    [[nodiscard]] static std::vector<int32_t> GetSwearWordStartingIndexes(std::u16string_view text,
                                                                          std::u16string_view word);
    // The prefix table of the search.
    [[nodiscard]] static std::vector<int32_t> GetPi(std::u16string_view word);
    // The text with each unit inside a detected occurrence replaced by `mask`; the text unchanged
    // for none.
    [[nodiscard]] static std::string ReplaceSwearWord(const std::optional<std::vector<detectedSwearWord>>& detected,
                                                      std::string_view text, char16_t mask);
    // Lower-cases each UTF-16 unit on its own, so the length and every index stay.
    [[nodiscard]] static std::u16string LowerUnits(std::u16string_view text);

private:
    std::shared_ptr<const SwearWordData> _swearWordData;
};
