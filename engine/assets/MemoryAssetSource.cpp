/*
 * Keeps raw files and ready-made assets in two maps under one set of entry names. Loading looks
 * among the assets first and returns the shared object itself; otherwise the raw bytes go through
 * the loader registry under their file name.
 */
#include "engine/assets/MemoryAssetSource.h"

#include "engine/assets/AssetKey.h"

#include <algorithm>

namespace engine
{

void MemoryAssetSource::AddFile(std::string entry, std::vector<uint8_t> bytes)
{
    // An entry lives in one map only: an older asset left here would hide the new file from Load
    // and list the name twice.
    _assets.erase(entry);
    _files.insert_or_assign(std::move(entry), std::move(bytes));
}

void MemoryAssetSource::AddText(std::string entry, std::string_view text)
{
    AddFile(std::move(entry), std::vector<uint8_t>(text.begin(), text.end()));
}

void MemoryAssetSource::AddAsset(std::string entry, std::shared_ptr<Asset> asset)
{
    _files.erase(entry);
    _assets.insert_or_assign(std::move(entry), std::move(asset));
}

std::vector<std::string> MemoryAssetSource::Entries() const
{
    std::vector<std::string> entries;
    for (const auto& [entry, bytes] : _files)
        entries.push_back(entry);
    for (const auto& [entry, asset] : _assets)
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());
    return entries;
}

AssetResult MemoryAssetSource::Load(const std::string& entry, const AssetLoaderRegistry& loaders)
{
    // Counted before the lookup, so failed loads count too.
    ++_loadCount;
    if (auto it = _assets.find(entry); it != _assets.end())
        return it->second;
    if (auto it = _files.find(entry); it != _files.end())
        return loaders.Load(std::string(AssetKey::FileName(entry)), it->second);
    return Error("no entry '" + entry + "' in " + _label);
}

} // namespace engine
