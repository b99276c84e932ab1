/*
 * Checks a preferences store that keeps its values in a text file and must not lose them. A store
 * reads its file when it is built, holds changes in memory, and writes them at a flush, a save or
 * its destruction, so a test ends one store's scope and opens another on the same path to act out
 * a restart. A file that cannot be read is left alone until it can be, and then the changes are
 * merged into it. A damaged file is copied aside and its readable records are kept. Probes and log
 * captures are declared before the store, because its destructor may still use them.
 */
#include "engine/platform/FilePreferences.h"

#include "engine/log/Log.h"
#include "engine/platform/FakePreferences.h"
#include "engine/platform/Files.h"
#include "support/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{
namespace
{

namespace fs = std::filesystem;

// The store's way to its file, with reads and writes counted and made to fail on demand (as a
// disk does, for any user, root included). Must outlive the store it is given to.
struct DiskProbe
{
    int reads = 0;
    int writes = 0;
    bool failReads = false;
    bool failWrites = false;

    // Wraps the real file access in counting functions. They hold a pointer to this probe but
    // their own copy of the system access, which is a local here. The fail flags are read at each
    // call, so a test can change them while the store is open.
    FilePreferences::FileAccess Access()
    {
        const FilePreferences::FileAccess system = FilePreferences::SystemFileAccess();
        return {
            .read = [this, system](const std::string& path) -> Result<std::string>
            {
                // Counted before the failure check, so the totals include attempts that fail; the
                // tests use them to see how often the store tried.
                ++reads;
                if (failReads)
                    return Error("cannot read '" + path + "': Input/output error");
                return system.read(path);
            },
            .writeAtomically = [this, system](const std::string& path, std::string_view bytes) -> Result<void>
            {
                ++writes;
                // Fails before the real write is reached, so the file on disk stays exactly as it
                // was.
                if (failWrites)
                    return Error("cannot write '" + path + "': No space left on device");
                return system.writeAtomically(path, bytes);
            },
        };
    }
};

class FilePreferencesTest : public ::testing::Test
{
protected:
    // Declared before path, whose initializer uses it; members are initialized in the order of
    // declaration.
    vh_test::TempFolder folder;
    std::string path = folder / "preferences.dat";

    // Reads the file directly, past any store, so changes that are still pending do not show. A
    // failed read marks the test as failed and gives an empty string, so the caller can go on.
    std::string FileText() const
    {
        auto text = Files::Read(path);
        EXPECT_TRUE(text.HasValue()) << text.ErrorMessage();
        return text ? text.Value() : std::string();
    }

    // A failed assertion here leaves only this helper; the calling test is marked as failed but
    // keeps running.
    void WriteFile(std::string_view content) const { ASSERT_TRUE(Files::Write(path, content).HasValue()); }

    static std::set<std::string> KeysOf(const std::map<std::string, PreferenceValue>& values)
    {
        std::set<std::string> keys;
        for (const auto& entry : values)
            keys.insert(entry.first);
        return keys;
    }

    // Lists files and not folders, so a directory standing at the path of the preferences does not
    // appear.
    std::vector<std::string> FolderEntries() const
    {
        auto names = Files::List(folder.Path(), "*", {FileEntryKind::Files, true});
        EXPECT_TRUE(names.HasValue());
        return names ? names.Value() : std::vector<std::string>{};
    }
};

TEST_F(FilePreferencesTest, ValuesSurviveARestartWithoutAnExplicitSave)
{
    {
        // Nothing is saved by hand; the end of this scope destroys the store, and that writes the
        // file.
        FilePreferences preferences(path);
        preferences.SetString("VhLanguage", "Korean");
        preferences.SetInt("MetaVersion/Item", -42);
        preferences.SetFloat("Volume", 0.8f);
        // The key holds the characters that separate fields and records in the file, so it
        // survives only if they are escaped. The explicit length keeps the null in the middle of
        // the value; 18 also takes in the literal's closing null, so the value ends with one too.
        preferences.SetString("odd key\twith\nbreaks\\", std::string("tab\there\r\nnul\0end", 18));
        preferences.SetString("empty", "");
        preferences.SetString("unicode", "한국어 ✓");
    }
    FilePreferences reopened(path);
    EXPECT_EQ(reopened.GetString("VhLanguage"), "Korean");
    EXPECT_EQ(reopened.GetInt("MetaVersion/Item"), -42);
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.8f);
    EXPECT_EQ(reopened.GetString("odd key\twith\nbreaks\\"), std::string("tab\there\r\nnul\0end", 18));
    EXPECT_TRUE(reopened.HasKey("empty"));
    // A stored empty string is a value, not an absence, so the fallback is not used.
    EXPECT_EQ(reopened.GetString("empty", "fallback"), "");
    EXPECT_EQ(reopened.GetString("unicode"), "한국어 ✓");
}

