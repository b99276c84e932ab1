#include "core/TessFileHandler.h"

#include "core/LocalStoreKeys.h"
#include "core/QeLogger.h"
#include "engine/crypto/Cipher.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/text/Format.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/Utf.h"
#include "engine/threading/WorkerPool.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace
{

// The base value is the 99th SHA-1 of the chain, as every existing file was written with.
constexpr uint32_t kDerivationRounds = 100;

void LogError(std::string_view format, std::string_view message)
{
    QeLogger::LogError(engine::FormatOrEmpty(format, message));
}

std::string WithByteOrderMark(std::string_view text)
{
    std::string bytes;
    bytes.reserve(engine::kUtf8ByteOrderMark.size() + text.size());
    bytes.append(engine::kUtf8ByteOrderMark);
    if (engine::IsValidUtf8(text))
    {
        bytes.append(text);
    }
    else
    {
        bytes.append(engine::SanitizeUtf8(text));
    }
    return bytes;
}

engine::Result<engine::crypto::KeyAndIv> CurrentKeys()
{
    return TessFileHandler::DeriveKeyAndIv(LocalStoreKeys::Current().fileKey);
}

engine::Result<void> WriteEncrypted(const std::string& filename, std::string_view data,
                                    const engine::crypto::KeyAndIv& keys)
{
    engine::Result<engine::crypto::Bytes> cipher = TessFileHandler::EncryptText(data, keys);
    if (cipher.IsError())
    {
        return cipher.GetError().WithContext("cannot encipher '" + filename + "'");
    }
    return engine::Files::WriteAtomically(filename, engine::crypto::ToText(cipher.Value()));
}

engine::Result<std::string> ReadEncrypted(const std::string& filename, const engine::crypto::KeyAndIv& keys)
{
    engine::Result<std::string> bytes = engine::Files::Read(filename);
    if (bytes.IsError())
    {
        return bytes.GetError();
    }
    engine::Result<std::string> text =
        TessFileHandler::DecryptText(engine::crypto::AsBytes(bytes.Value()), keys);
    if (text.IsError())
    {
        return text.GetError().WithContext("cannot decipher '" + filename + "'");
    }
    return text;
}

} // namespace

std::string TessFileHandler::GetWritablePath()
{
    const auto folders = engine::Services::Folders();
    const std::optional<std::string>& platformFiles = folders->PlatformFilesPath();
    if (platformFiles)
    {
        std::error_code error;
        std::filesystem::path canonical = std::filesystem::canonical(*platformFiles, error);
        if (!error)
        {
            return canonical.string();
        }
        QeLogger::LogError("[TessFileHandler.GetWritablePath] cannot resolve '" + *platformFiles +
                           "': " + error.message());
        return folders->PersistentDataPath();
    }
    // A platform without an app files folder (the desktop) stays so for the run: say it once.
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
    {
        QeLogger::LogError("[TessFileHandler.GetWritablePath] this platform has no app "
                           "files folder; using the persistent data folder");
    }
    return folders->PersistentDataPath();
}

engine::Result<void> TessFileHandler::WriteFile(const std::string& filename, std::string_view data)
{
    return engine::Files::WriteAtomically(filename, WithByteOrderMark(data));
}

engine::Result<std::string> TessFileHandler::ReadFile(const std::string& filename)
{
    engine::Result<std::string> bytes = engine::Files::Read(filename);
    if (bytes.IsError())
    {
        return bytes.GetError();
    }
    return engine::DecodeWithByteOrderMark(engine::crypto::AsBytes(bytes.Value()));
}

engine::Result<void> TessFileHandler::LogFile(const std::string& filename, std::string_view data)
{
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(filename, error);
    const bool isNewOrEmpty = error || size == 0;
    if (error && std::filesystem::exists(filename))
    {
        return engine::Error("cannot append to '" + filename + "': " + error.message());
    }
    return engine::Files::Append(filename,
                                 isNewOrEmpty ? WithByteOrderMark(data) : engine::SanitizeUtf8(data));
}

std::optional<engine::crypto::Bytes> TessFileHandler::ReadFileBytes(const std::string& filename)
{
    engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(filename);
    if (bytes.IsError())
    {
        LogError("[TessFileHandler.ReadFileBytes] error = {0}", bytes.ErrorMessage());
        return std::nullopt;
    }
    return bytes.ReleaseValue();
}

