#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

using AssetResult = Result<std::shared_ptr<Asset>>;

// Turns a file's bytes into an asset. `name` is the bare file name in its own case. Called on
// the main thread; it must not throw (return a failed result instead).
using AssetLoader = std::function<AssetResult(const std::string& name, std::vector<uint8_t> bytes)>;

// Which loader makes an asset of a file, chosen by the file name's ending, case-insensitively;
// the longest matching ending wins (".strings.bytes" before ".bytes"). Out of the box: ".png",
// ".jpg" and ".jpeg" decode into a TextureAsset, and every other file becomes a TextAsset.
// Template parsers and the like plug in with Set (for example ".prefab").
class AssetLoaderRegistry
{
public:
    AssetLoaderRegistry();

    // Replaces the loader of an ending (".prefab"); the leading dot is part of it.
    void Set(std::string ending, AssetLoader loader);
    // What serves names no ending matches.
    void SetFallback(AssetLoader loader);

    AssetResult Load(const std::string& name, std::vector<uint8_t> bytes) const;
    // With the loader of `ending` whatever the name ends with (a bundle that records each
    // asset's kind); the fallback when no loader has that ending.
    AssetResult LoadAs(std::string_view ending, const std::string& name, std::vector<uint8_t> bytes) const;

    static AssetResult LoadText(const std::string& name, std::vector<uint8_t> bytes);
    static AssetResult LoadTexture(const std::string& name, std::vector<uint8_t> bytes);

private:
    std::vector<std::pair<std::string, AssetLoader>> _byEnding; // endings upper-cased
    AssetLoader _fallback;
};

} // namespace engine