TEST_F(FilePreferencesTest, NumbersAreStoredInTheInvariantShortestForm)
{
    FilePreferences preferences(path);
    preferences.SetFloat("f", 0.8f);
    // Written as a subtraction because 2147483648 does not fit in an int, so negating it would not
    // be an int expression.
    preferences.SetInt("i", -2147483647 - 1);
    ASSERT_TRUE(preferences.Save());
    std::string text = FileText();
    // A record starts a line and holds type, key and value, separated by tabs. The tab after the
    // value shows that a further field follows, and the line break in front keeps the match from
    // starting in the middle of a record.
    EXPECT_NE(text.find("\nf\tf\t0.8\t"), std::string::npos) << text;
    EXPECT_NE(text.find("\ni\ti\t-2147483648\t"), std::string::npos) << text;
}

TEST_F(FilePreferencesTest, FloatsRoundTripExactly)
{
    // NaN is kept out of this list because it is unequal even to itself; it gets its own key and
    // check.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f / 3.0f,
                            1e-40f, // subnormal
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            123456.789f};
    {
        FilePreferences preferences(path);
        for (size_t i = 0; i < std::size(values); ++i)
            preferences.SetFloat("v" + std::to_string(i), values[i]);
        preferences.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    FilePreferences reopened(path);
    for (size_t i = 0; i < std::size(values); ++i)
    {
        // The fallback is none of the stored values, so a lost key cannot pass for one that was
        // read.
        float read = reopened.GetFloat("v" + std::to_string(i), 99.0f);
        EXPECT_EQ(read, values[i]) << i;
        // 0.0 and -0.0 compare equal, so only the sign bit shows whether the minus survived.
        EXPECT_EQ(std::signbit(read), std::signbit(values[i])) << i;
    }
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
}

TEST_F(FilePreferencesTest, ReadingAnotherTypeOrAnAbsentKeyGivesTheFallback)
{
    FilePreferences preferences(path);
    preferences.SetString("text", "12");
    preferences.SetInt("number", 12);
    // Nothing is converted: the text "12" does not read as a number, and the integer 12 does not
    // read as a float or a string.
    EXPECT_EQ(preferences.GetInt("text", -1), -1);
    EXPECT_EQ(preferences.GetFloat("number", -1.0f), -1.0f);
    EXPECT_EQ(preferences.GetString("number", "none"), "none");
    EXPECT_EQ(preferences.GetInt("absent", 7), 7);
    // Setting another type replaces the value and its type.
    preferences.SetFloat("text", 1.5f);
    EXPECT_EQ(preferences.GetFloat("text"), 1.5f);
    EXPECT_EQ(preferences.GetString("text", "gone"), "gone");
}

TEST_F(FilePreferencesTest, DeletesArePersisted)
{
    {
        FilePreferences preferences(path);
        preferences.SetInt("a", 1);
        preferences.SetInt("b", 2);
        preferences.DeleteKey("a");
        preferences.DeleteKey("never there");
    }
    {
        FilePreferences preferences(path);
        EXPECT_FALSE(preferences.HasKey("a"));
        EXPECT_EQ(preferences.GetInt("b"), 2);
        // Clears the values loaded from the file; the end of the scope writes the empty store,
        // which the third one then reads.
        preferences.DeleteAll();
    }
    FilePreferences preferences(path);
    EXPECT_TRUE(preferences.Snapshot().empty());
}

