#include "core/TessFileHandler.h"

#include "StoreFixture.h"
#include "engine/crypto/Cipher.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/Files.h"
#include "engine/text/Utf.h"
#include "engine/threading/MainThreadQueue.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <thread>

namespace
{

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using engine::crypto::Bytes;

class TessFileHandlerTest : public StoreFixture
{
protected:
    std::string PathOf(const std::string& name) const
    {
        return services.Folders().PersistentDataPath() + "/" + name;
    }

    static std::string RawBytes(const std::string& path)
    {
        auto bytes = engine::Files::Read(path);
        EXPECT_TRUE(bytes) << bytes.ErrorMessage();
        return bytes ? *bytes : std::string();
    }

    // Drains the main-thread queue until the task is done; false after a generous bound.
    static bool WaitFor(const engine::TaskBase& task)
    {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!task.IsDone())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (engine::MainThreadQueue::Instance().Drain() == 0)
                std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    void SetUp() override { ASSERT_TRUE(services.Folders().EnsureWritableRootsExist()); }
};

TEST_F(TessFileHandlerTest, TheKeyAndIvFollowTheSha1ChainOfTheKeyString)
{
    // Computed independently: SHA-1 of "qornitvel$%^" + "12", 98 more SHA-1 rounds, then the blocks.
    auto keys = TessFileHandler::DeriveKeyAndIv("qornitvel$%^");
    ASSERT_TRUE(keys) << keys.ErrorMessage();
    EXPECT_EQ(engine::crypto::HexEncode(keys->key),
              "e56e2df3a173618bf5cbda325b26ac78ddebfe9c1a794be2f82c6cdc197bc2f2");
    EXPECT_EQ(engine::crypto::HexEncode(keys->iv), "f5cbda325b26ac7855ba9391f6072058");
    EXPECT_TRUE(std::equal(keys->iv.begin(), keys->iv.begin() + 8, keys->key.begin() + 8))
        << "the IV's first 8 bytes repeat key bytes 8 to 15";
}

TEST_F(TessFileHandlerTest, EncryptedFilesHaveTheByteLayoutOfTheFormat)
{
    const std::string path = PathOf("saved_data_item");
    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, ""));
    // The byte-order mark and 13 bytes of padding, enciphered by an independent AES-256-CBC.
    EXPECT_EQ(engine::crypto::HexEncode(engine::crypto::AsBytes(RawBytes(path))),
              "bbd770ea067b4366285502ecbca2a25f");
    auto empty = TessFileHandler::ReadEncryptFile(path);
    ASSERT_TRUE(empty) << empty.ErrorMessage();
    EXPECT_EQ(*empty, "");

    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, "한글 text"));
    EXPECT_EQ(engine::crypto::HexEncode(engine::crypto::AsBytes(RawBytes(path))),
              "caf44a4d17039369bb577288892f1a02");

    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, "thirteen byte"));
    EXPECT_EQ(RawBytes(path).size(), 32u) << "3 + 13 bytes fill a block, so a full block of padding follows";

    // The plaintext starts with the UTF-8 byte-order mark.
    auto keys = TessFileHandler::DeriveKeyAndIv("qornitvel$%^");
    ASSERT_TRUE(keys);
    auto plain =
        engine::crypto::Aes256CbcDecrypt(keys->key, keys->iv, engine::crypto::AsBytes(RawBytes(path)));
    ASSERT_TRUE(plain);
    EXPECT_EQ(engine::crypto::ToText(*plain), "\xEF\xBB\xBFthirteen byte");
}

TEST_F(TessFileHandlerTest, TextOutsideAsciiReadsBackFromPlainAndEncryptedFiles)
{
    const std::string text = "세이브 데이터 — ünïcödé 🎮\nsecond line";
    const std::string plainPath = PathOf("plain.txt");
    const std::string encryptedPath = PathOf("secret.dat");
    ASSERT_TRUE(TessFileHandler::WriteFile(plainPath, text));
    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(encryptedPath, text));
    EXPECT_EQ(RawBytes(plainPath), "\xEF\xBB\xBF" + text);
    auto plain = TessFileHandler::ReadFile(plainPath);
    auto decrypted = TessFileHandler::ReadEncryptFile(encryptedPath);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(decrypted);
    EXPECT_EQ(*plain, text);
    EXPECT_EQ(*decrypted, text);
}

