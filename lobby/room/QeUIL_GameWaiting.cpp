#include "lobby/room/QeUIL_GameWaiting.h"

#include "lobby/room/QeUIL_Chat.h"
#include "lobby/room/QeUIL_GameWaitingTeamParts.h"
#include "lobby/room/QeUIL_GameWaiting_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIManager.h"

namespace
{

engine::ui::UILabel* LabelOf(engine::SceneObject* object)
{
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}

} // namespace

// ---- Parts ----

size_t QeUIL_GameWaitingPart::SlotCount() const
{
    size_t count = 0;
    while (QeObjectFinder::FindChild(Owner(), "Slot_" + std::to_string(count)) != nullptr)
        ++count;
    return count;
}

void QeUIL_GameWaitingPart::ShowUsers(const std::vector<std::string>& nicknames)
{
    const size_t slots = SlotCount();
    if (nicknames.size() > slots)
        QeLogger::LogError("[QeUIL_GameWaiting] {0} players for {1} slots; the rest are not shown",
                           nicknames.size(), slots);
    for (size_t index = 0; index < slots; ++index)
    {
        if (engine::ui::UILabel* label =
                LabelOf(QeObjectFinder::FindChild(Owner(), "Slot_" + std::to_string(index))))
            label->SetText(index < nicknames.size() ? nicknames[index] : std::string());
    }
}

std::vector<QeUIL_GameWaiting_Item*> QeUIL_GameWaitingPart::p_joinedUserItems() const
{
    std::vector<QeUIL_GameWaiting_Item*> items;
    for (size_t index = 0;; ++index)
    {
        engine::SceneObject* slot = QeObjectFinder::FindChild(Owner(), "Slot_" + std::to_string(index));
        if (slot == nullptr)
            break;
        items.push_back(slot->GetComponent<QeUIL_GameWaiting_Item>());
    }
    return items;
}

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
    AwakeRoomControls();
    ClearRoomControls();
}

void QeUIL_GameWaiting::SetData_UserList(
    const std::optional<std::vector<Varnholt::Model::Character>>& characters, int32_t myTeamNumber,
    const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
    const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
    const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap)
{
    _myTeamNumber = myTeamNumber;
    _users.clear();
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
    if (!IsQueuedMatch())
        CheckOwnerBtn();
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
    std::vector<std::string> nicknames;
    nicknames.reserve(_users.size());
    for (const User& user : _users)
        nicknames.push_back(user.nickname);
    for (QeUIL_GameWaitingPart* part : {_partNormal.Get(), _partTeam.Get()})
        if (part != nullptr)
            part->ShowUsers(nicknames);
}

std::vector<Varnholt::Model::Character> QeUIL_GameWaiting::p_joinedUserCharacters() const
{
    std::vector<Varnholt::Model::Character> characters;
    characters.reserve(_users.size());
    for (const User& user : _users)
    {
        Varnholt::Model::Character character;
        character.userNum = user.userNum;
        character.userNickname = user.nickname;
        character.teamNumber = user.teamNumber;
        character.host = user.host;
        characters.push_back(std::move(character));
    }
    return characters;
}
