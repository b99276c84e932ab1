// The download queue against the scripted test server's content-server folder on loopback, and
// against local files for the streaming-assets copy. Frames run on the virtual clock; waits for
// the network are bounded waits on real events with frames that do not move the clock, so no
// time-out of the HTTP library can fire while a stalled answer is awaited.
#include "resources/QeDownloadManager.h"

#include "engine/net/HttpTransport.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/runtime/SceneObject.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"
#include "support/ServerFixture.h"
#include "support/TestServer.h"
#include "support/TestWorld.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

using engine::LogLevel;

// What one callback was given.
struct Answer
{
    // Taken from the request, not from the record: for a held name the record is that of an
    // earlier request, perhaps with another spelling.
    std::string name; // the file name of the request the callback belongs to
    std::shared_ptr<QeDownInfo> record;
    bool bError = false;
    std::string text;
    bool hadRequest = false; // _down was set while the callback ran
};

// Gives each test a fresh manager, a content server and fake device services. A test sets up
// content with Serve, queues records made by Request, then runs frames until enough entries stand
// in answers, which keeps the order in which the callbacks ran.
class QeDownloadManagerTest : public vhtest::ServerFixture
{
protected:
    void SetUp() override
    {
        // Run before the test as well as after it, since the manager is shared by the whole
        // process: a result still held from elsewhere would make AddDown answer without a fetch.
        Forget();
        server().Reset();
        // The version becomes a folder in each content address, so it must be the one that Serve
        // and the path helpers use.
        services.Device().SetAppVersion("1.2.3");
    }
    void TearDown() override
    {
        EngineFixture::TearDown();
        Forget();
    }

    // The content-server base on the test server; the folder of version 1.2.3 is below it.
    static std::string Base() { return server().baseUrl() + "/cdn"; }
    static std::string Folder() { return Base() + "/1.2.3/Android/"; }
    static std::string FolderPath(const std::string& file) { return "/cdn/1.2.3/Android/" + file; }

    // The folder of version 1.2.3 with these files and failures.
    static void Serve(nlohmann::json files, nlohmann::json failures = nlohmann::json::array())
    {
        // A file is given either as its plain text or as an object with a body and options such as
        // a stall. Failures are a separate list that names the file they apply to.
        server().Control("POST", "content",
                         {{"base", "/cdn"}, {"version", "1.2.3"}, {"files", files}, {"failures", failures}});
    }

    // Creates the manager on first use, so a test can look at the state before creation or
    // configure the server first.
    QeDownloadManager& Manager()
    {
        if (!QeDownloadManager::Instance())
            QeDownloadManager::Create();
        return *QeDownloadManager::Instance();
    }

    // A request whose callback records what it was given.
    std::shared_ptr<QeDownInfo> Request(const std::string& fileName, const std::string& webPath)
    {
        // The callback holds this, so it must not run once the fixture is gone.
        return std::make_shared<QeDownInfo>(
            fileName, webPath,
            [this, fileName](const std::shared_ptr<QeDownInfo>& info, bool bError) {
                // Text and request state are recorded now, while the callback runs, because the
                // manager releases _down afterwards and a later look at the record would always
                // find it null.
                answers.push_back({fileName, info, bError, info->_dataText, info->_down != nullptr});
            });
    }

    // Frames until the condition holds, a moment of real time between them for the loopback peer
    // (at most ten real seconds). `dt` 0 keeps the clock still; a retry's back-off needs it moving.
    bool PumpUntil(const std::function<bool()>& condition, double dt = 0.0)
    {
        // Measured on the real clock, because with dt 0 the virtual clock stands still and would
        // never reach a deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition())
        {
            // Running out of time is reported by the result, so the call belongs inside
            // ASSERT_TRUE.
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(dt);
        }
        return true;
    }
    // Used to show that something does not happen: there is no condition to wait for, so an
    // unwanted request just gets time to reach the server.
    void PumpFor(std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(0.0);
        }
    }
    // Accepts more answers than asked for, so that a surplus callback ends the wait instead of
    // running into the time limit.
    bool AnswersReach(size_t count)
    {
        return PumpUntil([&] { return answers.size() >= count; });
    }
    // The server records the path alone, without host, so results compare with FolderPath and not
    // with Folder.
    static std::vector<std::string> Asked()
    {
        std::vector<std::string> urls;
        for (const vhtest::ReceivedRequest& request : server().Requests())
            urls.push_back(request.url);
        return urls;
    }

    engine::ScopedFakeServices services{7};
    std::vector<Answer> answers;

