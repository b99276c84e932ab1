#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchingRecords.h"

#include <optional>
#include <vector>

class QeUIL_Chat_Matching;

namespace engine::ui
{
class UILabel;
class UISprite;
class UITable;
} // namespace engine::ui

// One member slot of the lobby's team chat: league marks and nickname, or the empty marker.
class QeUIL_LobbyTeamChat_User_Item : public engine::Component
{
public:
    // Binds the slot's widgets by their child names.
    void Init();
    // Shows the member, or an empty slot without one.
    void SetData(const std::optional<Varnholt::Model::MatchingUser>& matchingUser);
    void Clear();

    [[nodiscard]] const std::optional<Varnholt::Model::MatchingUser>& p_matchingUser() const { return _matchingUser; }

private:
    engine::Ref<engine::ui::UISprite> _rankIconSprite;
    engine::Ref<engine::ui::UISprite> _rankNumberIconSprite;
    engine::Ref<engine::SceneObject> _characterTexture;
    engine::Ref<engine::ui::UITable> _table;
    engine::Ref<engine::SceneObject> _tournamentTitleSprite;
    engine::Ref<engine::ui::UILabel> _nicknameLabel;
    engine::Ref<engine::SceneObject> _emptyObj;
    std::optional<Varnholt::Model::MatchingUser> _matchingUser;
};

// The lobby's team chat window, shown while a team room waits in the queue and the player stays on
// the lobby: the other members and the room's match-making chat. Its lines come from the
// match-making socket while the lobby is the current screen. Init once, from the lobby screen.
// Main thread only.
class QeUIL_LobbyTeamChat : public engine::Component
{
public:
    void Init();
    // Fills the slots from the room's members, the player left out, in list order.
    void UpdateData();
    void Open();
    void Close();

    [[nodiscard]] QeUIL_Chat_Matching* p_chat() const { return _chat.Get(); }
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_LobbyTeamChat_User_Item>>& p_userItems() const
    {
        return _lobbyTeamChatUserItemList;
    }

private:
    std::vector<engine::Ref<QeUIL_LobbyTeamChat_User_Item>> _lobbyTeamChatUserItemList;
    engine::Ref<QeUIL_Chat_Matching> _chat;
};
