#include "lobby/room/QeUIL_GameWaiting.h"

#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "model/state/QePlayerInfo.h"
#include "observer/QeBroadcastManager.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>

namespace
{

engine::ui::UILabel* LabelOf(engine::SceneObject* object)
{
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}

bool IsSignedInPlayer(int64_t userNum)
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return userNum != 0 && user != nullptr && user->userNum == userNum;
}

} // namespace

// ---- The screen ----

void QeUIL_GameWaiting::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_GameWaiting>(QeE_UI_SCENE::L_GameWaiting,
                                                               "UIL_GameWaiting");
}

void QeUIL_GameWaiting::_Awake()
{
    _partNormal = FindPart<QeUIL_GameWaitingPart_Normal>(QeE_UI_PART::L_GameWaiting_Normal, "Part_Normal");
    _partTeam = FindPart<QeUIL_GameWaitingPart_Team>(QeE_UI_PART::L_GameWaiting_Team, "Part_Team");
    _partTeamRoom = FindPart<QeUIL_GameWaitingPart_TeamRoom>(QeE_UI_PART::L_GameWaiting_TeamRoom, "Part_TeamRoom");
    engine::SceneObject* roomCode = QeObjectFinder::FindChild(Owner(), "Label_RoomCode");
    if (roomCode == nullptr)
        QeLogger::LogError("Not found child in " + Name() + " : Label_RoomCode");
    _roomCodeLabel = LabelOf(roomCode);

    // The blocks the room's states show and hide; a layout without one goes on without it.
    auto child = [this](const char* name) { return engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(Owner(), name)); };
    _waitRoomStateLabel = LabelOf(child("Label_WaitRoomState").Get());
    _averageLeagueObj = child("AverageLeague");
    if (engine::SceneObject* badge = _averageLeagueObj.Get())
        _averageLeagueLabel = LabelOf(QeObjectFinder::FindChild(badge, "Label"));
    _roomInfoObj = child("RoomInfo");
    _closeBtnObj = child("Button_Close");
    _chatObj = child("UIL_Chat");
    if (engine::SceneObject* chat = _chatObj.Get())
        if (auto* panel = chat->GetComponent<QeUIL_Chat>())
            panel->Init();
    for (const char* button : {"Button_Invite", "Button_InviteAI", "Button_Start"})
        _roomButtons.push_back(child(button));
}

void QeUIL_GameWaiting::SetObserver(bool exist, const std::string& nick, int64_t userNum)
{
    _isObserved = exist;
    _hasOwner = exist;
    _ownerNick = exist ? nick : std::string();
    _ownerUserNum = exist ? userNum : 0;
    // An observed room is run by its observer, never from a player's slot.
    _isOwnerControls = false;
    ShowOwner();
}

void QeUIL_GameWaiting::SetOwner(bool exist, const std::string& nick, int64_t userNum)
{
    _isObserved = false;
    _hasOwner = exist;
    _ownerNick = exist ? nick : std::string();
    _ownerUserNum = exist ? userNum : 0;
    _isOwnerControls = exist && IsSignedInPlayer(userNum);
    ShowOwner();
}

void QeUIL_GameWaiting::SetData_UserList(
    const std::optional<std::vector<Varnholt::Model::Character>>& characters, int32_t myTeamNumber,
    const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
    const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
    const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap)
{
    _myTeamNumber = myTeamNumber;
    _users.clear();
    _joinedUserCharacters = characters ? *characters : std::vector<Varnholt::Model::Character>{};
    if (characters)
    {
        for (const Varnholt::Model::Character& character : *characters)
        {
            User user;
            user.userNum = character.userNum;
            user.nickname = character.userNickname;
            user.teamNumber = character.teamNumber;
            user.host = character.host;
            if (const auto* perks = perkList.Find(character.userNum))
                user.perkIds = *perks;
            if (const auto* title = userTitleListMap.Find(character.userNum))
                user.researcherTitleCode = *title;
            if (const auto* card = userMatchingCardListMap.Find(character.userNum))
                user.matchingCardCode = *card;
            _users.push_back(std::move(user));
        }
    }
    ShowUsers();
    if (_playMode == PlayMode::TEAM)
        TellTeamPickRoster(perkList, userTitleListMap);
}

void QeUIL_GameWaiting::SetRoomCode(const std::string& roomKey)
{
    _roomKey = roomKey;
    const std::string shown = PlayModeExtension::IsHideRoomKey(_playMode) ? std::string("-") : roomKey;
    // A text row with a broken pattern shows as it is rather than not at all.
    const std::string pattern = LocalizationDB::Dynamic("방 코드 : {0}");
    if (engine::ui::UILabel* label = _roomCodeLabel.Get())
        label->SetText(engine::TryFormat(pattern, shown).value_or(pattern));
}

void QeUIL_GameWaiting::UpdateChat(const std::string& nickname, const std::string& message)
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_CHAT);
    if (_chatLines.size() >= kMaxChatLines)
        _chatLines.erase(_chatLines.begin());
    _chatLines.push_back({nickname, message});
    if (engine::SceneObject* chat = _chatObj.Get())
        if (auto* panel = chat->GetComponent<QeUIL_Chat>())
            panel->UpdateChat(nickname, message);
}

