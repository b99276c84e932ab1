/*
 * Tests the link between the game and its customer support: an SDK used on phones, a partner's web
 * page reached through a token, and plain web pages opened in the browser. The first fixture swaps
 * in an SDK and a screens object that record their calls, and the tests compare those records, the
 * opened addresses and the log. The second fixture adds the partner's side on the local test
 * server. The services under test keep static state, so TearDown resets it for the next test.
 */
#include "services/SupportObject.h"

#include "core/INetProbe.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiFixture.h"
#include "services/KelvoCustomerSupport.h"
#include "services/QeGameManager.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Stands in for the account screens and keeps what would be shown as text. The close actions
// passed in are dropped, so nothing that waits for a box to close goes on in these tests.
class RecordingScreens final : public IAccountScreens
{
public:
    std::vector<std::string> boxes;
    int redDots = 0;

    void ShowGameTextBox(const std::string& key, std::function<void()>) override { boxes.push_back(key); }
    void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                     std::function<void()>) override
    {
        boxes.push_back(title + "|" + message + "|" +
                        std::string(engine::Enum<QeE_MESSAGE_BOX_TYPE>::Name(type)));
    }
    bool IsLobbyScreenShown() const override { return false; }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override { ++redDots; }
};

class SupportObjectTest : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        SupportObject::ResetInstanceForTests();
        SupportObject::Configure({});
        CustomerSupportSdk::Install(sdk);
        AccountSeams::InstallScreens(screens);
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        AccountSeams::Reset();
        CustomerSupportSdk::Reset();
        SupportObject::ResetInstanceForTests();
        NetProbes::Reset();
        QeGameManager::ResetInstanceForTests();
        // The partner test switches to simplified Chinese; left so, a later test would open the
        // partner's page in place of the plain one.
        LocalizationDB::language = SupportLanguage::English;
    }

    SupportObject& Support() { return SupportObject::Instance(); }
    const std::vector<std::string>& Opened() const { return services.Shell().OpenedUrls(); }

    std::shared_ptr<RecordingCustomerSupportSdk> sdk = std::make_shared<RecordingCustomerSupportSdk>();
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
};

// The device is not a phone here, which holds back login, token, push, FAQs, review and log line:
// they leave no record. AddProperty and RequestUnreadMessagesCount do not depend on the platform
// and go to the shared instance.
TEST_F(SupportObjectTest, OffAPhoneTheSdkNeverStartsAndOnlySharedCallsReachIt)
{
    Support().Init();
    Support().SetUserInfo("12", "Mira", "");
    Support().RegisterDeviceToken("tok");
    // The origin matches, so the platform is the reason why this push is held back.
    Support().HandlePushNotification({{"origin", SupportObject::GetSettings().pushOrigin}});
    Support().onShowFAQsClick();
    Support().onShowReviewReminderClick();
    Support().logCallback("line", "", SupportObject::LogType::Log);
    EXPECT_FALSE(Support().IsStarted());
    // The shared instance is reached whether or not the SDK was started.
    Support().AddProperty("Tester", false);
    Support().RequestUnreadMessagesCount(false);
    EXPECT_EQ(sdk->calls,
              (std::vector<std::string>{"AddProperty Tester false", "RequestUnreadMessagesCount false"}));

    // Without an installed SDK the null one answers nothing, and nothing fails.
    CustomerSupportSdk::Reset();
    Support().AddProperty("EnablePush", true);
    Support().RequestUnreadMessagesCount(false);
    EXPECT_EQ(screens->redDots, 0);
}

TEST_F(SupportObjectTest, OnAPhoneTheSdkStartsOnceWithTheSettingsAndTheConfiguration)
{
    services.Device().SetMobilePlatform(true);
    SupportObject::Configure(
        {.apiKey = "0123456789abcdef0123456789abcdef", .domain = "help.test", .appId = "vh_app"});
    // User info arrives before Init, yet Install must be recorded ahead of Login and just once.
    // The id is 2^32 + 5, so a cut to 32 bits would show up as 5.
    Support().SetUserInfo("4294967301", "Mira", "");
    Support().Init();
    Support().onShowFAQsClick();
    EXPECT_EQ(sdk->calls,
              (std::vector<std::string>{
                  "Install 0123456789abcdef0123456789abcdef help.test vh_app enableInAppNotification=yes "
                  "largeNotificationIcon=vh_large_noti_icon notificationIcon=vh_noti_icon",
                  "Login 4294967301 Mira ", "ShowFAQs"}));

    // A platform whose SDK gives no instance: logged, and nothing starts.
    SupportObject::ResetInstanceForTests();
    // With the recording SDK removed, a phone gets no instance; Init must log the error and leave
    // IsStarted false, not fail.
    CustomerSupportSdk::Reset();
    SupportObject::Instance().Init();
    EXPECT_FALSE(SupportObject::Instance().IsStarted());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[SupportObject.Init]"));
}

