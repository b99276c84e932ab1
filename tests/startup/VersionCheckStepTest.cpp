/*
 * Drives the start-up version check through a whole start scene against a local test server, and
 * calls some of its static helpers directly with tables of inputs. Most tests set the server's
 * answer with Init or FailInit, enter the scene, and then read the result from the log, the
 * requests received, the message box and the chosen content-server address. Two kinds of waiting
 * alternate: PumpUntil waits in real time for network replies while the clock stands, and Step or
 * RunFor moves the virtual clock through delays. Table tests that start the scene per row call
 * Fresh first and store values or set up the server after it, because Fresh wipes the stored
 * values and the log.
 */
#include "VersionCheckFixture.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/SignInServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIProgressBar.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/http/HttpRequestFactory.h"
#include "services/QeGameManager.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/signin/SignInLog.h"
#include "support/FakeNetProbe.h"

#include <gtest/gtest.h>

namespace
{

// Counts sends and retries from log lines, so a send is visible as soon as the step makes it,
// without waiting for the server to receive it.
class VersionCheckStepTest : public VersionCheckFixture
{
protected:
    // Sends under another prefix, such as "/fb/init", are not counted.
    size_t InitSends() const { return LogCount("[API: SEND]") > 0 ? SendsOf("/api/init") : 0; }
    // The path is matched as a substring, so "/api/oldAuthCheck" would also count sends to
    // "/api/oldAuthCheck/login". RequestsTo, in contrast, compares the whole path once the query
    // is cut off.
    size_t SendsOf(const std::string& path) const
    {
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            if (record.text.find("[API: SEND]") != std::string::npos &&
                record.text.find(server().baseUrl() + path) != std::string::npos)
                ++count;
        return count;
    }
    // Retries scheduled with this delay so far.
    size_t Retries(int delay) const
    {
        // The whole line has to be equal. A search for the text would find delay 1 in the lines
        // for 10 and 13 as well, and both of those occur in a full series of retries.
        const std::string line = "[InitApp] DelayCall : reTryDelay = " + std::to_string(delay);
        size_t count = 0;
        for (const engine::LogRecord& record : logs->Records())
            count += record.text == line ? 1 : 0;
        return count;
    }
    // Virtual seconds until the next "/init" goes out, in steps of 0.1 s (at most a minute).
    double SecondsUntilNextInit()
    {
        // Call this only once the retry has been scheduled, which the tests check through Retries.
        // Otherwise the real time a failing reply needs to arrive would be counted as virtual
        // delay.
        const size_t before = InitSends();
        double waited = 0;
        // If nothing goes out, the loop gives up at about 60, which is well outside the range the
        // callers accept, so a missing retry fails the test instead of hanging it.
        while (InitSends() == before && waited < 60)
        {
            Step(0.1);
            waited += 0.1;
        }
        return waited;
    }
};

TEST_F(VersionCheckStepTest, AFailingInitRetriesFiveTimesWithGrowingDelaysThenAsks)
{
    // The test relies on "times" 0 keeping the failure in force for every request, not on it
    // meaning no failure.
    FailInit({{"route", "init"}, {"status", 500}, {"times", 0}});
    EnterStartScene();
    // The first reply has to have failed and its retry been logged before the virtual clock moves.
    ASSERT_TRUE(PumpUntil([&] { return Retries(1) == 1; }));
    EXPECT_TRUE(logs->Contains("[InitApp] deviceModel = "));

    // Each wait is three times the delay in the log: the logged values 1, 4, 7, 10 and 13 give 3,
    // 12, 21, 30 and 39 seconds.
    const double expected[] = {3, 12, 21, 30, 39};
    for (int retry = 0; retry < 5; ++retry)
    {
        SCOPED_TRACE(retry);
        // The tolerance covers the 0.1 s steps of the measurement, which can only notice a send at
        // the end of a step.
        EXPECT_NEAR(SecondsUntilNextInit(), expected[retry], 0.35);
        if (retry < 4)
        {
            // Waits for the next delay to be logged before it is measured: after retry 0 that is 3
            // * 1 + 1 = 4, after retry 3 it is 13. The fifth retry has no successor, since its
            // failure opens the box.
            ASSERT_TRUE(PumpUntil([&] { return Retries(3 * (retry + 1) + 1) == 1; }));
        }
    }
    // The sixth failure asks the player.
    ASSERT_TRUE(PumpUntil([&] { return Box()->IsShown(); }));
    Step();
    // The first request and five retries.
    EXPECT_EQ(RequestsTo("/api/init").size(), 6u);
    // The doubled backslash makes the expected text hold a backslash followed by an n, not a line
    // break. The label is compared in that form.
    EXPECT_EQ(BoxText("Label_Message"), "Could not get the update information.\\nTry again?");
    EXPECT_EQ(BoxText("Label_TitleMessage"), "Notice");
    // The counter is already back at zero while the box is open, which is what gives a "yes" its
    // full new round of retries.
    EXPECT_EQ(VersionStep()->reTryInitCount, 0);
    EXPECT_FALSE(Ended());

    // Yes: asked again at once, with five new retries (the first one again after 3 s).
    TapBox("BTN_OK");
    // No delay is involved here: the send goes out within the single frame that the tap steps. The
    // log is used because the server may not have received the request yet.
    EXPECT_EQ(InitSends(), 7u);
    // The log was not cleared, so the first delay of the new round is the second line with this
    // value.
    ASSERT_TRUE(PumpUntil([&] { return Retries(1) == 2; }));
    EXPECT_NEAR(SecondsUntilNextInit(), 3, 0.35);
    EXPECT_EQ(services.Shell().QuitCount(), 0);
}

TEST_F(VersionCheckStepTest, TheRetryWaitsForTheInputFocusAndNoQuitsTheGame)
{
    // Here the connection breaks instead of returning an error status, and the same retry rule has
    // to apply.
    FailInit({{"route", "init"}, {"destroy", true}, {"times", 0}});
    EnterStartScene();
    ASSERT_TRUE(PumpUntil([&] { return Retries(1) == 1; }));
    // The focus goes away during the second delay and comes back 10 s later: the third delay
    // starts only then.
    RunFor(1.5, 0.05);
    // The 3 s wait is made of three parts of 1 s, with the focus checked between them. After 1.5 s
    // the second part is running; it runs out during the 10 s without focus, and the third part
    // cannot begin.
    engine::Runtime::Instance().SetApplicationFocus(false);
    RunFor(10.0, 0.1);
    // 11.5 s have passed, far more than the 3 s delay, and still only the first request has gone
    // out.
    EXPECT_EQ(InitSends(), 1u);
    engine::Runtime::Instance().SetApplicationFocus(true);
    // Only the third part is left, so the send follows about 1 s after the focus returns and not
    // at once.
    EXPECT_NEAR(SecondsUntilNextInit(), 1.0, 0.35);

    // Once five retries failed, "no" quits.
    VersionStep()->reTryInitCount = VersionStep()->maxReTryCount;
    // The failure of the second send finds the counter at its limit, so the box opens directly and
    // the test need not run through the delays of 12 to 39 s.
    ASSERT_TRUE(PumpUntil([&] { return Box()->IsShown(); }));
    Step();
    TapBox("BTN_Cancel");
    EXPECT_EQ(services.Shell().QuitCount(), 1);
    EXPECT_FALSE(Ended());
}

TEST_F(VersionCheckStepTest, TheDefaultSettingsHideTheContentsAndPickTheBaseContentServer)
{
    // The first row sends no settings, so it fixes the defaults: both flags are on unless a test
    // turns them off.
    struct Case
    {
        nlohmann::json settings;
        bool hidden;
        bool unpackHidden;
    };
    const Case cases[] = {
        {nlohmann::json::object(), true, true},
        {{{"hideContents", false}, {"hideUnpack", false}}, false, false},
        {{{"hideContents", false}, {"hideUnpack", true}}, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settings.dump());
        Fresh();
        Init(c.settings);
        ASSERT_TRUE(RunUntilSettled());
        // RunUntilSettled also returns true when a box or the transfer popup appears, so reaching
        // the next step has to be checked separately.
        ASSERT_TRUE(Ended());
        EXPECT_EQ(QePlayerInfo::Instance().IsHideContents, c.hidden);
        EXPECT_EQ(QePlayerInfo::Instance().IsHideUnpack, c.unpackHidden);
        // The two objects are opposites: with the contents hidden the progress message is active
        // and the p_pro object is not, and the other way round.
        EXPECT_EQ(Screen()->p_pro()->Owner()->ActiveSelf(), !c.hidden);
        EXPECT_EQ(Screen()->Owner()->FindDescendant("ProgressMessage")->ActiveSelf(), c.hidden);
        // The test server's bases have no ".com"/".net" host: the base is chosen, nothing pinged.
        EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(ContentBase()));
        EXPECT_TRUE(logs->Contains("<======================= Base CDN Path : " + ContentBase()));
        EXPECT_TRUE(logs->Contains("[CDN PingCheck] not found host = "));
        EXPECT_TRUE(logs->Contains("[EventLogger] LogInitSucceed"));
        EXPECT_EQ(RequestsTo("/api/init").size(), 1u);
        EXPECT_TRUE(RequestsTo("/api/oldAuthCheck/login").empty());
    }
}

