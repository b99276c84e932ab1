#include "lobby/matchmaking/QeUIL_GameReadyPart_SinglePlay.h"

// The part is being written.
void QeUIL_GameReadyPart_SinglePlay::_ChangePart() {}
void QeUIL_GameReadyPart_SinglePlay::_ClosePart() {}
bool QeUIL_GameReadyPart_SinglePlay::_OnBack() { return false; }
