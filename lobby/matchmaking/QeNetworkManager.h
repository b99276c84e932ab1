#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/BattleOptionParam.h"
#include "net/api/AuthProvider.h"
#include "ui/QeSingleton.h"

#include <memory>
#include <optional>
#include <string>

class AuthTokenAcquirer;
class Ingame_Socket;

// The network session state of match-making. Main thread only.
class QeNetworkManager : public QeSingleton<QeNetworkManager>
{
public:
    // The key of the private room being joined or waited in; empty when none.
    std::string secretRoomKey;
    // A match was decided since the flag was last cleared.
    bool isGameWin = false;
    // Set once the player has signed in during this run; never cleared, so every later visit of
    // the start scene signs in again through the shorter sequence.
    bool isSigninSession = false;

    // The sign-in provider of the partner sign-in bridge.
    [[nodiscard]] AuthProvider GetAuthProvider() const;
    // The options of the player's next match: the active perks and the match-server regions in
    // ping order (empty until the regions were pinged). None before sign-in.
    [[nodiscard]] std::optional<Varnholt::Model::BattleOptionParam> GetBattleOption() const;

    // The current sign-in token acquirer; none at first.
    const std::shared_ptr<AuthTokenAcquirer>& p_tokenAcquirer() const { return _tokenAcquirer; }
    void p_tokenAcquirer(std::shared_ptr<AuthTokenAcquirer> acquirer)
    {
        _tokenAcquirer = std::move(acquirer);
    }

    // Destroys the match socket object at once when there is one, makes a new one from the
    // template "Ingame_Socket" (kept across scene loads), names it and returns its facade; null
    // (logged) when the template is missing or carries no Ingame_Socket.
    Ingame_Socket* CreateSocket(const std::string& name);
    // The live match socket object's facade, or null.
    [[nodiscard]] Ingame_Socket* p_socket() const;

private:
    std::shared_ptr<AuthTokenAcquirer> _tokenAcquirer;
    engine::Ref<Ingame_Socket> _socket;
};