TEST_F(VersionCheckStepTest, AFallbackAddressIsTakenOnceAndOnlyWhenItIsSafe)
{
    // The fallback names the same server under another prefix, which serves "/init" too and
    // names the fallback again: that second reply is used as it is.
    const std::string fallback = server().baseUrl() + "/fb";
    // The reply under "/fb" names "/fb" again. If the step followed a fallback whenever one was
    // named, it would go on asking for ever; the single request to each path below shows that it
    // follows one once.
    Init({{"prefixes", {"/fb"}}, {"fallbackUri", fallback}});
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(RequestsTo("/api/init").size(), 1u);
    EXPECT_EQ(RequestsTo("/fb/init").size(), 1u);
    // The new root stays in force after the step, so later API calls go to the fallback too.
    EXPECT_EQ(ApiConstants::RootHttpsUrl(), fallback);
    EXPECT_TRUE(VersionStep()->isUnderFallback);
    EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(ContentBase()));

    // An address that is not absolute http(s) is logged and the step goes on as if none was named.
    for (const std::string bad : {"ftp://127.0.0.1/api", "/fb", "javascript:alert(1)", "http://"})
    {
        SCOPED_TRACE(bad);
        Fresh();
        Init({{"fallbackUri", bad}});
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Ended());
        EXPECT_EQ(RequestsTo("/api/init").size(), 1u);
        // Also shows that the root changed by the first half of the test does not carry over into
        // these cases.
        EXPECT_EQ(ApiConstants::RootHttpsUrl(), server().baseUrl() + "/api");
        EXPECT_FALSE(VersionStep()->isUnderFallback);
        EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[InitApp] fallbackUri ignored"));
    }
}