TEST_F(SupportObjectTest, OnlyPushesFromTheSupportServiceReachTheSdk)
{
    services.Device().SetMobilePlatform(true);
    Support().Init();
    const std::string origin = SupportObject::GetSettings().pushOrigin;
    Support().HandlePushNotification({{"title", "hi"}});
    Support().HandlePushNotification({{"origin", "marketing"}, {"title", "hi"}});
    // The one push of the three that matches: a missing origin and another origin are both turned
    // away. The SDK gets the whole map, origin entry included.
    Support().HandlePushNotification({{"origin", origin}, {"title", "hi"}});
    ASSERT_EQ(sdk->pushes.size(), 1u);
    EXPECT_EQ(sdk->pushes[0], (std::map<std::string, std::string>{{"origin", origin}, {"title", "hi"}}));
}

TEST_F(SupportObjectTest, TheUnreadCountIsStoredAndRedrawsTheRedDotsEvenWhenZero)
{
    Support().SetCampaignsDelegate();
    sdk->AnswerUnreadCount(3);
    EXPECT_EQ(QePlayerInfo::Instance().p_supportNotiCount, 3);
    sdk->AnswerUnreadCount(0);
    EXPECT_EQ(QePlayerInfo::Instance().p_supportNotiCount, 0);
    // Two answers, two redraws: the zero must redraw as well, or a dot for messages already read
    // would stay.
    EXPECT_EQ(screens->redDots, 2);
}

TEST_F(SupportObjectTest, ArticleIdsFromTheInputsMustBeSixteenBitWholeNumbers)
{
    services.Device().SetMobilePlatform(true);
    Support().Init();
    sdk->calls.clear();
    auto* section = engine::SceneObject::Create("Section")->AddComponent<engine::ui::UIInput>();
    // The click handlers take no argument and find their input by tag, so these tags must match
    // the ones they look for.
    section->Owner()->SetTag("faq_section_id");
    auto* article = engine::SceneObject::Create("Article")->AddComponent<engine::ui::UIInput>();
    article->Owner()->SetTag("faq_id");

    struct Case
    {
        const char* text;
        bool opens;
    };
    // The upper bound is that of a signed 16-bit number: 32767 opens and 32768 does not, while -3
    // is accepted. The whole text must be the number, so the letter in "1a" or the space before 5
    // rejects it.
    for (const Case& c : {Case{"12", true}, Case{"32767", true}, Case{"32768", false}, Case{"-3", true},
                          Case{"1a", false}, Case{"", false}, Case{" 5", false}})
    {
        SCOPED_TRACE(c.text);
        sdk->calls.clear();
        section->SetValue(c.text);
        article->SetValue(c.text);
        Support().onShowFAQSectionClick();
        Support().onShowFAQClick();
        if (c.opens)
            EXPECT_EQ(sdk->calls, (std::vector<std::string>{std::string("ShowFAQSection ") + c.text,
                                                            std::string("ShowSingleFAQ ") + c.text}));
        else
            EXPECT_TRUE(sdk->calls.empty());
    }
}

TEST_F(SupportObjectTest, LogLinesGoToTheSdkAndItsFailureIsCaught)
{
    services.Device().SetMobilePlatform(true);
    // Init is not called: the log line itself starts the SDK, hence the Install record first. An
    // exception gives two error records, text and call stack; a warning gives one debug record.
    Support().logCallback("boom", "at a()", SupportObject::LogType::Exception);
    Support().logCallback("hello", "", SupportObject::LogType::Warning);
    EXPECT_EQ(sdk->calls,
              (std::vector<std::string>{
                  "Install  support.varnholt.example  "
                  "enableInAppNotification=yes largeNotificationIcon=vh_large_noti_icon "
                  "notificationIcon=vh_noti_icon",
                  "LogError Exception boom", "LogError Callstack at a()", "LogDebug Warning hello"}));
    // Makes the SDK's logging fail; the error must end in the game's own log and not reach the
    // code that logged.
    sdk->failLog = true;
    Support().logCallback("again", "", SupportObject::LogType::Log);
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[SupportObject.logCallback] support log unavailable"));
}

// ---- The regional partner's support page ----

class PartnerSupportTest : public SupportObjectTest
{
protected:
    void SetUp() override
    {
        SupportObjectTest::SetUp();
        NetProbes::Install(std::make_shared<SystemNetProbe>());
        Sorrelby::SorrelbyService::SetBaseAddress(server().baseUrl());
        KelvoCustomerSupport::SetSecret("vh01");
    }

