#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
struct Texture2D;
class ObjectTemplate;
} // namespace engine

namespace engine::vn
{

// A texture held by the objects that use it (actors, commands preloading their script). The
// count of holders decides when a loader may let the texture go. Main thread only.
class HeldTexture
{
public:
    HeldTexture(std::string path, std::shared_ptr<const Texture2D> texture)
        : _path(std::move(path)), _texture(std::move(texture))
    {
    }

    const std::string& Path() const { return _path; }
    const std::shared_ptr<const Texture2D>& Texture() const { return _texture; }
    bool IsValid() const;
    void Hold(const void* holder) { _holders.insert(holder); }
    void Release(const void* holder) { _holders.erase(holder); }
    bool IsHeldBy(const void* holder) const { return _holders.count(holder) != 0; }
    size_t HolderCount() const { return _holders.size(); }

private:
    std::string _path;
    std::shared_ptr<const Texture2D> _texture;
    std::set<const void*> _holders;
};

// Where textures come from: the game registers its providers with the engine's configuration.
class IResourceProvider
{
public:
    virtual ~IResourceProvider() = default;
    // Every resource path under the prefix ("Characters/Hero" lists "Characters/Hero/Default").
    virtual std::vector<std::string> LocateResources(std::string_view prefix) const = 0;
    // The texture at the path, or null.
    virtual std::shared_ptr<const Texture2D> LoadTexture(std::string_view path) const = 0;
    // The object template at the path (a printer's panel), or null; providers of pictures only
    // have none.
    virtual std::shared_ptr<ObjectTemplate> LoadObjectTemplate(std::string_view path) const
    {
        (void)path;
        return nullptr;
    }
};

// A provider over textures kept in memory, for tests and for pictures the game makes.
class MemoryResourceProvider final : public IResourceProvider
{
public:
    void Add(std::string path, std::shared_ptr<const Texture2D> texture);
    void AddObjectTemplate(std::string path, std::shared_ptr<ObjectTemplate> objectTemplate);
    std::vector<std::string> LocateResources(std::string_view prefix) const override;
    std::shared_ptr<const Texture2D> LoadTexture(std::string_view path) const override;
    std::shared_ptr<ObjectTemplate> LoadObjectTemplate(std::string_view path) const override;

private:
    std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>> _textures;
    std::map<std::string, std::shared_ptr<ObjectTemplate>, std::less<>> _templates;
};

struct ActorMetadata;

// The object template of the resource `name` through the providers the metadata names (under
// its path prefix, "prefix/name", or "name" without one); null when none has it.
std::shared_ptr<ObjectTemplate> LoadActorObjectTemplate(const ActorMetadata& metadata, const std::string& name);

// Loads textures by name under a prefix from the engine's providers, keeps what it loaded and
// lets a texture go when its last holder releases it.
class TextureLoader
{
public:
    TextureLoader(std::vector<std::shared_ptr<IResourceProvider>> providers, std::string prefix);

    const std::string& Prefix() const { return _prefix; }
    // The texture "prefix/name", loaded once; a handle holding nothing when no provider has it.
    std::shared_ptr<HeldTexture> Load(std::string_view name);
    bool IsLoaded(std::string_view name) const;
    std::shared_ptr<HeldTexture> GetLoaded(std::string_view name) const;
    // Releases the holder's hold; the texture is unloaded when nobody holds it any more.
    void Release(std::string_view name, const void* holder);
    void ReleaseAll(const void* holder);
    // Every path the providers list under the prefix, with the prefix and its "/" kept.
    std::vector<std::string> LocateResourcePaths() const;
    size_t LoadedCount() const { return _loaded.size(); }

private:
    std::vector<std::shared_ptr<IResourceProvider>> _providers;
    std::string _prefix;
    std::map<std::string, std::shared_ptr<HeldTexture>, std::less<>> _loaded;
};

// The plain white texture shown where an actor has no picture (4 × 4, named "WhiteTexture").
std::shared_ptr<const Texture2D> WhiteTexture();

} // namespace engine::vn
