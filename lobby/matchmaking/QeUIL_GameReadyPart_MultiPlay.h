#pragma once

#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "ui/screens/QeUIPart.h"

// The game-ready screen's multi-play part: the classic group (rank, normal, private) and the team
// group (team normal, team together, team private), folding out one at a time. Main thread only.
class QeUIL_GameReadyPart_MultiPlay : public QeUIPart
{
public:
    using QeE_PLAY_MODE = QeUIL_GameReady::MultiPlayMode;

    // Opens the group of `mode` and selects that mode once the group has opened.
    void ShowMode(QeE_PLAY_MODE mode);

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override;
};
