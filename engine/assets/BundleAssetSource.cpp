/*
 * Serves assets out of one bundle held in memory. Open and FromBytes both lead to Make, which has
 * BundleFormat check the table before an object exists, so the methods here can rely on the
 * offsets in the index. The constructor then builds two lookups, by exact path and by asset key,
 * and Load goes from path to entry to a copy of its bytes to the loader for its kind.
 */
#include "engine/assets/BundleAssetSource.h"

#include "engine/assets/AssetKey.h"
#include "engine/platform/Files.h"

namespace engine
{

Result<std::shared_ptr<BundleAssetSource>> BundleAssetSource::Open(const std::filesystem::path& path,
                                                                   std::string label)
{
    auto buffer = Files::ReadBuffer(path);
    if (!buffer)
        return buffer.GetError();
    if (label.empty())
        label = path.filename().string();
    // The bytes argument stays empty here, which makes the file buffer the holder of the data.
    // ReadIndex does not know the path, so it is added to the error below.
    auto opened = Make(std::move(label), {}, std::move(buffer).Value());
    if (!opened)
        return opened.GetError().WithContext(path.string());
    return opened;
}

Result<std::shared_ptr<BundleAssetSource>> BundleAssetSource::FromBytes(std::string label, std::vector<uint8_t> bytes)
{
    return Make(std::move(label), std::move(bytes), {});
}

Result<std::shared_ptr<BundleAssetSource>> BundleAssetSource::Make(std::string label, std::vector<uint8_t> bytes,
                                                                   FileBuffer buffer)
{
    // A buffer without bytes means the data came in through the vector. An empty vector gives an
    // empty view, which ReadIndex refuses as too short for a header.
    const std::span<const uint8_t> view = buffer.bytes ? buffer.View() : std::span<const uint8_t>(bytes);
    auto index = BundleFormat::ReadIndex(view);
    if (!index)
        return index.GetError();
    // The constructor is private, so std::make_shared cannot call it. Moving the index is harmless
    // to its entries' offsets, which count from the start of the payload.
    return std::shared_ptr<BundleAssetSource>(new BundleAssetSource(std::move(label), std::move(bytes),
                                                                    std::move(buffer), std::move(index).Value()));
}

BundleAssetSource::BundleAssetSource(std::string label, std::vector<uint8_t> bytes, FileBuffer buffer,
                                     BundleIndex index)
    : _label(std::move(label)), _bytes(std::move(bytes)), _buffer(std::move(buffer)), _index(std::move(index))
{
    // Moving a vector or a unique_ptr keeps its storage, so the view stays on the same bytes.
    _view = _buffer.bytes ? _buffer.View() : std::span<const uint8_t>(_bytes);
    for (size_t i = 0; i < _index.entries.size(); ++i)
    {
        // Positions into the entries are stored, so the entries must not be reordered or removed
        // later. ReadIndex has refused repeated paths, so each emplace here adds one; keys may
        // repeat, hence the multimap.
        _byPath.emplace(_index.entries[i].path, i);
        _byKey.emplace(AssetKey::FromName(_index.entries[i].path), i);
    }
}

std::vector<std::string> BundleAssetSource::Entries() const
{
    std::vector<std::string> entries;
    entries.reserve(_index.entries.size());
    for (const BundleEntry& entry : _index.entries)
        entries.push_back(entry.path);
    return entries;
}

const BundleEntry* BundleAssetSource::Find(std::string_view path) const
{
    auto it = _byPath.find(path);
    return it == _byPath.end() ? nullptr : &_index.entries[it->second];
}

std::vector<const BundleEntry*> BundleAssetSource::FindByKey(std::string_view key) const
{
    // A multimap keeps equal keys in insertion order, which is table order.
    std::vector<const BundleEntry*> found;
    auto [begin, end] = _byKey.equal_range(key);
    for (auto it = begin; it != end; ++it)
        found.push_back(&_index.entries[it->second]);
    return found;
}

std::span<const uint8_t> BundleAssetSource::BytesOf(const BundleEntry& entry) const
{
    // With payloadStart 124, offset 10 and size 5, this views bytes 134 to 138. The entry must
    // come from this source's own index, whose ranges ReadIndex has checked; subspan does no
    // checking of its own.
    return _view.subspan(_index.payloadStart + entry.offset, entry.size);
}

AssetResult BundleAssetSource::Load(const std::string& entry, const AssetLoaderRegistry& loaders)
{
    const BundleEntry* found = Find(entry);
    if (found == nullptr)
        return Error("no entry '" + entry + "' in " + _label);
    const std::span<const uint8_t> view = BytesOf(*found);
    // Loaders take a vector they can own, so the bytes are copied and the bundle's data stays
    // whole for later loads.
    std::vector<uint8_t> bytes(view.begin(), view.end());
    // The entry is found by its full path, but loaders expect the bare file name.
    const std::string name(AssetKey::FileName(entry));
    AssetResult made = [&]() -> AssetResult
    {
        // Texture and text-like kinds call the built-in loaders directly, so Set and SetFallback
        // on the registry do not affect them. Templates and atlases go through the registry and
        // get its fallback when no loader is set for their ending.
        switch (found->kind)
        {
        case BundleAssetKind::Texture:
            return AssetLoaderRegistry::LoadTexture(name, std::move(bytes));
        case BundleAssetKind::Template:
            return loaders.LoadAs(".prefab", name, std::move(bytes));
        case BundleAssetKind::Atlas:
            return loaders.LoadAs(".atlas", name, std::move(bytes));
        case BundleAssetKind::Text:
        case BundleAssetKind::Bytes:
        case BundleAssetKind::SoundBank:
            return AssetLoaderRegistry::LoadText(name, std::move(bytes));
        }
        // Reached when the kind matches no case above; a kind added to the enum needs a case here.
        return Error("unknown kind");
    }();
    if (!made)
        return made.GetError().WithContext(_label + ": " + entry);
    return made;
}

} // namespace engine
