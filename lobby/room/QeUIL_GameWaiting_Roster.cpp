/*
 * Keeps the room's roster, with perk, title and card tables keyed by user number, and paints it
 * into the cells of the part that the play mode shows. SetData_UserList fills the roster, JoinUser
 * and DeleteLastLeftUser change it one player at a time, and UpdateListByTeam replaces it with the
 * final teams. Data is always changed before cells are drawn, because drawing reads the roster and
 * the tables. In a queued match these methods store the data and return before painting; the
 * arrival effect reveals the players later. TEAM_PRIVATE rooms are laid out by SortTeamList
 * instead of by roster position.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/PerkPresetTables.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/NormalMatchingModeExt.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"
#include "model/records/Character.h"
#include "model/records/LeagueExtension.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{

// The shortest gap between two sounds started through PlaySound, whatever their types.
constexpr double kSoundDebounceSeconds = 0.05;

// Gives 0 when no user is loaded.
int64_t MyUserNum()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->userNum : 0;
}

// Merges instead of replacing: a table {1: a, 2: b} given {2: c, 3: d} ends as {1: a, 2: c, 3: d}.
template <class V> void TakeEntries(engine::OrderedMap<int64_t, V>& table, const engine::OrderedMap<int64_t, V>& given)
{
    for (const auto& [userNum, value] : given)
        table.Set(userNum, value);
}

} // namespace

// ---- Filling and changing the roster ----

void QeUIL_GameWaiting::SetData_UserList(const std::optional<std::vector<M::Character>>& joinUserList,
                                         int32_t myTeamNumber,
                                         const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                                         const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
                                         const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap)
{
    // Users the maps do not name keep their entries.
    TakeEntries(_perkDic, perkList);
    TakeEntries(_titleDic, userTitleListMap);
    TakeEntries(_matchingCardDic, userMatchingCardListMap);
    // The roster holds its own copies of the records, so later changes to team numbers do not
    // reach the caller's list. A missing list leaves the roster empty.
    _joinedUserCharacters.clear();
    if (joinUserList)
        for (const M::Character& character : *joinUserList)
            _joinedUserCharacters.push_back(std::make_shared<M::Character>(character));
    InitWaitRoomStatus();

    const PlayMode mode = p_currentPlayMode();
    if (mode == PlayMode::TEAM_PRIVATE)
    {
        // The part receives the address of the member vector, not a copy, so the roster must be
        // complete by this point.
        if (QeUIL_GameWaitingPart* part = _partTeam.Get())
            part->SetData(&_joinedUserCharacters);
    }
    else if (mode == PlayMode::TEAM)
    {
        // Clears the text but passes the current flag back, so the line's visibility does not
        // change.
        ShowStateLine(_isStateLineShown, std::string());
        if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom(); pick != nullptr && joinUserList)
        {
            // The player's own team, the player first; the server's order stands among the others.
            std::vector<M::Character> myTeam;
            for (const CharacterRecord& player : _joinedUserCharacters)
                if (player->teamNumber == myTeamNumber)
                    myTeam.push_back(*player);
            const int64_t me = MyUserNum();
            // For team 2 with users 5, 7 and 9, where 7 is the signed-in player, the order becomes
            // 7, 5, 9.
            std::stable_partition(myTeam.begin(), myTeam.end(),
                                  [me](const M::Character& player) { return player.userNum == me; });
            pick->SetData(myTeam, myTeamNumber, _perkDic, _titleDic);
        }
    }
    else if (QeUIL_GameWaitingPart* part = _partNormal.Get())
        part->SetData(&_joinedUserCharacters);

    // For a queued match the work ends here. Its cells are filled one by one in MatchingEffect
    // when the countdown state begins.
    if (IsQueuedMatch())
        return;
    InitUserListAtJoinRoom(_joinedUserCharacters, ShownCells());
    CheckOwnerBtn();
}

void QeUIL_GameWaiting::JoinUser(const M::Character& joinUserChar, const std::vector<int32_t>& perkIdList,
                                 int32_t title, int32_t matchingCardCode)
{
    const int64_t userNum = joinUserChar.userNum;
    // An empty perk list means no news: the entry from an earlier join or list stays. Title and
    // card are overwritten without such a check.
    if (!perkIdList.empty())
        _perkDic.Set(userNum, perkIdList);
    _titleDic.Set(userNum, title);
    _matchingCardDic.Set(userNum, matchingCardCode);
    if (p_currentPlayMode() == PlayMode::TEAM)
        if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
        {
            // Read back from the table rather than from perkIdList, so that perks known from
            // before are passed on when this join brings none.
            const std::vector<int32_t>* perks = _perkDic.Find(userNum);
            pick->JoinTeamPlayer(joinUserChar, perks != nullptr ? std::optional(*perks) : std::nullopt, title);
        }
    // A repeated join of a player already listed (a reconnect) refreshes that entry where it
    // stands: one player never shows on two cards.
    auto record = std::make_shared<M::Character>(joinUserChar);
    auto same = std::find_if(_joinedUserCharacters.begin(), _joinedUserCharacters.end(),
                             [userNum](const CharacterRecord& player) { return player->userNum == userNum; });
    // Replaces the pointer, not the record behind it, so a copy of the roster taken earlier keeps
    // the old record.
    if (same != _joinedUserCharacters.end())
        *same = std::move(record);
    else
        _joinedUserCharacters.push_back(std::move(record));
    InitWaitRoomStatus();
    if (IsQueuedMatch())
        return;
    CheckJoinUserListAndUIUpdate(true);
    // The pass above fills cells in roster order; SortTeamList then has to run after it so that
    // the layout by side is the one that remains.
    if (p_currentPlayMode() == PlayMode::TEAM_PRIVATE)
        UpdateTeamPrivate(std::nullopt);
}

void QeUIL_GameWaiting::DeleteLastLeftUser(const M::Character& leftUserChar)
{
    // The pick part is told only while characters are being selected; in other states just the
    // roster changes.
    if (p_currentPlayMode() == PlayMode::TEAM && _waitRoomStatus == QeE_STATE::SELECT_CHARACTER)
        if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
            pick->ExitPlayer(leftUserChar);
    // Removes by user number, so an unknown player changes nothing. The perk, title and card
    // entries stay in their tables and are used again if the player returns without perks.
    std::erase_if(_joinedUserCharacters,
                  [&](const CharacterRecord& player) { return player->userNum == leftUserChar.userNum; });
    InitWaitRoomStatus();
    if (IsQueuedMatch())
        return;
    CheckJoinUserListAndUIUpdate(false);
    if (p_currentPlayMode() == PlayMode::TEAM_PRIVATE)
        UpdateTeamPrivate(std::nullopt);
}

void QeUIL_GameWaiting::UpdateTeamPrivate(const std::optional<std::vector<M::Character>>& characters)
{
    // Without a list (after a join or leave) the roster's own sides are laid out again.
    if (characters)
        for (const M::Character& character : *characters)
            if (const CharacterRecord player = FindJoined(character.userNum))
                player->teamNumber = character.teamNumber;
    // The team numbers above are written into the shared records themselves, so the roster already
    // carries the new sides here. Users who are not in the roster are skipped.
    InitUserListAtJoinRoom(_joinedUserCharacters, ShownCells());
}

void QeUIL_GameWaiting::UpdateListByTeam(const std::optional<std::vector<M::Character>>& modiJoinUserList,
                                         int32_t /*myTeamNumber*/,
                                         const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList)
{
    _joinedUserCharacters.clear();
    if (modiJoinUserList)
        for (const M::Character& character : *modiJoinUserList)
            _joinedUserCharacters.push_back(std::make_shared<M::Character>(character));
    // A stable sort groups the teams and keeps the given order inside each: a(2), b(1), c(2), d(1)
    // becomes b, d, a, c.
    std::stable_sort(_joinedUserCharacters.begin(), _joinedUserCharacters.end(),
                     [](const CharacterRecord& a, const CharacterRecord& b) { return a->teamNumber < b->teamNumber; });
    // The perk table is replaced outright, unlike in SetData_UserList, so users missing from
    // perkList lose their entry. Titles and cards are not touched.
    _perkDic = perkList;
    QeLogger::Log("[QeUIL_GameWaiting] the final teams: {0} players", _joinedUserCharacters.size());
}