TEST_F(FilePreferencesTest, WritesLeaveNoTemporaryFilesAndCreateTheFolder)
{
    // Neither of the two folders exists yet, so the write has to create both.
    std::string nested = folder / "deep/er/preferences.dat";
    FilePreferences preferences(nested);
    for (int i = 0; i < 20; ++i)
        preferences.SetInt("counter", i);
    EXPECT_TRUE(preferences.Save());
    auto names = Files::List(folder / "deep/er", "*", {FileEntryKind::Files, true});
    ASSERT_TRUE(names.HasValue());
    // The exact list is compared, so a temporary file left beside the preferences would show up
    // here.
    EXPECT_EQ(names.Value(), std::vector<std::string>{"preferences.dat"});
    // A second store can read the file while the first is still open, since the save has already
    // put everything on disk.
    EXPECT_EQ(FilePreferences(nested).GetInt("counter"), 19);
}

TEST_F(FilePreferencesTest, ChangesWaitForAFlushWhichWritesOnceWhileSaveWritesAtOnce)
{
    DiskProbe disk;
    FilePreferences preferences(path, disk.Access());
    EXPECT_EQ(disk.reads, 0) << "no file yet, nothing to read";
    // Runs from 0 to 50 inclusive, which is 51 changes; the count below makes 52. The first one
    // counts too, since a key that was absent gets the value 0. The last is 50 / 50, exactly 1.
    for (int step = 0; step <= 50; ++step)
        preferences.SetFloat("VolumeBGM", static_cast<float>(step) / 50.0f);
    preferences.SetInt("DormantCount", 3);
    EXPECT_EQ(disk.writes, 0);
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(preferences.HasPendingChanges());

    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(disk.writes, 1) << "fifty-two changes, one write";
    EXPECT_FALSE(preferences.HasPendingChanges());
    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(disk.writes, 1) << "nothing pending, nothing written";

    preferences.SetInt("DormantCount", 3); // the same value: no change
    preferences.DeleteKey("absent");
    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(disk.writes, 1);

    // A real change again, so that the save has something to write and the flush after it can be
    // seen to find nothing left.
    preferences.SetInt("DormantCount", 4);
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(disk.writes, 2) << "an explicit save writes at once";
    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(disk.writes, 2);
    EXPECT_TRUE(preferences.Save());
    EXPECT_EQ(disk.writes, 3) << "and writes even with nothing pending";

    FilePreferences reopened(path);
    EXPECT_EQ(reopened.GetFloat("VolumeBGM"), 1.0f);
    EXPECT_EQ(reopened.GetInt("DormantCount"), 4);
}

TEST_F(FilePreferencesTest, AFailedWriteKeepsTheChangesForTheNextFlushAndIsLoggedOnce)
{
    DiskProbe disk;
    ScopedLogCapture log;
    FilePreferences preferences(path, disk.Access());
    // There has to be a pending change, or the flushes below would succeed without trying the
    // disk.
    preferences.SetString("token", "abc");
    disk.failWrites = true;
    EXPECT_FALSE(preferences.Flush());
    EXPECT_FALSE(preferences.Flush());
    EXPECT_FALSE(preferences.Save());
    // Each of the three calls tried the disk again; an earlier failure does not make the store
    // give up.
    EXPECT_EQ(disk.writes, 3);
    EXPECT_TRUE(preferences.HasPendingChanges());
    size_t failures = 0;
    // Counts the matching records instead of asking whether one exists, because the point is that
    // three failures in a row give a single message.
    for (const LogRecord& record : log->Records())
        failures += record.text.find("cannot save preferences") != std::string::npos ? 1 : 0;
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(preferences.GetString("token"), "abc");

    disk.failWrites = false;
    EXPECT_TRUE(preferences.Flush());
    EXPECT_FALSE(preferences.HasPendingChanges());
    // The recovery is logged as well, so the log shows when the failure ended.
    EXPECT_TRUE(log->Contains(LogLevel::Info, "written again"));
    EXPECT_EQ(FilePreferences(path).GetString("token"), "abc");
}