TEST_F(VersionCheckStepTest, AFallbackNeverMovesFromHttpsToHttp)
{
    struct Case
    {
        const char* fallback;
        const char* current;
        bool accepted;
    };
    // The first three rows keep or raise the level of the connection. The next two go from https
    // down to http, once with the scheme in capitals. The last three are refused for their form:
    // user information before the host, a space, and no scheme. The final row starts from http, so
    // a downgrade cannot be the cause of its refusal.
    const Case cases[] = {
        {"https://b.example.net/api", "https://a.example.net/api", true},
        {"https://b.example.net/api", "http://a.example.net/api", true},
        {"http://b.example.net/api", "http://a.example.net/api", true},
        {"HTTP://b.example.net/api", "https://a.example.net/api", false},
        {"http://b.example.net/api", "https://a.example.net/api", false},
        {"https://user@b.example.net/api", "https://a.example.net/api", false},
        {"https://b.example.net/a pi", "https://a.example.net/api", false},
        {"b.example.net/api", "http://a.example.net/api", false},
    };
    for (const Case& c : cases)
    {
        std::string reason;
        // The reason only helps to read a failed row; its wording is not checked.
        EXPECT_EQ(QeUIS_Step_VersionCheck::IsAcceptableFallback(c.fallback, c.current, reason), c.accepted)
            << c.fallback << " from " << c.current << ": " << reason;
    }
}

TEST_F(VersionCheckStepTest, ADeclinedUpdateStillChoosesTheContentServer)
{
    Init({{"updateRecommended", true}});
    ASSERT_TRUE(RunUntilSettled());
    ASSERT_TRUE(Box()->IsShown());
    Step();
    EXPECT_EQ(BoxText("Label_Message"), "A new version is available.\\nUpdate now?");
    EXPECT_FALSE(Ended());
    // Nothing is chosen while the question is open: the content server is picked only after the
    // player declines.
    EXPECT_EQ(QeDownloadManager::CDN_URL(), "");
    TapBox("BTN_Cancel");
    // No waiting is needed after the tap, because the test server's base has no host to ping and
    // the choice is finished within the same frame.
    EXPECT_TRUE(Ended());
    EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(ContentBase()));
    EXPECT_TRUE(services.Shell().OpenedUrls().empty());

    // Accepting opens the store and quits.
    Fresh();
    Init({{"updateRecommended", true}});
    ASSERT_TRUE(RunUntilSettled());
    Step();
    TapBox("BTN_OK");
    EXPECT_EQ(services.Shell().OpenedUrls(),
              std::vector<std::string>{QeGameManager::Instance().storeAndroid});
    // The shell only counts the quit and the test runs on, so it can check that the step did not
    // move to the next one after accepting.
    EXPECT_EQ(services.Shell().QuitCount(), 1);
    EXPECT_FALSE(Ended());
}