void QeUIL_GameWaiting::ShowUsers()
{
    // A queued match shows its cards empty until the arrival fills them; a room fills them now.
    if (_playMode == PlayMode::TEAM_PRIVATE)
    {
        if (QeUIL_GameWaitingPart* part = _partTeam.Get())
            part->SetData(_joinedUserCharacters);
    }
    else if (_playMode != PlayMode::TEAM)
    {
        if (QeUIL_GameWaitingPart* part = _partNormal.Get())
            part->SetData(_joinedUserCharacters);
    }
    if (!PlayModeExtension::IsQueueMatch(_playMode))
        InitUserListAtJoinRoom(_joinedUserCharacters, p_shownJoinedUserItems());
}

// ---- The player cards ----

std::vector<QeUIL_GameWaiting_Item*> QeUIL_GameWaiting::p_shownJoinedUserItems() const
{
    QeUIL_GameWaitingPart* part = PlayModeExtension::IsTeamMode(_playMode) ? _partTeam.Get() : _partNormal.Get();
    return part != nullptr ? part->p_joinedUserItems() : std::vector<QeUIL_GameWaiting_Item*>{};
}

void QeUIL_GameWaiting::PlaySound(QeE_SOUND_FX_TYPE type)
{
    const double now = engine::Time::GameTime();
    if (_lastSoundTime >= 0.0 && now - _lastSoundTime <= 0.05)
        return;
    _lastSoundTime = now;
    QeSoundManager::Instance().PlayFx(type);
}

void QeUIL_GameWaiting::SetJoinUserInfoAndActiveOn(QeUIL_GameWaiting_Item* cell,
                                                   const Varnholt::Model::Character& character)
{
    if (cell == nullptr)
        return;
    cell->Owner()->SetActive(true);
    cell->SetData(character);
    const auto user = std::find_if(_users.begin(), _users.end(),
                                   [&](const User& entry) { return entry.userNum == character.userNum; });
    if (user == _users.end())
        return;
    if (!user->perkIds.empty())
        cell->SetPerkIcon(user->perkIds);
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    if (user->researcherTitleCode != 0)
        cell->SetTitle(products.FindResearcherTitle(user->researcherTitleCode));
    if (user->matchingCardCode != 0)
        cell->SetMatchingCard(products.FindMatchingCard(user->matchingCardCode));
}

void QeUIL_GameWaiting::InitUserListAtJoinRoom(const std::vector<Varnholt::Model::Character>& players,
                                               const std::vector<QeUIL_GameWaiting_Item*>& cells)
{
    if (_playMode == PlayMode::TEAM_PRIVATE)
    {
        if (QeUIL_GameWaitingPart_Team* team = p_teamPart())
            team->SortTeamList(players);
        return;
    }
    const size_t count = std::min(players.size(), cells.size());
    for (size_t index = 0; index < cells.size(); ++index)
    {
        if (index < count)
        {
            SetJoinUserInfoAndActiveOn(cells[index], players[index]);
            cells[index]->ShowJoinEffect(index + 1 == count);
        }
        else
            QeUIL_GameWaitingPart::HideItem(*cells[index]);
    }
}

void QeUIL_GameWaiting::FillShownCells(bool isjoin)
{
    if (_playMode == PlayMode::TEAM_PRIVATE)
    {
        // The sides are laid out again by the team update that follows.
        if (QeUIL_GameWaitingPart* part = _partTeam.Get())
            part->SetData(_joinedUserCharacters);
        return;
    }
    const std::vector<QeUIL_GameWaiting_Item*> cells = p_shownJoinedUserItems();
    const size_t players = _joinedUserCharacters.size();
    for (size_t index = 0; index < cells.size() && index < static_cast<size_t>(MAX_JOINED_USER_COUNT); ++index)
    {
        if (index < players)
        {
            SetJoinUserInfoAndActiveOn(cells[index], _joinedUserCharacters[index]);
            if (isjoin)
                cells[index]->ShowJoinEffect(index + 1 == players);
        }
        else
            QeUIL_GameWaitingPart::HideItem(*cells[index]);
    }
}

void QeUIL_GameWaiting::ActiveObjsForTeamSwap()
{
    ShowCloseButton(false);
    ShowChat(false);
    ShowRoomButtons(false);
    if (engine::SceneObject* badge = QeObjectFinder::FindChild(Owner(), "BroadcastReward"))
        badge->SetActive(false);
}

void QeUIL_GameWaiting::ActiveObjsForCoveringJoinUserList()
{
    ShowCloseButton(true);
    ShowChat(true);
    ShowRoomButtons(true);
    if (QeBroadcastManager::IsReadyRoomProgress && !_roomButtons.empty())
        if (engine::SceneObject* invite = _roomButtons.front().Get())
            invite->SetActive(false);
    if (engine::SceneObject* badge = QeObjectFinder::FindChild(Owner(), "BroadcastReward"))
        badge->SetActive(QeBroadcastManager::Instance().IsBindRoomPrize());
}

void QeUIL_GameWaiting::ShowOwner()
{
    for (QeUIL_GameWaitingPart* part : {_partNormal.Get(), _partTeam.Get()})
        if (part != nullptr)
            part->ShowOwner(_ownerNick);
}