TEST_F(FilePreferencesTest, TheDestructorWritesWhatIsPending)
{
    DiskProbe disk;
    {
        FilePreferences preferences(path, disk.Access());
        preferences.SetInt("a", 1);
        ASSERT_TRUE(preferences.Flush());
        // Changed after the flush, so the second write can only come from the destructor.
        preferences.SetInt("a", 2);
    }
    EXPECT_EQ(disk.writes, 2);
    EXPECT_EQ(FilePreferences(path).GetInt("a"), 2);
    {
        FilePreferences preferences(path, disk.Access());
    }
    EXPECT_EQ(disk.writes, 2) << "nothing pending, nothing written at the end";
}

TEST_F(FilePreferencesTest, TheFormatRoundTripsAndFilesOfTheFirstVersionStillOpen)
{
    // The map uses the transparent comparator because it is compared with the parsed values, and
    // two maps can be compared only if their types match. The last entry has an empty key and an
    // empty value.
    const std::map<std::string, PreferenceValue, std::less<>> values = {
        {"k\tey", std::string("v\\al\n")}, {"n", int32_t{-3}}, {"f", 2.5f}, {"", std::string()}};
    const std::string text = FilePreferences::Serialize(values);
    EXPECT_EQ(text.substr(0, 10), "VHPREFS 2\n");
    FilePreferences::ParsedFile parsed = FilePreferences::Parse(text);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(parsed.damage.empty()) << parsed.damage.front();
    EXPECT_EQ(parsed.values, values);

    // A record of the first version has no checksum field. The doubled backslashes put escapes
    // into the file, while each plain \t is a real tab between fields; the END line gives the
    // number of records, here 3.
    WriteFile("VHPREFS 1\ns\tk\\tey\tv\\\\al\\n\ni\tn\t-3\nf\tf\t2.5\nEND 3\n");
    ScopedLogCapture log;
    {
        FilePreferences preferences(path);
        EXPECT_EQ(preferences.GetString("k\tey"), "v\\al\n");
        EXPECT_EQ(preferences.GetInt("n"), -3);
        EXPECT_EQ(preferences.GetFloat("f"), 2.5f);
        EXPECT_FALSE(preferences.HasPendingChanges())
            << "an intact old file is not rewritten for its own sake";
        // Gives the destructor something to write; without a change the file would stay in the old
        // version.
        preferences.SetInt("n", 4);
    }
    EXPECT_EQ(log->Count(), 0u);
    EXPECT_EQ(FileText().substr(0, 10), "VHPREFS 2\n") << "the next write is of the current version";
    FilePreferences reopened(path);
    EXPECT_EQ(reopened.GetString("k\tey"), "v\\al\n");
    EXPECT_EQ(reopened.GetInt("n"), 4);
}

