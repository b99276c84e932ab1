/*
 * Checks the Files helpers, FileReader and AppFolders, mostly by writing real files into a
 * TempFolder made at the start of the test and reading back what is there. Fallible calls return a
 * result object: HasValue tells success from failure, Value carries the data and ErrorMessage the
 * reason. Steps inside a test build on one another, since later checks rely on the files that
 * earlier lines wrote, moved or deleted. The pattern and AppFolders tests just compare strings and
 * need no such folder.
 */
#include "engine/platform/Files.h"

#include "engine/platform/AppFolders.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(FilesTest, PatternsMatchWholeNames)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A pattern has to cover the whole name, letter case included, so "*.jpg" refuses both
    // shot.jpg.tmp and shot.JPG. "*" may stand for nothing, as the empty name shows, but "?" needs
    // a character, so "a?c" refuses "ac". "*.*" is a special case: it accepts README, which has no
    // dot.
    const Case cases[] = {
        {"shot.jpg", "*.jpg", true},
        {"shot.jpg.tmp", "*.jpg", false},
        {"shot.JPG", "*.jpg", false},
        {"E03S01.quil", "*.quil", true},
        {"README", "*.*", true},
        {"a.b", "*.*", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},
        {"", "*", true},
        {"x", "", false},
        {"saved_data_item", "saved_data_*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(FilesTest, ListsFilesOrFoldersWithOrWithoutHiddenOnes)
{
    vh_test::TempFolder folder;
    for (const char* name : {"b.jpg", "a.jpg", ".hidden.jpg", "note.txt"})
        ASSERT_TRUE(Files::Write(folder / name, "x").HasValue());
    ASSERT_TRUE(Files::CreateDirectories(folder / "Episode03").HasValue());
    ASSERT_TRUE(Files::CreateDirectories(folder / ".git").HasValue());

    // Without options, names that start with a dot are left out. b.jpg was written before a.jpg,
    // so the expected order also shows that the names come back sorted.
    auto visible = Files::List(folder.Path(), "*.jpg");
    ASSERT_TRUE(visible.HasValue());
    EXPECT_EQ(visible.Value(), (std::vector<std::string>{"a.jpg", "b.jpg"}));

    // The second option field lets hidden names in. ".hidden.jpg" comes first because a dot sorts
    // before letters.
    auto all = Files::List(folder.Path(), "*.jpg", {FileEntryKind::Files, true});
    EXPECT_EQ(all.Value(), (std::vector<std::string>{".hidden.jpg", "a.jpg", "b.jpg"}));

    // The default kind is files, so this call returns a.jpg, b.jpg and note.txt, the 3 names
    // counted below. Folders have to be asked for through FileEntryKind::Directories.
    auto folders = Files::List(folder.Path(), "*");
    EXPECT_EQ(Files::List(folder.Path(), "*", {FileEntryKind::Directories, false}).Value(),
              std::vector<std::string>{"Episode03"});
    EXPECT_EQ(folders.Value().size(), 3u);

    // A folder that does not exist is a failure, not an empty list, so callers can tell the two
    // apart.
    EXPECT_FALSE(Files::List(folder / "missing", "*").HasValue());
}

TEST(FilesTest, DeletesByPatternIncludingHiddenFiles)
{
    vh_test::TempFolder folder;
    for (const char* name : {"1.jpg", "2.jpg", ".3.jpg", "keep.png"})
        ASSERT_TRUE(Files::Write(folder / name, "x").HasValue());
    // Unlike a default List, deletion does not skip hidden names: 1.jpg, 2.jpg and .3.jpg make the
    // count of 3.
    auto deleted = Files::DeleteMatching(folder.Path(), "*.jpg");
    ASSERT_TRUE(deleted.HasValue());
    EXPECT_EQ(deleted.Value(), 3u);
    // Listing with hidden files shown matters here, as a leftover .3.jpg would otherwise go
    // unnoticed.
    EXPECT_EQ(Files::List(folder.Path(), "*", {FileEntryKind::Files, true}).Value(),
              std::vector<std::string>{"keep.png"});
}

TEST(FilesTest, WriteAppendReadMoveDelete)
{
    vh_test::TempFolder folder;
    std::string log = folder / "log.txt";
    // The first Append has to create the file, and the second has to add to it.
    ASSERT_TRUE(Files::Append(log, "a").HasValue());
    ASSERT_TRUE(Files::Append(log, "b").HasValue());
    EXPECT_EQ(Files::Read(log).Value(), "ab");
    // Write replaces the old content: the bytes read back are "new", not "abnew".
    ASSERT_TRUE(Files::Write(log, "new").HasValue());
    EXPECT_EQ(Files::ReadBytes(log).Value(), (std::vector<uint8_t>{'n', 'e', 'w'}));

    std::string moved = folder / "moved.txt";
    // The target already exists with longer text, so the Move below must replace it completely for
    // "new" to be read back.
    ASSERT_TRUE(Files::Write(moved, "old target").HasValue());
    ASSERT_TRUE(Files::Move(log, moved).HasValue());
    EXPECT_FALSE(Files::Exists(log));
    EXPECT_EQ(Files::Read(moved).Value(), "new");

    ASSERT_TRUE(Files::Delete(moved).HasValue());
    EXPECT_FALSE(Files::Exists(moved));
    EXPECT_TRUE(Files::Delete(moved).HasValue()) << "deleting a missing file is not an error";

    // The failure message has to name the path, so that a log line tells which file was missing.
    auto missing = Files::Read(moved);
    ASSERT_FALSE(missing.HasValue());
    EXPECT_NE(missing.ErrorMessage().find("moved.txt"), std::string::npos) << missing.ErrorMessage();
}

TEST(FilesTest, AtomicWriteReplacesWholeAndCleansUpAfterAFailure)
{
    vh_test::TempFolder folder;
    std::string target = folder / "data.bin";
    ASSERT_TRUE(Files::WriteAtomically(target, "first").HasValue());
    // The second write goes over an existing file, going from 5 bytes to 100000.
    ASSERT_TRUE(Files::WriteAtomically(target, std::string(100000, 'z')).HasValue());
    EXPECT_EQ(Files::Read(target).Value(), std::string(100000, 'z'));

    // A folder in the way makes the final rename fail: the call reports it and leaves no
    // temporary file behind.
    std::string blocked = folder / "blocked";
    ASSERT_TRUE(Files::CreateDirectories(blocked + "/inside").HasValue());
    auto failed = Files::WriteAtomically(blocked, "never");
    EXPECT_FALSE(failed.HasValue());
    EXPECT_FALSE(failed.ErrorMessage().empty());
    // Hidden files are included so that a temporary file with a dot name would show up too. The
    // blocked folder is absent because just files are listed.
    EXPECT_EQ(Files::List(folder.Path(), "*", {FileEntryKind::Files, true}).Value(),
              std::vector<std::string>{"data.bin"});

    // Missing parent folders are not created; the write fails instead.
    EXPECT_FALSE(Files::WriteAtomically(folder / "no/such/folder.bin", "x").HasValue());
}

TEST(FilesTest, WholeReadsOfEverySizeAgreeAndFailOnWhatIsNoFile)
{
    vh_test::TempFolder folder;
    // Around the sizes where the first read ends (the file's size plus one) and across a file
    // larger than any single read.
    for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{70001}, size_t{3} << 20})
    {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // The i / 256 term shifts the pattern by one for each block of 256 bytes: byte 0 is 0 and
        // byte 256 is 1. With i * 31 alone all blocks would be equal, and a read that repeated or
        // swapped blocks could pass.
        for (size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>(i * 31 + i / 256);
        const std::string path = folder / ("file" + std::to_string(size));
        ASSERT_TRUE(Files::Write(path, content).HasValue());

        EXPECT_EQ(Files::Read(path).Value(), content);
        EXPECT_EQ(Files::ReadBytes(path).Value(), std::vector<uint8_t>(content.begin(), content.end()));
        auto buffer = Files::ReadBuffer(path);
        ASSERT_TRUE(buffer.HasValue());
        ASSERT_EQ(buffer->size, size);
        // The string is built from pointer and length because the content holds zero bytes, the
        // first byte among them. The size assertion above must pass first, or this could read past
        // the buffer.
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(buffer->bytes.get()), buffer->size) == content);
    }
    for (const std::string& path : {folder / "missing", folder.Path()})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Files::Read(path).HasValue());
        EXPECT_FALSE(Files::ReadBuffer(path).HasValue());
    }
    EXPECT_NE(Files::ReadBuffer(folder.Path()).ErrorMessage().find("cannot read"), std::string::npos)
        << "a folder opens, but reading it fails";
}

