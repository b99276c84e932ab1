#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/AccountRecords.h"
#include "model/records/RequestInformation.h"
#include "ui/screens/QeUIPart.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QeUIScrollView;
namespace engine::ui
{
class UIInput;
class UILabel;
class UISprite;
} // namespace engine::ui

// The card of a player found by nickname, with the button that sends them a friend request.
class QeUIL_Community_SearchInfo : public engine::Component
{
public:
    // Shows the player (none hides the card); `call` runs after a request sent from the card.
    void UpdateUI(const std::optional<FriendInformation>& info, std::function<void()> call);
    void OnClick_Btn_Request();

    [[nodiscard]] const std::optional<FriendInformation>& p_info() const { return _info; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Community_SearchInfo>(*this);
    }

private:
    void Bind();

    std::optional<FriendInformation> _info;
    std::function<void()> _call;
    bool _bound = false;
};

// One friend request the player sent (row template "UIL_Community_AddFriendItem"), with its cancel.
class QeUIL_Community_AddFriendItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Shows a RequestInformation; anything else leaves the row without a request.
    void SetData(const std::any& data) override;
    void OnClick_Btn_Cancel();

    [[nodiscard]] const std::optional<RequestInformation>& p_info() const { return _info; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Community_AddFriendItem>(*this);
    }

private:
    engine::Ref<engine::ui::UILabel> _nickname;
    engine::Ref<engine::ui::UILabel> _elapsed;
    engine::Ref<engine::ui::UISprite> _title;
    engine::Ref<engine::ui::UISprite> _league;
    std::optional<RequestInformation> _info;
};

// The add-friend tab of the community screen: the search by exact nickname and its card, one
// recommended player drawn at random from the server's recommendations, and the open requests the
// player sent, reloaded each time the tab is shown.
class QeUIL_CommunityPart_AddFriend : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override { return false; }
    void SetRecommendInfo();
    void SendListUI();
    void OnClick_Btn_Search();
    // The recommendation's request.
    void OnClick_Btn_Apply();

    // Removes from the recommendations every player who has an open request from the player,
    // is a friend already or has sent the player a request (the lists loaded last).
    static void ExcludeRecommends();
    // A recommended player at a uniformly random index of p_listRecommends, or none.
    static std::optional<FriendInformation> DrawRecommend();

    [[nodiscard]] const std::optional<FriendInformation>& p_recommendFriend() const { return _recommend; }
    [[nodiscard]] QeUIL_Community_SearchInfo* p_searchInfo() const { return _searchInfo.Get(); }
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }
    [[nodiscard]] std::vector<QeUIL_Community_AddFriendItem*> p_rows() const;
    // Shows "Label_Empty" (after a request from the card).
    void ShowEmptyResult();

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_CommunityPart_AddFriend>(*this);
    }

private:
    void Bind();

    std::optional<FriendInformation> _recommend;
    std::string _emptyNickName;
    engine::Ref<engine::ui::UIInput> _input;
    engine::Ref<QeUIL_Community_SearchInfo> _searchInfo;
    engine::Ref<QeUIScrollView> _scrollView;
    engine::Ref<engine::SceneObject> _labelEmpty;
    engine::Ref<engine::SceneObject> _labelNoData;
    engine::Ref<engine::SceneObject> _labelRecommendEmpty;
    engine::Ref<engine::SceneObject> _recommendItem;
    std::shared_ptr<std::vector<RequestInformation>> _shown =
        std::make_shared<std::vector<RequestInformation>>();
    bool _bound = false;
};
