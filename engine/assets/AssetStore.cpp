/*
 * Keeps two maps under the same keys: registrations, which say where an asset comes from, and weak
 * pointers to the assets made so far. Load goes from the registration to a live asset if there is
 * one, else to the source, and records the new asset weakly. A failed load is not recorded, so the
 * next Load asks the source again.
 */
#include "engine/assets/AssetStore.h"

#include "engine/log/Log.h"

namespace engine
{

bool AssetStore::Register(std::string key, std::string entry, std::shared_ptr<AssetSource> source)
{
    if (_registrations.find(key) != _registrations.end())
        return false;
    // Both the map and the registration need the key's text, so it is copied before the original
    // is moved.
    std::string mapKey = key;
    _registrations.emplace(std::move(mapKey),
                           AssetRegistration{std::move(key), std::move(entry), std::move(source)});
    return true;
}

std::vector<AssetOverlap> AssetStore::RegisterAll(const std::shared_ptr<AssetSource>& source)
{
    std::vector<AssetOverlap> overlaps;
    for (std::string& entry : source->Entries())
    {
        std::string key = AssetKey::FromName(entry);
        // Looked up before Register so that the report can name the entry that stays. Two entries
        // of one source can collide too: "A/Icon.png" and "B/icon.png" both give "ICON.PNG".
        if (const AssetRegistration* kept = Find(key))
        {
            overlaps.push_back({key, entry, source->Label(), kept->entry, kept->source->Label()});
            continue;
        }
        (void)Register(std::move(key), std::move(entry), source);
    }
    return overlaps;
}

bool AssetStore::Exists(std::string_view key) const
{
    return _registrations.find(key) != _registrations.end();
}

const AssetRegistration* AssetStore::Find(std::string_view key) const
{
    auto it = _registrations.find(key);
    return it == _registrations.end() ? nullptr : &it->second;
}

AssetResult AssetStore::Load(std::string_view key)
{
    const AssetRegistration* registration = Find(key);
    if (registration == nullptr)
        return Error("not registered: " + std::string(key));
    if (auto it = _loaded.find(key); it != _loaded.end())
    {
        // The lock gives null once the last holder has let go, and the asset is then made anew
        // below.
        if (auto alive = it->second.lock())
            return alive;
    }
    auto made = registration->source->Load(registration->entry, *_loaders);
    if (!made || made.Value() == nullptr)
    {
        std::string reason = made ? "the source made no asset" : made.ErrorMessage();
        Logger::Write(LogLevel::Error, "[AssetStore] cannot load " + registration->key + " from " +
                                           registration->source->Label() + ": " + reason);
        return Error(reason);
    }
    // An expired pointer may still sit under this key; emplace would leave it there and each later
    // Load would make another copy.
    _loaded.insert_or_assign(std::string(key), made.Value());
    return made;
}

std::vector<std::string> AssetStore::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(_registrations.size());
    for (const auto& [key, registration] : _registrations)
        keys.push_back(key);
    return keys;
}

void AssetStore::Clear()
{
    // Assets that callers still hold live on, since the store has just weak pointers to them.
    _registrations.clear();
    _loaded.clear();
}

} // namespace engine
