#pragma once

#include "core/QeSingleton.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Varnholt::Model
{

// The local bundle store's index: asset file name to the name of the bundle that holds it, kept
// as a JSON object in the plain preference "AssetBundleIndexes". Loaded on first use, or made and
// saved empty when the preference is absent or unreadable. Nothing fills it (AddIndexes adds
// nothing); the removals save at once. Main thread only.
class AssetBundleIndexer : public QeSingleton<AssetBundleIndexer>
{
public:
    static constexpr std::string_view kPreferenceKey = "AssetBundleIndexes";

    // Adds nothing: no step of the client indexes the assets of a stored bundle.
    void AddIndexes(std::string_view bundleName, const std::vector<std::string>& fileNames);
    void RemoveIndex(const std::string& fileName);
    void RemoveIndexes(const std::vector<std::string>& fileNames);
    // Every entry of one bundle.
    void RemoveIndexes(std::string_view bundleName);
    // The bundle of an asset file name as it is written; none when absent.
    [[nodiscard]] std::optional<std::string> GetBundleName(const std::string& fileName) const;
    // The same with the file name lower-cased.
    [[nodiscard]] std::optional<std::string> TryGetBundleName(const std::string& fileName) const;
    // Some entry names the bundle.
    [[nodiscard]] bool IsLocalTackingBundle(std::string_view bundleName) const;

    [[nodiscard]] const std::map<std::string, std::string>& Indexes() const { return _indexes; }

private:
    friend class QeSingleton<AssetBundleIndexer>;
    AssetBundleIndexer();

    void Save() const;

    std::map<std::string, std::string> _indexes;
};

} // namespace Varnholt::Model