// ---- The cells ----

std::vector<engine::Ref<QeUIL_GameWaiting_Item>> QeUIL_GameWaiting::ShownCells() const
{
    // Builds a new list on each call, empty when the part is missing. Null cells are kept as empty
    // references, so an index here is still the position in the part.
    std::vector<engine::Ref<QeUIL_GameWaiting_Item>> cells;
    QeUIL_GameWaitingPart* part = PlayModeExtension::IsTeamMode(p_currentPlayMode()) ? _partTeam.Get() : _partNormal.Get();
    if (part != nullptr)
        for (QeUIL_GameWaiting_Item* cell : part->p_joinedUserItems())
            cells.emplace_back(cell);
    return cells;
}

void QeUIL_GameWaiting::HideCell(QeUIL_GameWaiting_Item* cell)
{
    if (cell != nullptr)
        QeUIL_GameWaitingPart::HideItem(*cell);
}

// Clears the screen's extras away for the team swap; ActiveObjsForCoveringJoinUserList is the
// counterpart that brings them back.
void QeUIL_GameWaiting::ActiveObjsForTeamSwap()
{
    ShowCloseButton(false);
    ShowChat(false);
    ShowRoomButtons(false);
    if (engine::SceneObject* badge = _broadcastRewardObj.Get())
        badge->SetActive(false);
}

