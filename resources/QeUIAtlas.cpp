/*
 * Resolves the component's atlas from one of two states: an atlas held directly, which wins, or a
 * bare name looked up in the registry on each call. SetAtlas and ReadProperties change the name
 * and the held atlas together.
 */
#include "resources/QeUIAtlas.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/ui/UIAtlas.h"

#include <nlohmann/json.hpp>

std::shared_ptr<const engine::ui::UIAtlas> QeUIAtlas::Atlas() const
{
    if (_described != nullptr)
        return _described;
    return _atlasName.empty() ? nullptr : engine::ui::UIAtlasRegistry::Find(_atlasName);
}

void QeUIAtlas::SetAtlas(std::shared_ptr<const engine::ui::UIAtlas> atlas)
{
    // The name is read first, because the move below empties the pointer.
    _atlasName = atlas != nullptr ? atlas->Name() : std::string();
    _described = std::move(atlas);
}

void QeUIAtlas::ReadProperties(const engine::PropertyReader& read)
{
    const nlohmann::json* atlas = read.Raw("atlas");
    if (atlas == nullptr)
        return;
    if (atlas->is_string())
    {
        _atlasName = atlas->get<std::string>();
        // A held atlas would otherwise keep winning over the new name.
        _described.reset();
        return;
    }
    if (!atlas->is_object())
    {
        read.Bad("atlas", "must be an atlas name or an atlas description");
        return;
    }
    if (!atlas->contains("name"))
    {
        read.Bad("atlas", "must give the atlas it describes a \"name\"");
        return;
    }
    const std::string source = read.Context().empty() ? "QeUIAtlas" : read.Context();
    // A description that yields no atlas leaves the previous one in place.
    if (auto described = engine::ui::AtlasFromJson(*atlas, std::string(), source))
        SetAtlas(std::move(described));
}
