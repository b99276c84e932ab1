#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/BattleOptionParam.h"
#include "model/records/PlayMode.h"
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
    // The play mode of the last decided match.
    PlayMode previousPlayMode = PlayMode::NONE;

    // Set once the player has signed in during this run, and by the partner sign-out; never
    // cleared. Later visits of the start scene then run its shorter sequence.
    bool isSigninSession = false;
    // The acquirer of the current sign-in, kept for its next token fetch; null until a sign-in
    // makes one.
    std::shared_ptr<AuthTokenAcquirer> p_tokenAcquirer;

    // The sign-in provider of the partner sign-in bridge.
    [[nodiscard]] AuthProvider GetAuthProvider() const;
    // The options of the player's next match: the active perks and the match-server regions in
    // ping order (empty until the regions were pinged). None before sign-in.
    [[nodiscard]] std::optional<Varnholt::Model::BattleOptionParam> GetBattleOption() const;

    // Destroys the match socket object at once when there is one, makes a new one from the
    // template "Ingame_Socket" (kept across scene loads), names it and returns its facade; null
    // (logged) when the template is missing or carries no Ingame_Socket.
    Ingame_Socket* CreateSocket(const std::string& name);
    // The live match socket object's facade, or null.
    [[nodiscard]] Ingame_Socket* p_socket() const;

    // Asks the server again whether the player has a running battle (after leaving a waiting
    // room); nothing is called back: a running one comes back through the central error
    // handling's battle-resume action.
    static void CheckingUserStatus();

private:
    engine::Ref<Ingame_Socket> _socket;
};
