// The dormant downloaders: the file downloader against the scripted test server on loopback
// (frames on the virtual clock, bounded real waits for the worker), its zip unpacking on zip
// files built here, and the early bundle loader over a bundle unpacked as a folder.
#include "core/FileDownloader.h"

#include "core/TessFileHandler.h"
#include "engine/assets/TextAsset.h"
#include "engine/crypto/Digest.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "resources/ResourceLoader.h"
#include "support/ServerFixture.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"
#include "support/WebPictures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// A zip file of the given entries: (name, method, packed bytes, unpacked size).
struct ZipEntry
{
    // The name is written to the zip exactly as given, so a test can include folder entries and
    // paths that climb with "..".
    std::string name;
    // The tests here use 0 for stored bytes and 8 for raw deflate data; 12 serves as a method the
    // unpacker refuses.
    uint16_t method = 0;
    Bytes packed;
    // Given by hand, not derived from the packed bytes: "hello" has size 5 although its deflated
    // form takes seven bytes.
    uint32_t size = 0;
};

// Appends the low byte first, the order zip files use. Bits above the sixteenth are dropped by the
// casts, so 0x1234 becomes 34 12.
void Put16(Bytes& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(Bytes& out, uint32_t value)
{
    // The low half goes first, so 0x04034b50 comes out as the bytes 50 4b 03 04, which begin with
    // the letters PK.
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

// Fills two buffers in one pass: each entry's header, name and bytes go to the zip, and a matching
// record goes to the directory, which is appended after the last entry. Nothing is checked, so
// tests can also build entries with damaged data or an unsupported method.
Bytes MakeZip(const std::vector<ZipEntry>& entries)
{
    Bytes zip;
    Bytes directory;
    for (const ZipEntry& entry : entries)
    {
        // Taken before anything of this entry is written, because the directory record must point
        // at the start of its header. The header is 30 bytes, so after a first entry "a.txt" with
        // 5 packed bytes the second starts at 30 + 5 + 5 = 40.
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        Put32(zip, 0x04034b50);
        Put16(zip, 20);
        Put16(zip, 0);
        Put16(zip, entry.method);
        Put32(zip, 0);
        Put32(zip, 0); // no check sum: the reader does not need one
        Put32(zip, static_cast<uint32_t>(entry.packed.size()));
        Put32(zip, entry.size);
        Put16(zip, static_cast<uint32_t>(entry.name.size()));
        Put16(zip, 0);
        zip.insert(zip.end(), entry.name.begin(), entry.name.end());
        zip.insert(zip.end(), entry.packed.begin(), entry.packed.end());

        // The directory record repeats the method, sizes and name of the entry's own header. The
        // two must agree, as a reader may take them from either place.
        Put32(directory, 0x02014b50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0);
        Put16(directory, entry.method);
        Put32(directory, 0);
        Put32(directory, 0);
        Put32(directory, static_cast<uint32_t>(entry.packed.size()));
        Put32(directory, entry.size);
        Put16(directory, static_cast<uint32_t>(entry.name.size()));
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, offset);
        directory.insert(directory.end(), entry.name.begin(), entry.name.end());
    }
    // Measured before the directory is appended; afterwards the size would give the directory's
    // end, not its start.
    const uint32_t directoryOffset = static_cast<uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    // The count is written twice because the format keeps one for this disk and one for the whole
    // archive; in a single-file zip they are equal.
    Put16(zip, static_cast<uint32_t>(entries.size()));
    Put16(zip, static_cast<uint32_t>(entries.size()));
    Put32(zip, static_cast<uint32_t>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return zip;
}

const Bytes kHello = {'h', 'e', 'l', 'l', 'o'};
// "hello" as raw deflate data.
const Bytes kHelloDeflated = {0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x07, 0x00};
// Expected both for the hash of the text itself and for the files unpacked from the stored and
// deflated entries, which shows that both hold the same five bytes.
const std::string kHelloMd5 = "5d41402abc4b2a76b9719d911017c592";

// Turns the downloader's static events into short texts in their order of arrival, so a test can
// compare the whole course of a download with one list.
class FileDownloaderTest : public vhtest::ServerFixture
{
protected:
    void SetUp() override
    {
        server().Reset();
        engine::HttpTransport::ClosePooledConnections();
        // Only the part after the last slash is kept, query included, so the expected texts do not
        // depend on the server's base address.
        subscriptions.push_back(FileDownloader::OnDownloadStart.Add(
            [this](const std::string& url) { events.push_back("start " + url.substr(url.rfind('/') + 1)); }));
        // Progress has a list of its own because the number of reports depends on timing; mixed
        // into the events it would make exact comparison impossible.
        subscriptions.push_back(FileDownloader::OnDownloadProgressChanged.Add(
            [this](const std::string&, float progress) { progresses.push_back(progress); }));
        subscriptions.push_back(FileDownloader::OnDownloadFile.Add(
            [this](const std::string&, const std::string& name, const std::string& md5)
            { events.push_back("file " + name + " " + md5); }));
        subscriptions.push_back(FileDownloader::OnDownloadError.Add(
            [this](const FileDownloader::RequestState& state) { events.push_back("error " + state.error); }));
        subscriptions.push_back(FileDownloader::OnDownloadComplete.Add(
            [this](const std::string& url)
            { events.push_back("complete " + url.substr(url.rfind('/') + 1)); }));
    }
    void TearDown() override
    {
        // The handlers capture this fixture, so the subscriptions are dropped before the rest is
        // torn down.
        subscriptions.clear();
        EngineFixture::TearDown();
    }

    // Must name the same folder as the "downloads" passed to DownloadFile, or the tests would look
    // for the files in the wrong place.
    static std::string Folder() { return TessFileHandler::GetWritablePath() + "/downloads"; }
    // Runs the download to its last event.
    bool Download(const std::string& path, bool overwrite)
    {
        FileDownloader::DownloadFile(server().baseUrl() + path, "downloads", DownloadType::DOWNLOAD,
                                     overwrite);
        // Only the newest event is examined, so a test that downloads several times clears the
        // events in between; a leftover "complete" could otherwise end the wait early. An error
        // also counts as an end, so true means finished, not succeeded. The frames take no virtual
        // time.
        return vhtest::PumpUntil(
            [&]
            {
                return !events.empty() &&
                       (events.back().rfind("error", 0) == 0 || events.back().rfind("complete", 0) == 0);
            },
            [&] { Step(0.0); });
    }

    engine::ScopedFakeServices services{9};
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> events;
    std::vector<float> progresses;

private:
};

// Only an address ending in lower-case ".zip" counts as a zip; ".ZIP" and ".zip.txt" are plain
// downloads.
TEST_F(FileDownloaderTest, TheTypeComesFromTheAddressAndHashesAreMd5)
{
    EXPECT_EQ(FileDownloader::TypeOf("https://x.example/pack.zip"), DownloadType::UNZIP);
    EXPECT_EQ(FileDownloader::TypeOf("https://x.example/pack.ZIP"), DownloadType::DOWNLOAD);
    EXPECT_EQ(FileDownloader::TypeOf("https://x.example/pack.zip.txt"), DownloadType::DOWNLOAD);
    EXPECT_EQ(FileDownloader::TypeOf("https://x.example/pack"), DownloadType::DOWNLOAD);
    EXPECT_EQ(FileDownloader::GetStringHash("hello"), kHelloMd5);
    // A file that cannot be read hashes to an empty text.
    EXPECT_EQ(FileDownloader::GetFileHash(Folder() + "/missing"), "");
}

TEST_F(FileDownloaderTest, AFileIsStoredUnderItsNameWithProgressAndItsHash)
{
    vhtest::TestRoute route;
    route.path = "/files/data.bin";
    // The body comes in ten chunks of 10000 bytes, 5 ms apart, which leaves room for frames to
    // report progress before the end.
    route.largeBodyBytes = 100000;
    route.chunkBytes = 10000;
    route.chunkIntervalMs = 5;
    (void)server().SetRoute(route);

    // The query stays in the start and complete events, which carry the address, but is cut from
    // the stored name: "data.bin?v=2" is saved as "data.bin".
    ASSERT_TRUE(Download("/files/data.bin?v=2", false));
    const std::string md5 = FileDownloader::GetFileHash(Folder() + "/data.bin");
    EXPECT_EQ(md5.size(), 32u);
    EXPECT_EQ(events, (std::vector<std::string>{"start data.bin?v=2", "file data.bin " + md5,
                                                "complete data.bin?v=2"}));
    engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(Folder() + "/data.bin");
    ASSERT_FALSE(bytes.IsError());
    ASSERT_EQ(bytes.Value().size(), 100000u);
    EXPECT_EQ(bytes.Value()[777], vhtest::PatternByte(777));
    ASSERT_FALSE(progresses.empty());
    // Equal neighbours pass this check, so progress may repeat a value but must not fall.
    EXPECT_TRUE(std::is_sorted(progresses.begin(), progresses.end()));
    EXPECT_EQ(progresses.back(), 1.0f);
    // The wait ends on the complete event itself, so one more frame runs before the object is
    // looked for.
    Step(0.0);
    EXPECT_EQ(engine::FindObjectOfType<FileDownloader>(), nullptr)
        << "the downloader's object goes when it is done";
}

TEST_F(FileDownloaderTest, FailuresEndInTheErrorEventAndLeaveNoFile)
{
    vhtest::TestRoute ok;
    ok.path = "/files/data.bin";
    ok.body = "new";
    (void)server().SetRoute(ok);
    ASSERT_FALSE(engine::Files::CreateDirectories(Folder()).IsError());
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before the download starts.
    std::ofstream(Folder() + "/data.bin") << "old";

    ASSERT_TRUE(Download("/files/data.bin", false));
    EXPECT_EQ(events.back(), "error File already exists: data.bin");
    EXPECT_EQ(engine::Files::Read(Folder() + "/data.bin").Value(), "old");

    events.clear();
    ASSERT_TRUE(Download("/files/data.bin", true));
    EXPECT_EQ(events.back(), "complete data.bin");
    EXPECT_EQ(engine::Files::Read(Folder() + "/data.bin").Value(), "new");

    events.clear();
    // Nothing follows the last slash, so there is no name to store the file under.
    ASSERT_TRUE(Download("/files/", false));
    EXPECT_EQ(events.back(), "error No filename");

    events.clear();
    ASSERT_TRUE(Download("/files/absent.bin", false));
    EXPECT_EQ(events.back(), "error HTTP status 404");
    // Neither the final name nor the same name with ".download" added may remain after a failure.
    EXPECT_FALSE(engine::Files::Exists(Folder() + "/absent.bin"));
    EXPECT_FALSE(engine::Files::Exists(Folder() + "/absent.bin.download"));
}

TEST_F(FileDownloaderTest, AZipIsUnpackedUnderBareNames)
{
    // The folder entry and the name ending in ".." produce no file; the other two are stored under
    // their last path part, one from plain bytes and one from deflate data.
    const Bytes zip = MakeZip({{"art/", 0, {}, 0},
                               {"art/a.txt", 0, kHello, 5},
                               {"../../b.txt", 8, kHelloDeflated, 5},
                               {"art/..", 0, kHello, 5}});
    vhtest::TestRoute route;
    route.path = "/files/pack.zip";
    route.body = std::string(zip.begin(), zip.end());
    (void)server().SetRoute(route);

    // The type passed is DOWNLOAD, yet the zip is unpacked: here the ending of the address
    // decides.
    FileDownloader::DownloadFile(server().baseUrl() + "/files/pack.zip", "downloads", DownloadType::DOWNLOAD,
                                 false);
    ASSERT_TRUE(vhtest::PumpUntil([&] { return events.size() >= 4; }, [&] { Step(0.0); }));
    EXPECT_EQ(events, (std::vector<std::string>{"start pack.zip", "file a.txt " + kHelloMd5,
                                                "file b.txt " + kHelloMd5, "complete pack.zip"}));
    EXPECT_EQ(engine::Files::Read(Folder() + "/a.txt").Value(), "hello");
    EXPECT_EQ(engine::Files::Read(Folder() + "/b.txt").Value(), "hello");
    // From the downloads folder, "../../b.txt" leads to the parent of the writable folder, so that
    // is where a file would appear if the entry's path were followed.
    const std::filesystem::path above =
        std::filesystem::path(TessFileHandler::GetWritablePath()).parent_path();
    EXPECT_FALSE(engine::Files::Exists(above / "b.txt"));
    EXPECT_FALSE(engine::Files::Exists(Folder() + "/pack.zip")) << "the zip itself is not kept";
}

// The cases share one folder and depend on their order: the first leaves a.txt behind before
// failing on its second entry, and the last needs that file to get its "already exists" error.
TEST_F(FileDownloaderTest, UnzipRefusesWhatItCannotRead)
{
    ASSERT_FALSE(engine::Files::CreateDirectories(Folder()).IsError());
    std::vector<FileDownloader::WrittenFile> written;
    const struct
    {
        Bytes zip;
        const char* error;
    } cases[] = {
        {MakeZip({{"a.txt", 0, kHello, 5}, {"c.bin", 12, kHello, 5}}), "Not supported compression method."},
        {MakeZip({{"d.txt", 8, {0xff, 0xff}, 5}}), "damaged zip entry d.txt"},
        {Bytes{'P', 'K', 1, 2}, "not a zip file"},
        {MakeZip({{"a.txt", 0, kHello, 5}}), "File already exists: a.txt"},
    };
    for (const auto& c : cases)
    {
        written.clear();
        const std::string error = FileDownloader::Unzip(c.zip, Folder(), false, written);
        // Only the beginning is compared, so an error may carry further detail after the expected
        // words.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    }
    EXPECT_EQ(engine::Files::Read(Folder() + "/a.txt").Value(), "hello") << "written before the bad entry";
    EXPECT_FALSE(engine::Files::Exists(Folder() + "/c.bin"));
    EXPECT_FALSE(engine::Files::Exists(Folder() + "/d.txt"));
    // With overwriting allowed the a.txt left by the cases is no obstacle, and an empty text
    // reports success.
    EXPECT_EQ(FileDownloader::Unzip(MakeZip({{"a.txt", 8, kHelloDeflated, 5}}), Folder(), true, written), "");
}

TEST_F(FileDownloaderTest, TheBundleLoaderOpensBundleFoldersByNameInAnyCase)
{
    const std::string installed = services.Root() + "/installed/";
    std::filesystem::create_directories(installed + "lobby_atlas/UI");
    std::ofstream(installed + "lobby_atlas/UI/Hello.txt") << "hi";
    ResourceLoader* loader = ResourceLoader::Instance();
    EXPECT_EQ(loader->Owner()->Name(), "_ResourceLoader");
    EXPECT_EQ(ResourceLoader::Instance(), loader);
    // Set before the first load, since the test's bundle lies under the fake services' root.
    loader->SetInstalledFolder(installed);

    // The file is really UI/Hello.txt. It is found under another folder and in other case, so only
    // the bare file name is matched.
    std::shared_ptr<engine::Asset> asset = loader->LoadAsset("lobby_atlas", "Some/Where/HELLO.txt", false);
    ASSERT_NE(asset, nullptr);
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(loader->LoadBundle("LOBBY_ATLAS"), nullptr);
    EXPECT_EQ(loader->LoadedBundleCount(), 1u) << "matched by name without regard to case";

    EXPECT_EQ(loader->LoadAsset("lobby_atlas", "missing.txt", false), nullptr);
    EXPECT_EQ(loader->LoadBundle("match_map"), nullptr);
    // A name that climbs out with ".." is refused even though a folder lobby_atlas exists; like
    // the unknown bundle, it adds nothing to the count.
    EXPECT_EQ(loader->LoadBundle("../lobby_atlas"), nullptr);
    EXPECT_EQ(loader->LoadedBundleCount(), 1u);
    EXPECT_EQ(ResourceLoader::QualitySuffix(true), "HD");
    EXPECT_EQ(ResourceLoader::QualitySuffix(false), "SD");
}

} // namespace
