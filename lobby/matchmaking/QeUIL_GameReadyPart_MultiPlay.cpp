#include "lobby/matchmaking/QeUIL_GameReadyPart_MultiPlay.h"

// The part is being written.
void QeUIL_GameReadyPart_MultiPlay::ShowMode(QeE_PLAY_MODE) {}
void QeUIL_GameReadyPart_MultiPlay::_ChangePart() {}
void QeUIL_GameReadyPart_MultiPlay::_ClosePart() {}
bool QeUIL_GameReadyPart_MultiPlay::_OnBack() { return false; }
