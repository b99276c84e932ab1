#pragma once

#include "engine/runtime/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
}

// The word filter's list, carried by the template "SwearWordData". Its template entry is
//
//     { "type": "SwearWordData", "count": 3, "swearWords": ["word", ...] }
//
// Both fields are the data author's: the running program never changes them. Words match only as
// stored, and texts are lower-cased before the search, so the list holds lower-case words.
// "count" below 1 turns masking off (the test still searches). Main thread only.
class SwearWordData : public engine::Component
{
public:
    std::vector<std::string> swearWords;
    int count = 0;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SwearWordData>(*this); }

    // The data of the first SwearWordData of a template (the root first, then its subtree
    // depth-first), read without making any object; null when the template carries none.
    [[nodiscard]] static std::shared_ptr<const SwearWordData> ReadFromTemplate(const engine::ObjectTemplate& objectTemplate);
};

// Names the text the data author builds the list from and the list it belongs to. It does
// nothing in the running program.
class SwearWordDataLoader : public engine::Component
{
public:
    std::string swearWordText;
    std::string swearWordData;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SwearWordDataLoader>(*this); }
};
