/*
 * Adapts the match-making manager to the session interface the network code reads, through one
 * stateless adapter that forwards each call.
 */
#include "lobby/matchmaking/NetworkSessionSeam.h"

#include "lobby/matchmaking/QeNetworkManager.h"
#include "net/api/INetworkSession.h"

#include <memory>

namespace
{

class ManagerSession final : public INetworkSession
{
public:
    AuthProvider GetAuthProvider() const override { return QeNetworkManager::Instance().GetAuthProvider(); }
    std::optional<Varnholt::Model::BattleOptionParam> GetBattleOption() const override
    {
        return QeNetworkManager::Instance().GetBattleOption();
    }
    std::string secretRoomKey() const override { return QeNetworkManager::Instance().secretRoomKey; }
    void ClearSecretRoomKey() override { QeNetworkManager::Instance().secretRoomKey.clear(); }
};

} // namespace

void InstallNetworkSessionSeam()
{
    // The static keeps a single adapter for the whole run, so comparing addresses tells whether it
    // is the current session already.
    static const std::shared_ptr<ManagerSession> seam = std::make_shared<ManagerSession>();
    if (&INetworkSession::Current() != seam.get())
        INetworkSession::Install(seam);
}