TEST(FilesTest, AReaderFillsEachBufferInTurnAndReportsTheEnd)
{
    vh_test::TempFolder folder;
    const std::string path = folder / "table.dat";
    ASSERT_TRUE(Files::Write(path, "abcdefghij").HasValue());
    auto reader = FileReader::Open(path);
    ASSERT_TRUE(reader.HasValue()) << reader.ErrorMessage();
    EXPECT_EQ(reader->SizeAtOpen(), 10u);
    uint8_t buffer[8];
    // The span limits this read to 4 of the 8 bytes. The next read continues where it stopped and
    // gets the remaining 6 of 10, although it has room for 8.
    EXPECT_EQ(reader->Read(std::span(buffer, 4)).Value(), 4u);
    EXPECT_EQ(std::string(buffer, buffer + 4), "abcd");
    EXPECT_EQ(reader->Read(buffer).Value(), 6u) << "fewer bytes only at the end";
    EXPECT_EQ(std::string(buffer, buffer + 6), "efghij");
    // The end of the file is a successful read of 0 bytes, not an error, so a read loop must test
    // the count as well as HasValue.
    EXPECT_EQ(reader->Read(buffer).Value(), 0u);

    // The move carries over the open file and its position: the new reader is still at the end and
    // reads 0 bytes, while the old one reports an error.
    FileReader moved = std::move(reader.Value());
    EXPECT_FALSE(reader->Read(buffer).HasValue()) << "a moved-from reader has no file";
    EXPECT_EQ(moved.Read(buffer).Value(), 0u);
    EXPECT_FALSE(FileReader::Open(folder / "missing").HasValue());
}

