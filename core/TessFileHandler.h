#pragma once

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"
#include "engine/crypto/KeyDerivation.h"
#include "engine/threading/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Whole-file operations in the app's writable folder: plain text, bytes, and text enciphered with
// AES. Paths are full paths; callers join GetWritablePath() with a file name.
//
// Text files are written as the UTF-8 byte-order mark followed by the UTF-8 text; readers honour a
// leading UTF-8, UTF-16 or UTF-32 byte-order mark and otherwise read UTF-8.
//
// Encrypted file layout (no header, no stored IV, no length): AES-256-CBC with PKCS#7 padding over
// the byte-order mark followed by the UTF-8 text, so the file is a positive multiple of 16 bytes.
// The key and IV come from the key string (LocalStoreKeys::fileKey) by the SHA-1 chain derivation
// (engine::crypto::DeriveSha1ChainKeyAndIv, 100 rounds) with the UTF-8 key string as password and the
// ASCII decimal of its length in characters as salt; the IV's first 8 bytes repeat key bytes 8 to 15.
//
// Every write that replaces a file goes to a temporary file in the same folder and is renamed over
// the target once complete, so a failed or interrupted write leaves the old content whole. Nothing
// locks a file: callers must not run two operations on the same file at once. The synchronous
// operations run on the caller's thread; the asynchronous ones derive the key on the caller's thread
// and do the cipher and file work on the shared worker pool.
class TessFileHandler
{
public:
    // The platform's app files folder (canonical) where it has one; otherwise, or when it cannot be
    // resolved, the persistent data folder (logged). Never fails.
    static std::string GetWritablePath();

    // Replaces the file with the byte-order mark and the text.
    [[nodiscard]] static engine::Result<void> WriteFile(const std::string& filename, std::string_view data);
    // The file's whole text; a missing file is an error.
    [[nodiscard]] static engine::Result<std::string> ReadFile(const std::string& filename);
    // Appends the UTF-8 text (no line break), creating the file when missing; a new or empty file gets
    // the byte-order mark first.
    [[nodiscard]] static engine::Result<void> LogFile(const std::string& filename, std::string_view data);

    // All bytes of the file, or none after logging "[TessFileHandler.ReadFileBytes] error = ...".
    static std::optional<engine::crypto::Bytes> ReadFileBytes(const std::string& filename);
    // Replaces the file with the bytes as they are; on failure logs "[TessFileHandler.WriteFile]
    // error = ..." and returns false.
    static bool WriteFile(const std::string& filename, engine::crypto::ByteView data);
    // Calls the callback once with the file's bytes, or with none for an empty file or after logging
    // "[TessFileHandler.ReadFile] error = ..."; an empty callback is not called.
    static void ReadFile(const std::string& filename,
                         const std::function<void(std::optional<engine::crypto::Bytes>)>& callback);
    // Calls the callback with each line in order, before returning. A line ends at "\n", "\r" or
    // "\r\n", which is not part of it; a last line without an end is delivered; an empty file gives
    // no line.
    [[nodiscard]] static engine::Result<void>
    ReadFileLineByLine(const std::string& filename, const std::function<void(const std::string&)>& callback);

    // Replaces the file with the encrypted layout of the text.
    [[nodiscard]] static engine::Result<void> WriteEncryptFile(const std::string& filename,
                                                               std::string_view data);
    // The text of an encrypted file; fails on a missing file, a length that is not a positive multiple
    // of 16 and a padding that does not check out (a wrong key string or damaged data).
    [[nodiscard]] static engine::Result<std::string> ReadEncryptFile(const std::string& filename);

    // The same as WriteEncryptFile and ReadEncryptFile as tasks of the shared worker pool. The task
    // becomes done on the main thread, when its queue is drained, and fails with the error's text.
    static std::shared_ptr<engine::Task<void>> WriteEncryptFileAsync(const std::string& filename,
                                                                     std::string data);
    static std::shared_ptr<engine::Task<std::string>> ReadEncryptFileAsync(const std::string& filename);

    // The pieces of the encrypted layout, for tools and tests.
    [[nodiscard]] static engine::Result<engine::crypto::KeyAndIv> DeriveKeyAndIv(std::string_view keyString);
    [[nodiscard]] static engine::Result<engine::crypto::Bytes>
    EncryptText(std::string_view text, const engine::crypto::KeyAndIv& keys);
    [[nodiscard]] static engine::Result<std::string> DecryptText(engine::crypto::ByteView cipher,
                                                                 const engine::crypto::KeyAndIv& keys);
};