TEST_F(FilePreferencesTest, ADamagedFileKeepsEveryRecordThatReadsAndIsSetAside)
{
    // Each of the three keys has a different type, so a record can be found in the text by its
    // type and key.
    const std::map<std::string, PreferenceValue, std::less<>> values = {
        {"a", int32_t{1}}, {"b", std::string("text")}, {"c", 0.5f}};
    const std::string valid = FilePreferences::Serialize(values);
    // Returns the record that begins with the given type and key, its line break included. The
    // search takes in the preceding line break, and the + 1 steps over it. The start has to be
    // present: npos + 1 is 0, which would pick the header line.
    auto lineOf = [&](std::string_view start)
    {
        size_t from = valid.find(std::string("\n") + std::string(start)) + 1;
        return valid.substr(from, valid.find('\n', from) + 1 - from);
    };
    auto without = [&](const std::string& part)
    {
        std::string text = valid;
        text.erase(text.find(part), part.size());
        return text;
    };
    auto replaced = [&](std::string_view from, std::string_view to)
    {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string lineA = lineOf("i\ta\t");
    const std::string lineB = lineOf("s\tb\t");
    const std::string lineC = lineOf("f\tc\t");
    std::string damagedChecksum = lineA;
    // Overwrites the eight characters in front of the line break. The record keeps its length and
    // its other fields, so the checksum alone is wrong.
    damagedChecksum.replace(damagedChecksum.size() - 9, 8, "zzzzzzzz");

    struct Case
    {
        const char* label;
        std::string content;
        std::set<std::string> kept;
    };
    // A record is judged by itself, so a damaged neighbour, header or end does not cost it. Losing
    // the break after b runs b and c into one line and loses both. With record b removed, a and c
    // are intact and only the count in "END 3" gives the loss away. In the last four cases there
    // are no checksums, so a record is dropped because it does not parse, repeats a key or stops
    // short.
    const Case cases[] = {
        {"cut short by three bytes", valid.substr(0, valid.size() - 3), {"a", "b", "c"}},
        {"cut inside the last record", valid.substr(0, valid.find(lineC) + 6), {"a", "b"}},
        {"a changed byte in a value", replaced("\ttext\t", "\ttExt\t"), {"a", "c"}},
        {"a damaged checksum", replaced(lineA, damagedChecksum), {"b", "c"}},
        {"a lost record", without(lineB), {"a", "c"}},
        {"a lost line break", replaced(lineB, lineB.substr(0, lineB.size() - 1)), {"a"}},
        {"a damaged header", replaced("VHPREFS 2", "VHPRxFS 2"), {"a", "b", "c"}},
        {"a later version", replaced("VHPREFS 2", "VHPREFS 3"), {"a", "b", "c"}},
        {"data after the end", valid + "more\n", {"a", "b", "c"}},
        {"no end line", without("END 3\n"), {"a", "b", "c"}},
        {"garbage", "\x01\x02 not preferences at all", {}},
        {"empty", "", {}},
        {"header only", "VHPREFS 2\n", {}},
        {"first version, a bad float", "VHPREFS 1\ni\ta\t1\nf\tc\t0,5\nEND 2\n", {"a"}},
        {"first version, a repeated key", "VHPREFS 1\ni\ta\t1\ni\ta\t2\nEND 2\n", {"a"}},
        {"first version, cut short", "VHPREFS 1\ni\ta\t1\ns\tb\ttex", {"a"}},
        {"first version, an unknown type", "VHPREFS 1\nx\tb\t1\nf\tc\t0.5\nEND 2\n", {"c"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Replaces whatever the previous case left at the path, so each case starts from its own
        // content.
        WriteFile(c.content);
        {
            ScopedLogCapture log;
            FilePreferences preferences(path);
            const auto kept = preferences.Snapshot();
            EXPECT_EQ(KeysOf(kept), c.kept);
            // (Of a repeated key, the first record is the one kept.)
            for (const auto& [key, value] : kept)
                EXPECT_EQ(value, values.at(key)) << key;
            EXPECT_TRUE(log->Contains(LogLevel::Error, "is damaged")) << c.label;
            // Copy 1 must hold the damaged bytes exactly as found, including what the store could
            // not read.
            auto aside = Files::Read(FilePreferences::DamagedCopyPath(path, 1));
            ASSERT_TRUE(aside.HasValue());
            EXPECT_EQ(aside.Value(), c.content);
            // No value was changed by the test; the damage alone makes the store want to write.
            EXPECT_TRUE(preferences.HasPendingChanges()) << "the damaged file is to be replaced";
            EXPECT_TRUE(preferences.Flush());
        }

        // Parses the new file directly, because a store would repair any damage while opening it.
        FilePreferences::ParsedFile rewritten = FilePreferences::Parse(FileText());
        EXPECT_TRUE(rewritten.damage.empty());
        // Copied into a map with the default comparator, which is the type KeysOf takes.
        EXPECT_EQ(KeysOf({rewritten.values.begin(), rewritten.values.end()}), c.kept);
        // A new capture, so that only messages from the reopening are counted.
        ScopedLogCapture quiet;
        FilePreferences reopened(path);
        EXPECT_EQ(quiet->Count(), 0u) << "the rewritten file is intact";
        EXPECT_FALSE(Files::Exists(FilePreferences::DamagedCopyPath(path, 2)))
            << "and the same damage is not set aside again";
        // Frees the first place for the next case. A copy left there would move to place 2 and
        // fail the check above.
        ASSERT_TRUE(Files::Delete(FilePreferences::DamagedCopyPath(path, 1)).HasValue());
    }
}

TEST_F(FilePreferencesTest, TheLastThreeDamagedFilesAreKept)
{
    ScopedLogCapture log;
    for (int damage = 1; damage <= 5; ++damage)
    {
        // The missing END line makes the file damaged while its one record still reads, so the
        // number tells the five files apart.
        const std::string content = "VHPREFS 1\ni\tgeneration\t" + std::to_string(damage) + "\n";
        WriteFile(content);
        FilePreferences preferences(path);
        EXPECT_EQ(preferences.GetInt("generation"), damage);
    }
    for (int generation = 1; generation <= 3; ++generation)
    {
        auto copy = Files::Read(FilePreferences::DamagedCopyPath(path, generation));
        ASSERT_TRUE(copy.HasValue()) << generation;
        // Copy 1 is the newest: copies 1, 2 and 3 hold damage 5, 4 and 3, which is 6 minus the
        // generation. The files of damage 1 and 2 have dropped out.
        EXPECT_EQ(copy.Value(), "VHPREFS 1\ni\tgeneration\t" + std::to_string(6 - generation) + "\n");
    }
    EXPECT_FALSE(Files::Exists(FilePreferences::DamagedCopyPath(path, 4)));
}

TEST_F(FilePreferencesTest, AnUnreadableFileIsNeverReplacedAndChangesMeetItOnceItReads)
{
    {
        FilePreferences original(path);
        original.SetInt("a", 1);
        original.SetInt("b", 2);
        original.SetString("token", "partner");
    }
    const std::string before = FileText();

    DiskProbe disk;
    // Set before the store is built, because its constructor makes the first attempt to read.
    disk.failReads = true;
    ScopedLogCapture log;
    FilePreferences preferences(path, disk.Access());
    EXPECT_FALSE(preferences.IsFileRead());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "cannot read the preferences"));
    // The key is in the file, but nothing could be loaded, so until a read succeeds the store
    // answers as if it were absent.
    EXPECT_FALSE(preferences.HasKey("token"));

    preferences.SetInt("b", 3);
    preferences.SetInt("c", 4);
    // The deletion has to be remembered as a change of its own, or the key would come back when
    // the file is merged in.
    preferences.DeleteKey("a"); // not in memory, but in the file
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_FALSE(preferences.Flush());
    EXPECT_FALSE(preferences.Save());
    EXPECT_EQ(disk.writes, 0) << "nothing is written over a file that could not be read";
    // One read by the constructor, five by the flushes and one by the save.
    EXPECT_EQ(disk.reads, 7) << "each write first reads the file again";
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(preferences.GetInt("b"), 3) << "the changes stay in memory";
    size_t heldBack = 0;
    for (const LogRecord& record : log->Records())
        heldBack += record.text.find("changes are kept in memory") != std::string::npos ? 1 : 0;
    EXPECT_EQ(heldBack, 1u) << "logged once";

    disk.failReads = false;
    // This one call reads the file, applies the held changes over it and writes the result: a is
    // deleted, b becomes 3, c is added and the token comes from the file.
    EXPECT_TRUE(preferences.Flush());
    EXPECT_TRUE(preferences.IsFileRead());
    EXPECT_EQ(disk.writes, 1);
    EXPECT_FALSE(preferences.HasKey("a"));
    EXPECT_EQ(preferences.GetInt("b"), 3) << "a change made meanwhile wins";
    EXPECT_EQ(preferences.GetInt("c"), 4);
    EXPECT_EQ(preferences.GetString("token"), "partner") << "what was not changed comes from the file";

    FilePreferences reopened(path);
    EXPECT_EQ(KeysOf(reopened.Snapshot()), (std::set<std::string>{"b", "c", "token"}));
    EXPECT_EQ(reopened.GetInt("b"), 3);
}

TEST_F(FilePreferencesTest, DeletingEverythingWhileTheFileIsUnreadableClearsItOnceItReads)
{
    {
        FilePreferences original(path);
        original.SetInt("old", 1);
    }
    DiskProbe disk;
    disk.failReads = true;
    ScopedLogCapture log;
    FilePreferences preferences(path, disk.Access());
    // Remembered like a single deletion, though there is nothing in memory to remove. The key set
    // after it has to survive, so the order of the two matters.
    preferences.DeleteAll(); // the store holds nothing, the file does
    preferences.SetInt("new", 2);
    EXPECT_FALSE(preferences.Flush());
    disk.failReads = false;
    EXPECT_TRUE(preferences.Flush());
    EXPECT_EQ(KeysOf(FilePreferences(path).Snapshot()), std::set<std::string>{"new"});
}

TEST_F(FilePreferencesTest, AFolderInPlaceOfTheFileIsARealReadErrorAndStaysUntouched)
{
    // Puts a directory where the file should be. Something exists at the path but cannot be read
    // as a file, which must not be taken for a first start with no file.
    ASSERT_TRUE(Files::CreateDirectories(path).HasValue());
    ScopedLogCapture log;
    {
        FilePreferences preferences(path); // the system's own file access
        EXPECT_FALSE(preferences.IsFileRead());
        preferences.SetString("VhLanguage", "Korean");
        EXPECT_FALSE(preferences.Flush());
        EXPECT_FALSE(preferences.Flush());
        EXPECT_TRUE(Files::IsDirectory(path));
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{}) << "no temporary file is left beside it";
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "changes are kept in memory"));

        // Once the obstacle is gone, the file is absent: nothing to keep, so the changes go out.
        ASSERT_TRUE(Files::Delete(path).HasValue());
        EXPECT_TRUE(preferences.Flush());
    }
    EXPECT_EQ(FilePreferences(path).GetString("VhLanguage"), "Korean");
}

