/*
 * Checks the connection between the lobby's StartupSeams and the partner sign-in code, using a
 * recording partner library in place of a real one. The user centre request goes through only
 * after InstallLobbySignInSeam, while the provider value is shared without installing anything.
 */
#include "startup/linking/LobbySignInSeam.h"

#include "engine/platform/PartnerLibrary.h"
#include "engine/platform/SignInServices.h"
#include "lobby/StartupSeams.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Call = engine::RecordingPartnerLibrary::Call;

class LobbySignInSeamTest : public engine::EngineFixture
{
protected:
    void TearDown() override
    {
        // The installed seam is static state; left in place, it would defeat another test's check
        // that nothing is installed.
        StartupSeams::Reset();
        EngineFixture::TearDown();
    }

    engine::ScopedFakeSignInServices signIn;
};

TEST_F(LobbySignInSeamTest, TheLobbysUserCentreRequestReachesThePartnerLibraryOnceInstalled)
{
    // Set before the first request, so the empty call list below is due to the missing seam and
    // not to a missing user centre.
    signIn.PartnerLibrary().data["isUserCenterExist"] = "YES";
    StartupSeams::SignIn().ShowPartnerUserCenter();
    EXPECT_TRUE(signIn.PartnerLibrary().calls.empty()) << "nothing installed, nothing asked";

    InstallLobbySignInSeam();
    StartupSeams::SignIn().ShowPartnerUserCenter();
    EXPECT_EQ(signIn.PartnerLibrary().CallsOf("setData"),
              (std::vector<Call>{{"setData", {"userCenter", ""}}}));

    // Without a user centre the library is only asked.
    signIn.PartnerLibrary().data.erase("isUserCenterExist");
    StartupSeams::SignIn().ShowPartnerUserCenter();
    // Calls accumulate: each of the two installed requests asked once, and only the first went on
    // to setData.
    EXPECT_EQ(signIn.PartnerLibrary().CallsOf("getData").size(), 2u);
    EXPECT_EQ(signIn.PartnerLibrary().CallsOf("setData").size(), 1u);
    EXPECT_TRUE(logs->Contains("[ShowUserCenter] the user center service is not available")) << logs->Text();
}

TEST_F(LobbySignInSeamTest, ThePartnerBridgesProviderIsTheOneTheLobbyReads)
{
    QeAuthTokenAcquirer_Halvane_Handler::p_authProvider = AuthProvider::HALVANE_ANDROID;
    EXPECT_EQ(StartupSeams::signInProvider, AuthProvider::HALVANE_ANDROID);
    QeAuthTokenAcquirer_Halvane_Handler::ResetStaticsForTests();
    EXPECT_EQ(StartupSeams::signInProvider, AuthProvider::NONE);
}

} // namespace
