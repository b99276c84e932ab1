// The web texture cache against the scripted test server's pictures on loopback. Frames run on
// the virtual clock; waits for the network are bounded waits on real events with frames that do
// not move the clock, except where the frame-time limit itself is under test.
#include "resources/WebTextureCache.h"

#include "core/TessFileHandler.h"
#include "engine/crypto/Bytes.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/runtime/SceneObject.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ServerFixture.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"
#include "support/WebPictures.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using engine::LogLevel;
using vhtest::WebPictures;
using Texture = std::shared_ptr<const WebTextureCache::WebTexture>;

// Holds what one download call handed to its callback. On success `error` is empty and `texture`
// is the cache entry with hash and decoded picture. On failure `error` is "failed" or "Time out",
// and `texture` is still not null but has an empty hash and a null inner picture, so tests may
// read through it in both cases.
struct Answer
{
    std::string error;
    Texture texture;
};

// Hosts the routines, as a screen would.
class Host : public engine::Component
{
};

// Each test gets a freshly scripted server and an empty list of answers. Downloads run as routines
// on `host`, so they move on only while a test steps frames.
class WebTextureCacheTest : public vhtest::ServerFixture
{
protected:
    // Pooled connections are closed here and again in TearDown, so no test sends its requests over
    // a connection left by another. Serve comes after the server's Reset, because the pictures
    // have to be scripted on the server that the test will really use.
    void SetUp() override
    {
        server().Reset();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        // Adds three special addresses to the fixture pictures. plain.txt is a body that does not
        // decode as a picture, slow.png is banner.png whose answer is held back, and zipped.png is
        // banner.png's unchanged bytes under a gzip content type. The returned map gives the
        // expected hash for each name.
        hashes = WebPictures::Serve(
            server(),
            {{"Korean/plain.txt", {{"bodyBase64", "bm90IGEgcGljdHVyZQ=="}}},
             {"Korean/slow.png", {{"file", WebPictures::FixturePath("Korean/banner.png")}, {"hold", true}}},
             {"Korean/zipped.png",
              {{"file", WebPictures::FixturePath("Korean/banner.png")},
               {"contentType", "application/gzip"}}}});
        host = engine::SceneObject::Create("Screen")->AddComponent<Host>();
    }
    void TearDown() override
    {
        server().Reset(); // lets go of held answers before the world goes
        EngineFixture::TearDown();
        engine::HttpTransport::ClosePooledConnections();
    }

    // Builds the full address from a name such as "Korean/banner.png". The same string is the key
    // in ImageCache(), so the tests use it both for the request and for the lookup.
    static std::string Url(const std::string& languageAndName)
    {
        return WebPictures::BaseUrl(server()) + "/Promotion/" + languageAndName;
    }
    static std::string LocalPath(const std::string& name)
    {
        return TessFileHandler::GetWritablePath() + "/" + name;
    }

    // Starts a download whose answer lands in `answers`.
    void Start(const std::string& url, const std::string& filePath, bool isCheckTimeOut)
    {
        // StartRoutine runs the routine's first step at once, so a call that needs no network may
        // already have added its answer when Start returns.
        host->StartRoutine(
            WebTextureCache::Instance()->DownLoadTexture(url, filePath, isCheckTimeOut,
                                                         [this](const std::string& error, Texture texture) {
                                                             answers.push_back({error, std::move(texture)});
                                                         }));
    }
    // Waits for at least `count` answers and gives false when the bounded wait runs out. Its
    // frames have length zero, so waiting here can never bring on the three-second limit. A test
    // that needs an exact number checks the size itself.
    bool AnswersReach(size_t count)
    {
        return vhtest::PumpUntil([&] { return answers.size() >= count; }, [&] { Step(0.0); });
    }
    // Counts every request the server has logged, whatever its address, so tests compare it with
    // an earlier reading or rely on having asked for one thing only.
    static size_t PictureRequests() { return server().Requests().size(); }

    engine::ScopedFakeServices services{3};
    std::map<std::string, std::string> hashes;
    Host* host = nullptr;
    // In order of arrival, which need not be the order of the calls. Tests clear it between cases
    // so that index 0 is the current one.
    std::vector<Answer> answers;

private:
};

