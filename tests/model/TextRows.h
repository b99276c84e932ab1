#pragma once

#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Replaces the text store with a table whose rows carry one text in every language. Needs the
// platform services (a ScopedFakeServices).
inline void LoadTextRows(const std::vector<std::pair<std::string, std::string>>& rows)
{
    LocalizationDB::ResetForTests();
    std::string table;
    for (const auto& [key, text] : rows)
    {
        table += key;
        for (int column = 0; column < 15; ++column)
            table += "\xE2\x94\x83" + text;
        table += "\n";
    }
    LocalizationDB::StartTextLoad(
        std::make_shared<engine::TextAsset>("StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
}

// Loads such a table for the lifetime of the object; the store is emptied again at the end.
class ScopedTextRows
{
public:
    explicit ScopedTextRows(std::initializer_list<std::pair<std::string, std::string>> rows)
    {
        LoadTextRows(std::vector<std::pair<std::string, std::string>>(rows));
    }
    ~ScopedTextRows() { LocalizationDB::ResetForTests(); }
    ScopedTextRows(const ScopedTextRows&) = delete;
    ScopedTextRows& operator=(const ScopedTextRows&) = delete;
};