private:
    // Clears what outlives a test object: the manager with its queue and results, the game
    // manager, the request factory, and the connections kept open for reuse, which could otherwise
    // carry over into the next test.
    static void Forget()
    {
        QeDownloadManager::ResetForTests();
        QeGameManager::ResetInstanceForTests();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
    }

};

TEST_F(QeDownloadManagerTest, CreateMakesTheKeptDownLoaderObject)
{
    // Asking for the instance must not create it; only Create does.
    EXPECT_EQ(QeDownloadManager::Instance(), nullptr);
    QeDownloadManager* manager = QeDownloadManager::Create();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(QeDownloadManager::Instance(), manager);
    EXPECT_EQ(manager->Owner()->Name(), "DownLoader");
    EXPECT_TRUE(manager->Owner()->IsKeptAcrossLoads());
    EXPECT_EQ(manager->CdnType(), QeE_CDN_Type::AWS);
    EXPECT_EQ(QeDownloadManager::Create(), manager) << "a second call answers the first manager";

    // The manager lives on a scene object. Once that object is destroyed and a frame has run,
    // Instance() must answer null, not the address of a component that is gone.
    engine::Destroy(manager->Owner());
    Step();
    EXPECT_EQ(QeDownloadManager::Instance(), nullptr);
}

TEST_F(QeDownloadManagerTest, SetCDNPathBuildsTheFolderOfTheVersion)
{
    QeDownloadManager& manager = Manager();
    // Empty until the first SetCDNPath.
    EXPECT_EQ(QeDownloadManager::CDN_URL(), "");

    // This form appends only the version and a slash to the base. The platform folder, such as
    // Android/, is not part of CDN_URL.
    manager.SetCDNPath("https://content.example/vh");
    EXPECT_EQ(QeDownloadManager::CDN_URL(), "https://content.example/vh/1.2.3/");
    EXPECT_TRUE(logs->Contains(LogLevel::Debug,
                               "<================================ QeDownloadManager CDN_URL - "
                               "https://content.example/vh/1.2.3/"));
    EXPECT_EQ(manager.CdnType(), QeE_CDN_Type::AWS) << "the path form leaves the type";

    QeDownloadManager::Settings settings;
    settings.morwickzBase = "https://a.example";
    settings.awsBase = "https://b.example/bucket";
    settings.chinaBase = "https://c.example";
    // Replaces the bases that the form with type and path uses. The address is base, path name and
    // version: AWS with LIVE gives the awsBase above followed by /LIVE/1.2.3/.
    QeDownloadManager::Configure(settings);
    const struct
    {
        QeE_CDN_Type type;
        QeE_CDN_PATH_TYPE path;
        const char* expected;
    } cases[] = {
        {QeE_CDN_Type::AWS, QeE_CDN_PATH_TYPE::LIVE, "https://b.example/bucket/LIVE/1.2.3/"},
        {QeE_CDN_Type::MORWICKZ, QeE_CDN_PATH_TYPE::DEV, "https://a.example/DEV/1.2.3/"},
        {QeE_CDN_Type::CHINA, QeE_CDN_PATH_TYPE::REVIEW, "https://c.example/REVIEW/1.2.3/"},
        {QeE_CDN_Type::AWS, QeE_CDN_PATH_TYPE::BETA, "https://b.example/bucket/BETA/1.2.3/"},
        // Outside the enumerations: no base, and a folder named by its number.
        {static_cast<QeE_CDN_Type>(3), QeE_CDN_PATH_TYPE::LIVE, "/LIVE/1.2.3/"},
        {QeE_CDN_Type::CHINA, static_cast<QeE_CDN_PATH_TYPE>(9), "https://c.example/9/1.2.3/"},
    };
    // The same manager takes all cases in turn, so each call has to replace the whole address and
    // the type, with nothing left from the call before.
    for (const auto& c : cases)
    {
        manager.SetCDNPath(c.type, c.path);
        EXPECT_EQ(QeDownloadManager::CDN_URL(), c.expected);
        EXPECT_EQ(manager.CdnType(), c.type);
    }
}

