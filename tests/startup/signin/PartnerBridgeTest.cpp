#include "core/QeGameConfig.h"
#include "core/QeGlobalObject.h"
#include "engine/json/Json.h"
#include "engine/platform/PlatformMessage.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "net/api/MWJSONObject.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "startup/signin/SignInFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using engine::RecordingPartnerLibrary;
using ::testing::ElementsAre;

using Handler = QeAuthTokenAcquirer_Halvane_Handler;

// The seven scenes with their global objects, the lobby loaded, and the partner bridge made.
class PartnerBridgeTest : public SignInFixture
{
protected:
    void SetUp() override
    {
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(
                index, "Scene" + std::to_string(index),
                [] { engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>(); });
        engine::SceneManager::LoadScene(0);
        RunFrames(2);
        Handler::Create();
        QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
        RunFrames(2);
        ASSERT_EQ(QeGameManager::Instance().p_currnetGameScene(), QeE_GAMESCENE_TYPE::LobbyScene);
    }

    static Handler& Bridge() { return *Handler::Existing(); }
    RecordingPartnerLibrary& Library() { return signIn.PartnerLibrary(); }

    static std::string Report(const std::string& result, const std::string& token = "tk-1&x=y z")
    {
        engine::json::Value report{{"result", result}, {"customParams", "Login"}};
        report["userinfo"] = {{"id", "4611686018427387904"}, {"channelid", "ch/7"}, {"channeluserid", "u+9"},
                              {"username", "Mira"},          {"token", token},      {"productcode", "vh#1"}};
        return engine::json::Dump(report);
    }
};

TEST_F(PartnerBridgeTest, TheBridgeIsOnePersistentObjectNamedForTheLibrary)
{
    ASSERT_NE(Handler::Existing(), nullptr);
    EXPECT_EQ(Bridge().Name(), "HalVane_Handler");
    EXPECT_TRUE(logs->Contains(">>> Created HalVane_Handler : HalVane_Handler"));
    EXPECT_TRUE(Bridge().Owner()->IsKeptAcrossLoads()) << "survived the lobby load";
    Handler* first = Handler::p_instance();
    Handler::Create();
    EXPECT_EQ(Handler::p_instance(), first);
    EXPECT_FALSE(Bridge().p_isAuthenticated());
    EXPECT_EQ(Handler::p_authProvider, AuthProvider::NONE);
    EXPECT_FALSE(Bridge().p_nativeData());
}

TEST_F(PartnerBridgeTest, ASignInReportSignsInAndReplacesTheNetworkAcquirer)
{
    auto previous = AuthTokenAcquirer::Create(AuthProvider::NONE);
    QeNetworkManager::Instance().p_tokenAcquirer = previous;

    Bridge().LoginResult(Report("1"));
    EXPECT_TRUE(Bridge().p_isAuthenticated());
    EXPECT_EQ(Handler::p_authProvider, AuthProvider::HALVANE_ANDROID);
    EXPECT_EQ(QeNetworkManager::Instance().GetAuthProvider(), AuthProvider::HALVANE_ANDROID);
    ASSERT_TRUE(Bridge().p_nativeData());
    EXPECT_EQ(Bridge().p_nativeData()->uniqueNum, "u+9");
    EXPECT_EQ(Bridge().p_nativeData()->appId, "vh#1");
    EXPECT_EQ(Bridge().p_nativeData()->channelId, "ch/7");

    auto acquirer = QeNetworkManager::Instance().p_tokenAcquirer;
    ASSERT_TRUE(acquirer);
    EXPECT_NE(acquirer, previous);
    EXPECT_EQ(acquirer->authProvider(), AuthProvider::HALVANE_ANDROID);
    EXPECT_TRUE(acquirer->IsAuthenticated());

    // The next fetch yields the partner token made from the kept account.
    acquirer->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].error);
    ASSERT_TRUE(reports[0].token);
    EXPECT_EQ(reports[0].token->GetPlayerId(), "u+9");
    const engine::json::Value param = reports[0].token->GetAttributesMap().at("authorizationParam");
    EXPECT_EQ(param.at("access_token"), "tk-1&x=y z");
    EXPECT_EQ(param.at("userName"), "Mira");

    // Every appended value of the support page is one encoded query value.
    EXPECT_EQ(
        ApiConstants::getHalvaneUrl(),
        "https://cs.halvane.example/supportPage/en/services?abbr=vh&lang=en-us&accessToken=tk-1%26x%3Dy%20z"
        "&userId=u%2B9&sdk=ch%2F7&appId=vh%231&aid=-1");
    EXPECT_EQ(Bridge().getCsURL(), ApiConstants::getHalvaneUrl());

    EXPECT_TRUE(logs->Contains("#loginResult result=1"));
    EXPECT_TRUE(logs->Contains("[HalVane_Handler] OnLogin: LoginSuccess"));
    EXPECT_TRUE(NeverLogged("tk-1"));
    EXPECT_TRUE(NeverLogged("supportPage"));
    EXPECT_TRUE(NeverLogged("u+9"));
}

