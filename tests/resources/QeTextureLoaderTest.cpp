// Notice and promotion pictures against the scripted test server's web-resource pictures on
// loopback, with local copies in the fake services' writable folder. Frames run on the virtual
// clock; waits for the network are bounded waits on real events.
#include "resources/QeTextureLoader.h"

#include "core/TessFileHandler.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/runtime/SceneObject.h"
#include "model/records/Notice.h"
#include "net/api/ApiConstants.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ServerFixture.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"
#include "support/WebPictures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using engine::LogLevel;
using vhtest::WebPictures;
using Info = QeTextureLoader::TextureInfo;
using Picture = std::shared_ptr<const engine::Texture2D>;

// Gives each test a loader on a live scene object, a server that serves the fixture pictures, and
// a writable folder for local copies. Tests either drive a whole load through Load or start one of
// the loader's routines directly to look at a single stage.
class QeTextureLoaderTest : public vhtest::ServerFixture
{
protected:
    void SetUp() override
    {
        // The server is reset before the pictures are registered, so the request counts in the
        // tests start at zero.
        server().Reset();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        ApiHostSettings hosts;
        hosts.webResourceGlobal = WebPictures::BaseUrl(server());
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        // Serve returns the hash of each picture under its folder and name, which the tests pass
        // on as the expected hash. slow.png carries the bytes of the Korean banner but is held
        // back, and the time-out test depends on that.
        hashes = WebPictures::Serve(
            server(),
            {{"Korean/slow.png", {{"file", WebPictures::FixturePath("Korean/banner.png")}, {"hold", true}}}});
        loader = engine::SceneObject::Create("NoticePopup")->AddComponent<QeTextureLoader>();
        folder = TessFileHandler::GetWritablePath();
    }
    void TearDown() override
    {
        server().Reset();
        EngineFixture::TearDown();
        // Configure installed the host and the region callback through static calls, so they would
        // outlast this fixture if they were not cleared here.
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
    }

    // Static, so the lambda without captures in the time-out test can call it.
    static size_t Requests() { return server().Requests().size(); }

