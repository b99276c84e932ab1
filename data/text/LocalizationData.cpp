/*
 * Reads the rows of the game text out of a template's properties into LocalizationData.
 * ReadFromTemplate finds the component's entry in the template tree and hands its properties to
 * ReadProperties, which checks each row and keeps the well-formed ones in their original order. A
 * malformed row costs that row alone, not the table.
 */
#include "data/text/LocalizationData.h"

#include "core/QeLogger.h"
#include "data/text/TemplateEntry.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"

#include <nlohmann/json.hpp>

void LocalizationData::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("count", count);
    const nlohmann::json* list = read.Raw("rawDataList");
    // A missing list is accepted without a log entry, and rows already held stay because the clear
    // comes later.
    if (list == nullptr)
        return;
    if (!list->is_array())
    {
        QeLogger::LogError("[LocalizationData] \"rawDataList\" is not a list; the table is empty");
        return;
    }
    rawDataList.clear();
    rawDataList.reserve(list->size());
    size_t index = 0;
    for (const nlohmann::json& row : *list)
    {
        // Counted before any `continue`, so the logged number is the row's position in the source
        // list, not in rawDataList.
        const size_t at = index++;
        // row.end() serves as "not found" for a row that is no object; the test below rejects such
        // a row before either iterator is dereferenced.
        auto key = row.is_object() ? row.find("key") : row.end();
        auto value = row.is_object() ? row.find("value") : row.end();
        if (!row.is_object() || key == row.end() || !key->is_string() || value == row.end() ||
            !value->is_array())
        {
            QeLogger::LogError("[LocalizationData] row {0} is not a key with a list of texts; left out",
                               static_cast<uint64_t>(at));
            continue;
        }
        LocalizationDataRawData data;
        data.key = key->get<std::string>();
        data.value.reserve(value->size());
        // One wrong element drops the whole row, because a text's position tells its language.
        // Skipping the 5 in ["a", 5, "c"] would move "c" from language 3 to language 2.
        bool texts = true;
        for (const nlohmann::json& text : *value)
        {
            if (!text.is_string())
            {
                texts = false;
                break;
            }
            data.value.push_back(text.get<std::string>());
        }
        if (!texts)
        {
            QeLogger::LogError("[LocalizationData] row {0} ({1}) holds a value that is not a text; left out",
                               static_cast<uint64_t>(at), data.key);
            continue;
        }
        rawDataList.push_back(std::move(data));
    }
}

// `out` is left untouched when the result is false.
bool LocalizationData::ReadFromTemplate(const engine::ObjectTemplate& objectTemplate, LocalizationData& out)
{
    const engine::TemplateComponent* entry = FindTemplateEntry(objectTemplate.Root(), LocalizationData::path);
    if (entry == nullptr)
        return false;
    out.ReadProperties(
        engine::PropertyReader(*entry->properties, std::string(path), "'" + objectTemplate.Name() + "'"));
    return true;
}