TEST_F(TessFileHandlerTest, ReadingEncryptedFilesFailsOnMissingShortOrForeignData)
{
    const std::string path = PathOf("table.dat");
    EXPECT_TRUE(TessFileHandler::ReadEncryptFile(path).IsError()) << "missing";

    ASSERT_TRUE(engine::Files::Write(path, std::string(20, 'x')));
    EXPECT_TRUE(TessFileHandler::ReadEncryptFile(path).IsError()) << "not whole blocks";
    ASSERT_TRUE(engine::Files::Write(path, ""));
    EXPECT_TRUE(TessFileHandler::ReadEncryptFile(path).IsError()) << "empty";

    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, "cached table"));
    LocalStoreKeys other;
    other.fileKey = "another key!";
    LocalStoreKeys::Configure(other);
    auto foreign = TessFileHandler::ReadEncryptFile(path);
    ASSERT_TRUE(foreign.IsError()) << "a file of another key string is refused, not read as garbage";
    EXPECT_EQ(foreign.ErrorMessage().find("another key!"), std::string::npos);
    EXPECT_EQ(foreign.ErrorMessage().find("qornitvel"), std::string::npos);
}

TEST_F(TessFileHandlerTest, EveryTextLengthHasTheLayoutAndReadsBack)
{
    // Around the first block (3 + 13 bytes), the second, and well beyond.
    const std::string path = PathOf("saved_data_lengths");
    auto keys = TessFileHandler::DeriveKeyAndIv("qornitvel$%^");
    ASSERT_TRUE(keys);
    for (size_t length : {0, 1, 12, 13, 14, 28, 29, 30, 45, 1000, 70000})
    {
        SCOPED_TRACE(length);
        std::string text;
        for (size_t i = 0; text.size() < length; ++i)
            text += i % 5 == 4 ? std::string("가") : std::string(1, static_cast<char>('a' + i % 26));
        text = engine::TruncateUtf8Bytes(text, length);
        ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, text));
        const std::string raw = RawBytes(path);
        EXPECT_EQ(raw.size(), engine::crypto::Pkcs7PaddedLength(3 + text.size(), 16));
        auto plain = engine::crypto::Aes256CbcDecrypt(keys->key, keys->iv, engine::crypto::AsBytes(raw));
        ASSERT_TRUE(plain);
        EXPECT_EQ(engine::crypto::ToText(*plain), "\xEF\xBB\xBF" + text);
        EXPECT_EQ(TessFileHandler::ReadEncryptFile(path).Value(), text);
        EXPECT_EQ(TessFileHandler::DecryptText(engine::crypto::AsBytes(raw), *keys).Value(), text);
        EXPECT_EQ(TessFileHandler::EncryptText(text, *keys).Value(), engine::crypto::ToBytes(raw));
    }
}

TEST_F(TessFileHandlerTest, EncryptedFilesOfOtherShapesReadThroughTheGeneralDecoding)
{
    const std::string path = PathOf("saved_data_shapes");
    auto keys = TessFileHandler::DeriveKeyAndIv("qornitvel$%^");
    ASSERT_TRUE(keys);
    auto writeEnciphered = [&](std::string_view plaintext)
    {
        auto cipher =
            engine::crypto::Aes256CbcEncrypt(keys->key, keys->iv, engine::crypto::AsBytes(plaintext));
        ASSERT_TRUE(cipher);
        ASSERT_TRUE(engine::Files::Write(path, engine::crypto::ToText(*cipher)));
    };
    struct Case
    {
        const char* name;
        std::string plaintext;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-16 with its byte-order mark", std::string("\xFF\xFEh\0i\0", 6), "hi"},
        {"no byte-order mark", "plain text that spans more than one block",
         "plain text that spans more than one block"},
        {"broken UTF-8 after the mark", "\xEF\xBB\xBF" + std::string(20, 'x') + "\xFF!",
         std::string(20, 'x') + "\xEF\xBF\xBD!"},
        {"one block", "\xEF\xBB\xBFshort", "short"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeEnciphered(c.plaintext);
        auto text = TessFileHandler::ReadEncryptFile(path);
        ASSERT_TRUE(text) << text.ErrorMessage();
        EXPECT_EQ(*text, c.text);
    }

    // Broken UTF-8 handed to the writer is written as the text the readers would make of it.
    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, "a\xFF" + std::string(30, 'b')));
    EXPECT_EQ(TessFileHandler::ReadEncryptFile(path).Value(), "a\xEF\xBF\xBD" + std::string(30, 'b'));
}

