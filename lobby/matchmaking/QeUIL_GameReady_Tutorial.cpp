#include "lobby/matchmaking/QeUIL_GameReady.h"

// The tutorial start is being written.
void QeUIL_GameReady::StartGame_Tutorial() {}
void QeUIL_GameReady::OnConfirmStartAT(const std::string&) {}
void QeUIL_GameReady::ReqTutorialStart(int32_t) {}
