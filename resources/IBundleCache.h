#pragma once

#include "resources/QeBundleRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class BundleAssetSource;
}

// One bundle being made available: taken from the versioned cache, read from the built-in folder,
// or downloaded, and then opened. Made by IBundleCache::CreateRequest, started once by Send, and
// polled once per frame by its owner on the main thread until IsDone. Dropping the last handle
// abandons the request: a download stops and leaves nothing behind in the cache.
//
// A request ends in one of three ways:
// - done, Error empty: Bundle() is the opened bundle;
// - done, Error set: it failed for good (an HTTP error status, a size or hash that differs from
//   the announced one, a file that is no bundle, a cache that cannot be written); sending the
//   same request again would fail the same way;
// - not done, Error set: the attempt broke off (a dropped connection, a time-out) and this
//   request does nothing more; a new request for the same address may succeed.
class IBundleRequest
{
public:
    virtual ~IBundleRequest() = default;

    // Starts the request. Only once; a second call is ignored.
    virtual void Send() = 0;
    // Final once true.
    [[nodiscard]] virtual bool IsDone() const = 0;
    // From 0 to 1: the share of the bundle's bytes received or read so far; 1 once done.
    [[nodiscard]] virtual float Progress() const = 0;
    // Empty while the request goes well and after a success (see the class comment).
    [[nodiscard]] virtual const std::string& Error() const = 0;
    // The opened bundle once done without an error, else null. Its label is the bundle's file
    // name.
    [[nodiscard]] virtual std::shared_ptr<engine::BundleAssetSource> Bundle() const = 0;
};

// The versioned bundle cache: bundle files kept in the writable folder by file name and
// version (the 128-bit hash of the file's content), so a bundle fetched once is opened from disk
// on every later run until its version changes. An address is the bundle's folder followed by
// its file name; the cache keys a bundle by that file name alone, so the same bundle found under
// another content-server base, or first unpacked from the built-in folder, is the same entry.
// Main thread only.
class IBundleCache
{
public:
    virtual ~IBundleCache() = default;

    // The cache can answer and take requests. Requests made before it is ready wait.
    [[nodiscard]] virtual bool IsReady() const = 0;
    // The bundle of that address is in the cache in exactly that version.
    [[nodiscard]] virtual bool IsVersionCached(const std::string& url, const QeBundleHash& version) const = 0;
    // Notes that the cached version is still in use (its last use becomes now). False when that
    // version is not cached or the note could not be written.
    [[nodiscard]] virtual bool MarkAsUsed(const std::string& url, const QeBundleHash& version) = 0;
    // A request for the bundle at `url` in `version`, of `size` bytes (the manifest's size; the
    // file must have exactly that many). A cached copy is opened; otherwise a local address (a
    // plain path, or "file://") is read from disk and an http or https address is downloaded,
    // and the file enters the cache only once its size and hash are checked. Not yet sent.
    [[nodiscard]] virtual std::shared_ptr<IBundleRequest>
    CreateRequest(const std::string& url, const QeBundleHash& version, int64_t size) = 0;
};

// The installed bundle cache. The application installs its cache in the writable folder at
// start-up. Until something is installed, the cache in use is ready but holds nothing, and every
// request it makes fails for good (logged), so nothing can reach the network or the disk by
// accident.
class BundleCaches
{
public:
    static void Install(std::shared_ptr<IBundleCache> cache);
    [[nodiscard]] static std::shared_ptr<IBundleCache> Get();
    static void Reset();
};
