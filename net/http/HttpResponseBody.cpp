/*
 * Collects one answer's body in memory or in a temporary file, then hands it out as bytes, text,
 * JSON or a texture. The order is one of the two download calls, then Write for each chunk, then
 * SetCompleted; until that succeeds the accessors return none or null. The sink flag, the open
 * file, the length counter and the completed flag are shared by all steps. Cancel empties the body
 * for another download, while Dispose only releases the file and the digest.
 */
#include "net/http/HttpResponseBody.h"

#include "core/QeLogger.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/platform/Files.h"
#include "engine/text/Utf.h"
#include "net/log/Logger.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Morwick::Http
{

namespace
{

std::string TooLarge(int64_t length)
{
    return "Too large content : length=" + std::to_string(length);
}

// A view without a copy, valid only while the vector is neither changed nor destroyed.
std::string_view AsText(const std::vector<uint8_t>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

HttpResponseBody::HttpResponseBody(std::shared_ptr<HttpResponseProgress> progress, bool computeHash)
    : _progress(std::move(progress)), _computeHash(computeHash)
{
}

HttpResponseBody::~HttpResponseBody()
{
    Dispose();
}

void HttpResponseBody::DownloadToMemory(std::optional<std::string> contentType, int64_t expectedContentLength,
                                        int64_t maxMemoryBytes)
{
    // Tested ahead of Create, so a refused length leaves the present state untouched.
    if (expectedContentLength > MaxLength)
        throw std::out_of_range("Too large expectedContentLength : " + std::to_string(expectedContentLength));
    // Must come before the fields below, since it runs Cancel, which clears the sink flag and the
    // limit.
    Create(std::move(contentType));
    _memorySink = true;
    _maxMemoryBytes = std::clamp<int64_t>(maxMemoryBytes, 0, MaxLength);
    // The declared length is only a hint and is capped by the limit: 5000 declared with a limit of
    // 1000 reserves 1000 bytes. Zero or a negative length reserves nothing.
    if (expectedContentLength > 0)
        _memory.reserve(static_cast<size_t>(std::min(expectedContentLength, _maxMemoryBytes)));
}

void HttpResponseBody::DownloadToFile(std::string downloadTo, std::string tempFilePath,
                                      std::optional<std::string> contentType, bool createTempFile)
{
    // A bare file name has an empty parent and needs no folder.
    const std::filesystem::path folder = std::filesystem::path(tempFilePath).parent_path();
    if (!folder.empty() && !engine::Files::IsDirectory(folder))
    {
        engine::Result<void> made = engine::Files::CreateDirectories(folder);
        if (made.IsError())
            throw std::runtime_error(made.ErrorMessage());
    }
    // Runs before the new file is opened, because Cancel deletes an unfinished earlier temporary
    // file, which may have the same path.
    Create(std::move(contentType));
    // Without this flag no sink is open: Write ignores its data, and SetCompleted expects a file
    // already lying at the temporary path.
    if (createTempFile)
    {
        _file = std::fopen(tempFilePath.c_str(), "wb");
        if (!_file)
            throw std::runtime_error("cannot create the temporary file " + tempFilePath + ": " +
                                     std::error_code(errno, std::generic_category()).message());
    }
    // Stored only after the file could be opened, so after a failed open the later cleanup has no
    // path to delete.
    _tempFilePath = std::move(tempFilePath);
    _downloadToFile = std::move(downloadTo);
}

void HttpResponseBody::Create(std::optional<std::string> contentType)
{
    Cancel();
    _contentType = std::move(contentType);
    // Cancel has dropped the former digest, so each download hashes from its own first byte.
    if (_computeHash)
        _hash = std::make_unique<engine::crypto::Digest>(engine::crypto::DigestAlgorithm::Md5);
}

void HttpResponseBody::Write(const uint8_t* buffer, int64_t length)
{
    if (length < 1 || (!_memorySink && !_file))
        return;
    // Both limits are tested before anything is stored, so a refused chunk leaves the body and the
    // counter as they were.
    if (_downloadedLength + length > MaxLength)
        throw HttpBodyLimitError(TooLarge(_downloadedLength + length));
    // With a limit of 100 and 90 bytes held, 10 more fit and 11 throw. A file body is bounded by
    // MaxLength alone.
    if (_memorySink && _downloadedLength + length > _maxMemoryBytes)
        throw HttpBodyLimitError("the body passes the limit of " + std::to_string(_maxMemoryBytes) +
                                 " bytes held in memory");
    if (_memorySink)
        _memory.insert(_memory.end(), buffer, buffer + length);
    else if (std::fwrite(buffer, 1, static_cast<size_t>(length), _file) != static_cast<size_t>(length))
        throw std::runtime_error("cannot write the temporary file " + _tempFilePath);
    // Counter, digest and progress advance only once the bytes are stored, so a failed write is
    // not counted.
    _downloadedLength += length;
    if (_hash)
        _hash->Update(engine::crypto::ByteView(buffer, static_cast<size_t>(length)));
    if (_progress)
        _progress->OnWrite(length);
}

void HttpResponseBody::SetCompleted(const std::string& md5)
{
    if (_completed)
        return;
    // When the body hashes itself, the md5 argument is not used, and an empty body gets no hash.
    if (_hash)
    {
        if (_downloadedLength > 0)
            _responseHash = engine::crypto::HexEncode(_hash->Finish(), engine::crypto::HexCase::Lower);
        _hash.reset();
    }
    else
    {
        _responseHash = md5;
    }

    if (IsFileBody())
    {
        if (_file)
        {
            // Buffered bytes may fail to reach the disk only at this point, so the result is kept,
            // the file closed and then the error thrown. Closing also has to precede the move, as
            // some platforms refuse to rename an open file.
            const bool flushed = std::fflush(_file) == 0;
            std::fclose(_file);
            _file = nullptr;
            if (!flushed)
                throw std::runtime_error("cannot write the temporary file " + _tempFilePath);
        }
        else if (!engine::Files::Exists(_tempFilePath))
        {
            throw std::runtime_error("Temp file not found!");
        }
        QeLogger::Log("[HttpResponseBody] FileMove");
        // One rename replaces the target, so a failure here keeps the previous file intact.
        engine::Result<void> moved = engine::Files::Move(_tempFilePath, _downloadToFile);
        if (moved.IsError())
            throw std::runtime_error(moved.ErrorMessage());
    }
    // Set last: if a step above throws, the accessors still return none and the cleanup still
    // deletes the temporary file.
    _completed = true;
}

void HttpResponseBody::CloseSink()
{
    if (_file)
    {
        // The result is ignored here, since SetCompleted closes a finished file itself. Clearing
        // the pointer lets this be called again.
        std::fclose(_file);
        _file = nullptr;
    }
}

void HttpResponseBody::DeleteTempFile()
{
    if (_tempFilePath.empty() || !engine::Files::Exists(_tempFilePath))
        return;
    engine::Result<void> deleted = engine::Files::Delete(_tempFilePath);
    // Logged rather than thrown, because this also runs from the destructor.
    if (deleted.IsError())
        Log::Logger::Exception(std::runtime_error(deleted.ErrorMessage()));
}

void HttpResponseBody::Cancel()
{
    // An exception is caught here so that the fields below are reset in either case.
    try
    {
        CloseSink();
        _hash.reset();
        if (!_completed)
            DeleteTempFile();
    }
    catch (const std::exception& e)
    {
        Log::Logger::Exception(e);
    }
    _contentType.reset();
    _tempFilePath.clear();
    _downloadToFile.clear();
    _memorySink = false;
    _maxMemoryBytes = MaxLength;
    _memory.clear();
    _downloadedLength = 0;
}

void HttpResponseBody::Dispose()
{
    if (_disposed)
        return;
    // Set before the work, so the destructor does nothing more after an explicit call. Memory,
    // cached text and target path stay, which keeps a completed body readable.
    _disposed = true;
    try
    {
        CloseSink();
        if (!_completed)
            DeleteTempFile();
    }
    catch (const std::exception& e)
    {
        Log::Logger::Exception(e);
    }
    _hash.reset();
}

engine::Result<std::optional<std::vector<uint8_t>>> HttpResponseBody::GetBytes()
{
    // None means not completed; a completed empty body gives a vector of size zero.
    if (!_completed)
        return std::optional<std::vector<uint8_t>>();
    if (!IsFileBody())
        return std::optional<std::vector<uint8_t>>(_memory);
    engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(_downloadToFile);
    if (bytes.IsError())
        return bytes.GetError();
    std::vector<uint8_t> out = bytes.ReleaseValue();
    // A file longer than the counted length is cut to it: 120 bytes on disk with 100 counted give
    // 100.
    if (static_cast<int64_t>(out.size()) > _downloadedLength)
        out.resize(static_cast<size_t>(_downloadedLength));
    return std::optional<std::vector<uint8_t>>(std::move(out));
}

engine::Result<std::optional<std::string>> HttpResponseBody::ResponseText()
{
    // Filled only on success, so a failed read is tried again by the next call.
    if (_responseText)
        return _responseText;
    if (!_completed)
        return std::optional<std::string>();
    if (_downloadedLength > MaxLength)
        return engine::Error(TooLarge(_downloadedLength));
    if (_downloadedLength == 0)
    {
        _responseText = std::string();
        return _responseText;
    }
    if (IsFileBody())
    {
        engine::Result<std::string> read = engine::Files::Read(_downloadToFile);
        if (read.IsError())
            return read.GetError();
        _responseText = engine::SanitizeUtf8(read.Value());
    }
    else
    {
        _responseText = engine::SanitizeUtf8(AsText(_memory));
    }
    return _responseText;
}

engine::Result<std::optional<std::string_view>> HttpResponseBody::JsonText()
{
    // An empty body counts as having no JSON, not as a parse error.
    if (!_completed || _downloadedLength == 0)
        return std::optional<std::string_view>();
    if (_downloadedLength > MaxLength)
        return engine::Error(TooLarge(_downloadedLength));
    // A substring search, so "application/json; charset=utf-8" passes too; it is case-sensitive.
    if (!_contentType || _contentType->find("application/json") == std::string::npos)
        return std::optional<std::string_view>();
    // One path for every call: the cached text, whichever accessor ran first.
    engine::Result<std::optional<std::string>> text = ResponseText();
    if (text.IsError())
        return text.GetError();
    // The view points into the cached member, not into the local copy in text, which ends with
    // this call.
    std::string_view json = *_responseText;
    // A leading UTF-8 byte order mark is not part of the JSON; it is skipped in the view only and
    // stays in the cached text.
    if (json.starts_with("\xEF\xBB\xBF"))
        json.remove_prefix(3);
    return std::optional<std::string_view>(json);
}

template <> engine::Result<std::optional<engine::json::Value>> HttpResponseBody::ResponseJsonValue()
{
    engine::Result<std::optional<std::string_view>> json = JsonText();
    if (json.IsError())
        return json.GetError();
    // None is passed on for a body that is unfinished, empty or of another content type; an error
    // means that reading or parsing failed. The parsed value is not cached, so each call parses
    // again.
    if (!json.Value())
        return std::optional<engine::json::Value>();
    engine::Result<engine::json::Value> parsed =
        engine::json::Parse(*json.Value(), engine::json::ErrorDetail::PositionOnly);
    if (parsed.IsError())
        return parsed.GetError();
    return std::optional<engine::json::Value>(parsed.ReleaseValue());
}

engine::Result<std::optional<engine::json::Document>> HttpResponseBody::ResponseJsonDocument()
{
    engine::Result<std::optional<std::string_view>> json = JsonText();
    if (json.IsError())
        return json.GetError();
    if (!json.Value())
        return std::optional<engine::json::Document>();
    engine::Result<engine::json::Document> parsed =
        engine::json::Document::Parse(*json.Value(), engine::json::ErrorDetail::PositionOnly);
    if (parsed.IsError())
        return parsed.GetError();
    return std::optional<engine::json::Document>(parsed.ReleaseValue());
}

engine::Result<std::shared_ptr<const engine::Texture2D>>
HttpResponseBody::ResponseTexture(const std::string& name)
{
    using TexturePtr = std::shared_ptr<const engine::Texture2D>;
    // The name matters only for the call that decodes; later calls get the same texture whatever
    // name they pass.
    if (_responseTexture)
        return _responseTexture;
    if (!_completed || _downloadedLength == 0)
        return TexturePtr();
    if (_downloadedLength > MaxLength)
        return engine::Error(TooLarge(_downloadedLength));
    engine::Result<std::optional<std::vector<uint8_t>>> bytes = GetBytes();
    if (bytes.IsError())
        return bytes.GetError();
    // The optional holds a value here, because GetBytes returns none only for an unfinished body,
    // which was ruled out above.
    engine::Result<engine::Texture2D> decoded = engine::ImageDecoder::Decode(*bytes.Value(), name);
    if (decoded.IsError())
        return decoded.GetError();
    _responseTexture = std::make_shared<const engine::Texture2D>(decoded.ReleaseValue());
    return _responseTexture;
}

} // namespace Morwick::Http
