#include "core/QeGameManager.h"
#include "core/QeLogger.h"
#include "engine/runtime/Routine.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/hud/IngameUIManager.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "scenario/ScenarioLoader.h"

namespace
{

constexpr float kLeaveDelaySeconds = 0.5f;

engine::Routine GoToLobby()
{
    const engine::WaitForSeconds wait{kLeaveDelaySeconds};
    co_await wait;
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        facade->LeftRoom(false);
        co_return;
    }
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
}

} // namespace

void Ingame_Result::OnClickLeft()
{
    if (isClickedGoToLobby)
        return;
    isClickedGoToLobby = true;
    ScenarioLoader::Clear();
    if (IngameUIManager* ui = IngameUIManager::Instance())
        ui->OpenLoading();
    if (Ingame::inst != nullptr)
        QeNetworkManager::Instance().previousPlayMode = Ingame::inst->game().p_PlayMode();
    QeLogger::Log("[Ingame_Result] leaving for the lobby");
    StartRoutine(GoToLobby());
}
