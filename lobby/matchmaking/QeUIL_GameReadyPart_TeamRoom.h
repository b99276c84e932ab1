#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchingRecords.h"
#include "ui/screens/QeE_UI_SCENE.h"
#include "ui/screens/QeUIPart.h"

#include <array>
#include <optional>

class QeUIL_Chat_Matching;
class QeUIL_GameReady;
class QeUIL_GameReadyPart_TeamRoom;

namespace engine::ui
{
class UILabel;
class UISprite;
class UITable;
} // namespace engine::ui

// One member slot of the team prepare room; the slot object is its button. The owner taps an empty
// slot to invite and a member to remove them; other members' taps do nothing.
class QeUIL_GameReady_TeamRoom_Player_Item : public engine::Component
{
public:
    // Binds the widgets by child name and wires the slot's click; `part` is the room it belongs to.
    void Init(QeUIL_GameReadyPart_TeamRoom* part);
    // Shows the member, or an empty slot with its "+".
    void SetData(const std::optional<Varnholt::Model::MatchingUser>& user);
    void Clear();
    void OnClick_Btn();

    [[nodiscard]] const std::optional<Varnholt::Model::MatchingUser>& p_matchingUser() const { return _matchingUser; }

private:
    engine::Ref<QeUIL_GameReadyPart_TeamRoom> _part;
    engine::Ref<engine::ui::UITable> _infoTable;
    engine::Ref<engine::SceneObject> _tournamentTitleSprite;
    engine::Ref<engine::ui::UILabel> _nicknameLabel;
    engine::Ref<engine::SceneObject> _crownObj;
    engine::Ref<engine::SceneObject> _inviteIconObj;
    engine::Ref<engine::ui::UISprite> _rankIconSprite;
    engine::Ref<engine::ui::UISprite> _rankNumberIconSprite;
    std::optional<Varnholt::Model::MatchingUser> _matchingUser;
};

// The game-ready screen's team prepare room: the room code, the members, the room chat and the
// owner's controls. The match-making socket opens it and redraws it. Main thread only.
class QeUIL_GameReadyPart_TeamRoom : public QeUIPart
{
public:
    static constexpr size_t kPlayerSlots = 2;

    // The room part when the game-ready screen is current with this part shown, else null.
    [[nodiscard]] static QeUIL_GameReadyPart_TeamRoom* Current();
    // The screen manager's leave guard: true (the change refused, after its box) while the player
    // sits in a room that has not been put into the queue and the target is another screen.
    [[nodiscard]] static bool CheckChangeScene(QeE_UI_SCENE target);
    // Installs CheckChangeScene as the screen manager's leave guard.
    static void InstallLeaveGuard();

    // Redraws the room from the network manager's room key and member list.
    void UpdateData();
    // Starts team matching.
    void MatchingStart();
    // A room key is held and the match-making socket exists.
    [[nodiscard]] bool IsAvailableStart() const;
    // Leaves the room after the player confirms; nothing when the player is not in the room.
    void OnClick_Btn_Close();

    bool p_isOwner = false;
    bool p_isImmediatelyStart = false;
    // Set while the player leaves the room: the socket then ignores its waiting notices.
    bool p_isExit = false;

    [[nodiscard]] QeUIL_Chat_Matching* p_chat() const { return _chat.Get(); }
    [[nodiscard]] QeUIL_GameReady_TeamRoom_Player_Item* p_playerItem(size_t index) const
    {
        return index < _playerItems.size() ? _playerItems[index].Get() : nullptr;
    }
    [[nodiscard]] const engine::ui::UILabel* p_roomCodeLabel() const { return _roomCodeLabel.Get(); }

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override;

protected:
    void Awake() override;

private:
    // Marks the room as being left and cancels the waiting matching.
    void Exit();
    [[nodiscard]] QeUIL_GameReady* Screen() const;

    engine::Ref<engine::ui::UILabel> _roomCodeLabel;
    engine::Ref<QeUIL_Chat_Matching> _chat;
    std::array<engine::Ref<QeUIL_GameReady_TeamRoom_Player_Item>, kPlayerSlots> _playerItems;
};