TEST_F(PartnerBridgeTest, ASwitchReportSignsOutThroughTheLibraryAndOtherResultsChangeNothing)
{
    Bridge().LoginResult(Report("1"));
    Library().calls.clear();
    const auto acquirer = QeNetworkManager::Instance().p_tokenAcquirer;

    Bridge().LoginResult(Report("3", "tk-switched"));
    EXPECT_THAT(Library().calls, ElementsAre(RecordingPartnerLibrary::Call{"logout", {"Logout"}}));
    EXPECT_TRUE(logs->Contains("[HalVane_Handler] OnLogin: SwitchSuccess"));
    EXPECT_TRUE(logs->Contains("login result = switch account success Login"));
    EXPECT_TRUE(NeverLogged("tk-switched"));

    // "2", unknown results and malformed reports leave the bridge as it is.
    const std::string before = Bridge().getCsURL();
    for (const std::string& report :
         {Report("2"), Report("7"), Report(""), std::string(R"({"result":1,"userinfo":{"token":"x"}})"),
          std::string(R"({"result":"1","userinfo":"not an object"})"), std::string(R"({"result":"1"})"),
          std::string(R"({"result":"1","result":"0"})"), std::string("[1,2]"), std::string("not json"),
          std::string()})
    {
        Library().calls.clear();
        Bridge().LoginResult(report);
        EXPECT_TRUE(Library().calls.empty()) << report;
        EXPECT_TRUE(Bridge().p_isAuthenticated()) << report;
        EXPECT_EQ(Handler::p_authProvider, AuthProvider::HALVANE_ANDROID) << report;
        EXPECT_EQ(Bridge().getCsURL(), before) << report;
        EXPECT_EQ(QeNetworkManager::Instance().p_tokenAcquirer, acquirer) << report;
    }
    EXPECT_EQ(QeGameManager::Instance().p_currnetGameScene(), QeE_GAMESCENE_TYPE::LobbyScene);
    // Unreadable messages of the bridge's own go the same way.
    Bridge().OnLogin("{\"mtd\":5}");
    Bridge().OnLogin("{\"mtd\":\"LoadUserInfo\"}");
    EXPECT_TRUE(logs->Contains("[HalVane_Handler] LoadUserInfo"));
    EXPECT_TRUE(Bridge().p_isAuthenticated());
}

TEST_F(PartnerBridgeTest, ASignOutReportForgetsTheAccountAndReturnsToTheStartScene)
{
    Bridge().LoginResult(Report("1"));
    QeUserConfig& config = QeUserConfig::Instance();
    QeGameConfig::Set("EncryptedUserNum", std::string_view("sealed-42"));
    QeGameConfig::Set("UserNum", int32_t{42});
    config.SetExistHalvaneAuth(true);
    ASSERT_EQ(config.GetEncryptedUserNum(), "sealed-42");
    ASSERT_EQ(config.GetUserNum(), 42);

    Bridge().LoginResult(R"({"result":"0","customParams":"Logout"})");
    EXPECT_FALSE(Bridge().p_isAuthenticated());
    EXPECT_EQ(Handler::p_authProvider, AuthProvider::NONE);
    EXPECT_FALSE(Bridge().p_nativeData());
    EXPECT_EQ(config.GetEncryptedUserNum(), "");
    EXPECT_EQ(config.GetUserNum(), 0);
    EXPECT_FALSE(config.GetExistHalvaneAuth());
    EXPECT_TRUE(QeNetworkManager::Instance().isSigninSession);

    RunFrames(2);
    EXPECT_EQ(QeGameManager::Instance().p_currnetGameScene(), QeE_GAMESCENE_TYPE::StartScene);
    ASSERT_NE(Handler::Existing(), nullptr) << "the bridge lives through the scene load";

    // An acquirer made before the sign-out finds no account to make a token from.
    reports.clear();
    auto stale = std::make_shared<AuthTokenAcquirer_Halvane_Android>();
    stale->FetchToken(Recorder());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error, AuthTokenAcquirer_Halvane_Android::kNoPartnerAccount);
    EXPECT_FALSE(reports[0].token);
}

