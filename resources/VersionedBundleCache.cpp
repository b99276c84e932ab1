/*
 * Keeps bundle files on disk and hands out requests that open a stored version or fetch a missing
 * one. A request first tries the cached file, then copies a local source or starts an HTTP
 * download into the download folder. Both ways end in one step that checks size and hash, moves
 * the file into place and opens it. A download advances only when its owner reads the request, so
 * an unread request never finishes. The cache and its requests share one state object with the
 * root, the opener and the download counter, and preparation has to run before a file can be
 * stored.
 */
#include "resources/VersionedBundleCache.h"

#include "core/QeLogger.h"
#include "engine/assets/BundleAssetSource.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestFactory.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

using Morwick::Http::HttpRequest;
using Morwick::Http::HttpRequestFactory;
using Morwick::Http::HttpRequestStates;

namespace fs = std::filesystem;

// Held by shared pointer from the cache and from every request, so a request can still store and
// open its file after the cache object is gone.
struct VersionedBundleCache::State
{
    std::string root;
    Opener opener;
    // Set as soon as preparation starts, whether or not it succeeds; `writable` tells the outcome.
    bool prepared = false;
    // The folders exist; without them nothing can be stored.
    bool writable = false;
    // Numbers the download files of this cache, so an abandoned download and its successor never
    // share a file.
    uint64_t downloads = 0;

    [[nodiscard]] std::string DownloadFolder() const { return root + "/" + std::string(kDownloadFolderName); }
};