TEST_F(QeDownloadManagerTest, TheDefaultBasesAreTheConfiguredDeployment)
{
    // Compared with a default Settings instead of a written address, so changing a base does not
    // break the test. It relies on the reset between tests to undo any earlier Configure.
    const QeDownloadManager::Settings defaults;
    Manager().SetCDNPath(QeE_CDN_Type::AWS, QeE_CDN_PATH_TYPE::LIVE);
    EXPECT_EQ(QeDownloadManager::CDN_URL(), defaults.awsBase + "/LIVE/1.2.3/");
    for (QeE_CDN_Type type : {QeE_CDN_Type::MORWICKZ, QeE_CDN_Type::AWS, QeE_CDN_Type::CHINA})
        EXPECT_FALSE(QeDownloadManager::BaseOf(type).empty());
}

TEST_F(QeDownloadManagerTest, TheResultKeyIsTheUpperCasedFileName)
{
    // The key is what follows the last slash, in upper case, so files of one name in different
    // folders share one result. A name ending in a slash leaves nothing, hence the empty key for
    // dir/.
    const struct
    {
        const char* name;
        const char* key;
    } cases[] = {{"Android.txt", "ANDROID.TXT"},
                 {"sub/Android.txt", "ANDROID.TXT"},
                 {"android.TXT", "ANDROID.TXT"},
                 {"Android/sub/BundleList.txt", "BUNDLELIST.TXT"},
                 {"dir/", ""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(QeDownloadManager::ResultKey(c.name), c.key) << c.name;
}

TEST_F(QeDownloadManagerTest, DownloadsRunOneAtATimeInOrder)
{
    // The stall of 0.4 seconds outlasts the 150 milliseconds watched below, so a second request
    // sent in parallel would be seen by the server while the first is still open.
    Serve({{"Android.txt", {{"body", "manifest"}, {"stallSeconds", 0.4}}},
           {"BundleList.txt", "list"},
           {"Extra.txt", "extra"}});
    QeDownloadManager& manager = Manager();
    manager.SetCDNPath(Base());
    // The caller adds the platform folder, and the record joins its web path and file name without
    // putting a slash between them.
    const std::string folder = QeDownloadManager::CDN_URL() + "Android/";
    manager.AddDown(Request("Android.txt", folder));
    manager.AddDown(Request("BundleList.txt", folder));
    manager.AddDownQueue(Request("Extra.txt", folder));
    // Both ways of adding put a name that is not held into the same queue.
    EXPECT_EQ(manager.QueuedCount(), 3u);
    EXPECT_FALSE(manager.IsDown()) << "nothing starts before the frame";

    // While the first answer is stalled, the others wait their turn.
    ASSERT_TRUE(PumpUntil([] { return server().Requests().size() == 1; }));
    PumpFor(std::chrono::milliseconds(150));
    EXPECT_EQ(Asked(), std::vector<std::string>{FolderPath("Android.txt")});
    EXPECT_TRUE(manager.IsDown());
    // The running request has left the queue: of three, one is down and two wait.
    EXPECT_EQ(manager.QueuedCount(), 2u);
    EXPECT_TRUE(answers.empty());

    ASSERT_TRUE(AnswersReach(3));
    EXPECT_EQ(Asked(), (std::vector<std::string>{FolderPath("Android.txt"), FolderPath("BundleList.txt"),
                                                 FolderPath("Extra.txt")}));
    // Stops here if the number is wrong, since the loop below indexes three answers.
    ASSERT_EQ(answers.size(), 3u);
    const char* const names[] = {"Android.txt", "BundleList.txt", "Extra.txt"};
    const char* const texts[] = {"manifest", "list", "extra"};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(answers[i].name, names[i]);
        EXPECT_FALSE(answers[i].bError);
        EXPECT_EQ(answers[i].text, texts[i]);
        EXPECT_TRUE(answers[i].hadRequest) << "the request is there while the callback runs";
        // The record outlives its request: text, bytes and address stay readable after _down is
        // released.
        EXPECT_EQ(answers[i].record->_down, nullptr) << "and released after it";
        EXPECT_EQ(answers[i].record->_url, folder + names[i]);
    }
    EXPECT_EQ(answers[0].record->_dataByte, (std::vector<uint8_t>{'m', 'a', 'n', 'i', 'f', 'e', 's', 't'}));
    EXPECT_FALSE(manager.IsDown());
    // Held results are not removed once delivered, so three successes leave three.
    EXPECT_EQ(manager.HeldCount(), 3u);
    EXPECT_TRUE(logs->Contains(LogLevel::Info, "_UpdateDown - " + folder + "Android.txt"));
    EXPECT_TRUE(logs->Contains(LogLevel::Info, "Complete down! - " + folder + "BundleList.txt"));
    EXPECT_TRUE(logs->Contains(LogLevel::Info, "QeDownInfo 1- Extra.txt"));
}

TEST_F(QeDownloadManagerTest, EachQueuedRequestStartsInTheFrameAfterThePreviousEnded)
{
    // Local files end within the frame that starts them, so the frames show the pacing exactly.
    const std::string folder = services.Folders().StreamingAssetsPath() + "/";
    // Each file contains its own name, so the text of an answer tells which file was read.
    for (const char* name : {"One.txt", "Two.txt", "Three.txt"})
        ASSERT_TRUE(engine::Files::Write(folder + name, name).HasValue());
    QeDownloadManager& manager = Manager();
    for (const char* name : {"One.txt", "Two.txt", "Three.txt"})
        manager.AddDownQueue(Request(name, folder));

    // One request per frame: after frame 1 there is one answer and two are queued, after frame 3
    // three answers and none. Starting the next one within the same frame would break the first
    // check.
    for (size_t frame = 1; frame <= 3; ++frame)
    {
        Step();
        ASSERT_EQ(answers.size(), frame);
        EXPECT_EQ(manager.QueuedCount(), 3u - frame);
    }
    EXPECT_EQ(answers[0].name, "One.txt");
    EXPECT_EQ(answers[2].text, "Three.txt");
}

TEST_F(QeDownloadManagerTest, AHeldNameIsAnsweredAtOnceWithoutAFetch)
{
    Serve({{"Android.txt", "manifest v1"}});
    QeDownloadManager& manager = Manager();
    manager.SetCDNPath(Base());
    manager.AddDown(Request("Android/Android.txt", QeDownloadManager::CDN_URL()));
    ASSERT_TRUE(AnswersReach(1));
    // Kept apart because answers is cleared below, and the held record has to be compared by
    // identity.
    const std::shared_ptr<QeDownInfo> first = answers[0].record;
    ASSERT_FALSE(answers[0].bError);
    EXPECT_EQ(manager.HeldResult("ANDROID.TXT"), first) << "held under the file part of the name";

    // Another folder part and another letter case name the same result: answered inside AddDown,
    // with the first request's record, and nothing goes to the server.
    for (const char* name : {"Android.txt", "android.TXT", "sub/Android.txt"})
    {
        answers.clear();
        // The address differs from the first one on purpose: the held name decides, and the web
        // path of the new request must not be used.
        std::shared_ptr<QeDownInfo> again = Request(name, "http://127.0.0.1:1/never/");
        manager.AddDown(again);
        // No frame has run since AddDown, so the callback was called from inside it. A caller must
        // be ready for its callback before AddDown returns.
        ASSERT_EQ(answers.size(), 1u) << name;
        EXPECT_EQ(answers[0].record, first);
        EXPECT_FALSE(answers[0].bError);
        EXPECT_EQ(answers[0].text, "manifest v1");
        EXPECT_EQ(again->_dataText, "") << "the new request's own record is left as it was made";
        EXPECT_EQ(manager.QueuedCount(), 0u);
    }
    // Frames are needed before counting, because a request queued by mistake would start only in a
    // later frame.
    PumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(server().Requests().size(), 1u);

    // A held name without a callback: nothing happens at all.
    manager.AddDown(std::make_shared<QeDownInfo>("Android.txt", "http://127.0.0.1:1/never/", nullptr));
    EXPECT_EQ(manager.QueuedCount(), 0u);
}

TEST_F(QeDownloadManagerTest, AddDownQueueFetchesAHeldNameAgainAndKeepsTheFirstResult)
{
    Serve({{"Android.txt", "manifest v1"}});
    QeDownloadManager& manager = Manager();
    manager.AddDown(Request("Android.txt", Folder()));
    ASSERT_TRUE(AnswersReach(1));
    const std::shared_ptr<QeDownInfo> first = answers[0].record;

    // The reset also empties the list of received requests, so Asked() below shows the second
    // fetch alone; the content has to be served again.
    server().Reset();
    Serve({{"Android.txt", "manifest v2"}});
    manager.AddDownQueue(Request("Android.txt", Folder()));
    ASSERT_TRUE(AnswersReach(2));
    EXPECT_EQ(Asked(), std::vector<std::string>{FolderPath("Android.txt")});
    EXPECT_FALSE(answers[1].bError);
    // The new download is delivered but not stored: its callback sees v2, while HeldResult, and so
    // a later AddDown, still gives v1.
    EXPECT_NE(answers[1].record, first) << "its callback gets its own record";
    EXPECT_EQ(answers[1].text, "manifest v2");
    EXPECT_EQ(manager.HeldResult("Android.txt"), first);
    EXPECT_EQ(manager.HeldResult("Android.txt")->_dataText, "manifest v1");
}

TEST_F(QeDownloadManagerTest, ANameStillQueuedOrRunningIsFetchedAgain)
{
    Serve({{"Android.txt", "manifest"}});
    QeDownloadManager& manager = Manager();
    // A name counts as held only after its download has succeeded. No frame runs between these two
    // calls, so the second finds nothing held and is queued as well; equal names in the queue are
    // not merged.
    manager.AddDown(Request("Android.txt", Folder()));
    manager.AddDown(Request("Android.txt", Folder()));
    ASSERT_TRUE(AnswersReach(2));
    EXPECT_EQ(server().Requests().size(), 2u);
    EXPECT_NE(answers[0].record, answers[1].record);
    // The second success finds the key taken and leaves the stored record alone.
    EXPECT_EQ(manager.HeldResult("Android.txt"), answers[0].record) << "the first result stays";
}

TEST_F(QeDownloadManagerTest, AFailureReachesTheCallbackWithTheBodyTheServerSent)
{
    const std::string page = "<Error><Code>NoSuchKey</Code></Error>";
    // The failure is used up by one request, after which the file itself is served. That is how
    // the second AddDown below can succeed without another call to Serve.
    Serve({{"BundleList.txt", "list"}}, {{{"file", "BundleList.txt"}, {"status", 404}, {"body", page}}});
    QeDownloadManager& manager = Manager();
    const std::string url = Folder() + "BundleList.txt";
    manager.AddDown(Request("BundleList.txt", Folder()));
    ASSERT_TRUE(AnswersReach(1));
    EXPECT_TRUE(answers[0].bError);
    // A failed download can still carry text, here the server's page, so only bError tells a
    // callback whether the text is the file.
    EXPECT_EQ(answers[0].text, page);
    EXPECT_EQ(answers[0].record->_url, url);
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Down error - HTTP/1.1 404(" + url + ")"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Error down! - " + url));
    EXPECT_FALSE(logs->Contains("Complete down!"));
    EXPECT_EQ(manager.HeldResult("BundleList.txt"), nullptr) << "a failure is not held";

    // So the next AddDown of the name fetches it again, and this time it is held.
    manager.AddDown(Request("BundleList.txt", Folder()));
    ASSERT_TRUE(AnswersReach(2));
    EXPECT_FALSE(answers[1].bError);
    EXPECT_EQ(answers[1].text, "list");
    EXPECT_EQ(server().Requests().size(), 2u);
    EXPECT_EQ(manager.HeldResult("BundleList.txt"), answers[1].record);
}

