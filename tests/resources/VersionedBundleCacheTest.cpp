// The versioned bundle cache against the test server's content server on loopback, and against
// local files for the built-in folder. Frames without a clock move wait for the loopback peer;
// the time-out road moves the virtual clock, which is the clock the HTTP library's inactivity
// limit runs on.
#include "resources/VersionedBundleCache.h"

#include "engine/assets/BundleAssetSource.h"
#include "engine/assets/BundleFormat.h"
#include "engine/crypto/Digest.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ServerFixture.h"
#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// A small real bundle with one text asset.
std::vector<uint8_t> MakeBundle(const std::string& text, size_t padding = 0)
{
    // Padding lengthens the asset with dots after the text, so a large bundle can still be
    // recognised by its first characters.
    engine::BundleWriter writer;
    const std::string body = text + std::string(padding, '.');
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_TRUE(writer
                    .Add("Assets/Text/Hello.txt", engine::BundleAssetKind::Text,
                         std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()))
                    .HasValue());
    return writer.Finish();
}

// The version of a bundle is the MD5 of its whole file, so changing one byte makes another
// version. The copy needs room for all 16 digest bytes in QeBundleHash.
QeBundleHash HashOf(const std::vector<uint8_t>& bytes)
{
    const engine::crypto::Bytes md5 =
        engine::crypto::Md5(engine::crypto::ByteView(bytes.data(), bytes.size()));
    QeBundleHash hash{};
    std::copy(md5.begin(), md5.end(), hash.begin());
    return hash;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The parent folders are created first, so a test can plant files in a cache folder that does
    // not exist yet.
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(engine::Files::Write(
                    path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
                    .HasValue());
}

// Every file below a folder, as paths relative to it.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    // A folder that does not exist sets the error code instead of throwing and gives an empty
    // list, which the tests count as nothing stored. Directories are left out, and the sorting is
    // needed because the iteration order is unspecified.
    std::vector<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (it->is_regular_file())
            found.push_back(fs::relative(it->path(), folder).string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Uses two temporary folders: content is what the server hands out under /cdn, and cacheFolder is
// where the cache under test works. Before each test the server has one good bundle, with its
// version and size at hand, so a test changes just the part it is about.
class VersionedBundleCacheTest : public vhtest::ServerFixture
{
protected:
    void SetUp() override
    {
        Forget();
        server().Reset();
        (void)server().Control("POST", "cdn", {{"dir", content.Path()}});
        bundle = MakeBundle("hello");
        // Computed from the same bytes that are written to the server's folder, so a request with
        // this version and Size() agrees with what is served.
        version = HashOf(bundle);
        WriteFile(content / "1.0.0/Android/common.bundle", bundle);
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        Forget();
    }

    std::string Url(const std::string& file = "common.bundle") const
    {
        return server().baseUrl() + "/cdn/1.0.0/Android/" + file;
    }
    std::string Root() const { return cacheFolder / "BundleCache"; }
    // Repeats the layout that the cache uses on disk, a folder named after the bundle file with
    // one file named after the version. Tests use it to age, damage or plant a copy behind the
    // cache's back, so it must change together with that layout.
    std::string CachedFile(const QeBundleHash& hash) const
    {
        return Root() + "/common.bundle/" + VersionedBundleCache::HashText(hash);
    }
    // Built at the first use, so a test can put files into the folder before the cache prepares
    // it. After cache.reset() the next call builds a new object over the same folder, as a later
    // run would.
    VersionedBundleCache& Cache()
    {
        if (!cache)
            cache = std::make_unique<VersionedBundleCache>(Root());
        return *cache;
    }
    void Script(const nlohmann::json& script) { (void)server().Control("POST", "cdn/script", script); }

    // Frames until the request is done or has broken off (at most ten real seconds). `dt` 0 keeps
    // the clock still.
    bool Settle(IBundleRequest& request, double dt = 0.0)
    {
        // Measured on the real clock, because with dt 0 the virtual one stands still and could not
        // end the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A request ends in one of two ways: done, with a bundle or a lasting error, or not done
        // but with an error text, which means broken off. True covers both, so callers still check
        // which it was; false means that the ten seconds ran out.
        while (!request.IsDone() && request.Error().empty())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // The pause gives the loopback peer real time to answer before the next frame looks
            // for data.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(dt);
        }
        return true;
    }
    // The request may be done on return, as it is for a cached or a built-in bundle, and otherwise
    // needs Settle to go on.
    std::shared_ptr<IBundleRequest> Sent(const std::string& url, const QeBundleHash& hash, int64_t size)
    {
        std::shared_ptr<IBundleRequest> request = Cache().CreateRequest(url, hash, size);
        request->Send();
        return request;
    }
    // What the bundle's one asset reads.
    static std::string AssetText(const engine::BundleAssetSource& source)
    {
        // The marker tells a bundle without the asset from one whose asset is empty. The bytes are
        // copied into a string, so the result does not depend on the bundle staying open.
        const engine::BundleEntry* entry = source.Find("Assets/Text/Hello.txt");
        if (entry == nullptr)
            return "<none>";
        std::span<const uint8_t> bytes = source.BytesOf(*entry);
        return std::string(bytes.begin(), bytes.end());
    }
    // Only addresses below /cdn/ are counted, so other traffic that the server records does not
    // disturb the numbers.
    size_t ContentRequests() const
    {
        size_t count = 0;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            count += request.url.starts_with("/cdn/") ? 1 : 0;
        return count;
    }
    int64_t Size() const { return static_cast<int64_t>(bundle.size()); }

    engine::ScopedFakeServices services{7};
    vh_test::TempFolder content;
    vh_test::TempFolder cacheFolder;
    // Declared after cacheFolder, so it is destroyed first and the cache does not outlive the
    // folder it works in.
    std::unique_ptr<VersionedBundleCache> cache;
    std::vector<uint8_t> bundle;
    QeBundleHash version{};

private:
    // Clears the shared HTTP state through static calls. It runs before and after a test, so a
    // connection from one test is not picked up by the next.
    static void Forget()
    {
        Morwick::Http::HttpRequestFactory::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
    }
};

TEST_F(VersionedBundleCacheTest, ADownloadEntersTheCacheAndLaterRequestsOpenItFromDisk)
{
    EXPECT_TRUE(Cache().IsReady());
    EXPECT_FALSE(Cache().IsVersionCached(Url(), version));
    EXPECT_FALSE(Cache().MarkAsUsed(Url(), version)) << "nothing to mark yet";

    // Right after sending, the request is not done, since the body can arrive only during later
    // frames. This is the contrast to the cached request further down, which is done without a
    // frame.
    std::shared_ptr<IBundleRequest> request = Sent(Url(), version, Size());
    EXPECT_FALSE(request->IsDone());
    ASSERT_TRUE(Settle(*request));
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Progress(), 1.0f);
    ASSERT_NE(request->Bundle(), nullptr);
    EXPECT_EQ(request->Bundle()->Label(), "common.bundle");
    EXPECT_EQ(AssetText(*request->Bundle()), "hello");
    // Comparing the complete list, and not just looking for the file, also proves that the
    // temporary download is gone.
    EXPECT_EQ(FilesBelow(Root()),
              std::vector<std::string>{"common.bundle/" + VersionedBundleCache::HashText(version)})
        << "the bundle by name and version, and nothing left in the download folder";
    EXPECT_EQ(ContentRequests(), 1u);

    // Cached under its file name: another base (a content server chosen by a later ping) is the
    // same entry.
    const std::string otherBase = "https://other.example/cdn/1.0.0/Android/common.bundle";
    EXPECT_TRUE(Cache().IsVersionCached(otherBase, version));
    // The file name alone is not enough for a hit; the hash has to match as well.
    EXPECT_FALSE(Cache().IsVersionCached(otherBase, QeBundleHash{}));

    const auto before = fs::last_write_time(CachedFile(version));
    // The file is dated back by 48 hours, and marking it must bring it to the present. The bound
    // of one hour before the old time separates the two clearly and does not depend on how finely
    // the file system stores times.
    fs::last_write_time(CachedFile(version), before - std::chrono::hours(48));
    EXPECT_TRUE(Cache().MarkAsUsed(otherBase, version));
    EXPECT_GT(fs::last_write_time(CachedFile(version)), before - std::chrono::hours(1))
        << "marked as used now";

    std::shared_ptr<IBundleRequest> again = Sent(otherBase, version, Size());
    EXPECT_TRUE(again->IsDone()) << "a cached bundle opens at once";
    EXPECT_EQ(again->Error(), "");
    ASSERT_NE(again->Bundle(), nullptr);
    EXPECT_EQ(AssetText(*again->Bundle()), "hello");
    EXPECT_EQ(ContentRequests(), 1u) << "nothing fetched";

    // A fresh cache object over the same folder (the next run) finds it too.
    VersionedBundleCache nextRun(Root());
    EXPECT_TRUE(nextRun.IsReady());
    EXPECT_TRUE(nextRun.IsVersionCached(Url(), version));
}

