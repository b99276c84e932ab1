/*
 * Reads and writes whole files as marked text, raw bytes or AES-256-CBC text. An encrypted write
 * takes the cached keys, repairs broken UTF-8 and builds the full cipher text in memory before it
 * replaces the file. An encrypted read first tries a single pass into the buffer it returns, and
 * starts over through the general decoder when the file has another shape. The asynchronous
 * versions run the same two helpers on a worker. Between calls, just the derived keys with their
 * lock and a log-once flag are kept.
 */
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

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <system_error>

namespace
{

// The base value is the 99th SHA-1 of the chain, as every existing file was written with.
constexpr uint32_t kDerivationRounds = 100;

// Fills {0} of the format with the message. The byte operations below report through it, since
// their return types carry no error text.
void LogError(std::string_view format, std::string_view message)
{
    QeLogger::LogError(engine::FormatOrEmpty(format, message));
}

std::string WithByteOrderMark(std::string_view text)
{
    std::string bytes;
    // Exact for valid text: "abc" takes 3 + 3 = 6 bytes. Repaired text may have another length,
    // and the string then grows if it must.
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

// The derivation runs a thousand digest rounds, a tenth of what reading a large table costs, and
// its answer changes only with the key setting: it is kept for the key string it was made from.
engine::Result<engine::crypto::KeyAndIv> CurrentKeys()
{
    // The synchronous and asynchronous entry points share these three. The lock is held through
    // the check, the derivation and the copy handed back, so two callers arriving together with
    // the same key string derive once.
    static std::mutex lock;
    static std::string derivedFor;
    static std::optional<engine::crypto::KeyAndIv> derived;
    const std::string& keyString = LocalStoreKeys::Current().fileKey;
    std::lock_guard guard(lock);
    // One pair is kept, so switching to another key string and back derives both times.
    if (!derived || derivedFor != keyString)
    {
        engine::Result<engine::crypto::KeyAndIv> keys = TessFileHandler::DeriveKeyAndIv(keyString);
        if (!keys)
        {
            // Nothing is stored on failure: the next call tries again, and an older pair stays
            // tied to the string it came from.
            return keys;
        }
        derived = keys.Value();
        derivedFor = keyString;
    }
    return *derived;
}

using engine::crypto::kAesBlockSize;

// The encrypted layout's length for a text of `length` UTF-8 bytes.
constexpr size_t EncryptedLength(size_t length)
{
    // PKCS#7 adds at least one byte, so full blocks bring a further one: 12 text bytes make 15
    // with the mark and pad to 16, while 13 make 16 and pad to 32.
    return engine::crypto::Pkcs7PaddedLength(engine::kUtf8ByteOrderMark.size() + length, kAesBlockSize);
}

// Enciphers the byte-order mark, the text and the padding straight into `output`
// (EncryptedLength(text.size()) bytes): only the first and the last block are put together on the
// stack, every block between goes from the text to the output.
engine::Result<void> EncryptInto(std::string_view text, const engine::crypto::KeyAndIv& keys,
                                 std::span<uint8_t> output)
{
    // CBC chains each block to the cipher block before it, so this one stream must take the first
    // block, the middle and the last block in that order.
    auto stream = engine::crypto::BlockCipherStream::Aes256Cbc(keys.key, keys.iv,
                                                               engine::crypto::CipherDirection::Encrypt);
    if (!stream)
    {
        return stream.GetError();
    }
    const engine::crypto::ByteView bytes = engine::crypto::AsBytes(text);
    const size_t mark = engine::kUtf8ByteOrderMark.size();
    uint8_t block[kAesBlockSize];
    std::memcpy(block, engine::kUtf8ByteOrderMark.data(), mark);
    // At most 13 text bytes fit beside the 3 of the mark. A text of 40 bytes gives taken 13 and
    // filled 16; one of 5 bytes gives filled 8, and the block goes straight to the padding below.
    size_t taken = std::min(bytes.size(), kAesBlockSize - mark);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (taken > 0)
    {
        std::memcpy(block + mark, bytes.data(), taken);
    }
    size_t filled = mark + taken;
    size_t written = 0;
    if (filled == kAesBlockSize)
    {
        if (auto done = stream->Update(engine::crypto::ByteView(block), output.first(kAesBlockSize)); !done)
        {
            return done;
        }
        written = kAesBlockSize;
        // Of the 40 bytes 27 are left, so whole is 16 and goes out directly. Then written is 32,
        // taken is 29, and the last 11 bytes move to the stack block.
        const size_t whole = (bytes.size() - taken) / kAesBlockSize * kAesBlockSize;
        if (auto done = stream->Update(bytes.subspan(taken, whole), output.subspan(written, whole)); !done)
        {
            return done;
        }
        written += whole;
        taken += whole;
        filled = bytes.size() - taken;
        if (filled > 0)
        {
            std::memcpy(block, bytes.data() + taken, filled);
        }
    }
    // Every padding byte holds the padding's length: 11 filled bytes are followed by five bytes of
    // 5, which also overwrite what the first block left there. When the text ends on a block edge,
    // filled is 0 and a whole block of sixteen 16s is written, so a reader finds padding in every
    // case.
    std::memset(block + filled, static_cast<int>(kAesBlockSize - filled), kAesBlockSize - filled);
    return stream->Update(engine::crypto::ByteView(block), output.subspan(written));
}

// Deciphers a file's bytes into the text they hold. With the byte-order mark our writers put
// first, the first block is deciphered on the stack and everything after the mark straight into
// the text, sized once; the padding is then cut off the end. Anything else (a single block, another
// byte-order mark or none) goes through the general text decoding.
engine::Result<std::string> DecryptToText(engine::crypto::ByteView cipher,
                                          const engine::crypto::KeyAndIv& keys)
{
    // Even an empty text is stored as one block, so empty input is an error and not an empty text.
    if (cipher.empty() || cipher.size() % kAesBlockSize != 0)
    {
        return engine::Error("AES-256-CBC: ciphertext length " + std::to_string(cipher.size()) +
                             " is not a positive multiple of " + std::to_string(kAesBlockSize));
    }
    auto stream = engine::crypto::BlockCipherStream::Aes256Cbc(keys.key, keys.iv,
                                                               engine::crypto::CipherDirection::Decrypt);
    if (!stream)
    {
        return stream.GetError();
    }
    uint8_t first[kAesBlockSize];
    if (auto done = stream->Update(cipher.first(kAesBlockSize), first); !done)
    {
        return done.GetError();
    }
    const engine::crypto::ByteView rest = cipher.subspan(kAesBlockSize);
    const std::string_view mark = engine::kUtf8ByteOrderMark;
    // In a single block the padding shares the first block with the text, so that case is left to
    // the general path, which checks the padding over the whole plain text.
    if (!rest.empty() && std::memcmp(first, mark.data(), mark.size()) == 0)
    {
        std::string text;
        // The padding is still counted here: 48 cipher bytes give 45, 13 from the first block and
        // 32 from the rest. The tail pointer below relies on text not being resized until the
        // deciphering is over.
        text.resize(cipher.size() - mark.size());
        const size_t head = kAesBlockSize - mark.size();
        std::memcpy(text.data(), first + mark.size(), head);
        auto* tail = reinterpret_cast<uint8_t*>(text.data()) + head;
        if (auto done = stream->Update(rest, std::span(tail, rest.size())); !done)
        {
            return done.GetError();
        }
        // The padding is 1 to 16 bytes long, so it lies wholly within the last block.
        engine::Result<size_t> padding = engine::crypto::Pkcs7PaddingLength(
            std::span(tail + rest.size() - kAesBlockSize, kAesBlockSize), kAesBlockSize);
        if (!padding)
        {
            return engine::Error("AES-256-CBC: " + padding.ErrorMessage());
        }
        text.resize(text.size() - padding.Value());
        // Valid text is returned in the buffer it was deciphered into; only broken text costs a
        // repaired copy.
        if (!engine::IsValidUtf8(text))
        {
            return engine::SanitizeUtf8(text);
        }
        return text;
    }

    // The stream has already moved past the first block, so its plain bytes are copied in and just
    // the rest is fed. Feeding the first block again would break the chain.
    engine::crypto::Bytes plain(cipher.size());
    std::memcpy(plain.data(), first, kAesBlockSize);
    if (auto done = stream->Update(rest, std::span(plain).subspan(kAesBlockSize)); !done)
    {
        return done.GetError();
    }
    engine::Result<size_t> padding = engine::crypto::Pkcs7PaddingLength(plain, kAesBlockSize);
    if (!padding)
    {
        return engine::Error("AES-256-CBC: " + padding.ErrorMessage());
    }
    // The padding must go before the decoding, or its bytes would be read as characters.
    plain.resize(plain.size() - padding.Value());
    return engine::DecodeWithByteOrderMark(plain);
}

engine::Result<void> WriteEncrypted(const std::string& filename, std::string_view data,
                                    const engine::crypto::KeyAndIv& keys)
{
    // Valid text (nearly always) is enciphered from where it lies; only broken UTF-8 is copied.
    std::string sanitized;
    if (!engine::IsValidUtf8(data))
    {
        sanitized = engine::SanitizeUtf8(data);
        // From here data views sanitized, so that string has to be declared outside this block and
        // live until the enciphering is done.
        data = sanitized;
    }
    // Measured after the repair, which can change the number of bytes.
    const size_t length = EncryptedLength(data.size());
    // The buffer starts uninitialised. EncryptInto either fills all of it or fails, and on failure
    // the target file is not touched.
    auto cipher = std::make_unique_for_overwrite<uint8_t[]>(length);
    if (auto done = EncryptInto(data, keys, std::span(cipher.get(), length)); !done)
    {
        return done.GetError().WithContext("cannot encipher '" + filename + "'");
    }
    return engine::Files::WriteAtomically(
        filename, std::string_view(reinterpret_cast<const char*>(cipher.get()), length));
}

// The fast read of a file our writers made: its first block is read and deciphered on the stack;
// when it starts with the byte-order mark, the rest of the file is read straight into the text
// (sized once) just after the mark's 13 companions and deciphered in place, so the file's bytes
// exist in one buffer, the one returned. None when the file is of another shape or changed while
// it was read; the caller then takes the general path.
std::optional<engine::Result<std::string>> ReadEncryptedInPlace(engine::FileReader& file,
                                                                const engine::crypto::KeyAndIv& keys)
{
    const uint64_t size = file.SizeAtOpen();
    // A single block is turned away because its padding lies beside the mark. The max_size test
    // keeps the cast and the resize below within range.
    if (size <= kAesBlockSize || size % kAesBlockSize != 0 || size > std::string().max_size())
    {
        return std::nullopt;
    }
    auto stream = engine::crypto::BlockCipherStream::Aes256Cbc(keys.key, keys.iv,
                                                               engine::crypto::CipherDirection::Decrypt);
    if (!stream)
    {
        return engine::Result<std::string>(stream.GetError());
    }
    uint8_t first[kAesBlockSize];
    engine::Result<size_t> got = file.Read(first);
    if (!got)
    {
        return engine::Result<std::string>(got.GetError());
    }
    const std::string_view mark = engine::kUtf8ByteOrderMark;
    // A short first block, a failed decipher or a missing mark is no error yet: the general path
    // starts over with a new stream and a fresh read. A wrong key nearly always leaves here too,
    // since garbage seldom begins with the mark's three bytes.
    if (got.Value() != kAesBlockSize || !stream->Update(first, first) ||
        std::memcmp(first, mark.data(), mark.size()) != 0)
    {
        return std::nullopt;
    }
    std::string text;
    text.resize(static_cast<size_t>(size) - mark.size());
    const size_t head = kAesBlockSize - mark.size();
    std::memcpy(text.data(), first + mark.size(), head);
    // The cipher bytes are read to the very place where their plain text will stand, which works
    // because CBC keeps the length: a file of 48 bytes has 32 of them from offset 13 on.
    const std::span<uint8_t> rest(reinterpret_cast<uint8_t*>(text.data()) + head, text.size() - head);
    got = file.Read(rest);
    if (!got)
    {
        return engine::Result<std::string>(got.GetError());
    }
    // One byte is asked for beyond the expected end: getting it means the file grew, while a short
    // read above means it shrank. Both are checked before the deciphering, so a changed file is
    // read anew and not reported as damaged.
    uint8_t beyond = 0;
    engine::Result<size_t> more = file.Read(std::span(&beyond, 1));
    if (got.Value() != rest.size() || !more || more.Value() != 0)
    {
        return std::nullopt;
    }
    // This has to be the stream that took the first block. A new one would start from the IV and
    // garble the first 16 bytes of the rest.
    if (auto done = stream->Update(rest, rest); !done)
    {
        return engine::Result<std::string>(done.GetError());
    }
    engine::Result<size_t> padding =
        engine::crypto::Pkcs7PaddingLength(rest.last(kAesBlockSize), kAesBlockSize);
    // The shape fits by now, so bad padding is a final error and the general path is not tried.
    if (!padding)
    {
        return engine::Result<std::string>(engine::Error("AES-256-CBC: " + padding.ErrorMessage()));
    }
    text.resize(text.size() - padding.Value());
    if (!engine::IsValidUtf8(text))
    {
        return engine::Result<std::string>(engine::SanitizeUtf8(text));
    }
    return engine::Result<std::string>(std::move(text));
}

engine::Result<std::string> ReadEncrypted(const std::string& filename, const engine::crypto::KeyAndIv& keys)
{
    engine::Result<engine::FileReader> file = engine::FileReader::Open(filename);
    if (file.IsError())
    {
        return file.GetError();
    }
    std::optional<engine::Result<std::string>> text = ReadEncryptedInPlace(file.Value(), keys);
    if (!text)
    {
        // Another shape (a short file, no byte-order mark, a length that is not whole blocks) or a
        // file that changed meanwhile: the whole file as it is now, through the general decoding.
        engine::Result<engine::FileBuffer> bytes = engine::Files::ReadBuffer(filename);
        if (bytes.IsError())
        {
            return bytes.GetError();
        }
        text = DecryptToText(bytes->View(), keys);
    }
    // Both paths meet here, so a decipher error from either one names the file.
    if (text->IsError())
    {
        return text->GetError().WithContext("cannot decipher '" + filename + "'");
    }
    // Moved out of the optional, so a large text is not copied on return.
    return std::move(*text);
}

} // namespace

std::string TessFileHandler::GetWritablePath()
{
    const auto folders = engine::Services::Folders();
    const std::optional<std::string>& platformFiles = folders->PlatformFilesPath();
    if (platformFiles)
    {
        std::error_code error;
        // canonical needs a folder that exists. With the error code a missing one leads to the
        // fallback below and not to a filesystem_error.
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
    // exchange returns the old value, so among several threads just one sees false and logs. The
    // resolve failure above has no such flag and is logged on each call.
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
    // file_size fails for a missing file, so an error and a size of 0 both count as a start that
    // needs the mark.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(filename, error);
    const bool isNewOrEmpty = error || size == 0;
    // The path exists but its size cannot be read, as with a folder. Going on would treat it as
    // new and could put a mark behind old content.
    if (error && std::filesystem::exists(filename))
    {
        return engine::Error("cannot append to '" + filename + "': " + error.message());
    }
    // A mark belongs only at the start: logging "ab" to a new file writes 5 bytes, and "cd" after
    // it adds 2.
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
    // An empty file gives an empty vector, so none means a failure here, unlike in the callback
    // form of ReadFile.
    return bytes.ReleaseValue();
}

bool TessFileHandler::WriteFile(const std::string& filename, engine::crypto::ByteView data)
{
    // No mark is added and no UTF-8 is repaired, so ReadFileBytes gives back the same bytes.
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
    // Logged before the callback is looked at, so a failed read leaves its line even when there is
    // no callback.
    if (bytes.IsError())
    {
        LogError("[TessFileHandler.ReadFile] error = {0}", bytes.ErrorMessage());
    }
    if (!callback)
    {
        return;
    }
    // The callback gets none in both cases; only the log tells a failed read from an empty file.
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
    // The whole text is read and decoded first, so a read error is returned before any line is
    // delivered.
    engine::Result<std::string> text = ReadFile(filename);
    if (text.IsError())
    {
        return text.GetError();
    }
    const std::string& content = text.Value();
    size_t start = 0;
    // A break at the very end gives no extra line: "a\n" delivers "a" alone, while "a\n\nb"
    // delivers "a", an empty line and "b".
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
        // Takes "\r\n" as one end: in "a\r\nb" end is 1 and start becomes 3. The length test comes
        // before content[end + 1], so a final "\r" counts as an end by itself.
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
            // A failed derivation is thrown inside the task, so the caller finds it in the same
            // place as a cipher or file error.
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
    // Taken before the task is queued, so a key setting changed afterwards does not affect this
    // read.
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
    // The salt counts UTF-16 units, not bytes: "né" is 3 bytes of UTF-8 but gives the salt "2",
    // and a character outside the basic plane counts as 2. Another way of counting would give
    // other keys for such strings, and existing files would no longer open.
    const std::string salt = std::to_string(engine::Utf16Length(keyString));
    return engine::crypto::DeriveSha1ChainKeyAndIv(engine::crypto::AsBytes(keyString),
                                                   engine::crypto::AsBytes(salt), kDerivationRounds);
}

engine::Result<engine::crypto::Bytes> TessFileHandler::EncryptText(std::string_view text,
                                                                   const engine::crypto::KeyAndIv& keys)
{
    std::string sanitized;
    if (!engine::IsValidUtf8(text))
    {
        sanitized = engine::SanitizeUtf8(text);
        text = sanitized;
    }
    // The repair and the length follow the same steps as WriteEncrypted, so the result equals the
    // file content that function writes for the same text and keys.
    engine::crypto::Bytes cipher(EncryptedLength(text.size()));
    if (auto done = EncryptInto(text, keys, cipher); !done)
    {
        return done.GetError();
    }
    return cipher;
}

engine::Result<std::string> TessFileHandler::DecryptText(engine::crypto::ByteView cipher,
                                                         const engine::crypto::KeyAndIv& keys)
{
    // This is the decoder that ReadEncrypted falls back on, so it also takes a single block and
    // text with another mark or none.
    return DecryptToText(cipher, keys);
}
