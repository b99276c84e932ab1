/*
 * Finds textures and object templates by path and shares loaded textures among their users. A
 * TextureLoader asks its providers in order, wraps the first hit in a HeldTexture and keeps it by
 * name, so later loads give the same handle. Load places no hold: users do that on the handle,
 * while releasing through the loader is what drops an entry with no holders left. Object templates
 * go straight from provider to caller and are not kept by a loader.
 */
#include "engine/vn/Textures.h"

#include "engine/vn/Engine.h"

#include "engine/assets/Texture.h"

namespace engine::vn
{

bool HeldTexture::IsValid() const
{
    return _texture != nullptr && _texture->IsValid();
}

void MemoryResourceProvider::Add(std::string path, std::shared_ptr<const Texture2D> texture)
{
    // A second texture at the same path replaces the first; handles already given out keep the old
    // one alive.
    _textures[std::move(path)] = std::move(texture);
}

std::vector<std::string> MemoryResourceProvider::LocateResources(std::string_view prefix) const
{
    std::vector<std::string> paths;
    // The "/" test matches whole path segments: "Characters/Hero" takes "Characters/Hero/Default"
    // but neither "Characters/Heroine/Default" nor "Characters/Hero" itself. The size test goes
    // first so that the index stays inside the path.
    for (const auto& [path, texture] : _textures)
        if (prefix.empty() || (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
                               path[prefix.size()] == '/'))
            paths.push_back(path);
    return paths;
}

std::shared_ptr<const Texture2D> MemoryResourceProvider::LoadTexture(std::string_view path) const
{
    auto found = _textures.find(path);
    return found == _textures.end() ? nullptr : found->second;
}

void MemoryResourceProvider::AddObjectTemplate(std::string path, std::shared_ptr<ObjectTemplate> objectTemplate)
{
    _templates[std::move(path)] = std::move(objectTemplate);
}

std::shared_ptr<ObjectTemplate> MemoryResourceProvider::LoadObjectTemplate(std::string_view path) const
{
    auto found = _templates.find(path);
    return found == _templates.end() ? nullptr : found->second;
}

std::shared_ptr<ObjectTemplate> LoadActorObjectTemplate(const ActorMetadata& metadata, const std::string& name)
{
    const std::string path = metadata.pathPrefix.empty() ? name : metadata.pathPrefix + "/" + name;
    const auto& providers = Engine::Configuration().resourceProviders;
    // The order of the provider types decides which template wins; unregistered or null providers
    // are passed over.
    for (const std::string& type : metadata.providerTypes)
    {
        auto provider = providers.find(type);
        if (provider == providers.end() || provider->second == nullptr)
            continue;
        if (std::shared_ptr<ObjectTemplate> found = provider->second->LoadObjectTemplate(path))
            return found;
    }
    return nullptr;
}

TextureLoader::TextureLoader(std::vector<std::shared_ptr<IResourceProvider>> providers, std::string prefix)
    : _providers(std::move(providers)), _prefix(std::move(prefix))
{
}

std::shared_ptr<HeldTexture> TextureLoader::Load(std::string_view name)
{
    if (auto loaded = GetLoaded(name))
        return loaded;
    std::string path = _prefix.empty() ? std::string(name) : _prefix + "/" + std::string(name);
    std::shared_ptr<const Texture2D> texture;
    for (const auto& provider : _providers)
        if (provider && (texture = provider->LoadTexture(path)))
            break;
    auto held = std::make_shared<HeldTexture>(path, texture);
    // Only a valid texture is kept, so a name that was not found is looked up again on the next
    // call.
    if (held->IsValid())
        _loaded[std::string(name)] = held;
    return held;
}

bool TextureLoader::IsLoaded(std::string_view name) const
{
    return _loaded.find(name) != _loaded.end();
}

std::shared_ptr<HeldTexture> TextureLoader::GetLoaded(std::string_view name) const
{
    auto found = _loaded.find(name);
    return found == _loaded.end() ? nullptr : found->second;
}

void TextureLoader::Release(std::string_view name, const void* holder)
{
    auto found = _loaded.find(name);
    if (found == _loaded.end())
        return;
    found->second->Release(holder);
    // This drops only the loader's reference; a caller still keeping the handle can go on using
    // it.
    if (found->second->HolderCount() == 0)
        _loaded.erase(found);
}

void TextureLoader::ReleaseAll(const void* holder)
{
    for (auto it = _loaded.begin(); it != _loaded.end();)
    {
        it->second->Release(holder);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        // Entries that nobody ever held go too.
        it = it->second->HolderCount() == 0 ? _loaded.erase(it) : std::next(it);
    }
}

std::vector<std::string> TextureLoader::LocateResourcePaths() const
{
    std::vector<std::string> paths;
    // Paths are joined in provider order, and one listed by two providers appears twice.
    for (const auto& provider : _providers)
        if (provider)
            for (std::string& path : provider->LocateResources(_prefix))
                paths.push_back(std::move(path));
    return paths;
}

std::shared_ptr<const Texture2D> WhiteTexture()
{
    static const std::shared_ptr<const Texture2D> white = []
    {
        auto texture = std::make_shared<Texture2D>();
        texture->name = "WhiteTexture";
        texture->width = 4;
        texture->height = 4;
        // 16 pixels of four bytes each, 64 in all, every channel at 255: opaque white.
        texture->rgba.assign(4 * 4 * 4, 255);
        return texture;
    }();
    return white;
}

} // namespace engine::vn