TEST_F(QeDownloadManagerTest, FailuresOfEveryKindReportAnErrorAndTheQueueGoesOn)
{
    // A server error with its page, a missing file (the server's plain 404), a connection cut on
    // every attempt (the HTTP library's own retry included), and an address the library refuses.
    Serve({{"Next.txt", "next"}}, {{{"file", "Busy.txt"}, {"status", 503}, {"body", "busy"}},
                                   {{"file", "Cut.txt"}, {"destroyConnection", true}, {"times", 10}}});
    QeDownloadManager& manager = Manager();
    manager.AddDown(Request("Busy.txt", Folder()));
    manager.AddDown(Request("Missing.txt", Folder()));
    manager.AddDown(Request("Cut.txt", Folder()));
    manager.AddDown(Request("Bad.txt", "http://:99999/"));
    manager.AddDown(Request("Next.txt", Folder()));
    // The clock has to move here: the retry after a cut connection waits for its back-off, and
    // with dt 0 it would not come due before the ten seconds are over.
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 5; }, kFrame));

    // Rows follow the order of the AddDown calls. An HTTP failure brings the server's body, such
    // as no route for the missing file; a cut connection or a refused address has no answer and
    // leaves the text empty.
    const struct
    {
        const char* text;
        const char* logged;
    } expected[] = {{"busy", "Down error - HTTP/1.1 503("},
                    {"no route", "Down error - HTTP/1.1 404("},
                    {"", "Down error - "},
                    {"", "Down error - Invalid URI"}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(answers[i].bError) << answers[i].name;
        EXPECT_EQ(answers[i].text, expected[i].text) << answers[i].name;
        EXPECT_TRUE(logs->Contains(LogLevel::Error, expected[i].logged)) << answers[i].name;
    }
    // The address is refused before a request exists, so _down is null during the callback. Code
    // that reads _down there has to check it first.
    EXPECT_FALSE(answers[3].hadRequest) << "no request could be made";
    EXPECT_FALSE(answers[4].bError);
    EXPECT_EQ(answers[4].text, "next");
    // Only Next.txt succeeded, and the four failures leave nothing behind in the held results.
    EXPECT_EQ(manager.HeldCount(), 1u);
    EXPECT_FALSE(manager.IsDown());
}