TEST(AppFoldersTest, RootsUnderOneFolderAndDesktopLayout)
{
    // The trailing slash on the root must not lead to a double slash in the joined paths.
    auto folders = AppFolders::UnderRoot("/tmp/root/");
    EXPECT_EQ(folders.PersistentDataPath(), "/tmp/root/PersistentData");
    EXPECT_EQ(folders.TemporaryCachePath(), "/tmp/root/Cache");
    EXPECT_EQ(folders.StreamingAssetsPath(), "/tmp/root/StreamingAssets");
    EXPECT_FALSE(folders.PlatformFilesPath().has_value());

    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("XDG_CACHE_HOME", "/xdg/cache", 1);
    // Both variables are set just for this call and are gone before the checks below, so the
    // folders must be worked out here and stored. The user folders get the name "game" appended,
    // while the assets path is used as given, minus its trailing slash.
    auto desktop = AppFolders::ForDesktopUser("game", "/opt/game", "/opt/game/StreamingAssets/");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(desktop.PersistentDataPath(), "/xdg/data/game");
    EXPECT_EQ(desktop.TemporaryCachePath(), "/xdg/cache/game");
    EXPECT_EQ(desktop.StreamingAssetsPath(), "/opt/game/StreamingAssets");
}

} // namespace
} // namespace engine