void QeUIL_GameWaiting::ActiveObjsForCoveringJoinUserList()
{
    ShowCloseButton(true);
    ShowChat(true);
    ShowRoomButtons(true);
    // Comes after ShowRoomButtons, so that showing the room's buttons cannot bring the invite
    // button back during a broadcast ready room.
    if (QeBroadcastManager::IsReadyRoomProgress)
        ShowButton(_inviteBtn, false);
    if (engine::SceneObject* badge = _broadcastRewardObj.Get())
        badge->SetActive(QeBroadcastManager::Instance().IsBindRoomPrize());
}

// Paints the whole roster on entering a room. With 4 players and 6 cells, cells 0 to 3 are filled,
// the join effect and sound go to player 3, and cells 4 and 5 are hidden.
void QeUIL_GameWaiting::InitUserListAtJoinRoom(const std::vector<CharacterRecord>& players,
                                               const std::vector<engine::Ref<QeUIL_GameWaiting_Item>>& cells)
{
    if (p_currentPlayMode() == PlayMode::TEAM_PRIVATE)
    {
        if (QeUIL_GameWaitingPart_Team* teams = p_teamPart())
            teams->SortTeamList(players);
        return;
    }
    // The cell list is a copy: filling a cell may reach back into the roster.
    const std::vector<engine::Ref<QeUIL_GameWaiting_Item>> snapshot = cells;
    const std::vector<CharacterRecord> shown = players;
    const size_t count = std::min(shown.size(), snapshot.size());
    for (size_t index = 0; index < snapshot.size(); ++index)
    {
        QeUIL_GameWaiting_Item* cell = snapshot[index].Get();
        // This test also guards count - 1 below: with no players count is 0 and the subtraction
        // would wrap, but then each cell is hidden here and the loop moves on.
        if (index >= count)
        {
            HideCell(cell);
            continue;
        }
        if (cell != nullptr)
        {
            SetJoinUserInfoAndActiveOn(cell, shown[index]);
            cell->ShowJoinEffect(index == count - 1);
        }
        // Outside the null test, so the last player's sound plays even if their cell is missing.
        if (index == count - 1)
            PlaySound_JoinUserByLeague(shown[index]->league);
    }
}

// Repaints the cells after one player joined or left. On a leave the players behind the gap move
// up one cell, so all filled cells are set again, and the join effect is not called.
void QeUIL_GameWaiting::CheckJoinUserListAndUIUpdate(bool isjoin)
{
    const std::vector<engine::Ref<QeUIL_GameWaiting_Item>> cells = ShownCells();
    // Copied, together with the cell list, so that a roster change made while a cell is being
    // filled cannot disturb the loop.
    const std::vector<CharacterRecord> players = _joinedUserCharacters;
    for (size_t index = 0; index < static_cast<size_t>(MAX_JOINED_USER_COUNT) && index < cells.size(); ++index)
    {
        QeUIL_GameWaiting_Item* cell = cells[index].Get();
        if (index >= players.size())
        {
            HideCell(cell);
            continue;
        }
        if (cell == nullptr)
            continue;
        SetJoinUserInfoAndActiveOn(cell, players[index]);
        if (isjoin)
            cell->ShowJoinEffect(index == players.size() - 1);
    }
    // Must run before UpdateButtonAI, which reads the _isOwner that this call may change.
    CheckOwnerBtn();
    UpdateButtonAI();
}

// Turns the cell on and fills it. The record goes in first, and the tables' perks, title and card
// are then set over what it brought; perks are left alone when the table has none for this user.
void QeUIL_GameWaiting::SetJoinUserInfoAndActiveOn(QeUIL_GameWaiting_Item* cell, const CharacterRecord& character)
{
    if (cell == nullptr || character == nullptr)
        return;
    cell->Owner()->SetActive(true);
    cell->SetData(character.get());
    const int64_t userNum = character->userNum;
    if (const std::vector<int32_t>* perks = _perkDic.Find(userNum))
        cell->SetPerkIcon(perks);
    // Without a title entry the cell keeps the title and card its record carries.
    const int32_t* title = _titleDic.Find(userNum);
    if (title == nullptr)
        return;
    const std::shared_ptr<const ProductDB> products = GameDB::product;
    const int32_t* card = _matchingCardDic.Find(userNum);
    cell->SetTitle(products != nullptr ? products->FindResearcherTitle(*title) : nullptr);
    // A user with a title but no card entry is looked up with card 0. Without the product table
    // both title and card are set to null.
    cell->SetMatchingCard(products != nullptr ? products->FindMatchingCard(card != nullptr ? *card : 0) : nullptr);
}

// ---- The status line, perks and sounds ----

