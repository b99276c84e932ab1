#pragma once

#include "engine/assets/AssetSource.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{

// Assets held in memory, for tests and tools: raw files that go through the loaders like
// files of a folder, or ready-made assets (templates built in code) served as they are.
class MemoryAssetSource final : public AssetSource
{
public:
    explicit MemoryAssetSource(std::string label = "memory") : _label(std::move(label)) {}

    void AddFile(std::string entry, std::vector<uint8_t> bytes);
    void AddText(std::string entry, std::string_view text);
    void AddAsset(std::string entry, std::shared_ptr<Asset> asset);

    const std::string& Label() const override { return _label; }
    std::vector<std::string> Entries() const override;
    AssetResult Load(const std::string& entry, const AssetLoaderRegistry& loaders) override;

    // How many times Load was asked for anything (tests check that loading is lazy and cached).
    int LoadCount() const { return _loadCount; }

private:
    std::string _label;
    std::map<std::string, std::vector<uint8_t>> _files;
    std::map<std::string, std::shared_ptr<Asset>> _assets;
    int _loadCount = 0;
};

} // namespace engine