TEST_F(VersionedBundleCacheTest, ABuiltInBundleIsUnpackedIntoTheCacheAfterItsCheck)
{
    const std::string builtIn = content / "StreamingAssets/common.bundle";
    WriteFile(builtIn, bundle);

    for (const std::string& address : {builtIn, "file://" + builtIn})
    {
        cache.reset();
        fs::remove_all(Root());
        std::shared_ptr<IBundleRequest> request = Sent(address, version, Size());
        // No frame runs between sending and this check: a local file is read, tested and stored
        // within Send.
        ASSERT_TRUE(request->IsDone()) << address;
        EXPECT_EQ(request->Error(), "") << address;
        ASSERT_NE(request->Bundle(), nullptr);
        EXPECT_EQ(AssetText(*request->Bundle()), "hello");
        EXPECT_TRUE(Cache().IsVersionCached(Url(), version)) << "the unpacked copy serves every later run";
        EXPECT_TRUE(engine::Files::IsFile(builtIn)) << "the built-in file stays";
    }
    EXPECT_EQ(ContentRequests(), 0u);

    // A built-in file that is not the announced version fails for good and stores nothing.
    cache.reset();
    fs::remove_all(Root());
    const std::vector<uint8_t> other = MakeBundle("other");
    WriteFile(builtIn, other);
    // The size given is the true size of the other bundle, so the size check passes and the hash
    // is what has to refuse it.
    std::shared_ptr<IBundleRequest> request = Sent(builtIn, version, static_cast<int64_t>(other.size()));
    ASSERT_TRUE(request->IsDone());
    EXPECT_NE(request->Error().find("hash"), std::string::npos) << request->Error();
    EXPECT_EQ(request->Bundle(), nullptr);
    EXPECT_EQ(FilesBelow(Root()), std::vector<std::string>{});
}

