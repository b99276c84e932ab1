#pragma once

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBasicSprite.h"

#include <memory>
#include <string>

namespace engine::ui
{

// A picture from an atlas, by atlas and sprite name. The atlas is given directly or by name
// (looked up in UIAtlasRegistry when needed, so a layout may name an atlas registered later,
// and a name follows the registry when its atlas is replaced or removed). A sprite whose atlas
// or picture is missing draws nothing. The atlas and picture found are kept until a name, the
// atlas or the registry changes: drawing asks for them every frame.
class UISprite : public UIBasicSprite
{
public:
    UISprite() = default;
    UISprite(const UISprite& other) = default;

    // The atlas name (also when set from an atlas).
    const std::string& AtlasName() const { return _atlasName; }
    void SetAtlasName(std::string name);
    void SetAtlas(std::shared_ptr<const UIAtlas> atlas);
    // The atlas set directly, else the one registered under the name; null when there is none.
    std::shared_ptr<const UIAtlas> Atlas() const;

    const std::string& SpriteName() const { return _spriteName; }
    void SetSpriteName(std::string name);
    // The picture's data, or null when the atlas or the name is missing.
    const UISpriteData* GetSpriteData() const;

    // The grey material sprites are drawn with in grey mode; default "UI_Gray".
    static void SetGreyMaterialName(std::string name);
    static const std::string& GreyMaterialName();

    // Sliced sprites are at least as large as their borders.
    int MinWidth() const override;
    int MinHeight() const override;
    // Simple and filled sprites take their picture's size; sliced and tiled keep theirs.
    void MakePixelPerfect() override;
    std::string MaterialKey() const override;
    std::string_view KindName() const override { return "Sprite"; }
    std::string DumpDetails() const override;

    // Reads "atlas", "sprite" and the basic sprite properties.
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UISprite>(*this); }

protected:
    bool HasContent() const override;

private:
    // Finds the atlas and the picture again when a name, the atlas or the registry changed.
    void Resolve() const;
    void ForgetResolved() { _resolved = false; }

    std::string _atlasName;
    // Set by SetAtlas: the registry is not asked then.
    std::shared_ptr<const UIAtlas> _directAtlas;
    std::string _spriteName;
    // What the names resolved to, at that registry generation. The picture lies in the atlas
    // held here, so it stays valid as long as the atlas does.
    mutable std::shared_ptr<const UIAtlas> _atlas;
    mutable const UISpriteData* _data = nullptr;
    mutable uint64_t _resolvedGeneration = 0;
    mutable bool _resolved = false;
};

} // namespace engine::ui
