/*
 * Chooses the function that turns a file's bytes into an asset by comparing upper-cased endings in
 * a short list. Load takes the ending from the file name, LoadAs takes it from the caller, and
 * both start from the fallback, which is LoadText until SetFallback replaces it. Endings are
 * upper-cased on the way in and again at lookup, so a plain comparison is enough.
 */
#include "engine/assets/AssetLoaders.h"

#include "engine/assets/AssetKey.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/TextureAsset.h"

namespace engine
{

AssetLoaderRegistry::AssetLoaderRegistry() : _fallback(&AssetLoaderRegistry::LoadText)
{
    for (const char* ending : {".png", ".jpg", ".jpeg"})
        Set(ending, &AssetLoaderRegistry::LoadTexture);
}

void AssetLoaderRegistry::Set(std::string ending, AssetLoader loader)
{
    std::string key = AssetKey::UpperCase(ending);
    for (auto& [existing, current] : _byEnding)
    {
        if (existing == key)
        {
            current = std::move(loader);
            return;
        }
    }
    _byEnding.emplace_back(std::move(key), std::move(loader));
}

void AssetLoaderRegistry::SetFallback(AssetLoader loader)
{
    _fallback = std::move(loader);
}

AssetResult AssetLoaderRegistry::Load(const std::string& name, std::vector<uint8_t> bytes) const
{
    std::string upper = AssetKey::UpperCase(name);
    const AssetLoader* best = &_fallback;
    // The strict comparison below lets a longer ending win in whatever order the two were set: for
    // "x.strings.bytes", ".strings.bytes" (14) beats ".bytes" (6).
    size_t bestLength = 0;
    for (const auto& [ending, loader] : _byEnding)
    {
        if (ending.size() > bestLength && upper.size() >= ending.size() &&
            upper.compare(upper.size() - ending.size(), ending.size(), ending) == 0)
        {
            best = &loader;
            bestLength = ending.size();
        }
    }
    // Calling an empty std::function throws, so an empty loader is answered with a failed result
    // instead.
    if (!*best)
        return Error("no loader for '" + name + "'");
    return (*best)(name, std::move(bytes));
}

AssetResult AssetLoaderRegistry::LoadAs(std::string_view ending, const std::string& name,
                                        std::vector<uint8_t> bytes) const
{
    const std::string key = AssetKey::UpperCase(ending);
    const AssetLoader* chosen = &_fallback;
    for (const auto& [existing, loader] : _byEnding)
    {
        // No break is needed, because Set replaces an ending that is already there and so keeps
        // the list free of duplicates.
        if (existing == key)
            chosen = &loader;
    }
    if (!*chosen)
        return Error("no loader for '" + name + "'");
    return (*chosen)(name, std::move(bytes));
}

AssetResult AssetLoaderRegistry::LoadText(const std::string& name, std::vector<uint8_t> bytes)
{
    return std::shared_ptr<Asset>(std::make_shared<TextAsset>(name, std::move(bytes)));
}

AssetResult AssetLoaderRegistry::LoadTexture(const std::string& name, std::vector<uint8_t> bytes)
{
    auto texture = ImageDecoder::Decode(bytes, name);
    if (!texture)
        return texture.GetError();
    return std::shared_ptr<Asset>(std::make_shared<TextureAsset>(std::move(texture).Value()));
}

} // namespace engine
