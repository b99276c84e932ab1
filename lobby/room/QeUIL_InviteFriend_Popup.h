#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/AccountRecords.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QeUIScrollView;

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One friend of the invitation popup (row template "UIL_InviteFriend_Item"): title, nickname,
// league, and the invite button with the marker of an invitation already sent in this room.
class QeUIL_InviteFrined_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Shows a FriendInformation; anything else leaves the row cleared.
    void SetData(const std::any& data) override;
    // Invites the friend into the room; a sent invitation (or one the server already holds)
    // marks the friend for as long as the room lasts.
    void OnClick_Btn_Invite();

    [[nodiscard]] const std::optional<FriendInformation>& p_friendInformation() const { return _friendInformation; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_InviteFrined_Item>(*this);
    }

private:
    void ShowInviting(bool shown);

    engine::Ref<engine::ui::UISprite> _tournamentTitleSprite;
    engine::Ref<engine::ui::UILabel> _nicknameLabel;
    engine::Ref<engine::ui::UISprite> _leagueIconSprite;
    engine::Ref<engine::ui::UISprite> _leagueNumberSprite;
    engine::Ref<engine::SceneObject> _invitingObj;
    std::optional<FriendInformation> _friendInformation;
};

// The popup that invites friends into the room the player waits in (a team prepare room or a
// private waiting room): the room code with a share button, and the friends who are not in the
// room yet. Opened with no data by the waiting room's invite button and the team room's empty
// slot; made once by the popup manager (p_inviteFriend) and reused. Main thread only.
class QeUIL_InviteFriend_Popup : public QeUIPopup
{
public:
    void _Awake() override;
    // Asks for the friend list and fills the popup from the answer; the data is not read.
    void _SetData(const std::any& data) override;
    void _Close() override;
    bool _OnBack() override { return false; }
    // Shares the room code through the phone's share sheet.
    void OnClick_Btn_Share();

    // The friends shown, in the friend list's order.
    [[nodiscard]] const std::vector<FriendInformation>& p_friendInformationList() const
    {
        return *_friendInformationList;
    }

protected:
    void Start() override;

private:
    void Fill();
    void ShowEmptyMessage(bool shown);

    engine::Ref<engine::ui::UILabel> _roomCodeLabel;
    engine::Ref<engine::ui::UILabel> _friendListTitleLabel;
    engine::Ref<engine::SceneObject> _emptyMsgObj;
    engine::Ref<QeUIScrollView> _scrollView;
    // Shared with the scroll view, which reads the elements while they are bound.
    std::shared_ptr<std::vector<FriendInformation>> _friendInformationList =
        std::make_shared<std::vector<FriendInformation>>();
};
