#include "startup/signin/HalvaneDeviceAccount.h"

#include "core/QeGameConfig.h"
#include "engine/json/Json.h"
#include "engine/platform/FakePreferences.h"
#include "engine/platform/Files.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/SignInFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

// The bridge over the device-account stand-in, as the desktop app runs it.
class HalvaneDeviceAccountTest : public SignInFixture
{
protected:
    void SetUp() override { Install({}); }

    void Install(HalvaneDeviceAccount::Settings settings)
    {
        engine::SignInServices::SetPartnerLibrary(
            std::make_shared<HalvaneDeviceAccount>(std::move(settings)));
        AuthTokenAcquirer_Halvane_Android::isNeedHandler = true;
        QeAuthTokenAcquirer_Halvane_Handler::Create();
    }
    static QeAuthTokenAcquirer_Halvane_Handler& Bridge()
    {
        return *QeAuthTokenAcquirer_Halvane_Handler::Existing();
    }

    // Signs in through the library and returns the partner token the bridge then makes.
    std::string SignInToken()
    {
        Bridge().TryLogin();
        Step();
        reports.clear();
        auto acquirer = QeNetworkManager::Instance().p_tokenAcquirer;
        if (!acquirer)
            return {};
        acquirer->FetchToken(Recorder());
        if (reports.size() != 1 || !reports[0].token)
            return {};
        return reports[0]
            .token->GetAttributesMap()
            .at("authorizationParam")
            .at("access_token")
            .get<std::string>();
    }
};

