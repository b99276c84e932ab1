#pragma once

#include "model/records/BattleOptionParam.h"
#include "net/api/AuthProvider.h"
#include "ui/QeSingleton.h"

#include <optional>
#include <string>

// The network session state of match-making. Main thread only.
class QeNetworkManager : public QeSingleton<QeNetworkManager>
{
public:
    // The key of the private room being joined or waited in; empty when none.
    std::string secretRoomKey;
    // A match was decided since the flag was last cleared.
    bool isGameWin = false;

    // The sign-in provider of the partner sign-in bridge.
    [[nodiscard]] AuthProvider GetAuthProvider() const;
    // The options of the player's next match: the active perks and the match-server regions in
    // ping order (empty until the regions were pinged). None before sign-in.
    [[nodiscard]] std::optional<Varnholt::Model::BattleOptionParam> GetBattleOption() const;
};