TEST_F(FilePreferencesTest, AFileWithoutReadPermissionIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
    {
        FilePreferences original(path);
        original.SetInt("kept", 1);
    }
    const std::string before = FileText();
    // Replacing a file by renaming another over it needs rights on the folder, not on the file.
    // Taking away these permissions would not stop such a write, so the store itself has to hold
    // back.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    ScopedLogCapture log;
    {
        FilePreferences preferences(path);
        EXPECT_FALSE(preferences.IsFileRead());
        preferences.SetInt("other", 2);
        EXPECT_FALSE(preferences.Flush());
        // Restored while the store is still open, so the next flush can read the old values and
        // add the held change to them.
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
        EXPECT_TRUE(preferences.Flush());
    }
    // The file was rewritten, and the two checks below show that it holds both the old value and
    // the new one.
    EXPECT_NE(FileText(), before);
    FilePreferences reopened(path);
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_EQ(reopened.GetInt("other"), 2);
}

TEST_F(FilePreferencesTest, ClosingWithChangesHeldBackSaysSo)
{
    {
        FilePreferences original(path);
        original.SetInt("kept", 1);
    }
    const std::string before = FileText();
    DiskProbe disk;
    disk.failReads = true;
    // Declared outside the scope below, because the message to catch is written by the store's
    // destructor.
    ScopedLogCapture log;
    {
        FilePreferences preferences(path, disk.Access());
        preferences.SetInt("lost", 2);
    }
    // A destructor cannot return a failure, so this log entry is the only sign that the change was
    // lost. The file keeps its old content.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "closing with changes that could not be written"));
    EXPECT_EQ(FileText(), before);
}

TEST(FakePreferencesTest, RecordsCallsAndCanFailSaves)
{
    FakePreferences preferences;
    preferences.SetInt("keySetting", 3);
    EXPECT_EQ(preferences.GetInt("keySetting"), 3);
    EXPECT_TRUE(preferences.Save());
    preferences.SetSaveFails(true);
    EXPECT_FALSE(preferences.Save());
    auto calls = preferences.Calls();
    // Two saves, one set and one get. Reads are recorded like writes, and the save that failed
    // counts as a call too.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, "SetInt");
    EXPECT_EQ(calls[0].key, "keySetting");
    EXPECT_EQ(calls[1].operation, "GetInt");
    EXPECT_EQ(preferences.CountOf("Save"), 2u);
}

} // namespace
} // namespace engine
