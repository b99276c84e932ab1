#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/PlayMode.h"
#include "model/records/RequestInformation.h"
#include "ui/screens/QeUIPart.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QeUIScrollView;
namespace engine::ui
{
class UILabel;
}

// The texts of a kind of request.
class RequestTypeExtension
{
public:
    // The tag: "HV_CM_008" for an invitation, "HV_CM_009" for a friend request, empty for NONE.
    [[nodiscard]] static std::string GetTitle(RequestType type);
    // The description: "HV_CM_010" with the nickname and `param` (the room's mode) for an
    // invitation, "HV_CM_011" with the nickname for a friend request, empty for NONE.
    [[nodiscard]] static std::string GetLabel(RequestType type, const std::string& nickName,
                                              const std::string& param);
};

// One open request sent to the player (row template "UIL_Community_RequestItem"): accept or reject.
class QeUIL_Community_RequestItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Shows a RequestInformation; anything else leaves the row without a request.
    void SetData(const std::any& data) override;
    void OnClick_Btn_Y();
    void OnClick_Btn_N();
    void RequestAcceptFriend();
    void RequestRejectFriend();
    void RequestAcceptInvite();
    void RequestRejectInvite();
    // The box of `msg`; once it is closed every request of that index leaves the stored list,
    // though the list on screen is not bound again.
    static void AcceptErrorPopup(int64_t index, const std::string& msg);
    // Opens the game-ready screen on the room's mode, once the entry character lives and the
    // mode may be entered now.
    static void OpenReadyView(PlayMode playMode);

    [[nodiscard]] const std::optional<RequestInformation>& p_info() const { return _info; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Community_RequestItem>(*this);
    }

private:
    engine::Ref<engine::ui::UILabel> _desc;
    engine::Ref<engine::ui::UILabel> _tag;
    engine::Ref<engine::ui::UILabel> _time;
    std::optional<RequestInformation> _info;
};

// The request tab of the community screen: the open friend requests and room invitations sent to
// the player, loaded each time the tab is shown, and the reject-all button.
class QeUIL_CommunityPart_Request : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }
    // Shows QePlayerInfo::p_listReceiveRequests, or the empty label.
    void UpdateList();
    // Asks to reject every request, and does so on OK.
    void OnClick_Btn_Delete();

    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }
    [[nodiscard]] std::vector<QeUIL_Community_RequestItem*> p_rows() const;
    [[nodiscard]] bool p_rejectAllEnabled() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_CommunityPart_Request>(*this);
    }

private:
    void Bind();
    void EnableRejectAll(bool enabled);

    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::SceneObject> _rejectAll;
    engine::Ref<engine::SceneObject> _noData;
    std::shared_ptr<std::vector<RequestInformation>> _shown =
        std::make_shared<std::vector<RequestInformation>>();
    bool _bound = false;
};
