#pragma once

#include "engine/core/Result.h"
#include "resources/IBundleCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The bundle cache of this client: a folder holding one file per bundle file name and version,
//   <root>/<bundle file name>/<version as 32 lower-case hex digits>
// with a download folder "<root>/.download" for files still arriving. A file is moved into its
// place only after its size and MD5 have been checked against the manifest's, so whatever lies
// in the cache is a complete bundle of the version its name says. Storing a version removes the
// other versions of that bundle. The download folder is emptied when the cache is prepared, so a
// download cut short by the end of a run leaves nothing behind.
//
// Downloads go through the HTTP library into a file, with its inactivity time-out; a download
// whose answer announces or delivers more bytes than the manifest's size is stopped as soon as
// that shows. The last use of a version is the modification time of its file. Main thread only.
class VersionedBundleCache final : public IBundleCache
{
public:
    // Opens a checked bundle file; `label` is the bundle's file name.
    using Opener = std::function<engine::Result<std::shared_ptr<engine::BundleAssetSource>>(
        const std::string& path, const std::string& label)>;

    static constexpr std::string_view kFolderName = "BundleCache";
    static constexpr std::string_view kDownloadFolderName = ".download";

    // A cache in `root` (made when missing, once Prepare runs) opening bundles with `opener`
    // (by default the bundle reader, BundleAssetSource::Open).
    explicit VersionedBundleCache(std::string root, Opener opener = {});
    ~VersionedBundleCache() override;

    // The folder kFolderName in the writable (persistent data) folder.
    [[nodiscard]] static std::shared_ptr<VersionedBundleCache> InWritableFolder();

    // Makes the folders and empties the download folder; the cache is ready afterwards. Called by
    // the first IsReady when not called before. A folder that cannot be made is logged, and the
    // cache is then ready but every request that needs to store a file fails for good.
    void Prepare();

    bool IsReady() const override;
    bool IsVersionCached(const std::string& url, const QeBundleHash& version) const override;
    bool MarkAsUsed(const std::string& url, const QeBundleHash& version) override;
    std::shared_ptr<IBundleRequest> CreateRequest(const std::string& url, const QeBundleHash& version,
                                                  int64_t size) override;

    [[nodiscard]] const std::string& Root() const { return _root; }
    // The cache file of a bundle version; empty for an address whose file name could leave the
    // folder (empty, ".", "..", or with a "\" or a control character).
    [[nodiscard]] std::string CachedPath(const std::string& url, const QeBundleHash& version) const;
    // The file name part of an address: after the last "/", without a query or fragment.
    [[nodiscard]] static std::string FileNameOf(std::string_view url);
    [[nodiscard]] static std::string HashText(const QeBundleHash& version);

    // What the cache's requests share with it (they may outlive the cache object).
    struct State;

private:
    std::shared_ptr<State> _state;
    std::string _root;
};