TEST_F(WebTextureCacheTest, TheHashIsTheLowerCaseSha1OfTheBytes)
{
    // The empty input and "abc" are the well-known SHA-1 examples. The third holds a zero byte and
    // a byte above 127, and its length of 2 is passed explicitly because a plain C string would
    // end at the zero and hash as empty.
    const struct
    {
        std::string bytes;
        const char* hash;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {std::string("\0\xff", 2), "aa3e5dcdd77b153f2e59bd0d8794fde33cb4e486"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebTextureCache::GetTextureHash(engine::crypto::AsBytes(c.bytes)), c.hash);
}

TEST_F(WebTextureCacheTest, ADownloadWritesTheFileHashesAndDecodesIt)
{
    for (const char* name : {"Korean/banner.png", "Korean/event.jpg"})
    {
        answers.clear();
        const std::string file = LocalPath(std::filesystem::path(name).filename().string());
        Start(Url(name), file, true);
        ASSERT_TRUE(AnswersReach(1)) << name;
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].error, "");
        ASSERT_NE(answers[0].texture, nullptr);
        EXPECT_EQ(answers[0].texture->hash, hashes.at(name));
        ASSERT_NE(answers[0].texture->texture, nullptr) << name;
        EXPECT_TRUE(answers[0].texture->texture->IsValid());
        EXPECT_EQ(answers[0].texture->texture->name, Url(name));
        engine::Result<std::vector<uint8_t>> written = engine::Files::ReadBytes(file);
        ASSERT_FALSE(written.IsError()) << name;
        // The file must hold the bytes exactly as served, not a picture encoded again after
        // decoding.
        EXPECT_EQ(written.Value(), WebPictures::FixtureBytes(name));
        // Compares pointers: the cache holds the same entry that the callback received.
        EXPECT_EQ(WebTextureCache::Instance()->ImageCache().at(Url(name)), answers[0].texture);
    }
    // The sizes differ between the two pictures, 12 by 8 and 16 by 12, so a mix-up of entries or
    // of width and height would show.
    const engine::Texture2D& png =
        *WebTextureCache::Instance()->ImageCache().at(Url("Korean/banner.png"))->texture;
    EXPECT_EQ(png.width, 12);
    EXPECT_EQ(png.height, 8);
    const engine::Texture2D& jpeg =
        *WebTextureCache::Instance()->ImageCache().at(Url("Korean/event.jpg"))->texture;
    EXPECT_EQ(jpeg.width, 16);
    EXPECT_EQ(jpeg.height, 12);
    EXPECT_TRUE(WebTextureCache::Instance()->Owner()->IsKeptAcrossLoads());
}

TEST_F(WebTextureCacheTest, AHeldAddressAnswersInTheFirstStepWithoutTouchingTheFile)
{
    const std::string file = LocalPath("banner.png");
    Start(Url("Korean/banner.png"), file, false);
    ASSERT_TRUE(AnswersReach(1));
    // With the file gone, a second call that wrote it again would be noticed by the Exists check
    // below.
    ASSERT_FALSE(engine::Files::Delete(file).IsError());
    const size_t requests = PictureRequests();

    Start(Url("Korean/banner.png"), file, false);
    ASSERT_EQ(answers.size(), 2u) << "answered inside StartRoutine, before any frame";
    EXPECT_EQ(answers[1].error, "");
    EXPECT_EQ(answers[1].texture, answers[0].texture) << "the very entry held";
    EXPECT_FALSE(engine::Files::Exists(file));
    // One more frame gives a wrongly started request the chance to go out before the requests are
    // counted.
    Step(0.0);
    EXPECT_EQ(PictureRequests(), requests);
}

TEST_F(WebTextureCacheTest, OverlappingCallsBothDownloadAndTheFirstSuccessIsHeld)
{
    // Both calls start before either has an answer, so the cache is still empty for the second one
    // and it sends its own request.
    Start(Url("Korean/banner.png"), LocalPath("one.png"), false);
    Start(Url("Korean/banner.png"), LocalPath("two.png"), false);
    ASSERT_TRUE(AnswersReach(2));
    EXPECT_EQ(PictureRequests(), 2u);
    EXPECT_EQ(answers[0].error, "");
    EXPECT_EQ(answers[1].error, "");
    EXPECT_NE(answers[0].texture, answers[1].texture) << "each call gets its own result";
    // The second success finds the address already held and must not replace the entry, since
    // others may already have been given the first one.
    const Texture held = WebTextureCache::Instance()->ImageCache().at(Url("Korean/banner.png"));
    EXPECT_EQ(held, answers[0].texture) << "the first to succeed stays";
    EXPECT_TRUE(engine::Files::Exists(LocalPath("one.png")));
    EXPECT_TRUE(engine::Files::Exists(LocalPath("two.png")));
}

TEST_F(WebTextureCacheTest, TheHashCoversTheBytesAsReceivedWithoutGzipDecoding)
{
    // Served as "application/gzip": a client that decoded it would fail on these PNG bytes.
    Start(Url("Korean/zipped.png"), LocalPath("zipped.png"), false);
    ASSERT_TRUE(AnswersReach(1));
    EXPECT_EQ(answers[0].error, "");
    ASSERT_NE(answers[0].texture->texture, nullptr);
    EXPECT_EQ(answers[0].texture->hash, hashes.at("Korean/zipped.png"));
    // zipped.png and banner.png are the same bytes under two content types, so equal hashes show
    // that the type has no effect on what is hashed.
    EXPECT_EQ(answers[0].texture->hash, hashes.at("Korean/banner.png"));
}

