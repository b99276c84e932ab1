#pragma once

#include "engine/crypto/Bytes.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

VH_ENUM(DownloadType, int32_t, DOWNLOAD = 0, UNZIP = 1)

// A static event: listeners in the order added; a raise calls a snapshot.
template <typename... Args> class FileDownloaderEvent
{
public:
    using Handler = std::function<void(Args...)>;
    [[nodiscard]] engine::Subscription Add(Handler handler)
    {
        const uint64_t id = ++_nextId;
        _handlers->push_back({id, std::move(handler)});
        std::weak_ptr<std::vector<Entry>> list = _handlers;
        return engine::Subscription(
            [list, id]
            {
                if (auto handlers = list.lock())
                    std::erase_if(*handlers, [id](const Entry& entry) { return entry.id == id; });
            });
    }
    void Raise(Args... args) const
    {
        const std::vector<Entry> snapshot = *_handlers;
        for (const Entry& entry : snapshot)
            entry.handler(args...);
    }

private:
    struct Entry
    {
        uint64_t id = 0;
        Handler handler;
    };
    std::shared_ptr<std::vector<Entry>> _handlers = std::make_shared<std::vector<Entry>>();
    uint64_t _nextId = 0;
};

// Downloads one file into a folder of the writable folder, or a zip file whose file entries it
// unpacks there, on a worker thread, reporting through static events. Nothing in the client calls
// it yet.
//
// Every event is raised on the main thread, from the download's routine (the worker only
// collects): OnDownloadStart, then OnDownloadProgressChanged whenever the whole percentage
// changes, OnDownloadFile for each file written (with the MD5 of its bytes), and at last exactly
// one of OnDownloadError or OnDownloadComplete. Files are written under their bare names only
// (the part after the last "/"), so an entry's folder part can never place a file elsewhere.
class FileDownloader : public engine::Component
{
public:
    static constexpr std::string_view kObjectName = "_bFileDownloader";
    static constexpr size_t kBufferSize = 10240;
    // The silence limit of the exchange, in milliseconds.
    static constexpr int32_t kTimeoutMs = 10000;
    // A zip is unpacked from memory: larger bodies fail.
    static constexpr int64_t kMaxZipBytes = 256ll * 1024 * 1024;

    // Why a download failed.
    struct RequestState
    {
        std::string url;
        std::string error;
    };

    static inline FileDownloaderEvent<const std::string&> OnDownloadStart;
    static inline FileDownloaderEvent<const std::string&, float> OnDownloadProgressChanged;
    static inline FileDownloaderEvent<const RequestState&> OnDownloadError;
    static inline FileDownloaderEvent<const std::string&> OnDownloadComplete;
    // (url, file name, MD5 of the written bytes as 32 lower-case hexadecimal digits)
    static inline FileDownloaderEvent<const std::string&, const std::string&, const std::string&>
        OnDownloadFile;

    // Starts a download into the writable folder joined with `path`, on a new object named
    // "_bFileDownloader" that destroys itself when done. `downloadType` is not read: an address
    // whose text after its last "." is exactly "zip" is unpacked, any other is stored. An existing
    // file is replaced when `overwrite` is set; otherwise the download fails.
    static FileDownloader* DownloadFile(const std::string& url, const std::string& path,
                                        DownloadType downloadType, bool overwrite);
    // The type an address gets.
    [[nodiscard]] static DownloadType TypeOf(std::string_view url);

    // MD5 as 32 lower-case hexadecimal digits of a file's bytes (empty when it cannot be read) and
    // of a text's UTF-8 bytes.
    [[nodiscard]] static std::string GetFileHash(const std::string& file);
    [[nodiscard]] static std::string GetStringHash(std::string_view text);

    // The file entries of a zip held in memory, unpacked into `folder` under their bare names
    // (folder entries and entries whose bare name is empty, "." or ".." are skipped); each written
    // file is reported with its name and MD5. Stored and deflated entries only: another method
    // fails with "Not supported compression method.". An error names the first fault.
    struct WrittenFile
    {
        std::string name;
        std::string md5;
    };
    [[nodiscard]] static std::string Unzip(engine::crypto::ByteView zip, const std::string& folder,
                                           bool overwrite, std::vector<WrittenFile>& written);

    struct Shared;

protected:
    void OnDestroy() override;

private:
    static engine::Routine Run(engine::Ref<FileDownloader> self, std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> _shared;
};
