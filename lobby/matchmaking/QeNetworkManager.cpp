#include "lobby/matchmaking/QeNetworkManager.h"

#include "core/TessPingChecker.h"
#include "model/state/QePlayerInfo.h"
#include "startup/QeAuthTokenAcquirer_Halvane_Handler.h"

AuthProvider QeNetworkManager::GetAuthProvider() const
{
    return QeAuthTokenAcquirer_Halvane_Handler::p_authProvider;
}

std::optional<Varnholt::Model::BattleOptionParam> QeNetworkManager::GetBattleOption() const
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    if (!player.p_user())
        return std::nullopt;
    Varnholt::Model::BattleOptionParam options;
    options.SetPerkIds(player.p_perkList());
    options.SetLocationList(TessPingChecker::Instance()->p_pingServerList());
    return options;
}