TEST_F(VersionCheckStepTest, TheTransferOfferDependsOnTheAreaThePartnerSignInAndTheStoredDay)
{
    // 2024-03-15 in the device's zone (UTC here).
    services.WallClock().SetUtcNow(std::chrono::sys_days(std::chrono::year(2024) / 3 / 15) +
                                   std::chrono::hours(10));
    struct Case
    {
        std::vector<std::string> exceptions;
        bool partnerSignedIn;
        int32_t savedDay;
        bool offered;
    };
    // The days 14 and 31 lie on either side of 15 and both bring the offer back, so the comparison
    // is for equality and not for order. Otherwise a day saved at the end of one month would
    // suppress the offer through most of the next. The value 0 matches no day.
    const Case cases[] = {
        {{}, false, 0, true},
        {{"JP", "CN"}, false, 0, true},
        {{"JP", "KR"}, false, 0, false}, // the test API's location code is "KR"
        {{}, true, 0, false},
        {{}, false, 15, false}, // left alone today
        {{}, false, 14, true},  // on another day the offer comes back
        {{}, false, 31, true},
    };
    // One scene serves all rows: the check is called directly, and each row overwrites both stored
    // values, so nothing is left over from the row before.
    EnterStartScene();
    for (const Case& c : cases)
    {
        QeUserConfig::Instance().SetExistHalvaneAuth(c.partnerSignedIn);
        QeUserConfig::Instance().SetTransferAccountSaveDay(c.savedDay);
        EXPECT_EQ(VersionStep()->CheckTransferAccount(c.exceptions), c.offered)
            << "day " << c.savedDay << ", partner " << c.partnerSignedIn << ", " << c.exceptions.size()
            << " exceptions";
    }
    EXPECT_TRUE(logs->Contains("<======================= My LocationCode : KR"));
}

TEST_F(VersionCheckStepTest, AnExceptionAreaSkipsTheTransferBranch)
{
    // An account is stored and the server allows the transfer, so the area is the only thing left
    // that can stop it.
    StoreEncryptedUserNum("sealed-user-number-0123456789");
    Init({{"showTransferContents", true}, {"exceptionAreaList", {"KR"}}});
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(RequestsTo("/api/oldAuthCheck/login").empty());
    // The area is checked before the first step of the transfer branch is logged, not somewhere
    // inside it.
    EXPECT_FALSE(logs->Contains("TransAccount Step 1"));
}

// ---- Content-server choice ----

