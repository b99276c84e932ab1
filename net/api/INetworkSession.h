#pragma once

#include "net/api/AuthProvider.h"

#include <memory>
#include <optional>
#include <string>

namespace Varnholt::Model
{
struct BattleOptionParam;
}

// What the endpoint requests and the central error handling read of the match-making session
// (QeNetworkManager, lobby/matchmaking/): the sign-in provider every session header carries, the
// options of the player's next match and the private room being joined. The client installs the
// match-making's session at boot (InstallNetworkSessionSeam). Until then a null session answers as
// before any sign-in: the guest provider NONE, no match options, no private room key, and clearing
// the key does nothing. Main thread only.
class INetworkSession
{
public:
    virtual ~INetworkSession() = default;

    // The session asked from now on; null puts the null session back.
    static void Install(std::shared_ptr<INetworkSession> session);
    // The installed session, or the null one.
    [[nodiscard]] static INetworkSession& Current();

    // The sign-in provider of the partner sign-in bridge.
    [[nodiscard]] virtual AuthProvider GetAuthProvider() const = 0;
    // The options of the player's next match; none before sign-in.
    [[nodiscard]] virtual std::optional<Varnholt::Model::BattleOptionParam> GetBattleOption() const = 0;
    // The key of the private room being joined or waited in; empty when none.
    [[nodiscard]] virtual std::string secretRoomKey() const = 0;
    // Forgets the private room's key (the server found no such room).
    virtual void ClearSecretRoomKey() = 0;
};
