/*
 * Keeps the stored bundles' records in memory, mirrors them to a preference and compares them with
 * a list of latest bundles. Add and IsUpdateRequired both find a bundle's record through Matches
 * and save the list after changing it. A bundle's state lies in three places: this list, its file,
 * and the version preference that AssetBundle::Delete clears along with the file. A record must
 * therefore still hold its old version, and still be in the list, when its file is deleted.
 */
#include "resources/AssetBundles.h"

#include "core/QeLogger.h"
#include "engine/json/RecordWrite.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Services.h"
#include "resources/AssetBundleIndexer.h"

#include <algorithm>
#include <iterator>

namespace Varnholt::Model
{

namespace
{

// The preference's JSON: {"assetBundles": [records]}.
struct StoredBundles
{
    std::vector<AssetBundle> assetBundles;
    VH_JSON_FRIEND_RECORD(StoredBundles, (assetBundles))
};

// Sound bundles are left out even when localised, so IsUpdateRequired looks for them in the latest
// list by name alone.
bool IsLocalizedNotSound(const AssetBundle& bundle)
{
    return bundle.isLocalizedResource && !bundle.isSound;
}

} // namespace

AssetBundles::AssetBundles()
{
    const std::shared_ptr<engine::IPreferences> preferences = engine::Services::Preferences();
    if (!preferences->HasKey(kPreferenceKey))
        return;
    engine::Result<StoredBundles> stored =
        engine::json::ReadText<StoredBundles>(preferences->GetString(kPreferenceKey));
    if (stored.IsError())
    {
        QeLogger::LogError("[AssetBundles] the stored list is unreadable and starts empty: " +
                           stored.ErrorMessage());
        return;
    }
    _bundles = std::move(stored.Value().assetBundles);
    const size_t before = _bundles.size();
    // The path tested includes the record's own version, so a file of another version does not
    // keep the record.
    std::erase_if(_bundles, [](const AssetBundle& bundle) { return !bundle.IsFileExists(); });
    if (_bundles.size() != before)
        Save();
}

void AssetBundles::Save() const
{
    engine::Services::Preferences()->SetString(kPreferenceKey,
                                               engine::json::WriteText(StoredBundles{_bundles}));
}

bool AssetBundles::Matches(const AssetBundle& stored, const AssetBundle& bundle)
{
    if (stored.name != bundle.name)
        return false;
    // The flags come from the bundle being looked up, not from the stored record. For a localised
    // "ui" in "en", a stored "ui" in "ko" is no match; for a plain "ui" the language is ignored.
    if (bundle.isLocalizedResource || bundle.isSound)
        return stored.language == bundle.language;
    return true;
}

void AssetBundles::Add(const AssetBundle& bundle)
{
    if (!bundle.IsFileExists())
    {
        QeLogger::Log("<color=#FF0000>AssetBundle not exists</color> : {0}", bundle.FileName());
        return;
    }
    auto stored = std::find_if(_bundles.begin(), _bundles.end(),
                               [&](const AssetBundle& record) { return Matches(record, bundle); });
    if (stored != _bundles.end())
    {
        if (stored->version == bundle.version)
            return;
        stored->version = bundle.version;
    }
    else
    {
        // No record matched, yet a localised non-sound bundle can still share its name with a
        // record of another language: adding "ui" in "en" drops the "ui" record in "ko", so the
        // list keeps one language of it.
        const size_t removed = std::erase_if(
            _bundles,
            [&](const AssetBundle& record) {
                return record.name == bundle.name && (!bundle.isSound || record.language == bundle.language);
            });
        if (removed > 0)
            QeLogger::Log(bundle.isSound ? "[AssetBundle.Add Sound] already exsit bunle: {0}"
                                         : "[AssetBundle.Add] already exsit bunle: {0}",
                          bundle.name);
        _bundles.push_back(bundle);
    }
    QeLogger::Log("<color=#FF0000>AssetBundle added</color> : {0}", bundle.FileName());
    Save();
}

std::vector<AssetBundle> AssetBundles::IsUpdateRequired(const std::vector<AssetBundle>& latest)
{
    const size_t before = _bundles.size();
    std::erase_if(
        _bundles,
        [&](const AssetBundle& stored)
        {
            if (IsLocalizedNotSound(stored))
            {
                const bool listed =
                    std::any_of(latest.begin(), latest.end(),
                                [&](const AssetBundle& b)
                                { return b.name == stored.name && b.language == stored.language; });
                if (listed)
                    return false;
                QeLogger::Log("[AssetBundle] Delete: Untracked  localized asset {0} has founded.",
                              stored.GetSaveName());
            }
            else
            {
                const bool listed = std::any_of(latest.begin(), latest.end(),
                                                [&](const AssetBundle& b) { return b.name == stored.name; });
                // The index can keep an unlisted bundle for as long as some asset is mapped to it.
                // Localised non-sound bundles, handled above, get no such reprieve.
                if (listed || AssetBundleIndexer::Instance().IsLocalTackingBundle(stored.name))
                    return false;
                QeLogger::Log("[AssetBundle] Delete: Untracked asset {0} has founded.", stored.GetSaveName());
            }
            (void)stored.Delete();
            return true;
        });

    std::vector<AssetBundle> updates;
    const std::shared_ptr<engine::IPreferences> preferences = engine::Services::Preferences();
    for (const AssetBundle& bundle : latest)
    {
        auto stored = std::find_if(_bundles.begin(), _bundles.end(),
                                   [&](const AssetBundle& record) { return Matches(record, bundle); });
        const int32_t preferenceVersion = preferences->GetInt(bundle.GetSaveName(), -1);
        const int32_t recordVersion = stored != _bundles.end() ? stored->version : -1;
        // The smaller version decides, so both places must be up to date. With latest version 5,
        // preference 5 and record 5 are skipped; preference 5 and record 3 give 3, and a missing
        // preference gives -1, so both of those are updates.
        if (bundle.version == std::min(preferenceVersion, recordVersion))
            continue;
        if (stored != _bundles.end())
        {
            // The record is logged and deleted before the erase, which invalidates the iterator;
            // its old version names the file to remove. Each bundle starts a new search, so no
            // iterator is used after an erase.
            QeLogger::Log("[AssetBundle] Replace: {0}-{1}", stored->GetSaveName(), stored->version);
            (void)stored->Delete();
            _bundles.erase(stored);
        }
        QeLogger::Log("[AssetBundle] Update: {0} ", bundle.GetSaveName());
        updates.push_back(bundle);
    }
    // Records are only ever removed in this method, so a changed size is enough to tell that the
    // list needs saving.
    if (_bundles.size() != before)
        Save();
    return updates;
}

void AssetBundles::Delete()
{
    for (const AssetBundle& bundle : _bundles)
        (void)bundle.Delete();
    _bundles.clear();
    // With the key gone, the next load takes the constructor's early return; DeleteAllAssetBundles
    // stores an empty list instead.
    engine::Services::Preferences()->DeleteKey(kPreferenceKey);
}

size_t AssetBundles::DeleteAllAssetBundles()
{
    const size_t count = _bundles.size();
    for (const AssetBundle& bundle : _bundles)
        (void)bundle.Delete();
    _bundles.clear();
    Save();
    return count;
}

std::vector<AssetBundle> AssetBundles::GetLocalizedAssets() const
{
    std::vector<AssetBundle> found;
    std::copy_if(_bundles.begin(), _bundles.end(), std::back_inserter(found),
                 [](const AssetBundle& bundle) { return bundle.isLocalizedResource; });
    return found;
}

std::vector<AssetBundle> AssetBundles::GetSoundAssets() const
{
    std::vector<AssetBundle> found;
    std::copy_if(_bundles.begin(), _bundles.end(), std::back_inserter(found),
                 [](const AssetBundle& bundle) { return bundle.isSound; });
    return found;
}

void AssetBundles::RemoveLocalizedAssets()
{
    // The preference still lists these records until a later Save writes the shortened list.
    std::erase_if(_bundles, IsLocalizedNotSound);
}

} // namespace Varnholt::Model