namespace
{

constexpr std::string_view kFileScheme = "file://";

// The path of a local address: the part after "file://", or a text without a scheme. None for
// an address the HTTP library fetches.
std::optional<std::string> LocalPath(const std::string& url)
{
    // Only the seven characters of the scheme are dropped, so an absolute path keeps its leading
    // slash.
    if (url.starts_with(kFileScheme))
        return url.substr(kFileScheme.size());
    if (url.find("://") == std::string::npos)
        return url;
    return std::nullopt;
}

// A name that stays inside the folder it is joined to.
bool IsPlainName(std::string_view name)
{
    // The name becomes a folder under the root, so an empty name or a dot name would point at the
    // root itself or at its parent.
    if (name.empty() || name == "." || name == "..")
        return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, compare
    // below 0x20 and make the name be refused.
    return std::none_of(
        name.begin(), name.end(),
        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Errors a fresh attempt may mend: the network, not the file, failed.
bool IsBrokenOff(const Morwick::Http::HttpRequestException& error)
{
    using Kind = engine::HttpTransportErrorKind;
    switch (error.GetKind())
    {
    case Kind::Resolve:
    case Kind::Connect:
    case Kind::Send:
    case Kind::Receive:
    case Kind::TimedOut:
        return true;
    // Every other kind counts as final, so the request ends as done instead of broken off.
    default:
        return false;
    }
}

std::string FileSizeText(int64_t size)
{
    return std::to_string(size) + " bytes";
}

// Size and MD5 of a file, read in pieces.
struct FileCheck
{
    int64_t size = 0;
    // Lower-case hex digits. Empty means not measured yet, and Store then reads the file to find
    // it.
    std::string md5;
};

// Used when a download came without a hash. An empty file is no error here: it gives size 0 and
// the MD5 of no bytes, so the hash is filled in whenever this succeeds.
engine::Result<FileCheck> CheckFile(const std::string& path)
{
    engine::Result<engine::FileReader> opened = engine::FileReader::Open(path);
    if (opened.IsError())
        return opened.GetError();
    engine::FileReader reader = opened.ReleaseValue();
    engine::crypto::Digest digest(engine::crypto::DigestAlgorithm::Md5);
    // 65536 bytes a piece, so memory use doesn't grow with the bundle.
    std::vector<uint8_t> buffer(1 << 16);
    FileCheck check;
    for (;;)
    {
        engine::Result<size_t> read = reader.Read(buffer);
        if (read.IsError())
            return read.GetError();
        // A read of zero bytes marks the end of the file.
        if (read.Value() == 0)
            break;
        digest.Update(engine::crypto::ByteView(buffer.data(), read.Value()));
        check.size += static_cast<int64_t>(read.Value());
    }
    check.md5 = engine::crypto::HexEncode(digest.Finish(), engine::crypto::HexCase::Lower);
    return check;
}

// Copies a local file into `target`, answering the copy's size and MD5. A failed copy leaves no
// target behind.
engine::Result<FileCheck> CopyChecked(const std::string& from, const std::string& target)
{
    engine::Result<engine::FileReader> opened = engine::FileReader::Open(from);
    if (opened.IsError())
        return opened.GetError();
    engine::FileReader reader = opened.ReleaseValue();
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (out == nullptr)
        return engine::Error("cannot create " + target + ": " +
                             std::error_code(errno, std::generic_category()).message());
    engine::crypto::Digest digest(engine::crypto::DigestAlgorithm::Md5);
    std::vector<uint8_t> buffer(1 << 16);
    FileCheck check;
    // Holds the first failure, so that the loop can break and the file is closed before it is
    // deleted.
    std::optional<engine::Error> failure;
    for (;;)
    {
        engine::Result<size_t> read = reader.Read(buffer);
        if (read.IsError())
        {
            failure = read.GetError();
            break;
        }
        if (read.Value() == 0)
            break;
        if (std::fwrite(buffer.data(), 1, read.Value(), out) != read.Value())
        {
            failure = engine::Error("cannot write " + target);
            break;
        }
        digest.Update(engine::crypto::ByteView(buffer.data(), read.Value()));
        check.size += static_cast<int64_t>(read.Value());
    }
    // Closing flushes what is still buffered, so a full disk may show only here. The close stands
    // first in the condition because it has to run even after an earlier failure, whose message is
    // then kept.
    if (std::fclose(out) != 0 && !failure)
        failure = engine::Error("cannot write " + target);
    if (failure)
    {
        (void)engine::Files::Delete(target);
        return *failure;
    }
    check.md5 = engine::crypto::HexEncode(digest.Finish(), engine::crypto::HexCase::Lower);
    return check;
}

// One request of the versioned cache. It advances when it is sent and whenever its owner looks at
// it (the owner polls it once per frame); the download itself runs in the HTTP library.
class CacheRequest final : public IBundleRequest
{
public:
    // The file name is taken from the member `_url`, not from the parameter, which has been moved
    // from by then. This relies on `_url` being declared before `_fileName`.
    CacheRequest(std::shared_ptr<VersionedBundleCache::State> cache, std::string url, QeBundleHash version,
                 int64_t size, std::string cachedPath)
        : _cache(std::move(cache)), _url(std::move(url)), _version(version), _size(size),
          _cachedPath(std::move(cachedPath)), _fileName(VersionedBundleCache::FileNameOf(_url))
    {
    }

    ~CacheRequest() override
    {
        // The download is stopped before its file is dropped. A finished request skips the drop:
        // on success the file has moved into the cache, and on failure Fail has removed it.
        StopDownload();
        if (!_done)
            DropPart();
    }

    void Send() override
    {
        // A request is good for one attempt. After a broken-off download a second Send does
        // nothing, so trying again takes a new request.
        if (_sent)
            return;
        _sent = true;
        if (_cachedPath.empty())
            return Fail("the address " + _url + " names no plain bundle file");
        // A size of zero is accepted; only a negative one counts as unknown.
        if (_size < 0)
            return Fail("no size is known for " + _fileName);
        // Looked at before `writable`, so a bundle that is already stored still opens when the
        // folders could not be made.
        if (engine::Files::IsFile(_cachedPath))
        {
            if (OpenCached())
                return;
        }
        if (!_cache->writable)
            return Fail("the bundle cache " + _cache->root + " cannot be written");
        // A local source is copied, checked and opened within this call, so the request is done
        // when Send returns. A download only starts here.
        if (std::optional<std::string> path = LocalPath(_url))
            return Unpack(*path);
        StartDownload();
    }

    // True after success and after a final failure. A broken-off download stays false here and
    // shows only as a non-empty Error, so an owner waiting on this alone would wait forever.
    bool IsDone() const override
    {
        Advance();
        return _done;
    }

    float Progress() const override
    {
        Advance();
        if (_done)
            return 1.0f;
        // No download exists before Send and after a break-off, and the test on the size also
        // keeps the division below from dividing by zero.
        if (!_download || _size <= 0)
            return 0.0f;
        const std::shared_ptr<Morwick::Http::HttpResponseProgress> progress = _download->ResponseProgress();
        if (!progress)
            return 0.0f;
        // With a size of 1000 and 250 bytes written this gives 0.25. The clamp holds the share at
        // 1 if more bytes arrive than expected before the next look stops the download.
        const double share = static_cast<double>(progress->TotalWrite()) / static_cast<double>(_size);
        return static_cast<float>(std::clamp(share, 0.0, 1.0));
    }

    const std::string& Error() const override
    {
        Advance();
        return _error;
    }

    std::shared_ptr<engine::BundleAssetSource> Bundle() const override
    {
        Advance();
        return _bundle;
    }

private:
    // Opens the cached file; false when it is not usable (then it is removed and fetched again).
    bool OpenCached()
    {
        std::error_code error;
        const uintmax_t size = fs::file_size(_cachedPath, error);
        // The error is tested first because the size means nothing when the query failed. Only the
        // size is compared, not the hash: files enter this place through Store, which has checked
        // the hash, and a file cut short later still differs in size.
        if (!error && static_cast<int64_t>(size) == _size)
        {
            engine::Result<std::shared_ptr<engine::BundleAssetSource>> opened =
                _cache->opener(_cachedPath, _fileName);
            // An opener may also answer with a null bundle, which counts as not opening.
            if (opened.HasValue() && opened.Value())
            {
                Succeed(opened.ReleaseValue());
                return true;
            }
            QeLogger::LogError("[BundleCache] the cached " + _fileName + " does not open (" +
                               opened.ErrorMessage() + "); it is fetched again");
        }
        else
        {
            QeLogger::LogError("[BundleCache] the cached " + _fileName +
                               " has the wrong size; it is fetched again");
        }
        (void)engine::Files::Delete(_cachedPath);
        return false;
    }

    // Works on a copy, so the source file stays where it is, and the copy then passes the same
    // checks as a download.
    void Unpack(const std::string& path)
    {
        // Remembered before the copy starts, so that Fail and the destructor know which file to
        // remove.
        _part = NextDownloadFile();
        engine::Result<FileCheck> copied = CopyChecked(path, _part);
        if (copied.IsError())
            return Fail("cannot read " + path + ": " + copied.ErrorMessage());
        Store(_part, copied.Value());
    }

    void StartDownload()
    {
        _part = NextDownloadFile();
        try
        {
            _download = HttpRequestFactory::Open("GET", _url);
            // Asking for the hash up front lets it be computed as the bytes arrive, and Store can
            // then skip reading the file again.
            _download->SetComputeHash(true);
            _download->DownloadTo(_part);
        }
        catch (const std::exception& error)
        {
            // Let go before Fail, so that later looks find no download to advance.
            _download.reset();
            return Fail("cannot request " + _url + ": " + error.what());
        }
    }

    // Takes in what the download has done since the last look. The accessors are const to their
    // callers, who only read; the request itself moves on as it is read, since nothing else polls it.
    void Advance() const
    {
        auto* self = const_cast<CacheRequest*>(this);
        self->AdvanceDownload();
    }

    void AdvanceDownload()
    {
        // `_done` covers success and final failure; the test on `_error` covers a broken-off
        // download, which never becomes done.
        if (!_download || _done || !_error.empty())
            return;
        HttpRequest& request = *_download;
        const HttpRequestStates state = request.State();
        if (!Morwick::Http::HttpRequestStatesExtensions::IsFinal(state))
        {
            // An answer longer than the bundle is refused as soon as it shows, before it fills
            // the disk.
            if (state == HttpRequestStates::HeaderReceived || state == HttpRequestStates::Loading)
            {
                const int32_t status = request.StatusCode();
                engine::Result<int64_t> declared = request.ContentLength();
                const bool success = status >= 200 && status <= 299;
                // Any announced length other than the expected one ends the download, a shorter
                // one too: with a size of 1000, an announced 900 fails at once. An answer without
                // a length passes here and is caught by the count of bytes read below.
                if (success && declared.HasValue() && declared.Value() >= 0 && declared.Value() != _size)
                    return FailDownload("the answer for " + _fileName + " announces " +
                                        FileSizeText(declared.Value()) + ", the manifest " +
                                        FileSizeText(_size));
                if (success && request.TotalRead() > _size)
                    return FailDownload("the answer for " + _fileName + " is longer than the manifest's " +
                                        FileSizeText(_size));
            }
            return;
        }

        if (state == HttpRequestStates::Done)
        {
            const int32_t status = request.StatusCode();
            // An exchange can complete with an error status. That is final and not a break-off, so
            // the request ends as done.
            if (status < 200 || status > 299)
                return FailDownload("HTTP/1.1 " + std::to_string(status) + " for " + request.MaskedUrl());
            // Copied out now because StopDownload releases the request that `request` refers to.
            const std::string md5 = request.ResponseHash();
            StopDownload();
            std::error_code error;
            // The size comes from the file on disk, not from the request's counters, so it
            // describes what will really be stored.
            const uintmax_t size = fs::file_size(_part, error);
            if (error)
                return Fail("the download of " + _fileName + " left no file: " + error.message());
            // An empty hash (an empty body) is measured from the file.
            Store(_part, FileCheck{static_cast<int64_t>(size), md5});
            return;
        }

        const std::optional<Morwick::Http::HttpRequestException>& failure = request.Exception();
        // Also a copy, since `failure` points into the request that StopDownload lets go of below.
        const std::string reason = failure
                                       ? std::string(failure->what())
                                       : std::string(Morwick::Http::HttpRequestStatesExtensions::Name(state));
        // Sets the error but leaves `_done` false, which is how an owner tells a break-off from a
        // final failure. Fail is not used because it would mark the request done.
        if (state == HttpRequestStates::TimedOut || (failure && IsBrokenOff(*failure)))
        {
            StopDownload();
            DropPart();
            _error = "the download of " + _fileName + " broke off: " + reason;
            return;
        }
        FailDownload("the download of " + _fileName + " failed: " + reason);
    }

    // Moves a checked file into the cache, replacing the other versions of the bundle, and opens it.
    void Store(const std::string& file, FileCheck check)
    {
        if (check.md5.empty())
        {
            engine::Result<FileCheck> measured = CheckFile(file);
            if (measured.IsError())
            {
                (void)engine::Files::Delete(file);
                return Fail("cannot read the downloaded " + _fileName + ": " + measured.ErrorMessage());
            }
            check = measured.Value();
        }
        // Written in lower case like the hashes of CheckFile and CopyChecked, so a plain text
        // comparison is enough.
        const std::string expected = VersionedBundleCache::HashText(_version);
        if (check.size != _size)
        {
            (void)engine::Files::Delete(file);
            return Fail(_fileName + " has " + FileSizeText(check.size) + ", the manifest " +
                        FileSizeText(_size));
        }
        if (check.md5 != expected)
        {
            (void)engine::Files::Delete(file);
            return Fail(_fileName + " has the hash " + check.md5 + ", the manifest " + expected);
        }

        const fs::path target(_cachedPath);
        // The parent is the folder of this one bundle name, which does not exist yet when the
        // bundle is stored for the first time.
        engine::Result<void> made = engine::Files::CreateDirectories(target.parent_path());
        if (made.IsError())
        {
            (void)engine::Files::Delete(file);
            return Fail("cannot store " + _fileName + ": " + made.ErrorMessage());
        }
        RemoveOtherVersions(target);
        // After the move `_part` names a path that no longer exists, so dropping it later leaves
        // the cached file alone.
        engine::Result<void> moved = engine::Files::Move(file, target);
        if (moved.IsError())
        {
            (void)engine::Files::Delete(file);
            return Fail("cannot store " + _fileName + ": " + moved.ErrorMessage());
        }
        // Opened from its final place, because the file must not be moved once a bundle may be
        // reading from it.
        engine::Result<std::shared_ptr<engine::BundleAssetSource>> opened =
            _cache->opener(_cachedPath, _fileName);
        if (opened.IsError() || !opened.Value())
        {
            // A file of the announced content that is no bundle stays a failure on every run:
            // keeping it would only make the next run fail the same way without a download.
            (void)engine::Files::Delete(_cachedPath);
            return Fail(_fileName + " is no readable bundle: " + opened.ErrorMessage());
        }
        Succeed(opened.ReleaseValue());
    }

    // The parent folder holds versions of one bundle name only, so everything in it except the
    // file to keep can go. Errors end the loop quietly and do not stop the new version from being
    // stored.
    static void RemoveOtherVersions(const fs::path& keep)
    {
        std::error_code error;
        for (fs::directory_iterator it(keep.parent_path(), error), end; !error && it != end;
             it.increment(error))
        {
            if (it->path().filename() != keep.filename())
                (void)engine::Files::Delete(it->path());
        }
    }

    // Gives names such as "ui.bundle.<hash>.1" for the first file and ".2" for the next. The
    // counter is shared by all requests, so two requests for the same version still write to
    // different files.
    std::string NextDownloadFile()
    {
        return _cache->DownloadFolder() + "/" + _fileName + "." + VersionedBundleCache::HashText(_version) +
               "." + std::to_string(++_cache->downloads);
    }

    // For failures while the download still exists: it is stopped first, so that Fail deletes a
    // file the request has let go of.
    void FailDownload(std::string error)
    {
        StopDownload();
        Fail(std::move(error));
    }

    // Stops a running download; the HTTP library removes its temporary file.
    void StopDownload()
    {
        if (!_download)
            return;
        // Read before the request is disposed of and released, since the name is needed
        // afterwards.
        const std::string temporary = _download->TemporaryFile();
        try
        {
            // A completed exchange is only disposed of; one still under way is aborted first.
            if (!Morwick::Http::HttpRequestStatesExtensions::IsFinal(_download->State()))
                _download->Abort();
            _download->Dispose();
        }
        catch (const std::exception& error)
        {
            // Logged and not passed on, because the destructor runs this too and an exception
            // leaving it would end the program.
            QeLogger::LogError(std::string("[BundleCache] stopping a download: ") + error.what());
        }
        _download.reset();
        // The library's worker removes its file as it winds down, which may be a little later;
        // the cache does not wait for that. A completed download has moved the file on already.
        if (!temporary.empty())
            (void)engine::Files::Delete(temporary);
    }

    // Removes the download's file unless it has moved into the cache.
    void DropPart()
    {
        if (!_part.empty())
            (void)engine::Files::Delete(_part);
    }

    // Ends the request for good. Early failures get here with `_part` still empty, and then there
    // is nothing to delete.
    void Fail(std::string error)
    {
        _done = true;
        _error = std::move(error);
        _bundle.reset();
        DropPart();
        QeLogger::LogError("[BundleCache] " + _error);
    }

    // Leaves `_part` alone: the file has been moved by now, or the bundle came from the cache and
    // there never was one.
    void Succeed(std::shared_ptr<engine::BundleAssetSource> bundle)
    {
        _done = true;
        _bundle = std::move(bundle);
    }

    std::shared_ptr<VersionedBundleCache::State> _cache;
    std::string _url;
    QeBundleHash _version;
    // The manifest's size in bytes, negative when unknown.
    int64_t _size;
    std::string _cachedPath;
    std::string _fileName;
    // The file in the download folder; empty until a copy or download begins.
    std::string _part;
    // Null before a download starts and again once it has been stopped, so it also tells whether
    // there is anything to advance.
    std::shared_ptr<HttpRequest> _download;
    std::shared_ptr<engine::BundleAssetSource> _bundle;
    // Set together with `_done` for a final failure, and without it for a broken-off download.
    std::string _error;
    bool _sent = false;
    bool _done = false;
};

} // namespace

VersionedBundleCache::VersionedBundleCache(std::string root, Opener opener)
    : _state(std::make_shared<State>()), _root(std::move(root))
{
    // "/data/cache//" becomes "/data/cache", so joined paths get single slashes. A lone "/" is
    // kept, as an empty root would turn into something else.
    while (_root.size() > 1 && _root.back() == '/')
        _root.pop_back();
    _state->root = _root;
    _state->opener = opener ? std::move(opener) : [](const std::string& path, const std::string& label) {
        return engine::BundleAssetSource::Open(path, label);
    };
}

std::shared_ptr<VersionedBundleCache> VersionedBundleCache::InWritableFolder()
{
    return std::make_shared<VersionedBundleCache>(engine::Services::Folders()->PersistentDataPath() + "/" +
                                                  std::string(kFolderName));
}

VersionedBundleCache::~VersionedBundleCache() = default;

void VersionedBundleCache::Prepare()
{
    if (_state->prepared)
        return;
    // Set before the work, so a failure is logged once and not tried again by each later call.
    _state->prepared = true;
    const std::string downloads = _state->DownloadFolder();
    // Whatever is here was cut short by the end of an earlier run.
    std::error_code error;
    // A folder that doesn't exist is no error here. One that can't be emptied is only a warning,
    // as new downloads may still be stored.
    fs::remove_all(downloads, error);
    if (error)
        QeLogger::LogWarning("[BundleCache] the download folder " + downloads +
                             " cannot be emptied: " + error.message());
    engine::Result<void> made = engine::Files::CreateDirectories(downloads);
    if (made.IsError())
    {
        QeLogger::LogError("[BundleCache] the cache folder cannot be made: " + made.ErrorMessage());
        return;
    }
    _state->writable = true;
}

bool VersionedBundleCache::IsReady() const
{
    // Preparation finishes within this call, so there is never a wait, and the answer is true even
    // when the folders could not be made.
    const_cast<VersionedBundleCache*>(this)->Prepare();
    return true;
}

// Only asks whether the file exists. Its size is compared when a request opens it, so a request
// may still fetch a version reported as cached.
bool VersionedBundleCache::IsVersionCached(const std::string& url, const QeBundleHash& version) const
{
    const std::string path = CachedPath(url, version);
    return !path.empty() && engine::Files::IsFile(path);
}

bool VersionedBundleCache::MarkAsUsed(const std::string& url, const QeBundleHash& version)
{
    const std::string path = CachedPath(url, version);
    if (path.empty() || !engine::Files::IsFile(path))
        return false;
    std::error_code error;
    // The overload with an error code doesn't throw; a time that can't be set is answered with
    // false.
    fs::last_write_time(path, fs::file_time_type::clock::now(), error);
    return !error;
}

std::shared_ptr<IBundleRequest> VersionedBundleCache::CreateRequest(const std::string& url,
                                                                    const QeBundleHash& version, int64_t size)
{
    // Runs here too, so callers need not ask IsReady first. The download counter starts at zero in
    // each run, so leftovers must be gone before the first file name is given out.
    Prepare();
    return std::make_shared<CacheRequest>(_state, url, version, size, CachedPath(url, version));
}

// Only the last part of the address counts: two addresses ending in the same file name share a
// folder, and storing a version from one removes the versions stored from the other.
std::string VersionedBundleCache::CachedPath(const std::string& url, const QeBundleHash& version) const
{
    const std::string name = FileNameOf(url);
    if (!IsPlainName(name))
        return {};
    return _root + "/" + name + "/" + HashText(version);
}

std::string VersionedBundleCache::FileNameOf(std::string_view url)
{
    // The query is cut before the last slash is looked for, since it may hold slashes itself:
    // "a/b?x=c/d" gives "b", where the other order would give "d".
    const size_t end = url.find_first_of("?#");
    if (end != std::string_view::npos)
        url = url.substr(0, end);
    const size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

std::string VersionedBundleCache::HashText(const QeBundleHash& version)
{
    // Each byte gives two digits with leading zeros kept, so the bytes 0x0a 0xff become "0aff" and
    // all names have the same length.
    return engine::crypto::HexEncode(engine::crypto::ByteView(version.data(), version.size()),
                                     engine::crypto::HexCase::Lower);
}
