/*
 * Keeps a map from asset file name to bundle name in memory and mirrors it to a preference as
 * JSON. The constructor fills the map from that text and lookups read memory alone. The removals
 * change the map first and then write all of it back through Save.
 */
#include "resources/AssetBundleIndexer.h"

#include "core/QeLogger.h"
#include "engine/json/Record.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "engine/text/TitleCase.h"

#include <algorithm>

namespace Varnholt::Model
{

AssetBundleIndexer::AssetBundleIndexer()
{
    const std::shared_ptr<engine::IPreferences> preferences = engine::Services::Preferences();
    if (preferences->HasKey(kPreferenceKey))
    {
        auto stored = engine::json::ReadText<std::map<std::string, std::string>>(
            preferences->GetString(kPreferenceKey));
        if (stored.HasValue())
        {
            _indexes = std::move(stored.Value());
            return;
        }
        QeLogger::LogError("[AssetBundleIndexer] the stored index is unreadable and starts empty: " +
                           stored.ErrorMessage());
    }
    // Reached when the preference is absent or its text cannot be parsed; in the second case the
    // empty map overwrites that text, so the next start reads a valid index.
    Save();
}

void AssetBundleIndexer::Save() const
{
    engine::Services::Preferences()->SetString(kPreferenceKey, engine::json::WriteText(_indexes));
}

void AssetBundleIndexer::AddIndexes(std::string_view, const std::vector<std::string>&) {}

void AssetBundleIndexer::RemoveIndex(const std::string& fileName)
{
    _indexes.erase(fileName);
    Save();
}

void AssetBundleIndexer::RemoveIndexes(const std::vector<std::string>& fileNames)
{
    // Names without an entry are passed over, and the single Save after the loop avoids rewriting
    // the whole map per name.
    for (const std::string& fileName : fileNames)
        _indexes.erase(fileName);
    Save();
}

void AssetBundleIndexer::RemoveIndexes(std::string_view bundleName)
{
    std::erase_if(_indexes, [&](const auto& entry) { return entry.second == bundleName; });
    Save();
}

std::optional<std::string> AssetBundleIndexer::GetBundleName(const std::string& fileName) const
{
    auto found = _indexes.find(fileName);
    return found != _indexes.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

std::optional<std::string> AssetBundleIndexer::TryGetBundleName(const std::string& fileName) const
{
    // Only the argument is lowered: "Icon.PNG" is looked up as "icon.png", so this finds entries
    // whose stored key is lower-case.
    return GetBundleName(engine::ToLowerInvariant(fileName));
}

bool AssetBundleIndexer::IsLocalTackingBundle(std::string_view bundleName) const
{
    return std::any_of(_indexes.begin(), _indexes.end(),
                       [&](const auto& entry) { return entry.second == bundleName; });
}

} // namespace Varnholt::Model
