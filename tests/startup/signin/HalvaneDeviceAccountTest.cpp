#include "startup/signin/HalvaneDeviceAccount.h"

#include "core/QeGameConfig.h"
#include "engine/json/Json.h"
#include "engine/platform/FakePreferences.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/SignInFixture.h"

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

    // The token is made once and kept, enciphered, in the preferences: later sign-ins and a new
    // run of the same folder use it.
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

    EXPECT_TRUE(NeverLogged(token));
    EXPECT_TRUE(NeverLogged(kDeviceId));
}

TEST_F(HalvaneDeviceAccountTest, AnotherDataFolderIsAnotherAccount)
{
    const std::string first = SignInToken();
    ASSERT_FALSE(first.empty());
    services.Preferences().DeleteAll();
    services.Device().SetDeviceUniqueId("0d7f3c1a-2b4e-4f60-9a8b-7c6d5e4f3a21");
    EXPECT_NE(SignInToken(), first);
    EXPECT_EQ(Bridge().p_nativeData()->uniqueNum, "0d7f3c1a-2b4e-4f60-9a8b-7c6d5e4f3a21");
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
