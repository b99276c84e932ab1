#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"

// The part is being written.
void QeUIL_GameReadyPart_TeamRoom::UpdateData() {}
void QeUIL_GameReadyPart_TeamRoom::MatchingStart() {}
bool QeUIL_GameReadyPart_TeamRoom::IsAvailableStart() const { return false; }
void QeUIL_GameReadyPart_TeamRoom::_ChangePart() {}
void QeUIL_GameReadyPart_TeamRoom::_ClosePart() {}
bool QeUIL_GameReadyPart_TeamRoom::_OnBack() { return false; }