TEST_F(PartnerBridgeTest, TheLibraryIsCalledWithItsFixedNamesAndTheListenerOnlyOnce)
{
    ApiConstants::setJavaObject(std::string("activity-7"));
    Bridge().TryLogin();
    Bridge().TryLogin();
    (void)AuthTokenAcquirer::Create(AuthProvider::HALVANE_ANDROID);
    EXPECT_THAT(
        Library().calls,
        ElementsAre(RecordingPartnerLibrary::Call{"setLoginListener", {"HalVane_Handler", "LoginResult"}},
                    RecordingPartnerLibrary::Call{"login", {"Login"}},
                    RecordingPartnerLibrary::Call{"login", {"Login"}}));
    EXPECT_EQ(std::any_cast<std::string>(Library().lastActivity), "activity-7");

    // Signing out goes to the library only while the partner is the provider.
    Library().calls.clear();
    Bridge().Logout();
    EXPECT_TRUE(Library().calls.empty());
    Handler::p_authProvider = AuthProvider::HALVANE_IOS;
    Bridge().Logout();
    EXPECT_TRUE(Library().calls.empty());
    Handler::p_authProvider = AuthProvider::HALVANE_ANDROID;
    Bridge().Logout();
    EXPECT_THAT(Library().calls, ElementsAre(RecordingPartnerLibrary::Call{"logout", {"Logout"}}));

    // The user centre opens only where the library says it exists.
    Library().calls.clear();
    AuthTokenAcquirer_Halvane_Android::ShowUserCenter();
    EXPECT_TRUE(logs->Contains("[ShowUserCenter] the user center service is not available"));
    Library().data["isUserCenterExist"] = "YES";
    AuthTokenAcquirer_Halvane_Android::ShowUserCenter();
    EXPECT_THAT(Library().calls,
                ElementsAre(RecordingPartnerLibrary::Call{"getData", {"isUserCenterExist", ""}},
                            RecordingPartnerLibrary::Call{"getData", {"isUserCenterExist", ""}},
                            RecordingPartnerLibrary::Call{"setData", {"userCenter", ""}}));
}

TEST_F(PartnerBridgeTest, TheLibraryReachesTheBridgeByItsObjectAndMethodName)
{
    engine::PostPlatformMessage("HalVane_Handler", "LoginResult", Report("1"));
    EXPECT_FALSE(Bridge().p_isAuthenticated()) << "platform messages arrive in a frame";
    Step();
    EXPECT_TRUE(Bridge().p_isAuthenticated());
    // The object takes nothing else by name.
    logs->Clear();
    EXPECT_FALSE(engine::SendPlatformMessage("HalVane_Handler", "OnLogout", ""));
    EXPECT_TRUE(Bridge().p_isAuthenticated());
}

TEST(MWJSONObjectTest, ItsTextFormQuotesEveryValue)
{
    EXPECT_EQ(MWJSONObject().toString(), "{}");
    EXPECT_EQ(MWJSONObject("[1,2]").size(), 0u);
    EXPECT_EQ(MWJSONObject("[1,2]").toString(), "{}");

    MWJSONObject object(R"({"b":"x y","a":{"c":"d"}})");
    EXPECT_EQ(object.toString(), R"({"a":"{"c":"d"}","b":"x y"})");
    EXPECT_EQ(object.toInlineString(), R"({\"a\":\"{\"c\":\"d\"}\",\"b\":\"x y\"})");

    MWJSONObject built;
    built.put(u"\uD55C", std::u16string(u"\uAE00"));
    built.put(u"none", std::monostate{});
    EXPECT_EQ(built.toString(), "{\"none\":\"\",\"\xED\x95\x9C\":\"\xEA\xB8\x80\"}");
    EXPECT_THROW(built.put(u"none", std::u16string(u"again")), std::invalid_argument);
}

} // namespace