TEST_F(VersionCheckStepTest, TheAlternativeContentServerIsChosenOnlyForAFastPing)
{
    // The probe outlives the Fresh call of each row, so the resolved addresses stay while the
    // recorded pings and the cancel count have to be cleared by hand.
    vhtest::ScopedFakeNetProbe probe;
    const std::string aws = "https://fast.content.example.com/varnholt";
    probe->Resolve("fast.content.example.com", {"192.0.2.7", "192.0.2.8"});
    struct Case
    {
        std::optional<vhtest::FakeNetProbe::PingScript> script; // none: never answers
        bool fast;
        double seconds; // virtual time the choice takes, at least
    };
    // A ping counts as fast from 1 to 10 ms: 10 is accepted and 11 is not. The values 0 and -1 are
    // below any real round trip and must not pass for very fast ones. Without an answer the choice
    // takes the base after 2 s.
    const Case cases[] = {
        {vhtest::FakeNetProbe::PingScript{10, 3}, true, 0.1},
        {vhtest::FakeNetProbe::PingScript{11, 1}, false, 0},
        {vhtest::FakeNetProbe::PingScript{1, 1}, true, 0},
        {vhtest::FakeNetProbe::PingScript{-1, 2}, false, 0}, // finished without a round trip
        {vhtest::FakeNetProbe::PingScript{0, 1}, false, 0},
        {std::nullopt, false, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script ? c.script->timeMs : 99999);
        Fresh();
        probe->pinged.clear();
        if (c.script)
            probe->Script("192.0.2.7", *c.script);
        Init({{"awsBase", aws}});
        EnterStartScene();
        // The time is measured from the ping, so the real time spent on the "/init" reply does not
        // enter it.
        ASSERT_TRUE(PumpUntil([&] { return !probe->pinged.empty(); }));
        const double started = engine::Time::RealtimeSinceStartup();
        // At most 100 * 0.05 = 5 s of virtual time, enough for the 2 s limit with room to spare.
        for (int frame = 0; frame < 100 && !Ended(); ++frame)
            Step(0.05);
        ASSERT_TRUE(Ended());
        // Adding up steps of 0.05 can end a hair below 2.0; the small addend keeps that rounding
        // from failing the row.
        EXPECT_GE(engine::Time::RealtimeSinceStartup() - started + 1e-9, c.seconds);
        EXPECT_EQ(probe->pinged, std::vector<std::string>{"192.0.2.7"}) << "the first address";
        EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(c.fast ? aws : ContentBase()));
        EXPECT_EQ(logs->Contains("[CDN Path] Timeout ping check"), !c.script.has_value());
        // Only the ping that never answers is cancelled; one that has finished, fast or not, is
        // left alone.
        EXPECT_EQ(probe->cancelled, c.script ? 0 : 1);
        probe->cancelled = 0;
    }
}

TEST_F(VersionCheckStepTest, AnAlternativeBaseWithoutAResolvableHostFallsBackToTheBase)
{
    vhtest::ScopedFakeNetProbe probe;
    probe->Resolve("content.example.net", {"192.0.2.9"});
    probe->Script("192.0.2.9", {4, 1});
    struct Case
    {
        const char* aws;
        bool pinged;
    };
    const Case cases[] = {
        {"content.example.com/varnholt", false},         // no "//"
        {"https://content.example.org/varnholt", false}, // neither ".com" nor ".net"
        {"https://missing.example.com/varnholt", false}, // does not resolve
        {"https://content.example.net/varnholt", true},  // ".net" host, fast
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.aws);
        Fresh();
        probe->pinged.clear();
        Init({{"awsBase", c.aws}});
        EnterStartScene();
        // A row without a ping waits here until the step has ended. A row with one stops as soon
        // as the ping starts and needs the virtual time below for its answer.
        ASSERT_TRUE(PumpUntil([&] { return Ended() || !probe->pinged.empty(); }));
        RunFor(0.5, 0.05);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(!probe->pinged.empty(), c.pinged);
        EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(c.pinged ? std::string(c.aws) : ContentBase()));
        // The three rows without a ping end in the same log line, whether the host could not be
        // taken from the address or did not resolve.
        EXPECT_EQ(logs->Contains("[CDN PingCheck] not found host = "), !c.pinged);
    }
}