    std::string Local(const std::string& name) const { return folder + "/" + name; }
    void WriteLocal(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        // Binary mode keeps the bytes unchanged, which the hash comparison needs. The stream is a
        // temporary that closes at the end of the statement, so the file is complete when the
        // loader looks at it.
        std::ofstream(Local(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> ReadLocal(const std::string& name) const
    {
        // A file that cannot be read gives the same empty vector as an empty file, so callers
        // compare against the bytes of a real picture.
        engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(Local(name));
        return bytes.IsError() ? std::vector<uint8_t>() : bytes.Value();
    }

    // Runs LoadTexture to its answer; the answers so far are in `pictures`.
    bool Load(const Info& info)
    {
        // Counting from the present size lets a test call Load several times and keep the earlier
        // answers. A null picture is an answer as well, so a true result says that the load ended,
        // not that it succeeded.
        const size_t before = pictures.size();
        loader->StartRoutine(loader->LoadTexture(
            info, [this](Picture picture) { pictures.push_back(std::move(picture)); }, false));
        // The frames advance the virtual clock by zero, so however long the real network takes,
        // the cache's time-out cannot run down meanwhile.
        return vhtest::PumpUntil([&] { return pictures.size() > before; }, [&] { Step(0.0); });
    }

    engine::ScopedFakeServices services{5};
    std::map<std::string, std::string> hashes;
    QeTextureLoader* loader = nullptr;
    std::string folder;
    // Answers in the order in which they arrived; null marks a load that ended without a picture.
    std::vector<Picture> pictures;

private:
};

TEST_F(QeTextureLoaderTest, TheAddressNamesTheLanguageFolderAndOneEncodedSegment)
{
    const std::string base = WebPictures::BaseUrl(server());
    // The locale picks the folder, and an unknown or empty one falls back to English. The image
    // name is percent-encoded as a single segment: a space becomes %20, a question mark %3F and a
    // slash %2F, so "../x.png" turns into "..%2Fx.png" and stays one name below Korean. Letters,
    // digits, dot, dash, underscore and tilde pass unchanged.
    const struct
    {
        Info info;
        const char* tail;
    } cases[] = {
        {{"ko", "banner.png", ""}, "/Promotion/Korean/banner.png"},
        {{"zh_TW", "notice.png", ""}, "/Promotion/ChineseTraditional/notice.png"},
        {{"xx", "notice.png", ""}, "/Promotion/English/notice.png"},
        {{"", "Event_01-a~b.jpg", ""}, "/Promotion/English/Event_01-a~b.jpg"},
        {{"ko", "a b?.png", ""}, "/Promotion/Korean/a%20b%3F.png"},
        {{"ko", "../x.png", ""}, "/Promotion/Korean/..%2Fx.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QeTextureLoader::GetDowloadURL(c.info), base + c.tail) << c.info.imageName;

    // A notice is reduced to the three fields that the loader works with, and bigSizeImage becomes
    // the image name. The overload that takes a notice must give the address that the converted
    // info would give.
    Varnholt::Model::Notice notice;
    notice.locale = "zh_TW";
    notice.bigSizeImage = "notice.png";
    notice.imageHash = "abc";
    const Info converted = QeTextureLoader::ConvertNoticeToTextureInfo(notice);
    EXPECT_EQ(converted.locale, "zh_TW");
    EXPECT_EQ(converted.imageName, "notice.png");
    EXPECT_EQ(converted.imageHash, "abc");
    EXPECT_EQ(QeTextureLoader::GetDowloadURL(notice), base + "/Promotion/ChineseTraditional/notice.png");
}

TEST_F(QeTextureLoaderTest, TheBaseIsAskedAtEachAddressAndWithoutOneTheAddressIsRelative)
{
    std::string base = "https://pictures.test";
    // The callback captures the variable by reference, so the second address changes only if the
    // loader calls it again. A base remembered from the first call would still name pictures.test.
    QeTextureLoader::SetWebResourceBase([&base] { return base; });
    const Info info{"ko", "banner.png", ""};
    EXPECT_EQ(QeTextureLoader::GetDowloadURL(info), "https://pictures.test/Promotion/Korean/banner.png");
    base = "https://other.test";
    EXPECT_EQ(QeTextureLoader::GetDowloadURL(info), "https://other.test/Promotion/Korean/banner.png");

    // Without a callback the address is just the path, starting with its slash. Two addresses are
    // built in that state because one alone could not show that the message is logged a single
    // time.
    QeTextureLoader::SetWebResourceBase(nullptr);
    EXPECT_EQ(QeTextureLoader::GetDowloadURL(info), "/Promotion/Korean/banner.png");
    EXPECT_EQ(QeTextureLoader::GetDowloadURL(info), "/Promotion/Korean/banner.png");
    size_t missing = 0;
    // The comparison adds 1 for a record that holds the text and 0 for another, so the sum is the
    // number of such messages.
    for (const engine::LogRecord& record : logs->Records())
        missing += record.text.find("no web resources base installed") != std::string::npos;
    EXPECT_EQ(missing, 1u) << "logged once";

    // The API's own base again, as Configure installs it.
    ApiConstants::ServeWebResourceBase();
    EXPECT_EQ(QeTextureLoader::GetDowloadURL(info),
              WebPictures::BaseUrl(server()) + "/Promotion/Korean/banner.png");
}

TEST_F(QeTextureLoaderTest, AMatchingLocalCopyIsShownWithoutARequest)
{
    WriteLocal("event.jpg", WebPictures::FixtureBytes("Korean/event.jpg"));
    Varnholt::Model::Notice notice;
    notice.locale = "ko";
    notice.bigSizeImage = "event.jpg";
    notice.imageHash = hashes.at("Korean/event.jpg");
    // No frame is stepped between this call and the size check: the routine runs up to its first
    // wait inside StartRoutine, and a load from a matching copy has nothing to wait for.
    loader->StartRoutine(loader->LoadTexture(
        notice, [this](Picture picture) { pictures.push_back(std::move(picture)); }, true));

    ASSERT_EQ(pictures.size(), 1u) << "a local copy answers at once";
    ASSERT_NE(pictures[0], nullptr);
    EXPECT_EQ(pictures[0]->width, 16);
    EXPECT_EQ(pictures[0]->height, 12);
    EXPECT_TRUE(logs->Contains(LogLevel::Debug, "[TextureLoader.GetLocalTexture] matched hash"));
    // A request or a second answer that came late would show up during these frames, so the two
    // checks after them cover more than the moment of the first answer.
    RunFrames(3, 0.0);
    EXPECT_EQ(Requests(), 0u);
    EXPECT_EQ(pictures.size(), 1u);
}

TEST_F(QeTextureLoaderTest, AMismatchingLocalCopyIsDeletedAndDownloaded)
{
    // The English picture is laid under the name that the Korean one will use. They differ in
    // width, 10 against 12, so the size of the answer tells which of them was shown.
    WriteLocal("banner.png", WebPictures::FixtureBytes("English/banner.png"));
    ASSERT_TRUE(Load({"ko", "banner.png", hashes.at("Korean/banner.png")}));

    ASSERT_NE(pictures[0], nullptr);
    EXPECT_EQ(pictures[0]->width, 12) << "the Korean picture, not the old copy";
    EXPECT_TRUE(logs->Contains(LogLevel::Debug,
                               "[TextureLoader.GetLocalTexture] not matched hash -> have to update"));
    // The server lists the path as it received it; the leading /web belongs to the base address,
    // not to the part that the loader adds.
    EXPECT_EQ(WebPictures::Asked(server()), std::vector<std::string>{"/web/Promotion/Korean/banner.png"});
    EXPECT_EQ(ReadLocal("banner.png"), WebPictures::FixtureBytes("Korean/banner.png"));

    // The copy now matches: the next load needs no request.
    ASSERT_TRUE(Load({"ko", "banner.png", hashes.at("Korean/banner.png")}));
    EXPECT_NE(pictures[1], nullptr);
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(QeTextureLoaderTest, AnEmptyHashAcceptsACopyButNotAFreshDownload)
{
    // No copy: the download is answered with nothing, yet its body stays as the copy ...
    ASSERT_TRUE(Load({"en", "banner.png", ""}));
    // The hash of the downloaded body is compared with the empty string and cannot equal it, so
    // the caller gets null. The body is written before that verdict reaches the caller, which is
    // why the file exists all the same.
    EXPECT_EQ(pictures[0], nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[TextureLoader.DownLoadTexture] hashString not matched"));
    EXPECT_EQ(ReadLocal("banner.png"), WebPictures::FixtureBytes("English/banner.png"));

    // ... which the next load shows without a hash test or a request.
    ASSERT_TRUE(Load({"en", "banner.png", ""}));
    ASSERT_NE(pictures[1], nullptr);
    EXPECT_EQ(pictures[1]->width, 10);
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(QeTextureLoaderTest, AnUpperCaseHashNeverMatches)
{
    // The digest is the right one and just its letters change case. Hashes are compared as text,
    // so the local copy fails first and the fresh download fails again, which leaves the caller
    // without a picture after one request.
    std::string upper = hashes.at("Korean/banner.png");
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    WriteLocal("banner.png", WebPictures::FixtureBytes("Korean/banner.png"));

    ASSERT_TRUE(Load({"ko", "banner.png", upper}));
    EXPECT_EQ(pictures[0], nullptr);
    EXPECT_EQ(Requests(), 1u) << "the matching copy fails the text comparison, so the picture is fetched";
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[TextureLoader.DownLoadTexture] hashString not matched"));
}

TEST_F(QeTextureLoaderTest, PicturesOfTwoLanguagesShareOneLocalCopy)
{
    // The local path is made from the image name alone, without the language. The English load
    // therefore finds the Chinese copy, rejects it by its hash, and puts its own bytes in the same
    // place, so switching languages back and forth downloads again.
    ASSERT_TRUE(Load({"zh_TW", "notice.png", hashes.at("ChineseTraditional/notice.png")}));
    ASSERT_NE(pictures[0], nullptr);
    EXPECT_EQ(ReadLocal("notice.png"), WebPictures::FixtureBytes("ChineseTraditional/notice.png"));

    ASSERT_TRUE(Load({"en", "notice.png", hashes.at("English/notice.png")}));
    ASSERT_NE(pictures[1], nullptr);
    EXPECT_EQ(pictures[1]->height, 4) << "the English picture";
    EXPECT_EQ(ReadLocal("notice.png"), WebPictures::FixtureBytes("English/notice.png"));
    EXPECT_EQ(WebPictures::Asked(server()),
              (std::vector<std::string>{"/web/Promotion/ChineseTraditional/notice.png",
                                        "/web/Promotion/English/notice.png"}));
}

TEST_F(QeTextureLoaderTest, ADamagedOrChangedCopyIsDeleted)
{
    ASSERT_TRUE(Load({"ko", "banner.png", hashes.at("Korean/banner.png")}));
    ASSERT_NE(pictures[0], nullptr);

    // A copy that passes an empty hash but is no picture goes, so the next load fetches it.
    WriteLocal("banner.png", {'n', 'o', 'p', 'e'});
    // Emptied so that index 0 is the answer of the next routine and not the picture loaded above.
    pictures.clear();
    // Called directly, so no download can follow and put the file back. The empty hash skips the
    // comparison, the four bytes then fail to decode as a picture, and the routine answers null
    // and removes the file.
    loader->StartRoutine(loader->GetLocalTexture({"ko", "banner.png", ""}, [this](Picture picture)
                                                 { pictures.push_back(std::move(picture)); }));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0], nullptr);
    EXPECT_FALSE(engine::Files::Exists(Local("banner.png")));

    // The cache still holds the address: the download answers its entry without a request and,
    // the copy differing from it, deletes the copy.
    WriteLocal("banner.png", {'o', 'l', 'd'});
    std::vector<std::shared_ptr<const QeTextureLoader::WebTexture>> answers;
    // The hash belongs to the cached picture, so that picture passes and is handed out, while the
    // three bytes "old" on disk fail against the same hash.
    const Info info{"ko", "banner.png", hashes.at("Korean/banner.png")};
    loader->StartRoutine(loader->DownLoadTexture(QeTextureLoader::GetDowloadURL(info), info, false,
                                                 [&](auto texture)
                                                 { answers.push_back(std::move(texture)); }));
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_NE(answers[0]->texture, nullptr);
    EXPECT_TRUE(logs->Contains(LogLevel::Debug,
                               "[TextureLoader.DownLoadTexture] not matched hash => update localFile"));
    EXPECT_FALSE(engine::Files::Exists(Local("banner.png")));
    // The one request is the load at the start of the test.
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(QeTextureLoaderTest, TheCachesTimeOutAnswersNothingOnTheVirtualClock)
{
    // The hash is correct for slow.png, so a null picture at the end can come only from the
    // time-out and not from a wrong expectation.
    const Info info{"ko", "slow.png", hashes.at("Korean/slow.png")};
    std::vector<std::shared_ptr<const QeTextureLoader::WebTexture>> answers;
    loader->StartRoutine(loader->DownLoadTexture(QeTextureLoader::GetDowloadURL(info), info, true,
                                                 [&](auto texture)
                                                 { answers.push_back(std::move(texture)); }));
    // Waits with the clock still until the server has the request, so the steps below measure the
    // time-out from a known point.
    ASSERT_TRUE(vhtest::PumpUntil([] { return Requests() == 1; }, [&] { Step(0.0); }));
    // Thirteen steps of 0.25 make 3.25 seconds without an answer, and the fourteenth reaches 3.5
    // and brings it, so the limit lies between the two. Quarters add up exactly in binary, so
    // rounding cannot shift the frame.
    for (int frame = 0; frame < 13; ++frame)
        Step(0.25);
    EXPECT_TRUE(answers.empty());
    Step(0.25);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->texture, nullptr);
    // A time-out hands on an empty hash, which differs from the expected one. That is why the
    // mismatch error is logged in addition to the time-out error.
    EXPECT_EQ(answers[0]->hash, "");
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[WebTextureCache.OnDownload] Time Out!"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[TextureLoader.DownLoadTexture] hashString not matched"));
    EXPECT_FALSE(engine::Files::Exists(Local("slow.png")));
}

// Every file below the fake services' root, with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        engine::Result<std::string> bytes = engine::Files::Read(entry.path());
        // Directories are recorded too, so a newly created empty folder changes the snapshot. An
        // entry that is no regular file, or cannot be read, gets the marker instead of its
        // content.
        files[entry.path().string()] = entry.is_regular_file() && !bytes.IsError() ? bytes.Value() : "<dir>";
    }
    return files;
}

TEST_F(QeTextureLoaderTest, EveryRefusedNameLeavesTheFileSystemUntouched)
{
    // Targets a bad name could reach: beside and above the writable folder.
    const std::filesystem::path parent = std::filesystem::path(folder).parent_path();
    // The text is neither a picture nor a match for the hash used below. A loader that reached one
    // of these files would delete or replace it, as the tests above show, and the snapshot would
    // differ.
    const std::string bait = "bait";
    std::ofstream(parent / "banner.png") << bait;
    std::ofstream(std::filesystem::path(folder) / "banner.png") << bait;
    std::filesystem::create_directories(std::filesystem::path(folder) / "sub");
    std::ofstream(std::filesystem::path(folder) / "sub" / "banner.png") << bait;
    const std::string root = services.Root();
    const std::map<std::string, std::string> before = Snapshot(root);

    // The last name is built with its length, 10 characters, a null, and 4 more, which makes 15.
    // Without that number the string would stop at the null and become "banner.png", which is a
    // plain name and would be accepted.
    const std::string names[] = {"",
                                 ".",
                                 "..",
                                 "../banner.png",
                                 "sub/banner.png",
                                 "/etc/hostname",
                                 parent.string() + "/banner.png",
                                 "..\\banner.png",
                                 std::string("banner.png\0.txt", 15)};
    for (const std::string& name : names)
    {
        EXPECT_FALSE(QeTextureLoader::IsPlainFileName(name)) << name;
        EXPECT_EQ(QeTextureLoader::GetLocalPath(name), "") << name;
        // Both kinds of hash are tried because they take different roads: the empty one skips the
        // comparison of a local copy, and the other is the true hash of a picture that the server
        // has.
        for (const std::string& hash : {std::string(), hashes.at("Korean/banner.png")})
        {
            // Each of the three entry points is tried by itself, since a name refused in
            // LoadTexture alone would still get through when a caller starts one of the other
            // routines. Each must answer once, with null, so that no caller is left waiting.
            pictures.clear();
            ASSERT_TRUE(Load({"ko", name, hash})) << name;
            EXPECT_EQ(pictures.size(), 1u) << name;
            EXPECT_EQ(pictures[0], nullptr) << name;

            pictures.clear();
            loader->StartRoutine(loader->GetLocalTexture({"ko", name, hash}, [this](Picture picture)
                                                         { pictures.push_back(std::move(picture)); }));
            ASSERT_EQ(pictures.size(), 1u) << name;
            EXPECT_EQ(pictures[0], nullptr) << name;

            std::vector<std::shared_ptr<const QeTextureLoader::WebTexture>> answers;
            // The address is valid and its picture exists, so the refusal can rest only on the
            // name in the info. It must come before the request, as the count of zero at the end
            // demands.
            loader->StartRoutine(loader->DownLoadTexture(
                WebPictures::BaseUrl(server()) + "/Promotion/Korean/banner.png", {"ko", name, hash}, false,
                [&](auto texture) { answers.push_back(std::move(texture)); }));
            ASSERT_EQ(answers.size(), 1u) << name;
            EXPECT_EQ(answers[0]->texture, nullptr) << name;
        }
    }
    RunFrames(3, 0.0);
    EXPECT_EQ(Snapshot(root), before);
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "refused picture name"));

    // Plain names pass, dots inside included.
    for (const char* name : {"banner.png", "a..b.png", ".hidden", "name with space.jpg"})
        EXPECT_TRUE(QeTextureLoader::IsPlainFileName(name)) << name;
}

} // namespace
