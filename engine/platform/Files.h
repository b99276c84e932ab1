#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class FileEntryKind
{
    Files,
    Directories,
};

struct FileListOptions
{
    FileEntryKind kind = FileEntryKind::Files;
    // Names starting with "." are hidden on this platform; they are skipped unless asked for.
    bool includeHidden = false;
};

// A whole file's bytes in one allocation that was not zero-filled first.
struct FileBuffer
{
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;

    std::span<const uint8_t> View() const { return {bytes.get(), size}; }
    std::span<uint8_t> MutableView() { return {bytes.get(), size}; }
};

// An existing file opened for reading from its start, for readers that place its bytes where they
// finally belong themselves. The file is closed when the reader goes. One owner, one thread.
class FileReader
{
public:
    [[nodiscard]] static Result<FileReader> Open(const std::filesystem::path& path);

    FileReader(FileReader&& other) noexcept;
    FileReader& operator=(FileReader&& other) noexcept;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    // The file's size when it was opened; it may change while it is read.
    uint64_t SizeAtOpen() const { return _size; }

    // Fills `buffer` from where the last read ended; fewer bytes only at the end of the file.
    // Answers how many bytes were read.
    [[nodiscard]] Result<size_t> Read(std::span<uint8_t> buffer);

private:
    FileReader(int fd, uint64_t size, std::filesystem::path path);

    int _fd = -1;
    uint64_t _size = 0;
    std::filesystem::path _path;
};

// Small whole-file operations on the local file system. Every call runs on the caller's thread
// (main or worker) and touches only the paths it is given; nothing is cached. Failures come back
// as a Result whose error names the path and the system's reason; nothing here logs.
class Files
{
public:
    // The whole content of an existing regular file, as bytes.
    static Result<std::string> Read(const std::filesystem::path& path);
    static Result<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
    // The same into a buffer that is not zero-filled first, for readers that only pass the bytes on
    // (a decipher step that writes its output elsewhere). Each read goes straight into the
    // buffer that is returned: a file is read with no copy in between.
    static Result<FileBuffer> ReadBuffer(const std::filesystem::path& path);

    // Creates or truncates the file and writes the bytes. A failure part way can leave the file
    // short; use WriteAtomically where the old content must survive a failed or interrupted write.
    static Result<void> Write(const std::filesystem::path& path, std::string_view bytes);

    // Replaces the file as one step: the bytes go to a temporary file in the same folder, which is
    // flushed to storage and then renamed over the target (and the folder flushed). A crash at
    // any moment leaves either the old or the new content, never a mix. The folder must exist.
    static Result<void> WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

    // Appends the bytes, creating the file when missing.
    static Result<void> Append(const std::filesystem::path& path, std::string_view bytes);

    // Moves a file, replacing an existing target; works across file systems by copying.
    static Result<void> Move(const std::filesystem::path& from, const std::filesystem::path& to);

    // Removes a file or an empty folder. A path that does not exist is not an error.
    static Result<void> Delete(const std::filesystem::path& path);

    static bool Exists(const std::filesystem::path& path);
    static bool IsFile(const std::filesystem::path& path);
    static bool IsDirectory(const std::filesystem::path& path);

    // Creates the folder and any missing parents; an existing folder is success.
    static Result<void> CreateDirectories(const std::filesystem::path& path);

    // Names (not paths) of the entries directly in the folder whose names match the pattern,
    // sorted by byte order so that listings are the same on every run.
    static Result<std::vector<std::string>> List(const std::filesystem::path& folder,
                                                 std::string_view pattern, FileListOptions options = {});

    // Deletes every file (hidden ones included) directly in the folder whose name matches the
    // pattern; returns how many were deleted. Stops at the first file that cannot be deleted.
    static Result<size_t> DeleteMatching(const std::filesystem::path& folder, std::string_view pattern);

    // Wildcard match of a whole name: "*" matches any run of characters, "?" exactly one, and
    // everything else itself, case-sensitively. "*.*" matches every name, with or without a dot.
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

} // namespace engine