TEST_F(VersionCheckStepTest, TheHostIsTakenUpToItsDomainEnding)
{
    struct Case
    {
        const char* address;
        const char* host; // null: no host
    };
    const Case cases[] = {
        {"https://a.example.com/x", "a.example.com"},
        {"https://a.example.net:8443/x", "a.example.net"},
        {"https://a.example.com.cdn.net/x", "a.example.com"}, // ".com" wins wherever it stands
        {"//a.example.net", "a.example.net"},
        {"https://a.example.org/x.com", "a.example.org/x.com"}, // resolves to nothing: the base
        {"https://a.example.org/", nullptr},
        {"a.example.com", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        std::string host;
        std::string error;
        const bool taken = QeUIS_Step_VersionCheck::TakeHost(c.address, host, error);
        EXPECT_EQ(taken, c.host != nullptr) << c.address;
        // The null check keeps a row that wrongly finds a host from being compared with a null
        // pointer, so it is reported as a failure instead of crashing the run.
        if (taken && c.host != nullptr)
            EXPECT_EQ(host, c.host) << c.address;
        else
            EXPECT_FALSE(error.empty()) << c.address;
    }
}

// ---- The transfer branch ----

class VersionCheckTransferTest : public VersionCheckStepTest
{
protected:
    // The provider decides which page the popup opens: 1 leads to the Android notice and 2 to the
    // iOS one, while 8 has no page and lets the start-up go on.
    static nlohmann::json OldAccount(int provider)
    {
        return {{"userIdentity",
                 {{"userNum", 4242}, {"authProvider", provider}, {"id", "old-id"}, {"email", ""}}},
                {"wholeNicknameList", nlohmann::json::array()},
                {"halvaneDetail", "https://partner.example.com/help"},
                {"halvaneDownloadIos", "https://partner.example.com/ios"},
                {"halvaneDownloadAndroid", "https://partner.example.com/android"},
                {"halvaneCs", "https://partner.example.com/cs"}};
    }
};

TEST_F(VersionCheckTransferTest, AStoredAccountIsCheckedWithMaskedLogsAndItsAnswerOpensThePopup)
{
    const std::string sealed = "sealed-user-number-0123456789";
    StoreEncryptedUserNum(sealed);
    Init({{"showTransferContents", true}, {"oldAccount", OldAccount(1)}});
    ASSERT_TRUE(RunUntilSettled());
    // The open popup holds the step, so the next one must not have started.
    ASSERT_FALSE(Ended());
    ASSERT_EQ(Popup()->p_curPopup(), Popup()->Page(QeE_TRANSFER_TYPE::NoticeTransfer_Android));
    EXPECT_TRUE(Popup()->Owner()->ActiveSelf());

    const auto checks = RequestsTo("/api/oldAuthCheck/login");
    ASSERT_EQ(checks.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(checks[0].body);
    EXPECT_EQ(body["encryptedUserNum"], sealed);
    EXPECT_EQ(body["machineNum"], services.Device().DeviceUniqueId());
    // Neither secret reaches a log line; the step's line names them masked.
    EXPECT_TRUE(logs->Contains("=========> TransAccount Step 3-1  -- encryptedUserNum : "));
    // Every line of the run is searched, not just the step's own, because the request log could
    // give the values away as well.
    for (const engine::LogRecord& record : logs->Records())
    {
        EXPECT_EQ(record.text.find(sealed), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find(services.Device().DeviceUniqueId()), std::string::npos) << record.text;
    }
    EXPECT_TRUE(logs->Contains("=========> TransAccount Step 4 -- Type : GOOGLE (1)"));

    // The back key closes the current page: on the first notice page that is the exit action.
    UI().OnBack();
    // Leaving the popup goes on to the content-server choice, which finishes at once for the test
    // server's base.
    EXPECT_TRUE(Ended());
    EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(ContentBase()));
}

TEST_F(VersionCheckTransferTest, AnswersWithoutAnAccountToMoveGoOnToTheContentServer)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
    };
    // Each arrangement is a function so that it runs after Fresh and after the account is stored.
    const Case cases[] = {
        {"no account to move",
         [] {
             Init({{"showTransferContents", true}});
         }},
        {"old-account check failed",
         []
         {
             // An account to move is set up here as well, so it is the failed check and not a
             // missing account that keeps the popup closed.
             Init({{"showTransferContents", true}, {"oldAccount", OldAccount(1)}});
             (void)server().Control("POST", "game/init/fail", {{"route", "oldAuthLogin"}, {"cod", 9011}});
         }},
        {"a provider without a page",
         [] {
             Init({{"showTransferContents", true}, {"oldAccount", OldAccount(8)}});
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fresh();
        StoreEncryptedUserNum("sealed-user-number-0123456789");
        c.arrange();
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_TRUE(Ended());
        // One request in every case: a failed old-account check is not repeated, unlike a failed
        // "/init" or legacy guest check.
        EXPECT_EQ(RequestsTo("/api/oldAuthCheck/login").size(), 1u);
        EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(ContentBase()));
        EXPECT_FALSE(Popup()->Owner()->ActiveSelf());
    }
}