void QeUIL_GameWaiting::InitWaitRoomStatus()
{
    const PlayMode mode = p_currentPlayMode();
    // Rooms that are not queued keep whatever the status line says.
    if (!PlayModeExtension::IsQueueMatch(mode))
        return;
    std::string text;
    const std::string name = PlayModeLookups::GetName(mode);
    if (mode == PlayMode::NORMAL)
    {
        const std::string pattern = LocalizationDB::Dynamic("{0}을 찾고 있습니다.\\n{1}");
        const std::string limit = NormalMatchingModeExt::GetLimitedDesc(QePlayerInfo::Instance().p_SelectedNormalMatching);
        text = engine::TryFormat(pattern, name, limit).value_or(pattern);
    }
    else if (mode != PlayMode::TEAM)
    {
        const std::string pattern = LocalizationDB::Dynamic("{0}을 찾고 있습니다.");
        text = engine::TryFormat(pattern, name).value_or(pattern);
    }
    ShowStateLine(true, text);
}

// Passes the signed-in player's new preset to the pick part, then stores it as three ids in the
// order main, first, second.
void QeUIL_GameWaiting::SetPerk(const PerkApi::PerkPreset& preset)
{
    if (QeUIL_GameWaitingPart_TeamRoom* pick = p_partTeamRoom())
        pick->SetPerk_My(preset);
    // A perk the table lacks keeps the preset's own id.
    const PerkData* main = PerkPresetTables::GetPerkData(preset);
    const PerkData* first = PerkPresetTables::GetPerkData_NormalFirst(preset);
    const PerkData* second = PerkPresetTables::GetPerkData_NormalSecond(preset);
    SetPerk(MyUserNum(), {main != nullptr ? main->id : preset.category, first != nullptr ? first->id : preset.baseFirst,
                          second != nullptr ? second->id : preset.baseSecond});
}

void QeUIL_GameWaiting::SetPerk(int64_t userNum, const std::vector<int32_t>& perkIds)
{
    // Updates an existing entry and never adds one, so a user without perks in the table stays
    // without.
    if (std::vector<int32_t>* entry = _perkDic.Find(userNum))
        *entry = perkIds;
}

// True while the ten-play counter lies from 0 up to, but not including, MAX_JOINED_USER_COUNT and
// the league is not a herbivore one. A negative counter gives false.
bool QeUIL_GameWaiting::IsAssigningLeague() const
{
    const QePlayerInfo& info = QePlayerInfo::Instance();
    const M::League league = info.p_user() != nullptr ? info.p_user()->league : M::League::NONE;
    return !M::LeagueExtension::IsHerbivoreLeague(league) && info.p_carnivorousTenPlay >= 0 &&
           info.p_carnivorousTenPlay < MAX_JOINED_USER_COUNT;
}

void QeUIL_GameWaiting::PlaySound_JoinUserByLeague(M::League league)
{
    if (IsAssigningLeague() || IsQueuedMatch() || league == M::League::NONE)
        return;
    const std::optional<std::string_view> name = engine::Enum<M::League>::NameOf(league);
    if (!name || name->empty())
        return;
    // Drops the last character of the league's name, so grades of one league share a sound: a name
    // like "ABC1" or "ABC2" would ask for "WAITROOM_READY_ABC". If no sound has that name, nothing
    // plays.
    const std::string sound = "WAITROOM_READY_" + std::string(name->substr(0, name->size() - 1));
    if (const std::optional<QeE_SOUND_FX_TYPE> type = engine::Enum<QeE_SOUND_FX_TYPE>::FromName(sound))
        PlaySound(*type);
}

void QeUIL_GameWaiting::PlaySound(QeE_SOUND_FX_TYPE type)
{
    // The first sound always plays, whatever the clock reads.
    const double now = engine::Time::GameTime();
    // A dropped sound does not move the mark: after one at 10.00, a sound at 10.03 is dropped, and
    // one at 10.06 plays because it is measured from 10.00.
    if (_lastSoundTime && now - *_lastSoundTime <= kSoundDebounceSeconds)
        return;
    _lastSoundTime = now;
    QeSoundManager::Instance().PlayFx(type);
}

bool QeUIL_GameWaiting::IsFullUser() const
{
    return _joinedUserCharacters.size() >= static_cast<size_t>(MAX_JOINED_USER_COUNT);
}

// Returns the roster's own shared record, so a change made through it shows in the roster; null
// when the user is not listed.
QeUIL_GameWaiting::CharacterRecord QeUIL_GameWaiting::FindJoined(int64_t userNum) const
{
    auto found = std::find_if(_joinedUserCharacters.begin(), _joinedUserCharacters.end(),
                              [userNum](const CharacterRecord& player) { return player->userNum == userNum; });
    return found != _joinedUserCharacters.end() ? *found : nullptr;
}
