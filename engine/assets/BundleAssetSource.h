#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Result.h"
#include "engine/platform/Files.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One bundle file (BundleFormat.h) as an asset source: the file is read and checked whole when
// it is opened, kept in memory while the source lives, and each asset is made from its bytes on
// request, by its kind (textures through ImageDecoder, templates and atlases through the
// loaders of those endings, text, bytes and sound banks as a TextAsset). Entries are the asset
// paths ("Assets/UI/Frame.prefab"). Main thread.
class BundleAssetSource final : public AssetSource
{
public:
    // Reads and checks a bundle file; `label` defaults to the file's name. A missing, short or
    // damaged file is an error naming the path and the fault.
    [[nodiscard]] static Result<std::shared_ptr<BundleAssetSource>> Open(const std::filesystem::path& path,
                                                                         std::string label = {});
    // The same over bytes already in memory (a download, a test).
    [[nodiscard]] static Result<std::shared_ptr<BundleAssetSource>> FromBytes(std::string label,
                                                                              std::vector<uint8_t> bytes);

    const std::string& Label() const override { return _label; }
    std::vector<std::string> Entries() const override;
    AssetResult Load(const std::string& entry, const AssetLoaderRegistry& loaders) override;

    const std::vector<BundleEntry>& Index() const { return _index.entries; }
    // The entry of a path, exactly as written; null when absent.
    const BundleEntry* Find(std::string_view path) const;
    // The entries whose file name (the text after the last "/") has this asset key
    // (AssetKey::FromName), in table order: a bundle may hold "Assets/A/Icon.png" and
    // "Assets/B/Icon.png".
    std::vector<const BundleEntry*> FindByKey(std::string_view key) const;
    // The raw bytes of an entry, valid while the source lives.
    std::span<const uint8_t> BytesOf(const BundleEntry& entry) const;
    // The size of the whole file.
    size_t FileSize() const { return _view.size(); }

private:
    BundleAssetSource(std::string label, std::vector<uint8_t> bytes, FileBuffer buffer, BundleIndex index);
    static Result<std::shared_ptr<BundleAssetSource>> Make(std::string label, std::vector<uint8_t> bytes,
                                                           FileBuffer buffer);

    std::string _label;
    // One of the two holds the file: bytes handed in, or a file read without zero-filling first.
    std::vector<uint8_t> _bytes;
    FileBuffer _buffer;
    std::span<const uint8_t> _view;
    BundleIndex _index;
    std::map<std::string, size_t, std::less<>> _byPath;
    std::multimap<std::string, size_t, std::less<>> _byKey;
};

} // namespace engine