TEST_F(VersionCheckTransferTest, ALegacyGuestIsAskedAboutOnceAndSkipsTheTransfer)
{
    // Both kinds of account are stored, which shows that the legacy number is looked at first.
    StoreLegacyUserNum(555);
    StoreEncryptedUserNum("sealed-user-number-0123456789");
    Envelope(
        "/users/555/checkUserNum",
        {{"cod", 200},
         {"rst", {{"userIdentity", {{"userNum", 555}, {"authProvider", 0}, {"id", ""}, {"email", ""}}}}}});
    // The server has an account to offer, so if the old-account check were made by mistake the
    // popup would open and the step would not end.
    Init({{"showTransferContents", true}, {"oldAccount", OldAccount(1)}});
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(logs->Contains("=========> TransAccount Step 2-1 "));
    EXPECT_TRUE(RequestsTo("/api/oldAuthCheck/login").empty());
    // Because the number is removed first, a check that fails cannot bring the step back to the
    // same question again and again.
    EXPECT_EQ(QeUserConfig::Instance().GetUserNum(), 0) << "removed before it was asked about";

    // A failed check retries the whole step after the delay rule; the number is gone by then, so
    // the retried step checks the stored account instead.
    Fresh();
    StoreLegacyUserNum(556);
    StoreEncryptedUserNum("sealed-user-number-0123456789");
    Envelope("/users/556/checkUserNum", {{"status", 500}});
    // No old account is set up this time, so the retried step can run to its end without the
    // popup.
    Init({{"showTransferContents", true}});
    EnterStartScene();
    ASSERT_TRUE(PumpUntil([&] { return !RequestsTo("/api/users/556/checkUserNum").empty(); }));
    RunFor(0.2);
    // The failure has to be handled before the clock moves on; the 3 s retry delay starts only
    // then.
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("the legacy guest check failed"); }));
    RunFor(3.2, 0.1);
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }));
    // The retry begins with "/init" again and not with the check that failed.
    EXPECT_EQ(RequestsTo("/api/init").size(), 2u);
    EXPECT_EQ(RequestsTo("/api/users/556/checkUserNum").size(), 1u);
    // This request comes from the second pass, which no longer finds a legacy number.
    EXPECT_EQ(RequestsTo("/api/oldAuthCheck/login").size(), 1u);
}

} // namespace

namespace
{

TEST_F(VersionCheckTransferTest, WithoutAStoredAccountThePlatformSignInDecides)
{
    // No stored account: the partner sign-in is started, and 3 s later (with focus) a token is
    // fetched for the provider the partner handler reports.
    struct Case
    {
        AuthProvider provider;
        bool reLoginBox; // a token for no provider: the player is asked to sign in again
    };
    const Case cases[] = {
        {AuthProvider::NONE, true},
        {AuthProvider::STEAM, false}, // no Steam client here: the token fails, the start-up goes on
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ProviderText(c.provider));
        Fresh();
        // This is static state, so it has to be set for each row before the scene starts.
        QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = c.provider;
        Init({{"showTransferContents", true}, {"oldAccount", OldAccount(1)}});
        EnterStartScene();
        ASSERT_TRUE(PumpUntil([&] { return logs->Contains("=========> TransAccount Step 2-2 "); }));
        // 2.9 s stays just short of the 3 s delay and the 0.3 s below passes it, so the two
        // together pin down when the token is fetched.
        RunFor(2.9, 0.1);
        EXPECT_EQ(QeNetworkManager::Instance().p_tokenAcquirer, nullptr) << "cleared until the delay ends";
        RunFor(0.3, 0.1);
        ASSERT_TRUE(PumpUntil([&] { return Ended() || Box()->IsShown(); }));
        // Neither provider yields a usable token, so the server is not asked about an old account
        // in either row.
        EXPECT_TRUE(RequestsTo("/api/oldAuthCheck/login").empty());
        if (!c.reLoginBox)
        {
            EXPECT_TRUE(Ended());
            EXPECT_TRUE(logs->Contains("=========> TransAccount Step 3-2  Error!!! - "));
            EXPECT_EQ(QeDownloadManager::CDN_URL(), FolderOf(ContentBase()));
            continue;
        }
        Step();
        EXPECT_EQ(BoxText("Label_Message"), "Something went wrong. Please sign in again.");
        // Yes: the partner sign-in again and a new token after the delay rule; no: quit.
        TapBox("BTN_OK");
        RunFor(3.2, 0.1);
        // The second token fails like the first, and the player is asked again instead of the
        // start-up going on.
        ASSERT_TRUE(PumpUntil([&] { return Box()->IsShown(); }));
        Step();
        TapBox("BTN_Cancel");
        EXPECT_EQ(services.Shell().QuitCount(), 1);
        EXPECT_FALSE(Ended());
    }
}

} // namespace

