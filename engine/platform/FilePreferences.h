#pragma once

#include "engine/core/Result.h"
#include "engine/platform/MemoryPreferences.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The default preference store: one file (normally "preferences.dat" in the persistent data
// folder), read once when the store is made. Numbers are written in the invariant form ("0.8",
// "-12"), whatever the process locale.
//
// Writing. A change is made in memory and marked; Flush writes the marked changes, the platform
// calls it once at the end of every frame and when the app pauses, loses the focus or quits
// (Runtime::SetPersistHook, installed by the app), and the destructor writes what is still
// pending. Save writes at once. Every write replaces the file as one step (temporary file, flush,
// rename, folder flush), so a crash or power loss keeps either the previous or the new contents.
// A write that fails keeps the changes marked, so the next Flush tries again; the first failure of
// a run of them is logged.
//
// Damage. Every record of the file carries its own checksum. A record that does not read (cut
// short, altered, malformed) is logged and dropped, and every other record is kept. The damaged
// file is set aside beside it as "<file>.damaged.1" (the last three are kept, ".1" the newest, the
// oldest dropped), and the next Flush replaces it with the records that were kept.
//
// An unreadable file. A file that exists but cannot be read (an I/O or a permission error) is
// never replaced. The store starts without its values and keeps its changes in memory; every
// write first reads the file again, and once that succeeds the changes made meanwhile are laid
// over the file's records (a value set or deleted meanwhile wins, everything else comes from the
// file) and the whole is written. That writes are held back is logged once.
class FilePreferences final : public MemoryPreferences
{
public:
    // How the store reaches its file. Tests replace a step to count writes or to make reads fail
    // the way a disk does; the defaults are Files::Read and Files::WriteAtomically.
    struct FileAccess
    {
        std::function<Result<std::string>(const std::string& path)> read;
        std::function<Result<void>(const std::string& path, std::string_view bytes)> writeAtomically;
    };
    static FileAccess SystemFileAccess();

    static constexpr int kDamagedCopies = 3;

    explicit FilePreferences(std::string filePath, FileAccess access = SystemFileAccess());
    ~FilePreferences() override;
    FilePreferences(const FilePreferences&) = delete;
    FilePreferences& operator=(const FilePreferences&) = delete;

    // While the file is unreadable a delete is remembered even for a key the store does not hold,
    // since the file may hold it.
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Writes every value now, changed or not.
    [[nodiscard]] bool Save() override;
    // Writes when something changed since the last write; nothing pending is success.
    [[nodiscard]] bool Flush() override;

    bool HasPendingChanges() const { return _pending.load(); }
    // False while the file exists but could not be read (its values are then not in the store).
    bool IsFileRead() const;
    const std::string& FilePath() const { return _filePath; }
    // Where the damaged file of a generation (1 = the newest, up to kDamagedCopies) is kept.
    static std::string DamagedCopyPath(const std::string& filePath, int generation);

    // The file format, exposed for tests and tools. Serialize writes the current version; Parse
    // reads it and the earlier one, keeps every record that reads and says what did not.
    struct ParsedFile
    {
        std::map<std::string, PreferenceValue, std::less<>> values;
        // One line per damaged place ("line 7: bad checksum"); empty for an intact file.
        std::vector<std::string> damage;
    };
    static std::string Serialize(const std::map<std::string, PreferenceValue, std::less<>>& values);
    static ParsedFile Parse(std::string_view text);

protected:
    void OnChanged(std::string_view key) override;
    void OnCleared() override;

private:
    void Load();
    // Reads and parses the file as it is now; sets a damaged one aside. Answers the records
    // (none for an absent file), or why it cannot be read.
    Result<Table> ReadFile();
    void SetAsideDamaged(std::string_view content);
    // After the file could not be read: tries again and, when it can be, lays the changes made
    // since over its records. False while it still cannot be read (logged the first time).
    // Needs _fileMutex.
    bool Reconcile();
    // The write behind Save and Flush. Needs _fileMutex.
    bool Write();

    std::string _filePath;
    FileAccess _access;
    std::atomic<bool> _pending{false};

    // Guards everything below, and makes whole writes one at a time.
    mutable std::mutex _fileMutex;
    bool _fileUnreadable = false;
    // While the file is unreadable: the keys changed since, and whether everything was deleted.
    std::set<std::string, std::less<>> _changedWhileUnread;
    bool _clearedWhileUnread = false;
    bool _heldBackLogged = false;
    bool _writeFailureLogged = false;
};

} // namespace engine
