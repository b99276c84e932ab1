#include "match/presentation/effects/CheckHackStatus.h"

#include "core/QeGameManager.h"
#include "engine/runtime/Ref.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/session/Ingame_Socket.h"

void CheckHackStatus::Start()
{
    (void)StartRoutine(PlayAnimation());
}

engine::Routine CheckHackStatus::PlayAnimation()
{
    engine::Ref<CheckHackStatus> self(this);
    co_await engine::WaitForSeconds{kAnimationSeconds};
    if (CheckHackStatus* scene = self.Get())
        scene->OnAnimationEnd();
}

void CheckHackStatus::OnAnimationEnd()
{
    if (_isDead)
    {
        if (GameOverEffect* defeat = GameOverEffect::Instance())
            defeat->GameLose();
        return;
    }
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->AllKillPassCode();
}

void CheckHackStatus::OnPassCodeEntered()
{
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->HackScene(true);
}
