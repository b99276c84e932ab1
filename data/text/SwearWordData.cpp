/*
 * Copies the word filter's list and its count from template properties into plain components.
 * SwearWordData can also be read straight from a template, which yields a shared read-only object
 * that owns its copy of the words.
 */
#include "data/text/SwearWordData.h"

#include "data/text/TemplateEntry.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"

namespace
{
constexpr std::string_view kDataType = "SwearWordData";
} // namespace

void SwearWordData::ReadProperties(const engine::PropertyReader& read)
{
    read.Strings("swearWords", swearWords);
    read.Int("count", count);
}

std::shared_ptr<const SwearWordData> SwearWordData::ReadFromTemplate(const engine::ObjectTemplate& objectTemplate)
{
    const engine::TemplateComponent* entry = FindTemplateEntry(objectTemplate.Root(), kDataType);
    if (entry == nullptr)
        return nullptr;
    // Filled while still mutable, then returned as a pointer to const, so holders can't change the
    // list through it.
    auto data = std::make_shared<SwearWordData>();
    data->ReadProperties(
        engine::PropertyReader(*entry->properties, std::string(kDataType), "'" + objectTemplate.Name() + "'"));
    return data;
}

void SwearWordDataLoader::ReadProperties(const engine::PropertyReader& read)
{
    read.String("swearWordText", swearWordText);
    read.String("swearWordData", swearWordData);
}