namespace
{

// The server scripts/run starts answers "/init" from its command line, and a reset keeps that.
TEST(VersionCheckServer, TheStartFlagsTurnOnWhatInitLeavesOff)
{
    struct Case
    {
        std::vector<std::string> flags;
        bool update, transfer, hideContents, hideUnpack;
    };
    // With "--signin" alone "/init" is answered with its defaults. The last two flags of the
    // second row work in reverse: they turn the hide settings off, so their expected values are
    // false.
    const Case cases[] = {
        {{"--signin"}, false, false, true, true},
        {{"--init", "--init-update", "--init-transfer", "--init-show-contents", "--init-ask-unpack"},
         true,
         true,
         false,
         false},
    };
    // Uses real requests without a start scene, since only the server's answers are of interest
    // here.
    SystemNetProbe probe;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags.back());
        vhtest::TestServerOptions options;
        options.extraArgs = c.flags;
        // Each row needs a server of its own, because the flags are read when it starts.
        vhtest::TestServer own(options);
        // The first round reads the answer as started and the second reads it after Reset, so
        // settings lost in a reset would show up in round 1.
        for (int round = 0; round < 2; ++round)
        {
            engine::Result<std::string> text = probe.GetText(own.baseUrl() + "/api/init");
            ASSERT_TRUE(text) << text.ErrorMessage();
            const nlohmann::json envelope = nlohmann::json::parse(text.Value());
            EXPECT_EQ(envelope["cod"], 200);
            const nlohmann::json& rst = envelope["rst"];
            EXPECT_EQ(rst["assetDownloadUrlBase"], own.baseUrl() + "/cdn");
            EXPECT_EQ(rst["assetDownloadUrlAws"], own.baseUrl() + "/cdn");
            EXPECT_EQ(rst["assetDownloadUrlChn"], own.baseUrl() + "/cdn");
            EXPECT_EQ(rst["updateRecommended"], c.update);
            EXPECT_EQ(rst["showTransferContents"], c.transfer);
            EXPECT_EQ(rst["hideContents"], c.hideContents);
            EXPECT_EQ(rst["hideUnpack"], c.hideUnpack);
            EXPECT_EQ(rst["fallbackUri"], "");
            own.Reset();
        }
    }
    // Without any of the flags the routes stay silent until a test sets them up.
    vhtest::TestServer plain;
    EXPECT_FALSE(probe.GetText(plain.baseUrl() + "/api/init"));
}

} // namespace

namespace
{

// The token has to be in the request body and in no log line, so both sides are checked against
// the same string.
TEST_F(VersionCheckTransferTest, APlatformTokenIsCheckedForAnOldAccountWithoutReachingTheLog)
{
    engine::ScopedFakeSignInServices signIn;
    signIn.GameServices().signInSucceeds = true;
    signIn.GameServices().idToken = "eyJ.secret-id-token";
    QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::GOOGLE;
    // The old account's provider differs from the token's on purpose: the token is for provider 1
    // and the answer names 2. The iOS page below therefore shows that the server's answer picks
    // the page.
    Init({{"showTransferContents", true}, {"oldAccount", OldAccount(2)}});
    EnterStartScene();
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("=========> TransAccount Step 2-2 "); }));
    // Passes the 3 s delay between starting the partner sign-in and fetching the token.
    RunFor(3.2, 0.1);
    ASSERT_TRUE(PumpUntil([&] { return Popup()->Owner()->ActiveSelf(); }));
    EXPECT_EQ(Popup()->p_curPopup(), Popup()->Page(QeE_TRANSFER_TYPE::NoticeTransfer_IOS));

    // The path is compared as a whole, so this finds the check made with a token and not the one
    // for a stored account, which ends in "/login".
    const auto checks = RequestsTo("/api/oldAuthCheck");
    ASSERT_EQ(checks.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(checks[0].body);
    EXPECT_EQ(body["authProvider"], 1);
    // There is no stored account to name, so the number is sent as 0 and the token has to identify
    // the player.
    EXPECT_EQ(body["userNum"], 0);
    EXPECT_EQ(body["machineNum"], services.Device().DeviceUniqueId());
    // The raw body is searched, so the test does not depend on which field carries the token.
    EXPECT_NE(checks[0].body.find("eyJ.secret-id-token"), std::string::npos)
        << "the token's attributes follow";
    EXPECT_TRUE(logs->Contains("=========> TransAccount Step 3-2  -- authProvider : GOOGLE (1)"));
    for (const engine::LogRecord& record : logs->Records())
    {
        EXPECT_EQ(record.text.find("eyJ.secret-id-token"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find(services.Device().DeviceUniqueId()), std::string::npos) << record.text;
    }
}

} // namespace
