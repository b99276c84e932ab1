/*
 * Keeps a list of team-mates beside the wider player map held by GameContext, and writes incoming
 * records into one or both. The constructor fills the state once; afterwards the update methods
 * look a player up by nickname, change the entry in place and then raise events on _eventManager,
 * so listeners read finished data. Only the constructor adds team-mates, while later records for
 * unlisted nicknames leave the list as it is. Scores, winner and inventory are stored separately,
 * and the views of them are worked out from _teamNumber.
 */
#include "match/state/TeamGameContext.h"

#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "match/state/IngameEventManager.h"

#include <algorithm>

namespace M = Varnholt::Model;

TeamGameContext::TeamGameContext(std::shared_ptr<IngameEventManager> eventManager, const M::MyInfoData* data)
    : GameContext(std::move(eventManager))
{
    // Without data the members keep their defaults: team 0, no team-mates, winner -1, and no
    // inventory event is raised.
    if (data == nullptr)
        return;
    // A virtual call inside a constructor runs this class's version, not an override in a class
    // derived from it.
    Update(*data);
    // The team and user number must be in place before the loop below, whose filter compares each
    // record with them.
    _teamNumber = data->teamNumber;
    _myUserNum = data->userNum;
    _myNickname = data->userNick;
    _scoreRed = data->scoreRed;
    _scoreBlue = data->scoreBlue;
    _endResult = TeamResult::PLAYING;
    if (data->allInformations)
    {
        for (const M::EnemyInfomation& info : *data->allInformations)
        {
            if (info.teamNumber != _teamNumber || info.userNumber == _myUserNum)
                continue;
            TeamPlayer member = SetInfo(info);
            QeLogger::Log("[TeamGameContext] ADD Team : name = {0} / fieldType = {1}", member.nickName,
                          member.fieldType);
            // A nickname listed twice keeps its first position and takes the later record, so
            // lookups by nickname have one entry to find.
            if (TeamPlayer* known = FindTeamPlayer(member.nickName))
                *known = std::move(member);
            else
                _teamPlayers.push_back(std::move(member));
        }
    }
    // A missing inventory is passed on as an empty list, so the event is raised in either case.
    UpdateTeamInventory(data->teamInventory ? data->teamInventory->items : std::vector<M::TeamInvenBox>{});
}

void TeamGameContext::Update(const M::MyInfoData& data)
{
    ApplyStartData(data, MapType::ROVEV, false);
}

// ---- Team-mates ----

TeamPlayer TeamGameContext::SetInfo(const M::EnemyInfomation& info)
{
    TeamPlayer member;
    member.nickName = info.userNickname;
    member.userNumber = info.userNumber;
    member.hp = info.health;
    member.totalHp = info.maxHealth;
    member.fieldType = info.lastEncounteredFieldType;
    member.activeSkinType = info.activeCharacterSkinType;
    member.exp = info.exp;
    member.weaponType = info.weaponType;
    member.veteranGrade = info.veteranGrade;
    member.isSlayer = info.isSlayer;
    member.equipments = info.equipments;
    return member;
}

TeamPlayer* TeamGameContext::FindTeamPlayer(std::string_view nickname)
{
    auto found = std::find_if(_teamPlayers.begin(), _teamPlayers.end(),
                              [&](const TeamPlayer& member) { return member.nickName == nickname; });
    return found != _teamPlayers.end() ? &*found : nullptr;
}

// The pointers lead into _teamPlayers itself. The list stops growing once the constructor ends and
// updates assign in place, so a held pointer stays valid as long as this context but shows changed
// values.
std::vector<const TeamPlayer*> TeamGameContext::GetTeamPlayers() const
{
    std::vector<const TeamPlayer*> members;
    members.reserve(_teamPlayers.size());
    for (const TeamPlayer& member : _teamPlayers)
        members.push_back(&member);
    return members;
}

const TeamPlayer* TeamGameContext::GetTeamPlayer(std::string_view nickname) const
{
    // The cast only lets both lookups share one search; FindTeamPlayer changes nothing, and the
    // result is const again for the caller.
    return const_cast<TeamGameContext*>(this)->FindTeamPlayer(nickname);
}

const TeamPlayer* TeamGameContext::GetTeamPlayer(int64_t userNum) const
{
    auto found = std::find_if(_teamPlayers.begin(), _teamPlayers.end(),
                              [&](const TeamPlayer& member) { return member.userNumber == userNum; });
    return found != _teamPlayers.end() ? &*found : nullptr;
}