TEST_F(HalvaneDeviceAccountTest, ASignInReportsTheDataFoldersAccountOnTheNextFrame)
{
    Bridge().TryLogin();
    EXPECT_FALSE(Bridge().p_isAuthenticated()) << "not within the call";
    Step();
    ASSERT_TRUE(Bridge().p_isAuthenticated());
    EXPECT_EQ(QeAuthTokenAcquirer_Halvane_Handler::p_authProvider, AuthProvider::HALVANE_ANDROID);
    const NativeData& account = *Bridge().p_nativeData();
    EXPECT_EQ(account.uniqueNum, kDeviceId);
    EXPECT_EQ(account.appId, "vh-desktop");
    EXPECT_EQ(account.channelId, "device");
    EXPECT_EQ(account.token.size(), 32u);
    EXPECT_EQ(account.token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(HalvaneDeviceAccount::AccountId(kDeviceId), HalvaneDeviceAccount::AccountId(kDeviceId));
    EXPECT_GT(HalvaneDeviceAccount::AccountId(kDeviceId), 0);
    EXPECT_NE(HalvaneDeviceAccount::AccountId(kDeviceId), HalvaneDeviceAccount::AccountId("another device"));

    // The token is made once and kept, enciphered, in the account's file and in the preferences:
    // later sign-ins and a new run of the same folder use it.
    const std::string token = account.token;
    EXPECT_EQ(SignInToken(), token);
    Install({});
    EXPECT_EQ(SignInToken(), token);
    std::string kept;
    ASSERT_TRUE(QeGameConfig::Get(HalvaneDeviceAccount::kTokenSetting, kept));
    EXPECT_EQ(kept, token);
    for (const auto& [key, value] : services.Preferences().Snapshot())
    {
        const auto* text = std::get_if<std::string>(&value);
        EXPECT_TRUE(text == nullptr || text->find(token) == std::string::npos)
            << "stored in clear under " << key;
    }
    const engine::Result<std::string> file = engine::Files::Read(HalvaneDeviceAccount::AccountFilePath());
    ASSERT_TRUE(file) << file.ErrorMessage();
    EXPECT_EQ(file.Value().find(token), std::string::npos) << "stored in clear in the account's file";

    EXPECT_TRUE(NeverLogged(token));
    EXPECT_TRUE(NeverLogged(kDeviceId));
}

TEST_F(HalvaneDeviceAccountTest, AnotherDataFolderIsAnotherAccount)
{
    const std::string first = SignInToken();
    ASSERT_FALSE(first.empty());
    services.Preferences().DeleteAll();
    ASSERT_TRUE(engine::Files::Delete(HalvaneDeviceAccount::AccountFilePath()));
    services.Device().SetDeviceUniqueId("0d7f3c1a-2b4e-4f60-9a8b-7c6d5e4f3a21");
    EXPECT_NE(SignInToken(), first);
    EXPECT_EQ(Bridge().p_nativeData()->uniqueNum, "0d7f3c1a-2b4e-4f60-9a8b-7c6d5e4f3a21");
}

// The partner's sign-in outlives the game's settings: with the preferences lost (a damaged file is
// read as none) the account's file still holds the token, and either copy restores the other.
TEST_F(HalvaneDeviceAccountTest, TheTokenOutlivesTheLossOfThePreferencesOrOfItsFile)
{
    const std::string token = SignInToken();
    ASSERT_FALSE(token.empty());
    const std::string path = HalvaneDeviceAccount::AccountFilePath();
    struct Case
    {
        const char* what;
        std::function<void()> lose;
    };
    const Case cases[] = {
        {"the preferences lost", [&] { services.Preferences().DeleteAll(); }},
        {"the account's file lost", [&] { ASSERT_TRUE(engine::Files::Delete(path)); }},
        {"the account's file damaged", [&] { ASSERT_TRUE(engine::Files::Write(path, "not a token\n")); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.lose();
        Install({});
        EXPECT_EQ(SignInToken(), token);
        std::string copy;
        EXPECT_TRUE(QeGameConfig::Get(HalvaneDeviceAccount::kTokenSetting, copy));
        EXPECT_EQ(copy, token) << "the preferences hold the copy again";
        const engine::Result<std::string> file = engine::Files::Read(path);
        ASSERT_TRUE(file);
        const engine::Result<std::string> read =
            QeGameConfig::DecodeTripleDES(file.Value().substr(0, file.Value().find('\n')));
        ASSERT_TRUE(read);
        EXPECT_EQ(read.Value(), token) << "the file holds it again";
    }
    EXPECT_TRUE(NeverLogged(token));
}

TEST_F(HalvaneDeviceAccountTest, SignOutReportsZeroAndThereIsNoUserCentre)
{
    SignInToken();
    ASSERT_TRUE(Bridge().p_isAuthenticated());
    Bridge().Logout();
    EXPECT_TRUE(Bridge().p_isAuthenticated());
    Step();
    EXPECT_FALSE(Bridge().p_isAuthenticated());
    EXPECT_EQ(QeAuthTokenAcquirer_Halvane_Handler::p_authProvider, AuthProvider::NONE);
    EXPECT_TRUE(QeNetworkManager::Instance().isSigninSession);

    HalvaneDeviceAccount library;
    EXPECT_EQ(library.getData({}, "isUserCenterExist", ""), "NO");
    EXPECT_EQ(library.getData({}, "anything else", ""), "");
    AuthTokenAcquirer_Halvane_Android::ShowUserCenter();
    EXPECT_TRUE(logs->Contains("[ShowUserCenter] the user center service is not available"));
}

TEST_F(HalvaneDeviceAccountTest, TurnedOffItReportsNothing)
{
    Install({.enabled = false});
    Bridge().TryLogin();
    RunFrames(3);
    EXPECT_FALSE(Bridge().p_isAuthenticated());
    EXPECT_EQ(QeAuthTokenAcquirer_Halvane_Handler::p_authProvider, AuthProvider::NONE);
    std::string kept;
    EXPECT_FALSE(QeGameConfig::Get(HalvaneDeviceAccount::kTokenSetting, kept)) << "no account made";

    // Without a registered listener a report has nowhere to go.
    HalvaneDeviceAccount unheard;
    unheard.login({}, "Login");
    Step();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no login listener is registered"));
    EXPECT_FALSE(Bridge().p_isAuthenticated());
}

} // namespace
