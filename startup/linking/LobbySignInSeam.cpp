/*
 * Implements the lobby's sign-in interface with an object that has no state of its own and passes
 * each request on, and gives StartupSeams shared ownership of it.
 */
#include "startup/linking/LobbySignInSeam.h"

#include "lobby/StartupSeams.h"
#include "startup/linking/QeSocialManager.h"
#include "startup/signin/AuthTokenAcquirer_Halvane.h"

#include <memory>

namespace
{

class LobbySignIn final : public ILobbySignIn
{
public:
    void ConnectSocial() override { QeSocialManager::Instance().ConnectSocial(); }
    void ShowPartnerUserCenter() override { AuthTokenAcquirer_Halvane_Android::ShowUserCenter(); }
};

} // namespace

void InstallLobbySignInSeam()
{
    StartupSeams::InstallSignIn(std::make_shared<LobbySignIn>());
}
