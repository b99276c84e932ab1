/*
 * Downloads one address into a folder on a worker thread and reports from a routine. DownloadFile
 * sets up the Shared state and the component; Run starts the worker, raises the events frame by
 * frame, joins the thread and destroys the object. Work fetches the body through BodySink, either
 * into a temporary file that is then moved into place or into memory for Unzip. Worker and routine
 * meet only in Shared, through atomics and a mutex, so the events are raised from the routine and
 * not from the worker.
 */
#include "core/FileDownloader.h"

#include "core/QeLogger.h"
#include "core/TessFileHandler.h"
#include "engine/compress/InflateStream.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Files.h"
#include "engine/runtime/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace
{

constexpr const char* kNoFilename = "No filename";
constexpr const char* kUnsupportedMethod = "Not supported compression method.";

std::string Md5Hex(engine::crypto::Digest& digest)
{
    return engine::crypto::HexEncode(digest.Finish(), engine::crypto::HexCase::Lower);
}

// The part after the last "/", or empty when that is "." or "..".
std::string BareName(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return name == "." || name == ".." ? std::string() : name;
}

// The last part of the address's path, without query or fragment.
std::string FileNameOf(std::string_view url)
{
    const size_t end = url.find_first_of("?#");
    std::string_view path = url.substr(0, end);
    const size_t scheme = path.find("://");
    if (scheme != std::string_view::npos)
    {
        const size_t firstSlash = path.find('/', scheme + 3);
        path = firstSlash == std::string_view::npos ? std::string_view() : path.substr(firstSlash);
    }
    return BareName(path);
}

// Makes room for a new file: an existing one goes when overwriting is allowed.
std::string PrepareTarget(const std::filesystem::path& target, bool overwrite)
{
    // An empty result means the target is free; otherwise it is the error text.
    if (!engine::Files::Exists(target))
        return {};
    if (!overwrite)
        return "File already exists: " + target.filename().string();
    engine::Result<void> deleted = engine::Files::Delete(target);
    return deleted.IsError() ? deleted.ErrorMessage() : std::string();
}

uint32_t Read16(engine::crypto::ByteView bytes, size_t at)
{
    // Zip fields are little-endian: the bytes 34 12 read as 0x1234. Nothing is checked here, so
    // the caller must know that the bytes lie inside the buffer.
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8;
}

uint32_t Read32(engine::crypto::ByteView bytes, size_t at)
{
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

std::string WriteFile(const std::filesystem::path& target, engine::crypto::ByteView bytes)
{
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (file == nullptr)
        return "cannot create " + target.filename().string();
    size_t offset = 0;
    bool ok = true;
    while (ok && offset < bytes.size())
    {
        const size_t block = std::min(FileDownloader::kBufferSize, bytes.size() - offset);
        ok = std::fwrite(bytes.data() + offset, 1, block, file) == block;
        offset += block;
    }
    // fclose stands first so that the file is closed even after a failed write. Its result counts
    // too, because buffered bytes may reach the disk only then.
    ok = std::fclose(file) == 0 && ok;
    return ok ? std::string() : "cannot write " + target.filename().string();
}

} // namespace

// State held jointly by the component, its routine and the worker. The fields down to the exchange
// are set before the thread starts and only read afterwards; the counters are atomic, and the
// mutex guards error and files. The thread must be joined before the last reference goes, since
// destroying a joinable std::thread ends the program.
struct FileDownloader::Shared
{
    std::string url;
    std::string folder;
    DownloadType type = DownloadType::DOWNLOAD;
    bool overwrite = false;
    std::shared_ptr<engine::HttpExchange> exchange;
    std::thread thread;
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> total{-1};
    std::atomic<bool> done{false};

    std::mutex mutex;
    std::string error; // empty while nothing failed
    std::vector<WrittenFile> files;

    void Fail(std::string message)
    {
        std::lock_guard lock(mutex);
        // The first failure is kept. An empty message is replaced, because an empty error means
        // success to Run.
        if (error.empty())
            error = message.empty() ? std::string("failed") : std::move(message);
    }
    void Written(WrittenFile file)
    {
        std::lock_guard lock(mutex);
        files.push_back(std::move(file));
    }
};

namespace
{

// Receives the body on the worker: into a temporary file beside the target, or into memory for
// a zip.
class BodySink final : public engine::HttpExchangeHandler
{
public:
    BodySink(FileDownloader::Shared& shared, std::FILE* file) : _shared(shared), _file(file) {}

    void OnHeadersComplete(int statusCode, const engine::HttpHeaderFields& headers) override
    {
        status = statusCode;
        for (const engine::HttpHeaderField& field : headers)
        {
            // Header names are case-insensitive, so they are compared in lower case. Without a
            // readable length the total stays at -1 and no progress is reported.
            std::string name = field.name;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            int64_t length = -1;
            if (name == "content-length" &&
                std::from_chars(field.value.data(), field.value.data() + field.value.size(), length).ec ==
                    std::errc())
                _shared.total.store(length, std::memory_order_release);
        }
    }
    void OnBodyData(std::span<const std::uint8_t> chunk) override
    {
        // Bytes are counted for any status, but the body of an answer outside 200 to 299 is
        // dropped, so an error page does not end up in the file.
        _shared.received.fetch_add(static_cast<int64_t>(chunk.size()), std::memory_order_acq_rel);
        if (status < 200 || status > 299)
            return;
        if (_file != nullptr)
        {
            if (std::fwrite(chunk.data(), 1, chunk.size(), _file) != chunk.size())
                throw std::runtime_error("cannot write the file");
            // Hashing the chunks as they are written spares reading the finished file again.
            md5.Update(chunk);
        }
        else
        {
            if (static_cast<int64_t>(memory.size() + chunk.size()) > FileDownloader::kMaxZipBytes)
                throw std::length_error("the zip file is too large");
            memory.insert(memory.end(), chunk.begin(), chunk.end());
        }
    }

    int status = 0;
    std::vector<uint8_t> memory;
    engine::crypto::Digest md5{engine::crypto::DigestAlgorithm::Md5};

private:
    FileDownloader::Shared& _shared;
    std::FILE* _file;
};

void Work(const std::shared_ptr<FileDownloader::Shared>& shared)
{
    const std::filesystem::path folder(shared->folder);
    if (engine::Result<void> made = engine::Files::CreateDirectories(folder); made.IsError())
    {
        shared->Fail(made.ErrorMessage());
        return;
    }

    if (shared->type == DownloadType::UNZIP)
    {
        BodySink sink(*shared, nullptr);
        const engine::HttpExchangeResult result = shared->exchange->Perform(sink);
        if (!result.Ok())
            return shared->Fail(result.error->message);
        if (sink.status < 200 || sink.status > 299)
            return shared->Fail("HTTP status " + std::to_string(sink.status));
        std::vector<FileDownloader::WrittenFile> written;
        const std::string error =
            FileDownloader::Unzip(sink.memory, shared->folder, shared->overwrite, written);
        // Files written before an error are handed on as well, so their events come ahead of the
        // error event.
        for (FileDownloader::WrittenFile& file : written)
            shared->Written(std::move(file));
        if (!error.empty())
            shared->Fail(error);
        return;
    }

    const std::string name = FileNameOf(shared->url);
    if (name.empty())
        return shared->Fail(kNoFilename);
    const std::filesystem::path target = folder / name;
    if (std::string error = PrepareTarget(target, shared->overwrite); !error.empty())
        return shared->Fail(error);
    // The body goes to a temporary name in the same folder, so the target name appears only after
    // a complete transfer: "a.bin" is first "a.bin.download".
    const std::filesystem::path temporary = folder / (name + ".download");
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return shared->Fail("cannot create " + temporary.filename().string());
    BodySink sink(*shared, file);
    const engine::HttpExchangeResult result = shared->exchange->Perform(sink);
    // Closed before the move or the delete below, and checked because the last buffered bytes may
    // fail only here.
    const bool closed = std::fclose(file) == 0;
    std::string error;
    if (!result.Ok())
        error = result.error->message;
    else if (sink.status < 200 || sink.status > 299)
        error = "HTTP status " + std::to_string(sink.status);
    else if (!closed)
        error = "cannot write " + name;
    else if (engine::Result<void> moved = engine::Files::Move(temporary, target); moved.IsError())
        error = moved.ErrorMessage();
    if (!error.empty())
    {
        (void)engine::Files::Delete(temporary);
        return shared->Fail(error);
    }
    shared->Written({name, Md5Hex(sink.md5)});
}

} // namespace

DownloadType FileDownloader::TypeOf(std::string_view url)
{
    // The ending must be exactly "zip", in lower case and at the very end of the address;
    // everything else is a plain download.
    const size_t dot = url.find_last_of('.');
    return dot != std::string_view::npos && url.substr(dot + 1) == "zip" ? DownloadType::UNZIP
                                                                         : DownloadType::DOWNLOAD;
}

std::string FileDownloader::GetFileHash(const std::string& file)
{
    engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(file);
    // An unreadable file gives an empty string, which cannot equal a real hash of 32 digits.
    if (bytes.IsError())
        return {};
    return engine::crypto::HexEncode(engine::crypto::Md5(bytes.Value()), engine::crypto::HexCase::Lower);
}

std::string FileDownloader::GetStringHash(std::string_view text)
{
    return engine::crypto::Md5Hex(text);
}

std::string FileDownloader::Unzip(engine::crypto::ByteView zip, const std::string& folder, bool overwrite,
                                  std::vector<WrittenFile>& written)
{
    // The end record: the last signature within the comment's reach.
    constexpr size_t kEndSize = 22;
    if (zip.size() < kEndSize)
        return "not a zip file";
    size_t end = std::string::npos;
    // The end record has 22 fixed bytes and a comment of at most 65535. For 100000 bytes the
    // search therefore runs from 99978 down to 34443, both included; a file shorter than the reach
    // is searched down to 0.
    const size_t lowest = zip.size() > kEndSize + 65535 ? zip.size() - kEndSize - 65535 : 0;
    for (size_t at = zip.size() - kEndSize + 1; at-- > lowest;)
    {
        if (Read32(zip, at) == 0x06054b50)
        {
            end = at;
            break;
        }
    }
    if (end == std::string::npos)
        return "not a zip file";
    const uint32_t entries = Read16(zip, end + 10);
    size_t at = Read32(zip, end + 16);

    for (uint32_t index = 0; index < entries; ++index)
    {
        // The offset comes from the file, so the 46 fixed bytes must fit before any field is read;
        // the name is checked separately once its length is known.
        if (at + 46 > zip.size() || Read32(zip, at) != 0x02014b50)
            return "damaged zip directory";
        const uint32_t method = Read16(zip, at + 10);
        const uint32_t compressedSize = Read32(zip, at + 20);
        const uint32_t size = Read32(zip, at + 24);
        const uint32_t nameLength = Read16(zip, at + 28);
        const uint32_t extraLength = Read16(zip, at + 30);
        const uint32_t commentLength = Read16(zip, at + 32);
        const uint32_t local = Read32(zip, at + 42);
        if (at + 46 + nameLength > zip.size())
            return "damaged zip directory";
        const std::string entryName(reinterpret_cast<const char*>(zip.data() + at + 46), nameLength);
        // Moved on before the entry is judged, so that a skipped one still leads to the next. With
        // a 9-letter name and no extra or comment the step is 55.
        at += 46 + nameLength + extraLength + commentLength;

        // Folders inside the zip are flattened: "img/a.png" is written as "a.png", and "../a.png"
        // too. Two entries with the same last part meet at one target, where the second replaces
        // the first or, without overwrite, ends the run with an error.
        const std::string name = BareName(entryName);
        if (name.empty() || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
            continue; // a folder entry, or nothing that names a file
        if (method != 0 && method != 8)
            return kUnsupportedMethod;
        if (static_cast<uint64_t>(local) + 30 > zip.size() || Read32(zip, local) != 0x04034b50)
            return "damaged zip entry " + name;
        // The local header has its own name and extra lengths, and the extra part may differ from
        // the directory's, so the data's start is computed from here: header at 0, name of 5, no
        // extra gives 35.
        const size_t data = local + 30 + Read16(zip, local + 26) + Read16(zip, local + 28);
        if (static_cast<uint64_t>(data) + compressedSize > zip.size())
            return "damaged zip entry " + name;
        const engine::crypto::ByteView packed = zip.subspan(data, compressedSize);

        std::vector<uint8_t> bytes;
        if (method == 0)
            bytes.assign(packed.begin(), packed.end());
        else
        {
            engine::InflateStream inflate(engine::InflateFormat::Raw, std::max<uint64_t>(size, 1),
                                          kBufferSize);
            const auto sink = [&bytes](std::span<const std::uint8_t> piece)
            { bytes.insert(bytes.end(), piece.begin(), piece.end()); };
            engine::InflateResult result = inflate.Write(packed, sink);
            if (!result.IsError())
                result = inflate.Finish();
            if (result.IsError())
                return "damaged zip entry " + name + ": " + result.message;
        }
        // Holds for stored and deflated entries alike: the result must have the size the directory
        // gives, or nothing is written for this entry.
        if (bytes.size() != size)
            return "damaged zip entry " + name;

        const std::filesystem::path target = std::filesystem::path(folder) / name;
        if (std::string error = PrepareTarget(target, overwrite); !error.empty())
            return error;
        if (std::string error = WriteFile(target, bytes); !error.empty())
            return error;
        written.push_back(
            {name, engine::crypto::HexEncode(engine::crypto::Md5(bytes), engine::crypto::HexCase::Lower)});
    }
    return {};
}

FileDownloader* FileDownloader::DownloadFile(const std::string& url, const std::string& path,
                                             DownloadType /*downloadType*/, bool overwrite)
{
    auto shared = std::make_shared<Shared>();
    shared->url = url;
    shared->folder = TessFileHandler::GetWritablePath() + "/" + path;
    shared->type = TypeOf(url);
    shared->overwrite = overwrite;
    engine::HttpTransportRequest request;
    request.url = url;
    request.timeoutMs = kTimeoutMs;
    shared->exchange = std::make_shared<engine::HttpExchange>(std::move(request));

    engine::SceneObject* object = engine::SceneObject::Create(std::string(kObjectName));
    FileDownloader* downloader = object->AddComponent<FileDownloader>();
    // Set before the routine is started, so OnDestroy can find the worker from the moment there is
    // one.
    downloader->_shared = shared;
    downloader->StartRoutine(Run(engine::Ref<FileDownloader>(downloader), shared));
    return downloader;
}

engine::Routine FileDownloader::Run(engine::Ref<FileDownloader> self, std::shared_ptr<Shared> shared)
{
    OnDownloadStart.Raise(shared->url);
    shared->thread = std::thread(
        [shared]
        {
            Work(shared);
            // Stored last, with release order, so once Run sees it everything Work did is visible.
            shared->done.store(true, std::memory_order_release);
        });

    int reported = 0;
    const auto report = [&]
    {
        std::vector<WrittenFile> files;
        {
            std::lock_guard lock(shared->mutex);
            // The list is taken out under the lock and the events are raised without it, so a
            // handler does not hold up the worker or run while the mutex is held.
            files.swap(shared->files);
        }
        for (const WrittenFile& file : files)
            OnDownloadFile.Raise(shared->url, file.name, file.md5);
        const int64_t total = shared->total.load(std::memory_order_acquire);
        const int64_t received = shared->received.load(std::memory_order_acquire);
        const float progress =
            total > 0 ? std::clamp(static_cast<float>(received) / static_cast<float>(total), 0.0f, 1.0f)
                      : 0.0f;
        // Whole percents limit the events: 50 of 200 bytes give 0.25 and 25, and more bytes raise
        // nothing until 26 is reached. As the last value starts at 0, a progress of 0 is not
        // raised at first.
        const int percent = static_cast<int>(std::floor(progress * 100.0f));
        if (percent != reported)
        {
            reported = percent;
            OnDownloadProgressChanged.Raise(shared->url, progress);
        }
    };
    while (!shared->done.load(std::memory_order_acquire))
    {
        report();
        co_await engine::NextFrame{};
    }
    shared->thread.join();
    // Picks up what the worker added between the last report and its end, so the file events
    // precede the completion or error event.
    report();

    std::string error;
    {
        std::lock_guard lock(shared->mutex);
        error = shared->error;
    }
    if (!error.empty())
    {
        QeLogger::LogError("[FileDownloader] {0}: {1}", shared->url, error);
        OnDownloadError.Raise(RequestState{shared->url, error});
    }
    else
        OnDownloadComplete.Raise(shared->url);
    // The thread is already joined here, so OnDestroy finds nothing left to stop.
    if (FileDownloader* downloader = self.Get())
        engine::Destroy(downloader->Owner());
}

void FileDownloader::OnDestroy()
{
    // The routine stops with the component: let the worker go before the shared state is left.
    if (_shared && _shared->thread.joinable())
    {
        // Aborting comes first, as the join would otherwise wait for the whole transfer. Work
        // after the transfer, such as unpacking, is not cut short by it, and the join waits for
        // that.
        _shared->exchange->Abort();
        _shared->thread.join();
    }
}
