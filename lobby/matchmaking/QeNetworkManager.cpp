#include "lobby/matchmaking/QeNetworkManager.h"

#include "startup/signin/AuthTokenAcquirer.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"

AuthProvider QeNetworkManager::GetAuthProvider() const
{
    return QeAuthTokenAcquirer_Halvane_Handler::p_authProvider;
}