// Long files take the in-place read; a broken byte anywhere in them, the padded last block
// included, reads as the general decoding would make it.
TEST_F(TessFileHandlerTest, ABrokenByteAnywhereInALongFileReadsAsOneReplacement)
{
    const std::string path = PathOf("saved_data_long");
    auto keys = TessFileHandler::DeriveKeyAndIv("qornitvel$%^");
    ASSERT_TRUE(keys);
    const std::string syllable = "\xED\x95\x9C"; // three bytes
    std::string korean;
    while (korean.size() < 200 * 1024)
        korean += syllable;
    const size_t offsets[] = {0, 1, 64 * 1024 - 4, 64 * 1024 + 2, korean.size() - 5, korean.size() - 1};
    for (size_t offset : offsets)
    {
        SCOPED_TRACE(offset);
        std::string text = korean;
        ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, text));
        EXPECT_EQ(TessFileHandler::ReadEncryptFile(path).Value(), text);

        std::string broken = korean;
        broken[offset] = '\xFF';
        auto cipher = engine::crypto::Aes256CbcEncrypt(keys->key, keys->iv,
                                                       engine::crypto::AsBytes("\xEF\xBB\xBF" + broken));
        ASSERT_TRUE(cipher);
        ASSERT_TRUE(engine::Files::Write(path, engine::crypto::ToText(*cipher)));
        auto read = TessFileHandler::ReadEncryptFile(path);
        ASSERT_TRUE(read) << read.ErrorMessage();
        EXPECT_EQ(*read, engine::SanitizeUtf8(broken));
        EXPECT_NE(*read, broken);
    }
}

TEST_F(TessFileHandlerTest, ALongFileWithDamagedPaddingIsAnError)
{
    const std::string path = PathOf("saved_data_damaged");
    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, std::string(100, 't')));
    std::string raw = RawBytes(path);
    ASSERT_EQ(raw.size(), 112u);
    // The last byte of the block before the last one changes the last padding byte in CBC.
    raw[raw.size() - 17] = static_cast<char>(raw[raw.size() - 17] ^ 0x80);
    ASSERT_TRUE(engine::Files::Write(path, raw));
    auto text = TessFileHandler::ReadEncryptFile(path);
    ASSERT_TRUE(text.IsError());
    EXPECT_NE(text.ErrorMessage().find("bad padding"), std::string::npos) << text.ErrorMessage();
    EXPECT_NE(text.ErrorMessage().find("saved_data_damaged"), std::string::npos);
    auto task = TessFileHandler::ReadEncryptFileAsync(path);
    ASSERT_TRUE(WaitFor(*task));
    EXPECT_TRUE(task->Failed());
}

// Makes every write beyond `bytes` fail (EFBIG) for the whole process while it lives, as a full disk
// would, for any user (root included).
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, _old.rlim_max};
        _active = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        ::signal(SIGXFSZ, _oldHandler);
    }
    bool Active() const { return _active; }

private:
    rlimit _old{};
    sighandler_t _oldHandler = SIG_DFL;
    bool _active = false;
};