bool TeamGameContext::IsMyTeamPlayer(std::string_view nickname) const
{
    return GetTeamPlayer(nickname) != nullptr;
}

std::vector<const TeamPlayer*> TeamGameContext::getTeamPlayerInField(int32_t fieldType) const
{
    std::vector<const TeamPlayer*> members;
    for (const TeamPlayer& member : _teamPlayers)
        if (member.fieldType == fieldType)
            members.push_back(&member);
    return members;
}

void TeamGameContext::UpdateTeamPlayer(const M::EnemyInfomation& info)
{
    TeamPlayer* member = FindTeamPlayer(info.userNickname);
    if (member == nullptr)
        return;
    *member = SetInfo(info);
    _eventManager->UpdateTamPlayerStatus();
}

void TeamGameContext::UpdateTeamPlayer(const std::vector<TeamPlayer>& teamPlayers)
{
    for (const TeamPlayer& record : teamPlayers)
    {
        // The player's own record finds no entry here, because the constructor leaves the player
        // out of the list; it still reaches the two steps below.
        if (TeamPlayer* member = FindTeamPlayer(record.nickName))
            *member = record;
        // The empty check keeps a nameless record from matching a nickname that was never set. The
        // first argument is the health lost: 70 of 100 is sent as 30, 70, 100.
        if (!record.nickName.empty() && record.nickName == _myNickname)
            _eventManager->UpdateCharacterHealth(record.totalHp - record.hp, record.hp, record.totalHp);
        if (M::EnemyInfomation* known = EnemyEntry(record.nickName))
        {
            known->level = record.level;
            known->weaponType = record.weaponType;
            known->veteranGrade = record.veteranGrade;
            known->lastEncounteredFieldType = record.fieldType;
            known->isSlayer = record.isSlayer;
        }
    }
    // Raised after the loop, so listeners never see a half-applied list.
    _eventManager->UpdateTamPlayerStatus();
    _eventManager->EnemyUpdated();
}

void TeamGameContext::EnemyUpdatedTeam(const std::vector<M::EnemyInfomation>& infos)
{
    for (const M::EnemyInfomation& info : infos)
    {
        // This also matters while _teamNumber is still 0: a record with team 0 would otherwise
        // pass the own-team test below.
        if (info.teamNumber != kRed && info.teamNumber != kBlue)
            continue;
        if (info.teamNumber == _teamNumber)
        {
            // For the player's own record this call does nothing, but the map entry is still set
            // on the next line.
            UpdateTeamPlayer(info);
            allEnemyInfomation.SetEnemyInfomation(&info);
            continue;
        }
        if (M::EnemyInfomation* known = EnemyEntry(info.userNickname))
        {
            known->characterKillCount = info.characterKillCount;
            known->deadCount = info.deadCount;
            known->assistKillCount = info.assistKillCount;
            known->isSlayer = info.isSlayer;
        }
    }
    _eventManager->EnemyUpdated();
}

void TeamGameContext::UpdateMe(const M::FieldCharacter& me)
{
    M::EnemyInfomation* mine = EnemyEntry(me.userNickname);
    if (mine == nullptr)
        return;
    // A record without equipment leaves the stored equipment, weapon and mastery as they were; the
    // level below is treated the same way.
    if (me.equipments)
    {
        mine->equipments = me.equipments;
        // The weapon is derived from the equipment first, because the mastery is looked up for
        // that weapon type.
        const QeE_WEAPON_TYPE weapon = M::EquipmentsLookups::GetEquipedWeaponType(*me.equipments);
        mine->weaponType = static_cast<int32_t>(weapon);
        mine->veteranGrade = M::FieldCharacterLookups::GetVeteranGradeByWeaponType(me, weapon);
    }
    mine->isSlayer = me.isSlayer;
    mine->characterKillCount = me.characterKillCount;
    mine->assistKillCount = me.assistKillCount;
    mine->deadCount = me.deadCount;
    if (me.characterAbility)
        mine->level = me.characterAbility->level;
    _eventManager->EnemyUpdated();
}

