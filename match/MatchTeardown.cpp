#include "match/MatchTeardown.h"

#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/session/Ingame_Socket.h"
#include "services/QeGameManager.h"

namespace
{

void OnSceneChange(QeE_GAMESCENE_TYPE, bool enteringBattle)
{
    // The team room's roster belongs to the lobby scene it was shown in.
    LobbySeams::Lobby().ForgetTeamRoomMembers();
    if (enteringBattle)
    {
        // A decision belongs to the match it ended: a later one starts undecided.
        LobbySeams::Lobby().SetGameWon(false);
        return;
    }
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->DestroySocket(0.1f);
    Ingame::Destroy();
}

} // namespace

engine::Subscription ConnectMatchTeardown()
{
    return QeGameManager::Instance().AddTeardownListener(QeGameManager::kMatchStateOrder, OnSceneChange);
}
