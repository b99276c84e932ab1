/*
 * Shows the other members of the team room in a fixed row of slots beside the matching chat. Init
 * collects the slots found under the window and has to run before UpdateData, which otherwise has
 * no slots to fill. UpdateData redraws every slot from QeNetworkManager's user list, while Open
 * and Close only switch visibility, so a changed list shows after the next UpdateData.
 */
#include "lobby/matchmaking/QeUIL_LobbyTeamChat.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "lobby/matchmaking/MatchingUserLeague.h"
#include "lobby/matchmaking/PartChildren.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_Chat_Matching.h"
#include "model/state/QePlayerInfo.h"
#include "ui/widgets/QeUIButton.h"

namespace M = Varnholt::Model;

namespace
{

using part_children::Find;
using part_children::FindObject;
using part_children::SetActive;
using part_children::MyUserNum;

} // namespace

// ---- One slot ----

void QeUIL_LobbyTeamChat_User_Item::Init()
{
    engine::SceneObject* root = Owner();
    _rankIconSprite = Find<engine::ui::UISprite>(root, "Sprite_League");
    // Looked up under the league icon and not under the root, so the lookup gets null when that
    // icon is missing.
    _rankNumberIconSprite =
        Find<engine::ui::UISprite>(_rankIconSprite.Get() != nullptr ? _rankIconSprite->Owner() : nullptr, "Sprite_Tier");
    _characterTexture = FindObject(root, "Texture_Character");
    _table = Find<engine::ui::UITable>(root, "Table");
    engine::SceneObject* table = _table.Get() != nullptr ? _table->Owner() : nullptr;
    _tournamentTitleSprite = FindObject(table, "Sprite_TournamentTitle");
    _nicknameLabel = Find<engine::ui::UILabel>(table, "Label_NicName");
    _emptyObj = FindObject(root, "Sprite_Empty");
}

void QeUIL_LobbyTeamChat_User_Item::Clear()
{
    if (engine::ui::UISprite* icon = _rankIconSprite.Get())
        icon->Owner()->SetActive(false);
    SetActive(_characterTexture, false);
    SetActive(_tournamentTitleSprite, false);
    if (engine::ui::UILabel* label = _nicknameLabel.Get())
        label->SetText("");
    SetActive(_emptyObj, true);
    _matchingUser.reset();
}

// Starts from the cleared state, so nothing of the previous user remains; nullopt therefore simply
// leaves the slot empty.
void QeUIL_LobbyTeamChat_User_Item::SetData(const std::optional<M::MatchingUser>& matchingUser)
{
    Clear();
    if (!matchingUser)
        return;
    _matchingUser = matchingUser;
    if (engine::ui::UILabel* label = _nicknameLabel.Get())
        label->SetText(matchingUser->nickname);
    // The table is laid out again after the nickname is set, because the label's width changes
    // with the text.
    if (engine::ui::UITable* table = _table.Get())
        table->Reposition();
    ShowMatchingUserLeague(_rankIconSprite.Get(), _rankNumberIconSprite.Get(), *matchingUser);
    SetActive(_emptyObj, false);
}

// ---- The window ----

void QeUIL_LobbyTeamChat::Init()
{
    engine::SceneObject* root = Owner();
    if (auto title = Find<engine::ui::UILabel>(root, "Label_Title"); title.Get() != nullptr)
        title->SetText(LocalizationDB::Dynamic("LOBBY_CHAT_TEAM_TITLE_01"));
    (void)QeUIButton::EventClick(root, "Btn_Close", [this] { Close(); });
    // Emptied first, so that a repeated Init does not list the same slots twice.
    _lobbyTeamChatUserItemList.clear();
    std::vector<QeUIL_LobbyTeamChat_User_Item*> items;
    (void)QeObjectFinder::FindComponentsInchild(root, items);
    for (QeUIL_LobbyTeamChat_User_Item* item : items)
    {
        item->Init();
        item->Clear();
        _lobbyTeamChatUserItemList.emplace_back(item);
    }
    _chat = Find<QeUIL_Chat_Matching>(root, "Chat");
    if (QeUIL_Chat_Matching* chat = _chat.Get())
        chat->Init();
    else
        QeLogger::LogError("[QeUIL_LobbyTeamChat] no chat \"Chat\" under {0}", root->Name());
}

// The player's own entry is left out and the others move up in list order. With users 10, 20 and
// 30, the player being 20, and four slots, the first two show 10 and 30 and the last two are
// cleared. Users beyond the number of slots are not shown.
void QeUIL_LobbyTeamChat::UpdateData()
{
    std::vector<M::MatchingUser> others;
    const int64_t me = MyUserNum();
    for (const M::MatchingUser& user : QeNetworkManager::Instance().p_teamRoomUserList)
        if (user.userNum != me)
            others.push_back(user);
    for (size_t i = 0; i < _lobbyTeamChatUserItemList.size(); ++i)
    {
        QeUIL_LobbyTeamChat_User_Item* item = _lobbyTeamChatUserItemList[i].Get();
        if (item == nullptr)
            continue;
        // Slots past the end of the list get nullopt, which clears those of members who have left.
        item->SetData(i < others.size() ? std::optional<M::MatchingUser>(others[i]) : std::nullopt);
    }
}

void QeUIL_LobbyTeamChat::Open()
{
    Owner()->SetActive(true);
}

void QeUIL_LobbyTeamChat::Close()
{
    Owner()->SetActive(false);
}