TEST_F(WebTextureCacheTest, FailuresAnswerEmptyAndAreNotHeld)
{
    // One success goes first, so that the later size check of 1 shows both that failures add
    // nothing and that they do not push out what is held.
    Start(Url("Korean/banner.png"), LocalPath("banner.png"), false);
    ASSERT_TRUE(AnswersReach(1));

    const struct
    {
        const char* name;
        const char* why;
    } cases[] = {
        {"Korean/missing.png", "a 404 answer"},
        {"Korean/plain.txt", "a body that is no picture"},
    };
    for (const auto& c : cases)
    {
        answers.clear();
        const std::string file = LocalPath(std::filesystem::path(c.name).filename().string());
        Start(Url(c.name), file, false);
        ASSERT_TRUE(AnswersReach(1)) << c.why;
        EXPECT_EQ(answers[0].error, "failed") << c.why;
        // The callback gets an empty entry and not a null pointer, so a caller can read its fields
        // without a check, but must test the inner picture before using it.
        ASSERT_NE(answers[0].texture, nullptr) << c.why;
        EXPECT_EQ(answers[0].texture->hash, "") << c.why;
        EXPECT_EQ(answers[0].texture->texture, nullptr) << c.why;
        EXPECT_EQ(WebTextureCache::Instance()->ImageCache().count(Url(c.name)), 0u) << c.why;
    }
    EXPECT_FALSE(engine::Files::Exists(LocalPath("missing.png"))) << "only a 2xx body reaches the file";
    EXPECT_EQ(WebTextureCache::Instance()->ImageCache().size(), 1u) << "the earlier success stays alone";

    // Not held, so the next call asks again.
    const size_t requests = PictureRequests();
    answers.clear();
    Start(Url("Korean/missing.png"), LocalPath("missing.png"), false);
    ASSERT_TRUE(AnswersReach(1));
    EXPECT_EQ(PictureRequests(), requests + 1);

    answers.clear();
    Start("not an address", LocalPath("x.png"), false);
    // No frame is stepped between the call and this check, so the answer has to come from the
    // routine's first step.
    ASSERT_EQ(answers.size(), 1u) << "an address the library refuses answers at once";
    EXPECT_EQ(answers[0].error, "failed");
}

TEST_F(WebTextureCacheTest, TheTimeOutCountsRealTimeAndFiresPastThreeSeconds)
{
    Start(Url("Korean/slow.png"), LocalPath("slow.png"), true);
    // The zero-length frames bring the request to the server without using up any of the three
    // seconds, so the count below starts from zero.
    ASSERT_TRUE(vhtest::PumpUntil([] { return PictureRequests() == 1; }, [&] { Step(0.0); }))
        << "the server holds the answer";
    // Each frame checks the time waited up to the frame before it, on the runtime's real clock (the
    // test's clock; frames of 0.25 s): the 13th frame sees exactly 3 s, not more than the limit;
    // the 14th sees 3.25 s.
    for (int frame = 0; frame < 13; ++frame)
        Step(0.25);
    EXPECT_TRUE(answers.empty()) << "exactly three seconds is not a time-out";
    Step(0.25);
    // The server still holds its answer at this point, so only the frame-time limit can have ended
    // the wait.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].error, "Time out");
    EXPECT_EQ(answers[0].texture->hash, "");
    EXPECT_EQ(answers[0].texture->texture, nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[WebTextureCache.OnDownload] Time Out!"));
    EXPECT_TRUE(WebTextureCache::Instance()->ImageCache().empty());
    EXPECT_FALSE(engine::Files::Exists(LocalPath("slow.png")));
}

TEST_F(WebTextureCacheTest, WithoutTheCheckOnlyTheRequestsSixtySecondsEndAHangingDownload)
{
    Start(Url("Korean/slow.png"), LocalPath("slow.png"), false);
    ASSERT_TRUE(vhtest::PumpUntil([] { return PictureRequests() == 1; }, [&] { Step(0.0); }));
    // 40 frames of 0.25 s make 10 s, well past the three seconds that would end the download if
    // the check were on.
    for (int frame = 0; frame < 40; ++frame)
        Step(0.25);
    EXPECT_TRUE(answers.empty()) << "ten seconds of frames, past the library's usual five";
    // 10 s of frames plus 49 s make 59 s, just inside the request's own limit. The zero-length
    // step lets the routine look at the new time without adding to it.
    world.AdvanceClock(49.0);
    Step(0.0);
    EXPECT_TRUE(answers.empty()) << "59 s without a byte";

    // Now 60.5 s have gone by. The request itself fails, so the answer is the general "failed" and
    // not the "Time out" of the frame-time check.
    world.AdvanceClock(1.5);
    ASSERT_TRUE(AnswersReach(1));
    EXPECT_EQ(answers[0].error, "failed");
    EXPECT_EQ(answers[0].texture->texture, nullptr);
}

} // namespace
