#pragma once

#include "ui/screens/QeUIPart.h"

// The game-ready screen's single-play part: the tutorials and the match against AI players.
// Main thread only.
class QeUIL_GameReadyPart_SinglePlay : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override;
};
