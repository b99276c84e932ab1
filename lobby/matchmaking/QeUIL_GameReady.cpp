#include "lobby/matchmaking/QeUIL_GameReady.h"

#include "lobby/matchmaking/QeUIL_GameReadyPart_MultiPlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_SinglePlay.h"
#include "lobby/matchmaking/QeUIL_GameReadyPart_TeamRoom.h"

// The screen's logic is being written; until then it passes every mode and draws nothing.
void QeUIL_GameReady::UpdateData() {}
void QeUIL_GameReady::UpdateButton() {}
void QeUIL_GameReady::CheckMode(PlayMode, std::function<void()> callback)
{
    if (callback)
        callback();
}
void QeUIL_GameReady::ShowMultyPlayMode(MultiPlayMode mode)
{
    Clear();
    if (_partMultiPlay)
        _partMultiPlay->ShowMode(mode);
}
void QeUIL_GameReady::ActiveTabObj(bool) {}
void QeUIL_GameReady::Clear() {}
void QeUIL_GameReady::_Awake() {}
void QeUIL_GameReady::_Start() {}
void QeUIL_GameReady::_ChangeScene(QeE_UI_PART) {}
void QeUIL_GameReady::_CloseScene() {}
bool QeUIL_GameReady::_OnBack() { return false; }
