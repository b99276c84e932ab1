#include "match/MatchTeardown.h"

#include "core/QeGameManager.h"
#include "match/Ingame.h"
#include "match/session/Ingame_Socket.h"

engine::Subscription ConnectMatchTeardown()
{
    return QeGameManager::Instance().AddTeardownListener(QeGameManager::kMatchStateOrder,
                                                         [](QeE_GAMESCENE_TYPE, bool enteringBattle)
                                                         {
                                                             if (enteringBattle)
                                                                 return;
                                                             if (Ingame_Socket* facade = Ingame_Socket::Instance())
                                                                 facade->DestroySocket(0.1f);
                                                             Ingame::Destroy();
                                                         });
}
