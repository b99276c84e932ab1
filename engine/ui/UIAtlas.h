#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLoaders.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui
{

// One picture of an atlas: where it sits in the atlas texture and its 9-slice borders, in pixels.
struct UISpriteData
{
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int borderLeft = 0;
    int borderBottom = 0;
    int borderRight = 0;
    int borderTop = 0;

    bool HasBorder() const { return (borderLeft | borderBottom | borderRight | borderTop) != 0; }
};

// A texture sheet of named sprites. Immutable once made; shared like every asset.
class UIAtlas final : public Asset
{
public:
    UIAtlas(std::string name, std::string textureName, std::vector<UISpriteData> sprites);

    const std::string& TextureName() const { return _texture; }
    // The sprite of that exact name, or null.
    const UISpriteData* GetSprite(std::string_view name) const;
    const std::vector<UISpriteData>& Sprites() const { return _sprites; }
    // The sprite names in order (for frame animations by prefix).
    std::vector<std::string> SpriteNames() const;

private:
    std::string _texture;
    std::vector<UISpriteData> _sprites;
};

// Parses an atlas description (an ".atlas" file):
//
//     { "name": "Lobby", "texture": "Lobby.png",
//       "sprites": [ { "name": "Btn", "rect": [0, 0, 64, 32], "border": [8, 8, 8, 8] } ] }
//
// "rect" is [x, y, width, height] in pixels of the texture ("x", "y", "width", "height" may be
// given one by one instead); "border" is [left, bottom, right, top]. Without "name" the atlas is
// named after the file, without extension. Keys nobody reads are warned about; a malformed
// description (a sprite without a name, a negative size, a name given twice) is logged, naming the
// file and the place, and gives null.
[[nodiscard]] std::shared_ptr<UIAtlas> ParseAtlas(std::string fileName, std::string_view bytes);
// The same from a JSON value already parsed: an atlas file, or an atlas written inside a
// template. `defaultName` names the atlas when the description does not; `source` says where it
// comes from in messages.
[[nodiscard]] std::shared_ptr<UIAtlas> AtlasFromJson(const nlohmann::json& description,
                                                     std::string defaultName, const std::string& source);
// The asset loader of ".atlas" files (see AssetLoaderRegistry::Set): the file as a UIAtlas.
AssetResult LoadAtlasAsset(const std::string& name, std::vector<uint8_t> bytes);

// Atlases by name, for sprites that name their atlas. Atlases come from code or from the
// atlas files the game's assets declare. Main thread only.
class UIAtlasRegistry
{
public:
    // Registers under the atlas's name (replacing one of that name).
    static void Register(std::shared_ptr<const UIAtlas> atlas);
    // Registers unless the name is taken; false (the first one stays) when it is, or for null.
    static bool RegisterIfFree(std::shared_ptr<const UIAtlas> atlas);
    static void Remove(std::string_view name);
    static std::shared_ptr<const UIAtlas> Find(std::string_view name);
    static void Clear();
    // Grows with every change of what a name finds (an atlas registered, replaced or removed), so
    // a lookup kept at one generation holds while the generation is the same.
    static uint64_t Generation();
};

} // namespace engine::ui