TEST_F(TessFileHandlerTest, AWriteThatFailsPartWayLeavesTheOldFileWhole)
{
    const std::string encrypted = PathOf("saved_data_item");
    const std::string plain = PathOf("notice.txt");
    const std::string raw = PathOf("picture.bin");
    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(encrypted, "old table"));
    ASSERT_TRUE(TessFileHandler::WriteFile(plain, "old text"));
    ASSERT_TRUE(TessFileHandler::WriteFile(raw, Bytes{1, 2, 3}));

    const std::string big(4096, 'n');
    {
        ScopedFileSizeLimit limit(256);
        ASSERT_TRUE(limit.Active());
        EXPECT_TRUE(TessFileHandler::WriteEncryptFile(encrypted, big).IsError());
        EXPECT_TRUE(TessFileHandler::WriteFile(plain, big).IsError());
        EXPECT_FALSE(TessFileHandler::WriteFile(raw, engine::crypto::ToBytes(big)));
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[TessFileHandler.WriteFile] error = "));
        auto task = TessFileHandler::WriteEncryptFileAsync(encrypted, big);
        ASSERT_TRUE(WaitFor(*task));
        EXPECT_TRUE(task->Failed());
    }

    auto table = TessFileHandler::ReadEncryptFile(encrypted);
    ASSERT_TRUE(table) << table.ErrorMessage();
    EXPECT_EQ(*table, "old table");
    EXPECT_EQ(*TessFileHandler::ReadFile(plain), "old text");
    EXPECT_EQ(*TessFileHandler::ReadFileBytes(raw), (Bytes{1, 2, 3}));
    auto names = engine::Files::List(services.Folders().PersistentDataPath(), "*", {.includeHidden = true});
    ASSERT_TRUE(names);
    EXPECT_EQ(names->size(), 3u) << "no temporary file is left behind";

    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(encrypted, big))
        << "without the limit the same write succeeds";
    EXPECT_EQ(*TessFileHandler::ReadEncryptFile(encrypted), big);
}

TEST_F(TessFileHandlerTest, AsyncOperationsCompleteOnTheMainThreadWithTheSameFormat)
{
    const std::string path = PathOf("saved_data_character");
    const std::string text(300000, 'a');
    auto write = TessFileHandler::WriteEncryptFileAsync(path, text);
    std::thread::id completedOn;
    write->OnCompleted([&] { completedOn = std::this_thread::get_id(); });
    ASSERT_TRUE(WaitFor(*write));
    ASSERT_TRUE(write->Succeeded()) << write->Error();
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(*TessFileHandler::ReadEncryptFile(path), text) << "the async write made the synchronous format";

    ASSERT_TRUE(TessFileHandler::WriteEncryptFile(path, "sync"));
    auto read = TessFileHandler::ReadEncryptFileAsync(path);
    ASSERT_TRUE(WaitFor(*read));
    ASSERT_TRUE(read->Succeeded()) << read->Error();
    EXPECT_EQ(read->Result(), "sync");

    auto missing = TessFileHandler::ReadEncryptFileAsync(PathOf("saved_data_missing"));
    ASSERT_TRUE(WaitFor(*missing));
    EXPECT_TRUE(missing->Failed());
    EXPECT_NE(missing->Error().find("saved_data_missing"), std::string::npos) << missing->Error();
}

TEST_F(TessFileHandlerTest, ByteAndCallbackReadsEndWithNoneAndALogLine)
{
    const std::string missing = PathOf("missing.bin");
    EXPECT_FALSE(TessFileHandler::ReadFileBytes(missing));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[TessFileHandler.ReadFileBytes] error = "));

    int calls = 0;
    std::optional<Bytes> got = Bytes{7};
    auto callback = [&](std::optional<Bytes> bytes)
    {
        ++calls;
        got = std::move(bytes);
    };
    TessFileHandler::ReadFile(missing, callback);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[TessFileHandler.ReadFile] error = "));

    const std::string empty = PathOf("empty.bin");
    ASSERT_TRUE(TessFileHandler::WriteFile(empty, Bytes{}));
    got = Bytes{7};
    TessFileHandler::ReadFile(empty, callback);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(got) << "an empty file counts as none";

    const std::string picture = PathOf("picture.bin");
    ASSERT_TRUE(TessFileHandler::WriteFile(picture, Bytes{0, 0xFF, 0x10}));
    TessFileHandler::ReadFile(picture, callback);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(got, (Bytes{0, 0xFF, 0x10}));
    EXPECT_EQ(RawBytes(picture), std::string("\x00\xFF\x10", 3)) << "bytes are written as they are";
    TessFileHandler::ReadFile(picture, nullptr);
}

