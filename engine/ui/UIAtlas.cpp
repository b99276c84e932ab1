/*
 * Turns JSON atlas descriptions into immutable sprite sheets and keeps a process-wide table of
 * them by name. File bytes enter through LoadAtlasAsset, are parsed by ParseAtlas and go on to
 * AtlasFromJson, which either builds a whole atlas or logs the reason and gives null. Making an
 * atlas does not register it: that takes a separate registry call. Registry calls that change the
 * table also raise a shared generation counter, which tells callers with cached lookups when to
 * look again.
 */
#include "engine/ui/UIAtlas.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace engine::ui
{

namespace
{

std::map<std::string, std::shared_ptr<const UIAtlas>, std::less<>>& Atlases()
{
    // Built on first use, so registering from another file's static initialiser works too.
    // std::less<> lets find take a string_view without building a std::string.
    static std::map<std::string, std::shared_ptr<const UIAtlas>, std::less<>> atlases;
    return atlases;
}

// Starts at 1, so a cached generation of 0 can stand for "never looked up".
uint64_t g_generation = 1;

std::string StemOf(const std::string& fileName)
{
    // The last separator of either kind ends the folder part, and the first dot after it ends the
    // stem: "ui/Lobby.hd.atlas" gives "Lobby". A file called ".atlas" has its dot at 0 and keeps
    // its whole name, since the stem would be empty.
    const size_t slash = fileName.find_last_of("/\\");
    std::string file = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = file.find('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace

UIAtlas::UIAtlas(std::string name, std::string textureName, std::vector<UISpriteData> sprites)
    : Asset(std::move(name)), _texture(std::move(textureName)), _sprites(std::move(sprites))
{
}

const UISpriteData* UIAtlas::GetSprite(std::string_view name) const
{
    // Linear search. The pointer refers into _sprites, which does not change after construction,
    // so it holds only while the atlas lives.
    for (const UISpriteData& sprite : _sprites)
    {
        if (sprite.name == name)
            return &sprite;
    }
    return nullptr;
}

std::vector<std::string> UIAtlas::SpriteNames() const
{
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    for (const UISpriteData& sprite : _sprites)
        names.push_back(sprite.name);
    return names;
}

std::shared_ptr<UIAtlas> AtlasFromJson(const nlohmann::json& description, std::string defaultName,
                                       const std::string& source)
{
    auto fail = [&](const std::string& why) -> std::shared_ptr<UIAtlas>
    {
        Logger::Write(LogLevel::Error, "[UIAtlas] " + source + ": " + why + "; the atlas is not made");
        return nullptr;
    };
    if (!description.is_object())
        return fail("an atlas description must be a JSON object");
    PropertyReader read(description, "UIAtlas", source);
    std::string name = std::move(defaultName);
    // A "name" that is present but empty or not a text is refused, not replaced by the default.
    if (read.Has("name") && (!read.String("name", name) || name.empty()))
        return fail("\"name\" must be a text that is not empty");
    std::string texture;
    if (read.Has("texture") && !read.String("texture", texture))
        return fail("\"texture\" must be a text");
    std::vector<PropertyReader> entries;
    if (!read.Has("sprites") || !read.Raw("sprites")->is_array())
        return fail("\"sprites\" must be an array");
    (void)read.Objects("sprites", entries);
    // Entries that are not objects show up as a difference in count. Equal counts also keep the
    // index in the messages below equal to the position in the array.
    if (entries.size() != read.Raw("sprites")->size())
        return fail("every sprite must be an object");
    std::vector<UISpriteData> sprites;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const PropertyReader& entry = entries[i];
        const std::string where = "sprite " + std::to_string(i);
        UISpriteData data;
        if (!entry.String("name", data.name) || data.name.empty())
            return fail(where + " needs a \"name\" text");
        // Accepts integers from 0 to 1048576 (1 << 20) inclusive, so the later get<int>() cannot
        // overflow. 64.0 is refused, because is_number_integer looks at the stored type and not at
        // the value.
        auto whole = [](const nlohmann::json& value) {
            return value.is_number_integer() && value.get<long long>() >= 0 &&
                   value.get<long long>() <= 1 << 20;
        };
        if (const nlohmann::json* rect = entry.Raw("rect"))
        {
            if (!rect->is_array() || rect->size() != 4 || !std::all_of(rect->begin(), rect->end(), whole))
                return fail(where + " \"rect\" must be 4 whole numbers from 0 (x, y, width, height)");
            data.x = (*rect)[0].get<int>();
            data.y = (*rect)[1].get<int>();
            data.width = (*rect)[2].get<int>();
            data.height = (*rect)[3].get<int>();
        }
        // Runs after "rect", so a single key overrides it: "rect" [0, 0, 64, 32] with "width": 48
        // gives a width of 48. With neither form the sprite stays 0 x 0.
        for (auto [key, field] : {std::pair{"x", &data.x}, std::pair{"y", &data.y},
                                  std::pair{"width", &data.width}, std::pair{"height", &data.height}})
        {
            const nlohmann::json* value = entry.Raw(key);
            if (value == nullptr)
                continue;
            if (!whole(*value))
                return fail(where + " \"" + key + "\" must be a whole number from 0");
            *field = value->get<int>();
        }
        if (const nlohmann::json* border = entry.Raw("border"))
        {
            if (!border->is_array() || border->size() != 4 ||
                !std::all_of(border->begin(), border->end(), whole))
                return fail(where + " \"border\" must be 4 whole numbers from 0");
            data.borderLeft = (*border)[0].get<int>();
            data.borderBottom = (*border)[1].get<int>();
            data.borderRight = (*border)[2].get<int>();
            data.borderTop = (*border)[3].get<int>();
        }
        // GetSprite returns the first match, so a second sprite of the same name could not be
        // reached by name.
        if (std::any_of(sprites.begin(), sprites.end(),
                        [&](const UISpriteData& s) { return s.name == data.name; }))
            return fail(where + ": the name '" + data.name + "' is given twice");
        sprites.push_back(std::move(data));
    }
    for (const std::string& key : read.UnknownKeys())
        Logger::Write(LogLevel::Warning, "[UIAtlas] " + source + ": unknown key '" + key + "' ignored");
    return std::make_shared<UIAtlas>(std::move(name), std::move(texture), std::move(sprites));
}

std::shared_ptr<UIAtlas> ParseAtlas(std::string fileName, std::string_view bytes)
{
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next test catches.
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded())
    {
        Logger::Write(LogLevel::Error, "[UIAtlas] '" + fileName + "': not valid JSON; the atlas is not made");
        return nullptr;
    }
    return AtlasFromJson(json, StemOf(fileName), "'" + fileName + "'");
}

AssetResult LoadAtlasAsset(const std::string& name, std::vector<uint8_t> bytes)
{
    // The view borrows the bytes, which this function owns until it returns.
    auto atlas =
        ParseAtlas(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (atlas == nullptr)
        return Error("not an atlas description: " + name);
    return std::shared_ptr<Asset>(std::move(atlas));
}

void UIAtlasRegistry::Register(std::shared_ptr<const UIAtlas> atlas)
{
    if (atlas == nullptr)
        return;
    // std::move is only a cast, so Name() is still read from a live atlas before the assignment
    // empties the pointer.
    Atlases()[atlas->Name()] = std::move(atlas);
    ++g_generation;
}

bool UIAtlasRegistry::RegisterIfFree(std::shared_ptr<const UIAtlas> atlas)
{
    if (atlas == nullptr)
        return false;
    const bool added = Atlases().emplace(atlas->Name(), std::move(atlas)).second;
    // A taken name leaves the table as it was, so cached lookups stay good and the generation must
    // not move.
    if (added)
        ++g_generation;
    return added;
}

void UIAtlasRegistry::Remove(std::string_view name)
{
    if (auto found = Atlases().find(name); found != Atlases().end())
    {
        Atlases().erase(found);
        ++g_generation;
    }
}

std::shared_ptr<const UIAtlas> UIAtlasRegistry::Find(std::string_view name)
{
    auto found = Atlases().find(name);
    // The caller shares ownership, so an atlas it holds outlives being replaced or removed here.
    return found == Atlases().end() ? nullptr : found->second;
}

void UIAtlasRegistry::Clear()
{
    Atlases().clear();
    // Raised even when the table was already empty, which costs callers no more than a fresh
    // lookup.
    ++g_generation;
}

uint64_t UIAtlasRegistry::Generation()
{
    return g_generation;
}

} // namespace engine::ui