    void TokenAnswer(std::string body, int status = 200)
    {
        vhtest::TestRoute route;
        route.method = "GET";
        route.pathPrefix = "/mobile1/identity/get_token";
        route.status = status;
        route.body = std::move(body);
        server().SetRoute(route);
    }
};

TEST_F(PartnerSupportTest, ThePasswordIsTheUpperCaseDigestOfTokenAndKey)
{
    EXPECT_EQ(Sorrelby::SorrelbyService::CreatePassword("tok-42", "vh01"),
              "2F60AF923955AA3CA86D631D895C18E4");
    // Pins the digest for a token and key outside ASCII, where a change of text encoding would
    // alter the result.
    EXPECT_EQ(Sorrelby::SorrelbyService::CreatePassword("토큰", "키"), "98B0C6EA5F2A170F098FC710FDCD3677");
    EXPECT_EQ(Sorrelby::SorrelbyService::MD5Hash(""), "");
}

TEST_F(PartnerSupportTest, ANicknameWithAmpersandAndSpacesReachesThePartnerAsOneValue)
{
    // The spaces and line break must be trimmed before hashing: the password below is the one that
    // the digest test expects for the bare token.
    TokenAnswer("  tok-42\n");
    KelvoCustomerSupport::Instance()->OpenWebPage("A&b c=d", "4294967301");

    const auto requests = server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "/mobile1/identity/get_token?userId=4294967301&gameId=11");
    ASSERT_EQ(Opened().size(), 1u);
    // & becomes %26, a space %20 and = %3D, so the nickname cannot be split into further
    // parameters.
    EXPECT_EQ(Opened()[0],
              server().baseUrl() +
                  "/mobile1/identity/login?userId=4294967301&gameId=11&areaId=1&nickName=A%26b%20c%3Dd"
                  "&level=1&password=2F60AF923955AA3CA86D631D895C18E4");
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
    EXPECT_TRUE(screens->boxes.empty());
    EXPECT_FALSE(logs->Contains("password="));
}

TEST_F(PartnerSupportTest, ATokenFailureOrAMissingKeyShowsTheReason)
{
    struct Case
    {
        const char* name;
        std::string body;
        int status;
        std::string secret;
        std::string box;
    };
    // A blank body counts as no token, an error status wins over a usable body, and a missing key
    // has its own message though the token arrived.
    const Case cases[] = {
        {"blank token", "   \t ", 200, "vh01", "실패|token error|ERROR_OK"},
        {"error status", "tok", 500, "vh01", "실패|token error|ERROR_OK"},
        {"no key", "tok", 200, "", "실패|secretkey error|ERROR_OK"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server().Reset();
        screens->boxes.clear();
        presenter->calls.clear();
        TokenAnswer(c.body, c.status);
        KelvoCustomerSupport::SetSecret(c.secret);
        KelvoCustomerSupport::Instance()->OpenWebPage("Mira", "7");
        EXPECT_EQ(screens->boxes, (std::vector<std::string>{c.box}));
        EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
        EXPECT_TRUE(Opened().empty());
    }
}

TEST_F(PartnerSupportTest, TheSupportEntryChoosesThePartnerPageForSimplifiedChinese)
{
    TokenAnswer("tok-42");
    QeGameManager::Instance().GoToWebSupport("Mira", "7");
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], QeGameManager::Instance().supportWeb);
    EXPECT_TRUE(server().Requests().empty());

    LocalizationDB::language = SupportLanguage::ChineseSimplified;
    QeGameManager::Instance().GoToWebSupport("Mira", "7");
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[1].rfind(server().baseUrl() + "/mobile1/identity/login?userId=7&", 0), 0u);
}

TEST_F(PartnerSupportTest, TheCustomerServicePageCarriesThePlayerAsEncodedValues)
{
    // Nothing without a signed-in player.
    QeGameManager::Instance().GoToHalVaneCS();
    EXPECT_TRUE(Opened().empty());

    auto user = std::make_shared<Varnholt::Model::User>();
    user->userNum = 4294967301;
    user->nickname = "Mi ra&x=1";
    // Gives the player info a signed-in player; the same call that did nothing above now opens the
    // page.
    QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{user->userNum, AuthProvider::NONE, "", ""},
                                        user);
    // This address already has a query, so the player's values are appended with & and not with ?.
    ApiConstants::setHalvaneUrl("https://cs.partner.test/page?abbr=vh");
    QeGameManager::Instance().GoToHalVaneCS();
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0],
              "https://cs.partner.test/page?abbr=vh&roleId=4294967301&nickName=Mi%20ra%26x%3D1&gameVersion=" +
                  QeGameManager::Instance().p_gameVersion());
}

} // namespace
