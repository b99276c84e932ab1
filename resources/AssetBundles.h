#pragma once

#include "core/QeSingleton.h"
#include "resources/AssetBundle.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{

// The local bundle store's list: every stored bundle's record, kept as JSON
// {"assetBundles": [records]} in the plain preference "AssetBundles". Loaded on first use: records
// whose file is missing are dropped (and the list saved again when any was); an absent or
// unreadable preference starts an empty list. No step of the running client uses the store.
// Main thread only.
class AssetBundles : public QeSingleton<AssetBundles>
{
public:
    static constexpr std::string_view kPreferenceKey = "AssetBundles";

    // Records a bundle whose file exists: the version of its record (matched by name, and by
    // language too for localised and sound bundles) is updated, or, without a record, the records
    // that share its name (and, for a sound bundle, its language) make way for a new one. Saved;
    // nothing happens for a bundle whose record has its version already, or whose file is missing
    // (logged).
    void Add(const AssetBundle& bundle);
    // First deletes the stored bundles that `latest` no longer lists (a localised non-sound one
    // when no bundle of `latest` has its name and language; another when none has its name and
    // the index maps no asset to it); then answers the bundles of `latest` whose version differs
    // from the smaller of the stored preference version and the stored record's version (-1 for
    // either when absent), deleting the stored record of each first.
    std::vector<AssetBundle> IsUpdateRequired(const std::vector<AssetBundle>& latest);

    [[nodiscard]] const std::vector<AssetBundle>& GetAssetBundles() const { return _bundles; }
    // Deletes every stored bundle (file and version) and the list's preference.
    void Delete();
    // Deletes every stored bundle and empties the list; answers how many there were.
    size_t DeleteAllAssetBundles();
    // The localised (or sound) records; empty when there are none.
    [[nodiscard]] std::vector<AssetBundle> GetLocalizedAssets() const;
    [[nodiscard]] std::vector<AssetBundle> GetSoundAssets() const;
    // Drops the localised non-sound records from the list only (no file is touched, nothing saved).
    void RemoveLocalizedAssets();

private:
    friend class QeSingleton<AssetBundles>;
    AssetBundles();

    void Save() const;
    // The stored record of a bundle: the same name, and the same language for localised and
    // sound bundles.
    [[nodiscard]] static bool Matches(const AssetBundle& stored, const AssetBundle& bundle);

    std::vector<AssetBundle> _bundles;
};

} // namespace Varnholt::Model
