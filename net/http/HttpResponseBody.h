#pragma once

#include "engine/assets/Texture.h"
#include "engine/core/Result.h"
#include "engine/crypto/Digest.h"
#include "engine/json/JsonFwd.h"
#include "engine/json/Node.h"
#include "net/http/HttpResponseProgress.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Morwick::Http
{

// An answer's body passed one of its bounds. The attempt fails without a retry: the server
// would send the same body again.
class HttpBodyLimitError : public std::length_error
{
public:
    using std::length_error::length_error;
};

// Where one attempt's answer is collected: in memory, or in a temporary file that becomes the
// download target when complete, with an optional MD5 digest; and its decoded forms.
//
// Threads: the attempt's worker makes it, writes and completes it; the main thread reads it only
// once the request is Done, by which time the worker no longer touches it.
class HttpResponseBody
{
public:
    // Bodies larger than this are refused: they could not be decoded as one text anyway.
    static constexpr int64_t MaxLength = 2147483647;

    HttpResponseBody(std::shared_ptr<HttpResponseProgress> progress, bool computeHash);
    ~HttpResponseBody();
    HttpResponseBody(const HttpResponseBody&) = delete;
    HttpResponseBody& operator=(const HttpResponseBody&) = delete;

    // An in-memory sink with that initial capacity (none when negative), holding at most
    // maxMemoryBytes (a Write past it throws HttpBodyLimitError). Throws std::out_of_range
    // "Too large expectedContentLength : n" from 2^31 on.
    void DownloadToMemory(std::optional<std::string> contentType, int64_t expectedContentLength,
                          int64_t maxMemoryBytes = MaxLength);
    // A file sink: makes the temporary file's folder, and with createTempFile creates the
    // temporary file empty (replacing one of that name); without it the transport writes the
    // temporary file itself. Throws std::runtime_error naming the path when that fails.
    void DownloadToFile(std::string downloadTo, std::string tempFilePath,
                        std::optional<std::string> contentType, bool createTempFile);
    // Cancels what was there, then starts afresh on the sink (a new digest when hashing).
    void Create(std::optional<std::string> contentType);

    // Stores the bytes, feeds the digest and counts them into the progress. Nothing for a length
    // below 1 or without a sink. Throws when the sink fails, and HttpBodyLimitError when the body
    // would pass MaxLength or the memory bound; then nothing of the bytes is stored.
    void Write(const uint8_t* buffer, int64_t length);
    // Once only: finishes the digest (lower-case hex of what was received, when anything was),
    // or takes `md5` without one; a file body is closed and moved over its target (replacing
    // the target in one step, so a failed move leaves the old file). Throws when the temporary
    // file is missing ("Temp file not found!") or cannot be moved.
    void SetCompleted(const std::string& md5);
    // Closes the sink, drops the digest, deletes the temporary file and resets everything.
    // Failures go to the library logger's exception sink.
    void Cancel();
    // Once only: removes an unfinished temporary file. The in-memory bytes stay readable.
    void Dispose();

    [[nodiscard]] bool IsCompleted() const { return _completed; }
    [[nodiscard]] bool IsFileBody() const { return !_downloadToFile.empty(); }
    [[nodiscard]] const std::string& ResponseHash() const { return _responseHash; }
    [[nodiscard]] const std::optional<std::string>& ContentType() const { return _contentType; }
    [[nodiscard]] int64_t DownloadedLength() const { return _downloadedLength; }

    // The body as UTF-8 text (invalid sequences read as U+FFFD), cached. None while not
    // completed; empty for an empty body; a file body is read from its target.
    [[nodiscard]] engine::Result<std::optional<std::string>> ResponseText();
    // The body decoded as a PNG or JPEG picture named `name`, cached. Null while not completed or
    // for an empty body; an error when the bytes are no picture or cannot be read.
    [[nodiscard]] engine::Result<std::shared_ptr<const engine::Texture2D>>
    ResponseTexture(const std::string& name);
    // The received bytes: from the target file for a file body, else from memory. None while not
    // completed.
    [[nodiscard]] engine::Result<std::optional<std::vector<uint8_t>>> GetBytes();

    // The JSON value of the body, parsed anew on every call from the cached text. None while not
    // completed, for an empty body, or when the content type does not contain "application/json"
    // (exact case). Dates inside are read by the record codecs (text dates accept the
    // "5 March, 2024" form as well as ISO texts), the same on every call. An answer may carry
    // secrets, so an error quotes none of it: a body that is no JSON gives the byte offset where
    // parsing stopped and the body's length.
    // (A template of one form, defined in the unit, so that this header needs no definition of
    // the value.)
    template <typename V = engine::json::Value> [[nodiscard]] engine::Result<std::optional<V>> ResponseJsonValue();
    // The same as a parsed document to read from, without building the ordered tree.
    [[nodiscard]] engine::Result<std::optional<engine::json::Document>> ResponseJsonDocument();
    // The same, read into T (engine::json::Value for the plain value, which needs Json.h); a value
    // that does not fit T is an error naming where it sits and what kind of value was found, not the
    // value. Defined in net/http/HttpResponseJson.h, which brings the record reader to the few
    // units that read answers into records.
    template <typename T> [[nodiscard]] engine::Result<std::optional<T>> ResponseJson();

private:
    // The body's JSON text (without a byte-order mark), or none; see ResponseJsonValue.
    [[nodiscard]] engine::Result<std::optional<std::string_view>> JsonText();
    void CloseSink();
    void DeleteTempFile();

    bool _completed = false;
    bool _disposed = false;
    std::shared_ptr<HttpResponseProgress> _progress;
    bool _computeHash = false;
    std::optional<std::string> _contentType;
    std::string _tempFilePath;
    std::string _downloadToFile;
    bool _memorySink = false;
    int64_t _maxMemoryBytes = MaxLength;
    std::vector<uint8_t> _memory;
    std::FILE* _file = nullptr;
    std::unique_ptr<engine::crypto::Digest> _hash;
    int64_t _downloadedLength = 0;
    std::optional<std::string> _responseText;
    std::shared_ptr<const engine::Texture2D> _responseTexture;
    std::string _responseHash;
};

template <> engine::Result<std::optional<engine::json::Value>> HttpResponseBody::ResponseJsonValue();

} // namespace Morwick::Http
