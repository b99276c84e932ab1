/*
 * Wraps POSIX descriptors and std::filesystem in operations that report failures as Result errors.
 * The whole-file reads share one growing loop and differ only in the storage they lend it; Write,
 * Append and WriteAtomically share one open-write-close routine and differ in the open flags.
 * Atomic replacement depends on its order: write and flush a temporary file, rename it, then flush
 * the folder. The only state shared between calls is the counter that keeps temporary names apart.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine
{

namespace
{

namespace fs = std::filesystem;

// The error number comes in by value, so it is captured before the string building here can change
// errno. ENOENT gives text such as "cannot open 'a/b.dat': No such file or directory".
std::string SystemError(std::string_view what, const fs::path& path, int error)
{
    return std::string(what) + " '" + path.string() + "': " + std::strerror(error);
}

std::string SystemError(std::string_view what, const fs::path& path, const std::error_code& error)
{
    return std::string(what) + " '" + path.string() + "': " + error.message();
}

// Closes the descriptor when the scope ends unless it was released to an explicit Close.
class FileDescriptor
{
public:
    // Takes ownership of the descriptor. The -1 of a failed open is accepted too; it reads as not
    // open and is not closed.
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    // Two copies would close the same number twice, and the second close could hit a file opened
    // in between.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Returns 0 or the errno of a failed close (which can report a failed delayed write).
    int Close()
    {
        int fd = _fd;
        // Cleared before closing, so the destructor does not close the number again even when this
        // close fails.
        _fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int _fd;
};

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        // One call may take only part of the bytes: if 4096 of 10000 are accepted, the view
        // shrinks to the remaining 5904 and the loop goes on.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            // Interrupted before any byte was taken, so the same view is tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// The caller's flags decide what happens to an existing file: O_TRUNC empties it, O_APPEND adds to
// its end, O_EXCL refuses it. The mode 0644 counts only when the file is created, and the process
// umask can narrow it.
Result<void> WriteWithFlags(const fs::path& path, std::string_view bytes, int flags, bool flush)
{
    FileDescriptor fd(::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (!fd.IsOpen())
        return Error(SystemError("cannot open", path, errno));
    if (int error = WriteAll(fd.Get(), bytes))
        return Error(SystemError("cannot write", path, error));
    if (flush && ::fsync(fd.Get()) != 0)
        return Error(SystemError("cannot flush", path, errno));
    // Closed by hand because the destructor would discard the error, and a delayed write may fail
    // only here.
    if (int error = fd.Close())
        return Error(SystemError("cannot close", path, error));
    return Result<void>{};
}

// A bare file name has an empty parent path, so the current folder "." is opened instead.
void FlushFolder(const fs::path& folder)
{
    // Makes the rename itself durable; a failure only weakens durability, not correctness.
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen())
        ::fsync(fd.Get());
}

bool IsHidden(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

// For "abcb" against "a*b", the star first stands for nothing and "b" matches, but "cb" is left
// over. The star then grows to "b" and to "bc", after which the last "b" matches and both strings
// are used up.
bool MatchFrom(std::string_view name, std::string_view pattern)
{
    // Iterative wildcard match with one backtrack point: linear in practice, no recursion.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n]))
        {
            ++n;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == '*')
        {
            // The star is tried as an empty run first; its place and the name position are kept so
            // that it can grow later.
            starP = p++;
            starN = n;
        }
        else if (starP != std::string_view::npos)
        {
            // A mismatch after a star: let the star take one more character and restart the
            // pattern just behind it.
            p = starP + 1;
            n = ++starN;
        }
        else
        {
            return false;
        }
    }
    // Stars left at the end of the pattern match an empty run.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// Reads into `data` until `size` bytes are there or the file ends, riding out interrupted reads.
// Answers how many bytes were read.
Result<size_t> ReadUntilFullOrEnd(int fd, const fs::path& path, void* data, size_t size)
{
    auto* bytes = static_cast<char*>(data);
    size_t length = 0;
    while (length < size)
    {
        const ssize_t got = ::read(fd, bytes + length, size - length);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return Error(SystemError("cannot read", path, errno));
        }
        // Zero bytes means the end of the file, which is not an error; the caller sees it as a
        // count below `size`.
        if (got == 0)
            break;
        length += static_cast<size_t>(got);
    }
    return length;
}

// Reads a whole file into storage that `room(size, keep)` provides: room for `size` bytes whose
// first `keep` bytes are what was read so far. The first room is the file's size and one byte
// more, so a file read whole takes one read and one more that sees its end, each straight into
// the final storage; a file that grows meanwhile is still read to its end. Answers the length.
template <typename Room> Result<size_t> ReadWhole(const fs::path& path, Room room)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.IsOpen())
        return Error(SystemError("cannot open", path, errno));
    struct stat info
    {
    };
    // The starting room when fstat fails or reports no size, as for files whose content is
    // generated on reading.
    size_t capacity = 4096;
    // The extra byte makes the end visible: a 100-byte file gets room for 101, one read brings 100
    // bytes, the next brings 0, and 100 < 101 ends the loop.
    if (::fstat(fd.Get(), &info) == 0 && info.st_size > 0)
        capacity = static_cast<size_t>(info.st_size) + 1;
    auto* data = room(capacity, size_t{0});
    size_t length = 0;
    for (;;)
    {
        if (length == capacity)
        {
            // Doubling keeps the number of regrowths small. A file that grew from 100 to 250 bytes
            // goes through rooms of 101, 202 and 404. The pointer must be taken again because the
            // storage may have moved.
            capacity *= 2;
            data = room(capacity, length);
        }
        Result<size_t> got = ReadUntilFullOrEnd(fd.Get(), path, data + length, capacity - length);
        if (!got)
            return got.GetError();
        length += got.Value();
        // Only a room left partly empty proves that the end was reached; a full one may have more
        // behind it.
        if (length < capacity)
            break;
    }
    return length;
}

} // namespace

Result<FileReader> FileReader::Open(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Error(SystemError("cannot open", path, errno));
    struct stat info
    {
    };
    // Zero also stands for a size that could not be read, so it does not prove that the file is
    // empty.
    const uint64_t size =
        ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<uint64_t>(info.st_size) : 0;
    return FileReader(fd, size, path);
}

FileReader::FileReader(int fd, uint64_t size, fs::path path) : _fd(fd), _size(size), _path(std::move(path)) {}

// The source is left with -1, so its destructor closes nothing and its Read fails with EBADF.
FileReader::FileReader(FileReader&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _size(other._size), _path(std::move(other._path))
{
}

FileReader& FileReader::operator=(FileReader&& other) noexcept
{
    // Without this check a self-move would close the reader's own file.
    if (this != &other)
    {
        if (_fd >= 0)
            ::close(_fd);
        _fd = std::exchange(other._fd, -1);
        _size = other._size;
        _path = std::move(other._path);
    }
    return *this;
}

FileReader::~FileReader()
{
    if (_fd >= 0)
        ::close(_fd);
}

Result<size_t> FileReader::Read(std::span<uint8_t> buffer)
{
    // Checked up front because, with an empty buffer, the read loop would not touch the descriptor
    // and would report success.
    if (_fd < 0)
        return Error(SystemError("cannot read", _path, EBADF));
    return ReadUntilFullOrEnd(_fd, _path, buffer.data(), buffer.size());
}

Result<std::string> Files::Read(const fs::path& path)
{
    std::string content;
    auto length = ReadWhole(path,
                            [&](size_t size, size_t)
                            {
                                // resize keeps the bytes already read, so the `keep` count is not
                                // needed here.
                                content.resize(size);
                                return content.data();
                            });
    if (!length)
        return length.GetError();
    // Cuts off the spare room, at least the one byte kept for seeing the end.
    content.resize(length.Value());
    return content;
}

Result<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path)
{
    std::vector<uint8_t> content;
    auto length = ReadWhole(path,
                            [&](size_t size, size_t)
                            {
                                content.resize(size);
                                return content.data();
                            });
    if (!length)
        return length.GetError();
    content.resize(length.Value());
    return content;
}

Result<FileBuffer> Files::ReadBuffer(const fs::path& path)
{
    FileBuffer buffer;
    auto length = ReadWhole(path,
                            [&](size_t size, size_t keep)
                            {
                                // A fresh array holds nothing of the old one, so the bytes read so
                                // far are copied over before the move below frees it.
                                auto larger = std::make_unique_for_overwrite<uint8_t[]>(size);
                                if (keep > 0)
                                    std::memcpy(larger.get(), buffer.bytes.get(), keep);
                                buffer.bytes = std::move(larger);
                                return buffer.bytes.get();
                            });
    if (!length)
        return length.GetError();
    // The length read, not the allocation, which is at least one byte larger.
    buffer.size = length.Value();
    return buffer;
}

Result<void> Files::Write(const fs::path& path, std::string_view bytes)
{
    return WriteWithFlags(path, bytes, O_TRUNC, false);
}

Result<void> Files::WriteAtomically(const fs::path& path, std::string_view bytes)
{
    static std::atomic<unsigned> counter{0};
    // The temporary name is unique per process and call, so concurrent writers of different
    // targets in one folder never share a temporary file.
    fs::path temporary = path;
    // Appending to the full path keeps the temporary file in the target's folder, as in
    // "a.dat.tmp1234_0", so the rename stays within one folder.
    temporary += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter.fetch_add(1));
    // Flushed before the rename; otherwise a power loss could leave the target's name on a file
    // whose bytes never reached storage.
    auto written = WriteWithFlags(temporary, bytes, O_TRUNC | O_EXCL, true);
    if (!written)
    {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return written;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        // Saved first, since removing the temporary file can overwrite errno.
        int error = errno;
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Error(SystemError("cannot replace", path, error));
    }
    FlushFolder(path.parent_path());
    return Result<void>{};
}

Result<void> Files::Append(const fs::path& path, std::string_view bytes)
{
    return WriteWithFlags(path, bytes, O_APPEND, false);
}

Result<void> Files::Move(const fs::path& from, const fs::path& to)
{
    if (::rename(from.c_str(), to.c_str()) == 0)
        return Result<void>{};
    // Only a move across file systems goes on to the copy; any other failure is final.
    if (errno != EXDEV)
        return Error(SystemError("cannot move", from, errno));
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error)
        return Error(SystemError("cannot copy", from, error));
    // The source goes only after a complete copy. If removing it fails, both files exist and the
    // call reports an error.
    fs::remove(from, error);
    if (error)
        return Error(SystemError("cannot remove after copy", from, error));
    return Result<void>{};
}

Result<void> Files::Delete(const fs::path& path)
{
    std::error_code error;
    // A missing path makes remove return false without setting an error, so only the error code is
    // checked.
    fs::remove(path, error);
    if (error)
        return Error(SystemError("cannot delete", path, error));
    return Result<void>{};
}

bool Files::Exists(const fs::path& path)
{
    // The error_code form answers false instead of throwing, so false can also mean that the path
    // could not be examined.
    std::error_code error;
    return fs::exists(path, error);
}

bool Files::IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::IsDirectory(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

Result<void> Files::CreateDirectories(const fs::path& path)
{
    std::error_code error;
    // An existing folder makes this return false with no error, so success is judged by the error
    // code alone.
    fs::create_directories(path, error);
    if (error)
        return Error(SystemError("cannot create folder", path, error));
    return Result<void>{};
}

Result<std::vector<std::string>> Files::List(const fs::path& folder, std::string_view pattern,
                                             FileListOptions options)
{
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return Error(SystemError("cannot list", folder, error));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : it)
    {
        std::string name = entry.path().filename().string();
        if (!options.includeHidden && IsHidden(name))
            continue;
        std::error_code kindError;
        // An entry whose kind cannot be determined answers false and is left out; the listing
        // itself goes on.
        bool wanted = options.kind == FileEntryKind::Directories ? entry.is_directory(kindError)
                                                                 : entry.is_regular_file(kindError);
        if (wanted && MatchesPattern(name, pattern))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

Result<size_t> Files::DeleteMatching(const fs::path& folder, std::string_view pattern)
{
    // The names are collected before the first deletion, so the folder is not changed while it is
    // being iterated.
    auto names = List(folder, pattern, {FileEntryKind::Files, true});
    if (!names)
        return names.GetError();
    size_t deleted = 0;
    for (const std::string& name : names.Value())
    {
        auto removed = Delete(folder / name);
        if (!removed)
            return removed.GetError();
        ++deleted;
    }
    return deleted;
}

bool Files::MatchesPattern(std::string_view name, std::string_view pattern)
{
    // Taken literally, "*.*" would demand a dot and miss a name such as "README".
    if (pattern == "*.*")
        pattern = "*";
    return MatchFrom(name, pattern);
}

} // namespace engine
