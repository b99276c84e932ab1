#pragma once

#include "engine/assets/AssetSource.h"

#include <string>

namespace engine
{

// The files under a folder (built-in resources, such as the repository's "assets/"), found
// recursively when listed and read only when loaded. Hidden files and folders (names starting
// with ".") are left out. Entries come sorted, so registration order does not depend on the
// file system.
class DirectoryAssetSource final : public AssetSource
{
public:
    explicit DirectoryAssetSource(std::string root);

    const std::string& Label() const override { return _root; }
    std::vector<std::string> Entries() const override;
    AssetResult Load(const std::string& entry, const AssetLoaderRegistry& loaders) override;

private:
    std::string _root;
};

} // namespace engine
