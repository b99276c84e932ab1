#include "lobby/room/QeUIL_GameWaitingTeamParts.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Routine.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/TeamFormationInfo.h"
#include "model/state/QePlayerInfo.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

constexpr int32_t kRed = 1;
constexpr int32_t kBlue = 2;

void SetActiveUnder(engine::SceneObject* parent, std::string_view name, bool active)
{
    if (engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr)
        object->SetActive(active);
}

} // namespace

// ---- The two-team part ----

QeUIL_GameWaiting* QeUIL_GameWaitingPart_Team::Screen() const
{
    return dynamic_cast<QeUIL_GameWaiting*>(p_scene());
}

void QeUIL_GameWaitingPart_Team::ShowButtons(bool swapShown, bool completeShown)
{
    _isSwapButtonShown = swapShown;
    SetActiveUnder(Owner(), "Button_TeamSwap", swapShown);
    SetActiveUnder(Owner(), "Button_TeamSwapComplete", completeShown);
}

void QeUIL_GameWaitingPart_Team::ActiveTeamSwapBtn(bool isActive)
{
    ShowButtons(isActive, false);
}

void QeUIL_GameWaitingPart_Team::OnClick_Btn_TeamSwap()
{
    QeUIL_GameWaiting* screen = Screen();
    if (screen == nullptr)
        return;
    _cachedJoinedUserList = {};
    for (const QeUIL_GameWaiting::User& user : screen->p_users())
        _cachedJoinedUserList.Set(user.userNum, user.teamNumber);
    _isEditing = true;
    ShowButtons(false, true);
}

void QeUIL_GameWaitingPart_Team::ChangeUserTeam(int64_t userNum)
{
    QeUIL_GameWaiting* screen = Screen();
    if (!_isEditing || screen == nullptr)
        return;
    for (const QeUIL_GameWaiting::User& user : screen->p_users())
    {
        if (user.userNum == userNum)
        {
            screen->SetUserTeamNumber(userNum, user.teamNumber == kRed ? kBlue : kRed);
            return;
        }
    }
}

void QeUIL_GameWaitingPart_Team::OnClick_Btn_TeamSwapComplete()
{
    QeUIL_GameWaiting* screen = Screen();
    _cachedJoinedUserList = {};
    _isEditing = false;
    ShowButtons(true, false);
    if (screen == nullptr)
        return;
    M::TeamFormationInfo formation;
    for (const QeUIL_GameWaiting::User& user : screen->p_users())
    {
        if (user.teamNumber == kRed)
            formation.redUserNum.push_back(user.userNum);
        else if (user.teamNumber == kBlue)
            formation.blueUserNum.push_back(user.userNum);
    }
    if (Ingame_Socket* socket = Ingame_Socket::Instance())
        socket->ChangeTeam(formation);
    else
        QeLogger::LogError("[QeUIL_GameWaitingPart_Team] no match socket: the sides are not sent");
}

void QeUIL_GameWaitingPart_Team::CoveringJoinUserList()
{
    QeUIL_GameWaiting* screen = Screen();
    if (screen == nullptr || screen->p_playMode() != PlayMode::TEAM_PRIVATE)
        return;
    for (const auto& [userNum, teamNumber] : _cachedJoinedUserList)
        screen->SetUserTeamNumber(userNum, teamNumber);
    _isEditing = false;
    ShowButtons(true, false);
}
