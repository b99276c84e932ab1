#include "core/QeLogger.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"

#include <algorithm>
#include <memory>

namespace M = Varnholt::Model;

// ---- The team parts' share of the states ----

void QeUIL_GameWaiting::StartTeamPick()
{
    if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
        pick->SetTime(kTeamPickSeconds);
}

void QeUIL_GameWaiting::ReloadTeamsThenArrive()
{
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
        return;
    engine::Ref<QeUIL_GameWaiting> self(this);
    socket->ReloadMathingTeamCharacters(
        [self](std::shared_ptr<M::ReloadTeamResult> result)
        {
            QeUIL_GameWaiting* waiting = self.Get();
            if (waiting == nullptr)
                return;
            // Whatever the answer, the players arrive; a result first settles the final teams.
            if (result != nullptr)
                waiting->UpdateListByTeam(result->characters, result->userPerkListMap);
            QePlayerInfo& info = QePlayerInfo::Instance();
            if (info.p_user() != nullptr && info.p_enterCharacter)
                info.p_user()->activatedPotentialSkillId = info.p_enterCharacter->potentialSkillId;
            waiting->StartMatchingEffect();
        });
}

void QeUIL_GameWaiting::TellTeamPickJoined(const M::Character& character)
{
    QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom();
    if (_playMode != PlayMode::TEAM || pick == nullptr)
        return;
    const auto user = std::find_if(_users.begin(), _users.end(),
                                   [&](const User& entry) { return entry.userNum == character.userNum; });
    std::optional<std::vector<int32_t>> perks;
    int32_t title = 0;
    if (user != _users.end())
    {
        if (!user->perkIds.empty())
            perks = user->perkIds;
        title = user->researcherTitleCode;
    }
    pick->JoinTeamPlayer(character, perks, title);
}

void QeUIL_GameWaiting::TellTeamPickLeft(const M::Character& character)
{
    if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
        pick->ExitPlayer(character);
}

// ---- Team rooms: the two-team part's sides and the team pick ----

QeUIL_GameWaitingPart_Team* QeUIL_GameWaiting::p_teamPart() const
{
    return dynamic_cast<QeUIL_GameWaitingPart_Team*>(_partTeam.Get());
}

void QeUIL_GameWaiting::UpdateTeamPrivate(const std::optional<std::vector<M::Character>>& characters)
{
    if (characters)
        for (const M::Character& character : *characters)
        {
            for (User& user : _users)
                if (user.userNum == character.userNum)
                    user.teamNumber = character.teamNumber;
            for (M::Character& record : _joinedUserCharacters)
                if (record.userNum == character.userNum)
                    record.teamNumber = character.teamNumber;
        }
    ShowUsers();
}

void QeUIL_GameWaiting::SetUserTeamNumber(int64_t userNum, int32_t teamNumber)
{
    for (User& user : _users)
        if (user.userNum == userNum)
            user.teamNumber = teamNumber;
    for (M::Character& record : _joinedUserCharacters)
        if (record.userNum == userNum)
            record.teamNumber = teamNumber;
    ShowUsers();
}

void QeUIL_GameWaiting::UpdateListByTeam(const std::optional<std::vector<M::Character>>& characters,
                                         const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList)
{
    // The titles and matching cards stay as the room listed them.
    std::vector<User> previous = std::move(_users);
    _users.clear();
    if (characters)
    {
        for (const M::Character& character : *characters)
        {
            User user;
            user.userNum = character.userNum;
            user.nickname = character.userNickname;
            user.teamNumber = character.teamNumber;
            user.host = character.host;
            if (const auto* perks = perkList.Find(character.userNum))
                user.perkIds = *perks;
            const auto before = std::find_if(previous.begin(), previous.end(),
                                             [&](const User& entry) { return entry.userNum == character.userNum; });
            if (before != previous.end())
            {
                user.researcherTitleCode = before->researcherTitleCode;
                user.matchingCardCode = before->matchingCardCode;
            }
            _users.push_back(std::move(user));
        }
    }
    std::stable_sort(_users.begin(), _users.end(),
                     [](const User& a, const User& b) { return a.teamNumber < b.teamNumber; });
    _joinedUserCharacters = characters ? *characters : std::vector<M::Character>{};
    std::stable_sort(_joinedUserCharacters.begin(), _joinedUserCharacters.end(),
                     [](const M::Character& a, const M::Character& b) { return a.teamNumber < b.teamNumber; });
    QeLogger::Log("[QeUIL_GameWaiting] the final teams: {0} players", _users.size());
}

void QeUIL_GameWaiting::SetPerk(int64_t userNum, const std::vector<int32_t>& perkIdList)
{
    for (User& user : _users)
        if (user.userNum == userNum && !user.perkIds.empty())
            user.perkIds = perkIdList;
}

void QeUIL_GameWaiting::TellTeamPickRoster(const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                                           const engine::OrderedMap<int64_t, int32_t>& userTitleListMap)
{
    QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom();
    if (pick == nullptr)
        return;
    const auto& me = QePlayerInfo::Instance().p_user();
    const int64_t myUserNum = me != nullptr ? me->userNum : 0;
    // The own team, the player first; the others keep the room's order.
    std::vector<M::Character> myTeam;
    for (const User& user : _users)
    {
        if (user.teamNumber != _myTeamNumber)
            continue;
        // The roster keeps who the players are, not what they enter with: the picks that follow
        // show the characters.
        M::Character character;
        character.userNum = user.userNum;
        character.userNickname = user.nickname;
        character.teamNumber = user.teamNumber;
        if (user.userNum == myUserNum)
            myTeam.insert(myTeam.begin(), std::move(character));
        else
            myTeam.push_back(std::move(character));
    }
    pick->SetData(myTeam, _myTeamNumber, perkList, userTitleListMap);
}
