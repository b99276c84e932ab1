#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "match/Ingame.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "match/session/notifications/NotificationCatalogue.h"
#include "match/state/GameContext.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIManager.h"

namespace NotificationCatalogue
{

namespace M = Varnholt::Model;
using O = Observer_Socket_Notification;

// What only the room's observing host hears.
std::vector<NotificationRow> ObserverRows()
{
    std::vector<NotificationRow> rows;
    rows.push_back(Handled<M::MyInfoData>("startObserve", &O::StartObserve));
    return rows;
}

} // namespace NotificationCatalogue

void Observer_Socket_Notification::StartObserve(const Varnholt::Model::MyInfoData* data)
{
    if (data == nullptr)
    {
        QeLogger::LogError("[StartObserve] ObserveInfoData is null");
        return;
    }
    QeGameManager& game = QeGameManager::Instance();
    if (!game.IsLoadedScene(QeE_GAMESCENE_TYPE::Ingame))
        EventLogger::Instance().LogBattleStart(QePlayerInfo::Instance().p_PlayMode, true);
    else if (Ingame::inst != nullptr)
        EventLogger::Instance().LogBattleStart(Ingame::inst->game().p_PlayMode(), true);

    QeUIManager& ui = QeUIManager::Instance();
    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::LobbyScene))
    {
        QeUIL_LobbyGlobalUI* overlay = ui.p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
        QeUIL_MatchingUI* matching = overlay != nullptr ? overlay->p_matchingUI() : nullptr;
        if (matching != nullptr && matching->IsWaiting(false))
        {
            matching->OnSuccessMatching();
            return;
        }
        QeUIL_GameWaiting* room = ui.p_gameWaitingUI<QeUIL_GameWaiting>();
        if (room == nullptr)
        {
            QeLogger::LogError("[StartObserve] no waiting room to count down");
            return;
        }
        // The room counts down and its observing host then loads the observer scene.
        room->p_waitRoomStatus(QeE_STATE::COUNT_DOWN);
        if (PlayModeExtension::IsNecessaryRoomKey(room->p_currentPlayMode()))
            room->EnableBtnsForMatchingStart(true);
        return;
    }
    if (game.IsLoadedScene(QeE_GAMESCENE_TYPE::Observer))
        return;
    QeTutorialManager::isTutorial = false;
    game.ChangeScene(QeE_GAMESCENE_TYPE::Observer);
}
