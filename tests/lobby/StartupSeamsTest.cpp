/*
 * Checks the static state through which the lobby reaches sign-in: the installed sign-in object,
 * the current provider and the listeners for the shown provider. That state outlives a single
 * test, so the fixture resets it, and the player's identity with it, after each one. Requests go
 * to a null object that logs a warning until a recorder is installed, while provider changes go to
 * whoever is subscribed at that moment.
 */
#include "lobby/StartupSeams.h"

#include "model/state/QePlayerInfo.h"
#include "net/api/UserApi.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace
{

// Keeps one counter per request, so a call that lands on the wrong method shows up as well as a
// missing or doubled one.
class RecordingSignIn final : public ILobbySignIn
{
public:
    void ConnectSocial() override { ++links; }
    void ShowPartnerUserCenter() override { ++userCentres; }

    int links = 0;
    int userCentres = 0;
};

class StartupSeamsTest : public engine::EngineFixture
{
protected:
    void TearDown() override
    {
        StartupSeams::Reset();
        QePlayerInfo::ResetInstanceForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(StartupSeamsTest, WithoutStartUpTheRequestsAreOnlyLoggedAndAnInstalledSignInHearsEachOnce)
{
    StartupSeams::SignIn().ConnectSocial();
    StartupSeams::SignIn().ShowPartnerUserCenter();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no account linking")) << logs->Text();
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "its user centre is not shown")) << logs->Text();

    auto signIn = std::make_shared<RecordingSignIn>();
    StartupSeams::InstallSignIn(signIn);
    StartupSeams::SignIn().ConnectSocial();
    EXPECT_EQ(signIn->links, 1);
    EXPECT_EQ(signIn->userCentres, 0);
    StartupSeams::SignIn().ShowPartnerUserCenter();
    EXPECT_EQ(signIn->userCentres, 1);

    // Null and Reset both put the null object back.
    StartupSeams::InstallSignIn(nullptr);
    StartupSeams::SignIn().ConnectSocial();
    // Installed a second time so that Reset has something to remove. Both counts still at 1 at the
    // end show that neither later call reached the recorder.
    StartupSeams::InstallSignIn(signIn);
    StartupSeams::Reset();
    StartupSeams::SignIn().ShowPartnerUserCenter();
    EXPECT_EQ(signIn->links, 1);
    EXPECT_EQ(signIn->userCentres, 1);
}

TEST_F(StartupSeamsTest, ResetForgetsTheSignInProvider)
{
    EXPECT_EQ(StartupSeams::signInProvider, AuthProvider::NONE);
    StartupSeams::signInProvider = AuthProvider::HALVANE_ANDROID;
    StartupSeams::Reset();
    EXPECT_EQ(StartupSeams::signInProvider, AuthProvider::NONE);
}

TEST_F(StartupSeamsTest, TheShownProviderReachesTheListenersUntilTheyCancelAndFollowsTheIdentity)
{
    // Nobody listens: raising changes nothing.
    StartupSeams::UpdateSocial(AuthProvider::GOOGLE);

    std::vector<AuthProvider> heard;
    engine::Subscription listening =
        StartupSeams::AddUpdateSocial([&heard](AuthProvider provider) { heard.push_back(provider); });
    StartupSeams::UpdateSocial(AuthProvider::APPLE);
    // Without an identity the lobby shows no provider; with one, the identity's.
    StartupSeams::UpdateSocialFromIdentity();
    UserApi::UserIdentity identity;
    identity.userNum = 7;
    identity.authProvider = AuthProvider::STEAM;
    // The user record can be null here, since the provider comes from the identity.
    QePlayerInfo::Instance().Initialize(identity, nullptr);
    StartupSeams::UpdateSocialFromIdentity();
    // GOOGLE, raised before anyone subscribed, is missing from the list: a new listener is not
    // sent earlier values.
    EXPECT_EQ(heard,
              (std::vector<AuthProvider>{AuthProvider::APPLE, AuthProvider::NONE, AuthProvider::STEAM}));

    listening.Cancel();
    StartupSeams::UpdateSocial(AuthProvider::GOOGLE);
    EXPECT_EQ(heard.size(), 3u);
}

} // namespace
