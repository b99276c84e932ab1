/*
 * Gives access to the match-making session through one replaceable slot, falling back to a null
 * session whose answers are all empty.
 */
#include "net/api/INetworkSession.h"

#include "model/records/BattleOptionParam.h"

namespace
{

class NullNetworkSession final : public INetworkSession
{
public:
    AuthProvider GetAuthProvider() const override { return AuthProvider::NONE; }
    // The header only forward-declares BattleOptionParam; building the optional here needs the
    // complete type, which is why its record is included above.
    std::optional<Varnholt::Model::BattleOptionParam> GetBattleOption() const override
    {
        return std::nullopt;
    }
    std::string secretRoomKey() const override { return std::string(); }
    void ClearSecretRoomKey() override {}
};

std::shared_ptr<INetworkSession>& Installed()
{
    static std::shared_ptr<INetworkSession> session;
    return session;
}

} // namespace

void INetworkSession::Install(std::shared_ptr<INetworkSession> session)
{
    Installed() = std::move(session);
}

INetworkSession& INetworkSession::Current()
{
    static NullNetworkSession none;
    const std::shared_ptr<INetworkSession>& session = Installed();
    return session ? *session : none;
}