TEST_F(QeDownloadManagerTest, WithoutErrorLogAFailureLogsOnlyTheRequestLine)
{
    Serve(nlohmann::json::object(), {{{"file", "Android.txt"}, {"status", 500}, {"body", "oops"}}});
    QeDownloadManager& manager = Manager();
    std::shared_ptr<QeDownInfo> quiet = Request("Android.txt", Folder());
    // A setting of the single record, made before the record is queued. It drops both error lines
    // but not the error itself: the callback still gets bError and the body.
    quiet->_errorLog = false;
    manager.AddDown(quiet);
    ASSERT_TRUE(AnswersReach(1));
    EXPECT_TRUE(answers[0].bError);
    EXPECT_EQ(answers[0].text, "oops");
    EXPECT_TRUE(logs->Contains("_UpdateDown - " + Folder() + "Android.txt"));
    EXPECT_FALSE(logs->Contains("Down error"));
    EXPECT_FALSE(logs->Contains("Error down!"));
    EXPECT_FALSE(logs->Contains("Complete down!"));
}

TEST_F(QeDownloadManagerTest, TheStreamingAssetsCopyIsReadAsALocalFile)
{
    const std::string folder = services.Folders().StreamingAssetsPath();
    // The text is 15 ASCII characters followed by one byte that is not valid UTF-8, 16 bytes in
    // the file.
    ASSERT_TRUE(engine::Files::Write(folder + "/Android.txt", "local manifest \xff").HasValue());
    QeDownloadManager& manager = Manager();

    // The folder as a "file://" address and as a plain path; a missing file fails quietly.
    for (const std::string& webPath : {"file://" + folder + "/", folder + "/"})
    {
        std::shared_ptr<QeDownInfo> local = Request("Android.txt", webPath);
        local->_errorLog = false;
        // Both forms of the folder name the same file. AddDownQueue does not ask for a held
        // result, so each form is really read.
        manager.AddDownQueue(local);
    }
    std::shared_ptr<QeDownInfo> missing = Request("Missing.txt", folder + "/");
    missing->_errorLog = false;
    manager.AddDownQueue(missing);
    // One local request ends in each frame, so three frames serve the three records.
    RunFrames(3);

    ASSERT_EQ(answers.size(), 3u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(answers[i].bError);
        EXPECT_EQ(answers[i].text, "local manifest \xEF\xBF\xBD") << "malformed bytes read as U+FFFD";
        // The raw bytes keep the file's 16, while in the text the bad byte has become the three
        // bytes of U+FFFD. Binary content must therefore be taken from _dataByte.
        EXPECT_EQ(answers[i].record->_dataByte.size(), 16u);
        // A local read involves no HTTP request, so _down is null here although the download
        // succeeded.
        EXPECT_FALSE(answers[i].hadRequest);
    }
    // The address is kept as it was given, scheme included.
    EXPECT_EQ(answers[0].record->_url, "file://" + folder + "/Android.txt");
    EXPECT_TRUE(answers[2].bError);
    EXPECT_EQ(answers[2].text, "");
    EXPECT_FALSE(logs->Contains("Down error"));
    EXPECT_EQ(manager.HeldResult("Android.txt"), answers[0].record);
    EXPECT_EQ(server().Requests().size(), 0u);
}

