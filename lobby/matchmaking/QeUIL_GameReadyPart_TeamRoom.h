#pragma once

#include "ui/screens/QeUIPart.h"

// The game-ready screen's team prepare room: the room code, the members, the room chat and the
// owner's controls. The match-making socket opens it and redraws it. Main thread only.
class QeUIL_GameReadyPart_TeamRoom : public QeUIPart
{
public:
    // Redraws the room from the network manager's room key and member list.
    void UpdateData();
    // Starts team matching.
    void MatchingStart();
    // A room key is held and the match-making socket exists.
    [[nodiscard]] bool IsAvailableStart() const;

    bool p_isOwner = false;
    bool p_isImmediatelyStart = false;
    // Set while the player leaves the room: the socket then ignores its waiting notices.
    bool p_isExit = false;

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override;
};
