/*
 * Takes the HUD from the ready request to running play. ReadyGame asks the socket and starts play
 * if the answer says the match was started; StartGame lets one start through and runs
 * StartRoutineOfPlay, which waits out the intro, opens the panels and marks play as started.
 */
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/IntroEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "services/QeGameManager.h"

void Ingame_Basic::ReadyGame()
{
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    // The callback holds a Ref instead of a bare this and checks it again, since the answer may
    // arrive after the HUD is gone.
    engine::Ref<Ingame_Basic> self(this);
    socket->Ready(
        [self](bool wasStarted)
        {
            if (Ingame_Basic* hud = self.Get(); hud != nullptr && wasStarted)
                hud->StartGame(false);
        });
}

void Ingame_Basic::StartGame(bool fromTitle)
{
    if (_wasStartGame)
    {
        QeLogger::Log("already was started game");
        return;
    }
    _wasStartGame = true;
    QeLogger::Log("StartGame");
    StartRoutine(StartRoutineOfPlay(fromTitle));
}

engine::Routine Ingame_Basic::StartRoutineOfPlay(bool fromTitle)
{
    if (Ingame::inst != nullptr)
        Ingame::inst->game().gameStatus = IngameStatus::Idle;
    // Instance is read afresh each frame because the intro may disappear during the wait.
    while (IntroEffect::Instance() != nullptr && IntroEffect::Instance()->IsPlaying())
        co_await engine::NextFrame{};
    if (IntroEffect* intro = IntroEffect::Instance())
        intro->Clear(fromTitle);
    // Checked after the wait, as the match may end during the intro; leaving here opens no panel
    // and does not set _isPlayStarted.
    if (QeGameManager::Instance().p_modeStatus() == QeE_GAME_MODE::PLAYEND)
        co_return;
    if (!GuidedMatch::isScripted)
        IngamePanelManager::Instance().openAllStaticPanel();
    if (!fromTitle)
    {
        if (Ingame::inst != nullptr)
            Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG,
                                                       LocalizationDB::Dynamic("통로가 개방되었습니다."), "");
    }
    else if (Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter)
        StartCheckNoMove(Ingame::inst->player().currentFieldType, Ingame::inst->player().fieldCharacter->deadCount);
    _isPlayStarted = true;
}
