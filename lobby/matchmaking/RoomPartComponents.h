#pragma once

// The component kinds of the game-ready screen's single-play and team room parts, the match-making
// room chat and the lobby's team chat window. Once at start-up.
void RegisterRoomPartComponents();
