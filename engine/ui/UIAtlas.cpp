#include "engine/ui/UIAtlas.h"

#include "engine/log/Log.h"

#include <map>
#include <nlohmann/json.hpp>

namespace engine::ui
{

namespace
{

std::map<std::string, std::shared_ptr<const UIAtlas>, std::less<>>& Atlases()
{
    static std::map<std::string, std::shared_ptr<const UIAtlas>, std::less<>> atlases;
    return atlases;
}

std::string StemOf(const std::string& fileName)
{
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

std::shared_ptr<UIAtlas> ParseAtlas(std::string fileName, std::string_view bytes)
{
    auto fail = [&](const std::string& why) -> std::shared_ptr<UIAtlas>
    {
        Logger::Write(LogLevel::Error, "[UIAtlas] '" + fileName + "': " + why);
        return nullptr;
    };
    const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return fail("not a JSON object");
    std::string texture;
    if (auto found = json.find("texture"); found != json.end())
    {
        if (!found->is_string())
            return fail("\"texture\" must be a text");
        texture = found->get<std::string>();
    }
    auto list = json.find("sprites");
    if (list == json.end() || !list->is_array())
        return fail("\"sprites\" must be an array");
    std::vector<UISpriteData> sprites;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = "sprite " + std::to_string(i);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            return fail(where + " needs a \"name\" text");
        UISpriteData data;
        data.name = entry["name"].get<std::string>();
        for (auto [key, field] : {std::pair{"x", &data.x}, std::pair{"y", &data.y},
                                  std::pair{"width", &data.width}, std::pair{"height", &data.height}})
        {
            if (!entry.contains(key))
                continue;
            if (!entry[key].is_number_integer() || entry[key].get<long long>() < 0 ||
                entry[key].get<long long>() > 1 << 20)
                return fail(where + " \"" + key + "\" must be a whole number from 0");
            *field = entry[key].get<int>();
        }
        if (entry.contains("border"))
        {
            const nlohmann::json& border = entry["border"];
            bool ok = border.is_array() && border.size() == 4;
            for (size_t b = 0; ok && b < 4; ++b)
                ok = border[b].is_number_integer() && border[b].get<long long>() >= 0 &&
                     border[b].get<long long>() <= 1 << 20;
            if (!ok)
                return fail(where + " \"border\" must be 4 whole numbers from 0");
            data.borderLeft = border[0].get<int>();
            data.borderBottom = border[1].get<int>();
            data.borderRight = border[2].get<int>();
            data.borderTop = border[3].get<int>();
        }
        sprites.push_back(std::move(data));
    }
    return std::make_shared<UIAtlas>(StemOf(fileName), std::move(texture), std::move(sprites));
}

void UIAtlasRegistry::Register(std::shared_ptr<const UIAtlas> atlas)
{
    if (atlas == nullptr)
        return;
    Atlases()[atlas->Name()] = std::move(atlas);
}

void UIAtlasRegistry::Remove(std::string_view name)
{
    if (auto found = Atlases().find(name); found != Atlases().end())
        Atlases().erase(found);
}

std::shared_ptr<const UIAtlas> UIAtlasRegistry::Find(std::string_view name)
{
    auto found = Atlases().find(name);
    return found == Atlases().end() ? nullptr : found->second;
}

void UIAtlasRegistry::Clear()
{
    Atlases().clear();
}

} // namespace engine::ui
