#pragma once

#include "core/SupportLanguage.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class ObjectTemplate;
}

// One row of a text table: the key and its text in every language; value[i] is the text in the
// language whose number is i + 1. A row read from a table always has supportLanguageCount texts; a
// row of the game-text template may have fewer, and the store then refuses it.
struct LocalizationDataRawData
{
    std::string key;
    std::vector<std::string> value;
};

// The component the game-text template ("LocalizationData.prefab" in the bundles, and the built-in
// "LocalizationData") carries: every row of the game text, already split. Its template entry is
//
//     { "type": "LocalizationData", "count": 2,
//       "rawDataList": [ { "key": "확인", "value": ["확인", "OK", ...15 texts] }, ... ] }
//
// "count" is carried but read by nothing. A row that is not an object with a text "key" and an
// array of texts "value" is logged and left out. Main thread only.
class LocalizationData : public engine::Component
{
public:
    static constexpr std::string_view path = "LocalizationData";
    static constexpr size_t supportLanguageCount = engine::Enum<SupportLanguage>::Count();

    std::vector<LocalizationDataRawData> rawDataList;
    int count = 0;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<LocalizationData>(*this); }

    // The data of the first LocalizationData entry of a template (the root first, then its subtree
    // depth-first), read without making any object; false when the template carries none.
    static bool ReadFromTemplate(const engine::ObjectTemplate& objectTemplate, LocalizationData& out);
};