bool TessFileHandler::WriteFile(const std::string& filename, engine::crypto::ByteView data)
{
    engine::Result<void> written = engine::Files::WriteAtomically(filename, engine::crypto::ToText(data));
    if (written.IsError())
    {
        LogError("[TessFileHandler.WriteFile] error = {0}", written.ErrorMessage());
        return false;
    }
    return true;
}

void TessFileHandler::ReadFile(const std::string& filename,
                               const std::function<void(std::optional<engine::crypto::Bytes>)>& callback)
{
    engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(filename);
    if (bytes.IsError())
    {
        LogError("[TessFileHandler.ReadFile] error = {0}", bytes.ErrorMessage());
    }
    if (!callback)
    {
        return;
    }
    if (bytes.IsError() || bytes.Value().empty())
    {
        callback(std::nullopt);
        return;
    }
    callback(bytes.ReleaseValue());
}

engine::Result<void>
TessFileHandler::ReadFileLineByLine(const std::string& filename,
                                    const std::function<void(const std::string&)>& callback)
{
    engine::Result<std::string> text = ReadFile(filename);
    if (text.IsError())
    {
        return text.GetError();
    }
    const std::string& content = text.Value();
    size_t start = 0;
    while (start < content.size())
    {
        const size_t end = content.find_first_of("\r\n", start);
        const std::string line =
            content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (callback)
        {
            callback(line);
        }
        if (end == std::string::npos)
        {
            break;
        }
        start = end + (content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n' ? 2 : 1);
    }
    return {};
}

engine::Result<void> TessFileHandler::WriteEncryptFile(const std::string& filename, std::string_view data)
{
    engine::Result<engine::crypto::KeyAndIv> keys = CurrentKeys();
    if (keys.IsError())
    {
        return keys.GetError();
    }
    return WriteEncrypted(filename, data, keys.Value());
}

engine::Result<std::string> TessFileHandler::ReadEncryptFile(const std::string& filename)
{
    engine::Result<engine::crypto::KeyAndIv> keys = CurrentKeys();
    if (keys.IsError())
    {
        return keys.GetError();
    }
    return ReadEncrypted(filename, keys.Value());
}

std::shared_ptr<engine::Task<void>> TessFileHandler::WriteEncryptFileAsync(const std::string& filename,
                                                                           std::string data)
{
    // The key is derived here, on the caller's thread; the worker gets its own copies of everything.
    engine::Result<engine::crypto::KeyAndIv> keys = CurrentKeys();
    return engine::WorkerPool::Shared().Run(
        [filename, data = std::move(data), keys = std::move(keys)]
        {
            if (keys.IsError())
            {
                throw std::runtime_error(keys.ErrorMessage());
            }
            engine::Result<void> written = WriteEncrypted(filename, data, keys.Value());
            if (written.IsError())
            {
                throw std::runtime_error(written.ErrorMessage());
            }
        });
}

std::shared_ptr<engine::Task<std::string>> TessFileHandler::ReadEncryptFileAsync(const std::string& filename)
{
    engine::Result<engine::crypto::KeyAndIv> keys = CurrentKeys();
    return engine::WorkerPool::Shared().Run(
        [filename, keys = std::move(keys)]
        {
            if (keys.IsError())
            {
                throw std::runtime_error(keys.ErrorMessage());
            }
            engine::Result<std::string> text = ReadEncrypted(filename, keys.Value());
            if (text.IsError())
            {
                throw std::runtime_error(text.ErrorMessage());
            }
            return text.ReleaseValue();
        });
}

engine::Result<engine::crypto::KeyAndIv> TessFileHandler::DeriveKeyAndIv(std::string_view keyString)
{
    const std::string salt = std::to_string(engine::Utf16Length(keyString));
    return engine::crypto::DeriveSha1ChainKeyAndIv(engine::crypto::AsBytes(keyString),
                                                   engine::crypto::AsBytes(salt), kDerivationRounds);
}

engine::Result<engine::crypto::Bytes> TessFileHandler::EncryptText(std::string_view text,
                                                                   const engine::crypto::KeyAndIv& keys)
{
    return engine::crypto::Aes256CbcEncrypt(keys.key, keys.iv,
                                            engine::crypto::AsBytes(WithByteOrderMark(text)));
}

engine::Result<std::string> TessFileHandler::DecryptText(engine::crypto::ByteView cipher,
                                                         const engine::crypto::KeyAndIv& keys)
{
    engine::Result<engine::crypto::Bytes> plain = engine::crypto::Aes256CbcDecrypt(keys.key, keys.iv, cipher);
    if (plain.IsError())
    {
        return plain.GetError();
    }
    return engine::DecodeWithByteOrderMark(plain.Value());
}
