#pragma once

#include "engine/assets/AssetLoaders.h"

#include <string>
#include <vector>

namespace engine
{

// Where registered assets come from: a folder of built-in resources, a downloaded bundle, or
// a table in a test. A source lists its entries and makes the asset of one entry on request.
// Main thread.
class AssetSource
{
public:
    virtual ~AssetSource() = default;

    // Names the source in logs: the folder path, or the bundle's file name.
    virtual const std::string& Label() const = 0;
    // The entries it holds, as "/"-separated names relative to the source ("UI/Frame.prefab").
    virtual std::vector<std::string> Entries() const = 0;
    // Makes the asset of one entry; file sources turn bytes into assets through `loaders`.
    virtual AssetResult Load(const std::string& entry, const AssetLoaderRegistry& loaders) = 0;
};

} // namespace engine
