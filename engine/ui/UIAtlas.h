#pragma once

#include "engine/assets/Asset.h"

#include <memory>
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

// Parses an atlas description: { "texture": "Lobby.png", "sprites": [ { "name": "Btn", "x": 0,
// "y": 0, "width": 64, "height": 32, "border": [l, b, r, t] } ] }. The atlas is named after the
// file without extension. A malformed file is logged and gives null.
[[nodiscard]] std::shared_ptr<UIAtlas> ParseAtlas(std::string fileName, std::string_view bytes);

// Atlases by name, for sprites that name their atlas. Main thread only.
class UIAtlasRegistry
{
public:
    // Registers under the atlas's name (replacing one of that name).
    static void Register(std::shared_ptr<const UIAtlas> atlas);
    static void Remove(std::string_view name);
    static std::shared_ptr<const UIAtlas> Find(std::string_view name);
    static void Clear();
};

} // namespace engine::ui
