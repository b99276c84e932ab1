#pragma once

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetSource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One registered asset: which source holds it, under which entry.
struct AssetRegistration
{
    std::string key;
    std::string entry;
    std::shared_ptr<AssetSource> source;
};

// A registration that was refused because its key was taken.
struct AssetOverlap
{
    std::string key;
    std::string entry;       // the refused entry
    std::string sourceLabel; // and its source
    std::string keptEntry;   // the registration that stays
    std::string keptSourceLabel;
};

// Every asset the app can find by name. Assets are registered by key (see AssetKey); the first
// registration of a key wins and later ones are refused and reported to the caller, who logs
// them in its own words. An asset is made from its source on the first Load and handed out
// again while anyone still holds it; once nothing does, the next Load makes it anew, so the
// store never pins memory. Main thread only.
class AssetStore
{
public:
    AssetStore() : _loaders(std::make_shared<AssetLoaderRegistry>()) {}
    explicit AssetStore(std::shared_ptr<AssetLoaderRegistry> loaders) : _loaders(std::move(loaders)) {}

    // Registers `entry` of `source` under `key`, taken as it is (make it with AssetKey). False
    // when the key is registered already; the first registration stays.
    [[nodiscard]] bool Register(std::string key, std::string entry, std::shared_ptr<AssetSource> source);
    // Registers every entry of the source under AssetKey::FromName(entry), in the source's
    // order; answers the refused ones.
    std::vector<AssetOverlap> RegisterAll(const std::shared_ptr<AssetSource>& source);

    // Exact key: nothing is cut or upper-cased here.
    bool Exists(std::string_view key) const;
    // The registration of a key, or null; valid until the next Register or Clear.
    const AssetRegistration* Find(std::string_view key) const;
    // The asset of a key. Fails with "not registered: KEY" for an unknown key (not logged: the
    // caller decides), and with the source's reason when the asset cannot be made (logged
    // here as an error, since that means a damaged or unreadable file).
    AssetResult Load(std::string_view key);

    size_t Count() const { return _registrations.size(); }
    // Every key, sorted.
    std::vector<std::string> Keys() const;
    AssetLoaderRegistry& Loaders() { return *_loaders; }
    // Forgets every registration.
    void Clear();

private:
    std::shared_ptr<AssetLoaderRegistry> _loaders;
    std::map<std::string, AssetRegistration, std::less<>> _registrations;
    std::map<std::string, std::weak_ptr<Asset>, std::less<>> _loaded;
};

} // namespace engine
