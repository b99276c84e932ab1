/*
 * Passes what the match connection reports on to the room, keeping no state of its own. Calls
 * meant for the team part or the team character pick first fetch that part, and are dropped
 * without a log line when it is null.
 */
#include "lobby/room/QeUIL_GameWaiting.h"

#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaitingParts.h"
#include "model/records/Character.h"

// What the match socket's notifications do to the room, each through the room's own operation.

void QeUIL_GameWaiting::ShowHost(const std::string& nickname, int64_t userNum)
{
    SetOwner(true, nickname, userNum);
}

void QeUIL_GameWaiting::ShowObservingHost(const std::string& nickname, int64_t userNum)
{
    SetObserver(true, nickname, userNum);
}

void QeUIL_GameWaiting::ShowRoomCode(const std::string& roomKey)
{
    SetRoomCode(roomKey);
}

void QeUIL_GameWaiting::ShowAverageLeague(Varnholt::Model::League league)
{
    SetAvgLeague(league);
}

void QeUIL_GameWaiting::ShowPlayers(const std::optional<std::vector<Varnholt::Model::Character>>& players,
                                    int32_t myTeamNumber, const PerkTable& perks, const CodeTable& titles,
                                    const CodeTable& matchingCards)
{
    SetData_UserList(players, myTeamNumber, perks, titles, matchingCards);
}

// A single join brings perks and a title but no further code, so the last argument is fixed at 0.
void QeUIL_GameWaiting::AddJoinedPlayer(const Varnholt::Model::Character& player, const std::vector<int32_t>& perks,
                                        int32_t title)
{
    JoinUser(player, perks, title, 0);
}

void QeUIL_GameWaiting::RemoveLeftPlayer(const Varnholt::Model::Character& player)
{
    DeleteLastLeftUser(player);
}

// Puts the cached sides back and ends a running edit, so the owner's unsent moves are lost.
// Outside a team private room the part does nothing.
void QeUIL_GameWaiting::CoverTeamListForChange()
{
    if (QeUIL_GameWaitingPart_Team* teams = p_teamPart())
        teams->CoveringJoinUserList();
}

void QeUIL_GameWaiting::ShowTeamSides(const std::optional<std::vector<Varnholt::Model::Character>>& players)
{
    UpdateTeamPrivate(players);
}

void QeUIL_GameWaiting::ShowChatLine(const std::string& nickname, const std::string& message)
{
    UpdateChat(nickname, message);
}

void QeUIL_GameWaiting::BlockStartWhileRequested(bool requested)
{
    EnableBtnsForMatchingStart(requested);
}

// Changes only a slot that already holds this user; a pick for a user without a slot is ignored by
// the part.
void QeUIL_GameWaiting::ShowTeamPick(int64_t userNum, int32_t characterClass, int32_t skinType, int32_t grade,
                                     int32_t potentialSkillId, const std::optional<std::vector<int32_t>>& perks)
{
    if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
        pick->SetData_Player(userNum, characterClass, skinType, grade, potentialSkillId, perks);
}

// The part shows the mark even when the flag is false, so this call cannot take a ready mark back.
void QeUIL_GameWaiting::ShowTeamPickReady(int64_t userNum, bool ready)
{
    if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
        pick->ReadyPlayer(userNum, ready);
}

void QeUIL_GameWaiting::ShowTeamPickStarting()
{
    if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
        pick->StartGame();
}

void QeUIL_GameWaiting::LeaveRoom()
{
    LeftRoom();
}
