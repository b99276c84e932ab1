/*
 * Builds a new registry on each call and adds the loaders for object templates and atlas
 * descriptions to those it starts with.
 */
#include "resources/QeResourceLoaders.h"

#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIAtlas.h"

#include <string_view>

std::shared_ptr<engine::AssetLoaderRegistry> MakeResourceLoaders()
{
    auto loaders = std::make_shared<engine::AssetLoaderRegistry>();
    loaders->Set(".prefab",
                 [](const std::string& name, std::vector<uint8_t> bytes) -> engine::AssetResult
                 {
                     auto parsed = engine::ParseObjectTemplate(
                         name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
                     // The parser reports failure only as null; turning it into an error gives the
                     // caller a message that names the file.
                     if (parsed == nullptr)
                         return engine::Error("not an object template: " + name);
                     return std::shared_ptr<engine::Asset>(std::move(parsed));
                 });
    loaders->Set(".atlas", &engine::ui::LoadAtlasAsset);
    return loaders;
}