// The failures no repetition can mend end the request with an error and leave the cache as it was.
TEST_F(VersionedBundleCacheTest, FailuresForGoodEndTheRequestAndStoreNothing)
{
    // As long as the good bundle and requested with its own hash, so it passes the size and the
    // hash checks and fails only when it is opened.
    const std::vector<uint8_t> notABundle(Size(), 0x5a);
    WriteFile(content / "1.0.0/Android/garbage.bundle", notABundle);
    // The cases share one server and one cache and run in this order. A script spoils one request
    // and is then used up, so the case after a scripted one gets a normal answer again.
    const struct
    {
        const char* name;
        std::string file;
        QeBundleHash hash;
        int64_t size;
        nlohmann::json script; // null: none
        const char* errorPart;
    } cases[] = {
        {"missing file", "absent.bundle", version, Size(), nullptr, "404"},
        {"scripted 404",
         "common.bundle",
         version,
         Size(),
         {{"file", "1.0.0/Android/common.bundle"}, {"fault", "missing"}},
         "404"},
        {"longer manifest size", "common.bundle", version, Size() + 1, nullptr, "bytes"},
        {"shorter manifest size", "common.bundle", version, Size() - 1, nullptr, "bytes"},
        // Seen while the body still arrives: stopped before the rest comes.
        {"announced length differs",
         "common.bundle",
         version,
         Size() + 1,
         {{"file", "1.0.0/Android/common.bundle"}, {"fault", "stall"}, {"afterBytes", 10}},
         "announces"},
        {"corrupted bytes",
         "common.bundle",
         version,
         Size(),
         {{"file", "1.0.0/Android/common.bundle"}, {"fault", "corrupt"}},
         "hash"},
        {"other version on the server", "common.bundle", QeBundleHash{1, 2, 3}, Size(), nullptr, "hash"},
        {"the right hash of no bundle", "garbage.bundle", HashOf(notABundle), Size(), nullptr,
         "no readable bundle"},
        {"a name that leaves the folder", "..", version, Size(), nullptr, "no plain bundle file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.script.is_null())
            Script(c.script);
        std::shared_ptr<IBundleRequest> request = Sent(Url(c.file), c.hash, c.size);
        // The clock stands still here, so no inactivity limit can end a request. The stalled case
        // therefore has to end by comparing the announced length, Size(), with the wanted Size() +
        // 1, after just 10 bytes of the body.
        ASSERT_TRUE(Settle(*request));
        // Done together with an error means that asking again is pointless; the break-offs in the
        // next test leave IsDone false instead.
        EXPECT_TRUE(request->IsDone()) << "ended, not broken off";
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        EXPECT_EQ(request->Bundle(), nullptr);
        EXPECT_FALSE(Cache().IsVersionCached(Url(c.file), c.hash));
        EXPECT_EQ(FilesBelow(Root()), std::vector<std::string>{}) << "nothing half-written is left";
    }
}

// A dropped connection or a stalled answer breaks the request off; a new request may then
// succeed, however often it happened before.
TEST_F(VersionedBundleCacheTest, ADroppedOrStalledDownloadBreaksOffAndANewRequestSucceeds)
{
    // The padding makes the body long enough for the cut after 100000 bytes to fall inside it.
    const std::vector<uint8_t> large = MakeBundle("large", 300000);
    const QeBundleHash largeVersion = HashOf(large);
    WriteFile(content / "1.0.0/Android/common.bundle", large);
    const int64_t size = static_cast<int64_t>(large.size());

    // The faults are used up in the order given: two cuts, then one stall. The first three
    // requests fail and the fourth meets a normal server.
    Script({{"file", "1.0.0/Android/common.bundle"}, {"fault", "cut"}, {"times", 2}, {"afterBytes", 100000}});
    Script({{"file", "1.0.0/Android/common.bundle"}, {"fault", "stall"}, {"afterBytes", 1000}});
    const char* const expected[] = {"broke off", "broke off", "broke off"};
    for (const char* part : expected)
    {
        std::shared_ptr<IBundleRequest> request = Sent(Url(), largeVersion, size);
        // The stall ends only by the inactivity limit, on the moving clock.
        ASSERT_TRUE(Settle(*request, 0.5));
        // Not done and yet with an error is the sign of a break-off. The caller then creates a new
        // request and does not send this one again.
        EXPECT_FALSE(request->IsDone());
        EXPECT_NE(request->Error().find(part), std::string::npos) << request->Error();
        EXPECT_EQ(request->Bundle(), nullptr);
        EXPECT_LT(request->Progress(), 1.0f);
        EXPECT_EQ(FilesBelow(Root()), std::vector<std::string>{}) << "a broken-off download leaves nothing";
    }

    // Sent with the clock still, so the long body cannot run into the inactivity limit that ended
    // the stalled one.
    std::shared_ptr<IBundleRequest> request = Sent(Url(), largeVersion, size);
    ASSERT_TRUE(Settle(*request));
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    ASSERT_NE(request->Bundle(), nullptr);
    EXPECT_EQ(AssetText(*request->Bundle()).substr(0, 5), "large");
    EXPECT_TRUE(Cache().IsVersionCached(Url(), largeVersion));
    // Two cuts, one stall and one success make 4. Four requests were sent, so the cache did not
    // repeat a download by itself.
    EXPECT_EQ(ContentRequests(), 4u);
}

TEST_F(VersionedBundleCacheTest, AnUnreachableServerBreaksTheRequestOff)
{
    // Nothing is expected to listen on port 1 of the loopback address. A failed connection counts
    // as a break-off and not as a lasting failure, since the server may be there the next time.
    std::shared_ptr<IBundleRequest> request = Sent("http://127.0.0.1:1/cdn/common.bundle", version, Size());
    ASSERT_TRUE(Settle(*request));
    EXPECT_FALSE(request->IsDone());
    EXPECT_NE(request->Error().find("broke off"), std::string::npos) << request->Error();
}

TEST_F(VersionedBundleCacheTest, ANewVersionReplacesTheOldOneAndAnUnreadableCopyIsFetchedAgain)
{
    std::shared_ptr<IBundleRequest> first = Sent(Url(), version, Size());
    ASSERT_TRUE(Settle(*first) && first->IsDone() && first->Error().empty()) << first->Error();

    const std::vector<uint8_t> next = MakeBundle("hello again");
    const QeBundleHash nextVersion = HashOf(next);
    WriteFile(content / "1.0.0/Android/common.bundle", next);
    std::shared_ptr<IBundleRequest> second = Sent(Url(), nextVersion, static_cast<int64_t>(next.size()));
    ASSERT_TRUE(Settle(*second) && second->IsDone() && second->Error().empty()) << second->Error();
    // The cache keeps one version for a file name: storing the new one removes the old, so updates
    // do not pile up on disk.
    EXPECT_FALSE(Cache().IsVersionCached(Url(), version)) << "the older version is gone";
    EXPECT_EQ(FilesBelow(Root()),
              std::vector<std::string>{"common.bundle/" + VersionedBundleCache::HashText(nextVersion)});

    // A cached copy damaged on disk is removed and fetched again.
    std::vector<uint8_t> damaged = next;
    // Flipping all bits of the first byte is certain to change it, while the length stays the
    // same, so the size of the file gives no hint of the damage.
    damaged[0] ^= 0xff;
    WriteFile(CachedFile(nextVersion), damaged);
    const size_t fetched = ContentRequests();
    // The damaged file still lies under the right name and version, so the lookup finds it.
    // Opening it fails, and the same request then goes on to download, which makes one more
    // request and leaves no error for the caller.
    std::shared_ptr<IBundleRequest> third = Sent(Url(), nextVersion, static_cast<int64_t>(next.size()));
    ASSERT_TRUE(Settle(*third) && third->IsDone());
    EXPECT_EQ(third->Error(), "");
    ASSERT_NE(third->Bundle(), nullptr);
    EXPECT_EQ(AssetText(*third->Bundle()), "hello again");
    EXPECT_EQ(ContentRequests(), fetched + 1);
}

TEST_F(VersionedBundleCacheTest, PreparingEmptiesWhatAnEarlierRunLeftInTheDownloadFolder)
{
    // The files are laid before the first call of Cache(), because the object empties the download
    // folder when it prepares itself. One lies in a nested folder, so the clearing has to reach
    // deeper levels, and the finished bundle beside the download folder has to stay.
    WriteFile(Root() + "/.download/common.bundle.0123.7", {1, 2, 3});
    WriteFile(Root() + "/.download/http-file-cache/common.bundle.0123.7.1", {1, 2, 3});
    WriteFile(CachedFile(version), bundle);
    EXPECT_TRUE(Cache().IsReady());
    EXPECT_EQ(FilesBelow(Root()),
              std::vector<std::string>{"common.bundle/" + VersionedBundleCache::HashText(version)});
}

TEST_F(VersionedBundleCacheTest, AnAbandonedDownloadLeavesNothingBehind)
{
    // With 10 bytes sent and the clock still, the download neither completes nor times out, so it
    // is certain to be under way when it is dropped.
    Script({{"file", "1.0.0/Android/common.bundle"}, {"fault", "stall"}, {"afterBytes", 10}});
    {
        // The inner block ends the life of the request, and letting go of it is the only
        // cancelling that a caller does.
        std::shared_ptr<IBundleRequest> request = Sent(Url(), version, Size());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits until the server has seen the request, since dropping it earlier would not test a
        // running download. The limit of ten real seconds keeps a failure from hanging the test.
        while (ContentRequests() == 0 && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(0.0);
        }
        RunFrames(5, 0.0);
        EXPECT_FALSE(request->IsDone());
    }
    // These frames let the transport finish its own clean-up, and a file written late would still
    // be found by the check.
    RunFrames(5, 0.0);
    EXPECT_EQ(FilesBelow(Root()), std::vector<std::string>{});
}

TEST_F(VersionedBundleCacheTest, FileNamesOfAddresses)
{
    // The name is what follows the last slash, with the query and the fragment cut off first, so
    // "a.bundle?x=1#f" gives "a.bundle". An address that ends in a slash has no name and gives an
    // empty string.
    const struct
    {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://h/cdn/1.0/Android/a.bundle", "a.bundle"},
        {"http://h/cdn/a.bundle?x=1#f", "a.bundle"},
        {"/local/folder/b.bundle", "b.bundle"},
        {"c.bundle", "c.bundle"},
        {"http://h/cdn/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionedBundleCache::FileNameOf(c.url), c.name) << c.url;
    // An empty name, "..", a backslash and a control character give no path at all, so the cache
    // does not form a file path from them.
    for (const char* bad : {"http://h/cdn/", "http://h/..", "http://h/a\\b.bundle", "http://h/a\tb"})
        EXPECT_EQ(Cache().CachedPath(bad, version), "") << bad;
}

TEST(BundleCachesTest, WithoutAnInstalledCacheEveryRequestFailsForGood)
{
    // After a reset, Get returns a cache that reports itself ready but holds nothing, so code that
    // waits for readiness goes on and then gets an error from its request. As with the real cache,
    // the error comes with Send and not with the creation.
    BundleCaches::Reset();
    const std::shared_ptr<IBundleCache> cache = BundleCaches::Get();
    EXPECT_TRUE(cache->IsReady());
    EXPECT_FALSE(cache->IsVersionCached("http://h/a.bundle", QeBundleHash{}));
    std::shared_ptr<IBundleRequest> request = cache->CreateRequest("http://h/a.bundle", QeBundleHash{}, 1);
    EXPECT_FALSE(request->IsDone());
    request->Send();
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(request->Error(), "");
    EXPECT_EQ(request->Bundle(), nullptr);

    // The folder need not exist, because only the identity of the object is compared. The test
    // keeps its own reference, so the address cannot be reused and the last comparison is
    // meaningful.
    auto installed = std::make_shared<VersionedBundleCache>("/nonexistent/for/this/test");
    BundleCaches::Install(installed);
    EXPECT_EQ(BundleCaches::Get(), installed);
    // Resetting again also keeps the installed cache from reaching later tests, since it is held
    // by static state.
    BundleCaches::Reset();
    EXPECT_NE(BundleCaches::Get(), installed);
}

} // namespace