TEST_F(TessFileHandlerTest, LogFileAppendsAfterOneByteOrderMark)
{
    const std::string path = PathOf("session.log");
    ASSERT_TRUE(TessFileHandler::LogFile(path, "a"));
    ASSERT_TRUE(TessFileHandler::LogFile(path, "b"));
    EXPECT_EQ(RawBytes(path), "\xEF\xBB\xBF"
                              "ab");

    const std::string emptied = PathOf("emptied.log");
    ASSERT_TRUE(engine::Files::Write(emptied, ""));
    ASSERT_TRUE(TessFileHandler::LogFile(emptied, "x"));
    EXPECT_EQ(RawBytes(emptied), "\xEF\xBB\xBF"
                                 "x");

    EXPECT_TRUE(TessFileHandler::LogFile(PathOf("no/such/folder.log"), "x").IsError());
}

TEST_F(TessFileHandlerTest, TextReadersHonourEveryByteOrderMark)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf8 with mark", "\xEF\xBB\xBF"
                           "A\xED\x95\x9C"},
        {"utf8 without mark", "A\xED\x95\x9C"},
        {"utf16le", std::string("\xFF\xFE"
                                "A\0\x5C\xD5",
                                6)},
        {"utf16be", std::string("\xFE\xFF\0A\xD5\x5C", 6)},
        {"utf32le", std::string("\xFF\xFE\0\0"
                                "A\0\0\0\x5C\xD5\0\0",
                                12)},
        {"utf32be", std::string("\0\0\xFE\xFF\0\0\0A\0\0\xD5\x5C", 12)},
    };
    for (const auto& c : cases)
    {
        const std::string path = PathOf("text.txt");
        ASSERT_TRUE(engine::Files::Write(path, c.bytes));
        auto text = TessFileHandler::ReadFile(path);
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, "A한") << c.name;
    }
    EXPECT_TRUE(TessFileHandler::ReadFile(PathOf("missing.txt")).IsError());
}

TEST_F(TessFileHandlerTest, LinesEndAtAnyTerminatorAndTheLastNeedsNone)
{
    const struct
    {
        const char* content;
        std::vector<std::string> lines;
    } cases[] = {
        {"first\r\nsecond", {"first", "second"}},
        {"a\nb\rc\r\n", {"a", "b", "c"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        const std::string path = PathOf("lines.txt");
        ASSERT_TRUE(TessFileHandler::WriteFile(path, c.content));
        std::vector<std::string> lines;
        ASSERT_TRUE(TessFileHandler::ReadFileLineByLine(path, [&](const std::string& line)
                                                        { lines.push_back(line); }));
        EXPECT_EQ(lines, c.lines) << c.content;
    }
    EXPECT_TRUE(
        TessFileHandler::ReadFileLineByLine(PathOf("missing.txt"), [](const std::string&) {}).IsError());
}

TEST_F(TessFileHandlerTest, TheWritablePathIsThePlatformFolderOrThePersistentOne)
{
    EXPECT_EQ(TessFileHandler::GetWritablePath(), services.Folders().PersistentDataPath());

    const std::string files = services.Root() + "/android-files";
    fs::create_directories(files + "/sub");
    auto roots = engine::AppFolders::Roots{
        services.Folders().DataPath(), services.Folders().PersistentDataPath(),
        services.Folders().StreamingAssetsPath(), services.Folders().TemporaryCachePath(), files + "/sub/.."};
    engine::Services::SetFolders(std::make_shared<engine::AppFolders>(roots));
    EXPECT_EQ(TessFileHandler::GetWritablePath(), fs::canonical(files).string());

    roots.platformFiles = services.Root() + "/gone";
    engine::Services::SetFolders(std::make_shared<engine::AppFolders>(roots));
    log->Clear();
    EXPECT_EQ(TessFileHandler::GetWritablePath(), services.Folders().PersistentDataPath());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "[TessFileHandler.GetWritablePath]"));
}

} // namespace