TEST_F(QeDownloadManagerTest, ACallbackThatThrowsEndsNeitherTheQueueNorTheRelease)
{
    Serve({{"One.txt", "one"}, {"Two.txt", "two"}});
    QeDownloadManager& manager = Manager();
    std::shared_ptr<QeDownInfo> throwing;
    // This callback records no Answer, so the first entry in answers will come from Two.txt.
    throwing = std::make_shared<QeDownInfo>("One.txt", Folder(),
                                            [](const std::shared_ptr<QeDownInfo>&, bool)
                                            { throw std::runtime_error("screen gone"); });
    manager.AddDown(throwing);
    manager.AddDown(Request("Two.txt", Folder()));
    // One answer is enough to prove that the queue went on, because it can come only from the
    // request behind the throwing one.
    ASSERT_TRUE(AnswersReach(1));
    EXPECT_EQ(answers[0].text, "two");
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "screen gone"));
    // The release has to happen on the path of the exception too, or the finished request would
    // stay attached to the record.
    EXPECT_EQ(throwing->_down, nullptr);
    // Whether a result is held depends on the download and not on the callback, so a later AddDown
    // of One.txt is answered from this record.
    EXPECT_EQ(manager.HeldResult("One.txt"), throwing) << "the download itself succeeded";
}

} // namespace
