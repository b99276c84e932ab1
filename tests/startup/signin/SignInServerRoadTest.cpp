#include "engine/platform/SignInServices.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "net/api/ApiFixture.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/UserApi.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"
#include "startup/signin/HalvaneDeviceAccount.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// The tokens of the guest and of the partner stand-in, fetched through their acquirers and sent
// to the test server's sign-in API the way the start-up sends them.
class SignInServerRoad : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        previous = engine::SignInServices::Current();
        QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests();
        services.Device().SetDeviceUniqueId("9a1b2c3d-4e5f-4a6b-8c7d-0e1f2a3b4c5d");
        server().Control("POST", "game/signin", nlohmann::json::object());
        NewRun();
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        engine::SignInServices::Restore(previous);
        QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests();
    }

    // A run of the client on the same data folder: a new stand-in, listener not yet registered.
    void NewRun()
    {
        engine::SignInServices::SetPartnerLibrary(std::make_shared<HalvaneDeviceAccount>());
        AuthTokenAcquirer_Halvane_Android::isNeedHandler = true;
        QeAuthTokenAcquirer_Halvane_Handler::Create();
    }

    std::shared_ptr<const QeAuthToken> Fetch(AuthTokenAcquirer& acquirer)
    {
        std::shared_ptr<const QeAuthToken> fetched;
        acquirer.FetchToken([&fetched](const std::optional<std::string>&, AuthProvider,
                                       const std::shared_ptr<const QeAuthToken>& token) { fetched = token; });
        return fetched;
    }

    // The sign-in's result, or null with the server's code in `code`.
    std::shared_ptr<UserApi::LoginResult> Authenticate(AuthProvider provider, const QeAuthToken& token,
                                                       int& code)
    {
        auto request = UserApi::authenticate(provider, token, 0);
        EXPECT_TRUE(request && PumpUntil([&] { return request->IsDone(); }));
        if (!request)
            return nullptr;
        auto result = ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {});
        code = request->Tag().has_value() ? std::any_cast<ApiException>(request->Tag()).Code() : 200;
        return result;
    }

    // Signs in through the partner stand-in and the bridge, then at the server.
    std::shared_ptr<UserApi::LoginResult> PartnerSignIn(int& code)
    {
        QeAuthTokenAcquirer_Halvane_Handler::p_instance()->TryLogin();
        Step(0.0);
        auto acquirer = QeNetworkManager::Instance().p_tokenAcquirer;
        EXPECT_TRUE(acquirer);
        if (!acquirer)
            return nullptr;
        auto token = Fetch(*acquirer);
        EXPECT_TRUE(token);
        return token ? Authenticate(acquirer->authProvider(), *token, code) : nullptr;
    }

    engine::SignInServices::Installed previous;
};

TEST_F(SignInServerRoad, TheGuestAndThePartnerTokensSignInAndTheKeptTokenKeepsTheAccount)
{
    int code = 0;
    auto guest = AuthTokenAcquirer::Create(AuthProvider::NONE);
    auto guestResult = Authenticate(AuthProvider::NONE, *Fetch(*guest), code);
    ASSERT_TRUE(guestResult && guestResult->userIdentity) << code;
    EXPECT_EQ(guestResult->userIdentity->authProvider, AuthProvider::NONE);

    auto partner = PartnerSignIn(code);
    ASSERT_TRUE(partner && partner->userIdentity && partner->user) << code;
    EXPECT_EQ(partner->userIdentity->authProvider, AuthProvider::HALVANE_ANDROID);
    const int64_t account = partner->user->userNum;
    EXPECT_NE(account, guestResult->user->userNum);

    // A later run of the same data folder is the same partner account.
    NewRun();
    auto again = PartnerSignIn(code);
    ASSERT_TRUE(again && again->user) << code;
    EXPECT_EQ(again->user->userNum, account);

    // The preferences lost (a damaged file set aside), the account's own file still holds the token.
    services.Preferences().DeleteAll();
    NewRun();
    auto kept = PartnerSignIn(code);
    ASSERT_TRUE(kept && kept->user) << code;
    EXPECT_EQ(kept->user->userNum, account);

    // Without the kept token anywhere the same device is not let in as that account.
    services.Preferences().DeleteAll();
    ASSERT_FALSE(HalvaneDeviceAccount::AccountFilePath().empty());
    std::filesystem::remove(HalvaneDeviceAccount::AccountFilePath());
    NewRun();
    EXPECT_FALSE(PartnerSignIn(code));
    EXPECT_EQ(code, 9062);

    // Another data folder (its own device id and token) is another player.
    services.Device().SetDeviceUniqueId("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9");
    NewRun();
    auto other = PartnerSignIn(code);
    ASSERT_TRUE(other && other->user) << code;
    EXPECT_NE(other->user->userNum, account);
}

} // namespace