void TeamGameContext::EnemySlayerUpdated(const std::string& nickname, bool isSlayer, const std::string& desc)
{
    if (M::EnemyInfomation* known = EnemyEntry(nickname))
        known->isSlayer = isSlayer;
    _eventManager->EnemyUpdated();
    _eventManager->SendNotiMsg(desc);
}

void TeamGameContext::EnemyEquipmentsUpdated(const std::string& nickname,
                                             const std::optional<M::Equipments>& equipments, int32_t weaponType,
                                             VeteranGrade veteranGrade)
{
    // The two lookups are independent: a team-mate present in both places is updated twice and
    // raises both events, an unknown nickname raises none.
    if (M::EnemyInfomation* known = EnemyEntry(nickname))
    {
        known->equipments = equipments;
        known->weaponType = weaponType;
        known->veteranGrade = veteranGrade;
        _eventManager->EnemyUpdated();
    }
    // The team panels follow a team-mate even when the match's list has lost them.
    if (TeamPlayer* member = FindTeamPlayer(nickname))
    {
        member->equipments = equipments;
        member->weaponType = weaponType;
        member->veteranGrade = veteranGrade;
        _eventManager->UpdateTamPlayerStatus();
    }
}

M::EnemyInfomation* TeamGameContext::EnemyEntry(std::string_view nickname)
{
    // An empty nickname counts as unknown and never reaches the map. Callers must check for null.
    if (nickname.empty())
        return nullptr;
    return allEnemyInfomation.enemyInfomations.Find(std::string(nickname));
}

// ---- Teams, scores and the result ----

int32_t TeamGameContext::GetTeamNumber(std::string_view nickname) const
{
    const M::EnemyInfomation* known = GetEnemyInfomation(nickname);
    return known != nullptr ? known->teamNumber : 0;
}

void TeamGameContext::UpdateTeamScore(int32_t scoreRed, int32_t scoreBlue)
{
    // Both scores are stored first because the getters in the event call read them. For a blue
    // player, red 3 and blue 5 go out as 5, 3.
    _scoreRed = scoreRed;
    _scoreBlue = scoreBlue;
    _eventManager->UpdateTeamScore(GetMyTeamScore(), GetOtherTeamScore());
}

namespace
{
// Equality is tested before the range. For team 1, a winner of 1 gives WIN, 2 gives LOSE, and -1
// or 3 gives DRAW; 0 lies inside the range and gives LOSE.
TeamGameContext::TeamResult ResultOf(int32_t winTeamNumber, int32_t teamNumber)
{
    if (winTeamNumber == teamNumber)
        return TeamGameContext::TeamResult::WIN;
    if (winTeamNumber < 0 || winTeamNumber > TeamGameContext::kBlue)
        return TeamGameContext::TeamResult::DRAW;
    return TeamGameContext::TeamResult::LOSE;
}
} // namespace

void TeamGameContext::SetWinTeamNumber(int32_t winTeamNumber)
{
    _winTeamNumber = winTeamNumber;
    // Fixes the own team's result at this moment; until then Result() stays PLAYING, whereas
    // GetTeamResult already answers DRAW. No event is raised here.
    _endResult = ResultOf(winTeamNumber, _teamNumber);
}

TeamGameContext::TeamResult TeamGameContext::GetTeamResult(int32_t teamNumber) const
{
    // No winner yet reads as a draw for every team (the playing value is -1).
    if (_winTeamNumber < 0)
        return TeamResult::DRAW;
    return ResultOf(_winTeamNumber, teamNumber);
}

// ---- The team inventory ----

void TeamGameContext::UpdateTeamInventory(std::vector<M::TeamInvenBox> items)
{
    _teamInventory = std::move(items);
    _eventManager->UpdateTeamInventory(_teamInventory);
}

bool TeamGameContext::IsAddableTeamItem(int32_t itemCode)
{
    auto own = std::find_if(_teamInventory.begin(), _teamInventory.end(),
                            [&](const M::TeamInvenBox& box) { return box.userNum == _myUserNum; });
    if (own == _teamInventory.end())
    {
        // Adding may reallocate the vector and invalidate its iterators, so the new box is fetched
        // again from the end. It stays in the inventory until the next UpdateTeamInventory
        // replaces the list, and no event announces it.
        _teamInventory.emplace_back(_myUserNum);
        own = std::prev(_teamInventory.end());
    }
    return M::TeamInvenBoxLookups::IsAddable(*own, itemCode);
}
